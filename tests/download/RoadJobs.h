#pragma once
// Text jobs of the download tests.
#include <string>

namespace roadjobs {

// The module's feeder availability: the tape feeder that the set-up names.
inline const char* const kFeederAvail =
    "LEVEL1 2 \"FEEDERAVAIL\" {\n"
    "column \"FeederName\"\ncolumn \"Package\"\ncolumn \"FeedPitch\"\ncolumn \"ReelWidth\"\n"
    "column \"FdrAvailStyle\"\ncolumn \"FdrRecogCode\"\n"
    "cell \"TAPE8\"\ncell \"PKG-T8\"\ncell \"4.000\"\ncell \"8.000\"\ncell \"Tape\"\ncell \"TAPE_8\"\nendrow\n}\n";

// Two feeders of module 1, complete and within every range: a tape feeder at slot 1 of stage 1
// with two placement sequences and an AVL, and a tray of unit position 1 with one.
inline const char* const kFeederSetup =
    "LEVEL1 2 \"FEEDERSETUP\" {\n"
    "column \"SlotAvailable\"\ncolumn \"FeederId\"\ncolumn \"UnitPosId\"\ncolumn \"SubSlot\"\n"
    "column \"PartNumber\"\ncolumn \"AVLName\"\ncolumn \"Skip\"\ncolumn \"FeederName\"\n"
    "column \"TrayDirection\"\ncolumn \"RefList\"\ncolumn \"GroupName\"\ncolumn \"GroupRelation\"\n"
    "cell \"1\"\ncell \"11001\"\ncell \"0\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"AVL-R10K\"\ncell \"0\"\n"
    "cell \"TAPE8\"\ncell \"\"\ncell \"1\\x092\"\ncell \"\"\ncell \"0\"\nendrow\n"
    "cell \"1\"\ncell \"11101\"\ncell \"1\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"\"\ncell \"0\"\n"
    "cell \"\"\ncell \"0\"\ncell \"3\"\ncell \"\"\ncell \"1\"\nendrow\n}\n";

// The set-up's section head and columns, for a test that writes its own feeder rows.
inline std::string FeederSetupColumns() {
    const std::string setup = kFeederSetup;
    return setup.substr(0, setup.find("cell "));
}

// The sections of each side of the job: the placements that the feeders name and two panel
// fiducials of one name, complete and within every range; a global backup pin and a local one for
// the placements, within the reach of the pin head; the model's insert order of module 1
// (placement order and holders of head A), its mark order and the pins' order beside them.
inline const char* const kCoordinate =
    "LEVEL2 2 \"BACKUPPIN\" {\ncolumn \"Id\"\ncolumn \"GSQSC\"\ncolumn \"Class\"\ncolumn \"Reflist\"\n"
    "column \"GSQX\"\ncolumn \"GSQY\"\n"
    "cell \"1\"\ncell \"BP1\"\ncell \"0\"\ncell \"\"\ncell \"60.000\"\ncell \"60.000\"\nendrow\n"
    "cell \"2\"\ncell \"BP2\"\ncell \"1\"\ncell \"1\\x092\"\ncell \"90.000\"\ncell \"100.000\"\nendrow\n}\n"
    "LEVEL2 2 \"PLACEMENT\" {\n"
    "column \"Id\"\ncolumn \"GSQBN\"\ncolumn \"PartNumber\"\ncolumn \"GSQSS\"\ncolumn \"GSQSC\"\n"
    "column \"GSQMMSTR\"\ncolumn \"GSQSMSTR\"\ncolumn \"GSQX\"\ncolumn \"GSQY\"\ncolumn \"GSQQ\"\ncolumn \"GSQCM\"\n"
    "cell \"1\"\ncell \"1\"\ncell \"R-10K-0603\"\ncell \"0\"\ncell \"R1\"\ncell \"FID1\"\ncell \"FID2\"\n"
    "cell \"20.000\"\ncell \"15.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n"
    "cell \"2\"\ncell \"1\"\ncell \"R-10K-0603\"\ncell \"0\"\ncell \"R2\"\ncell \"FID1\"\ncell \"FID2\"\n"
    "cell \"30.000\"\ncell \"15.000\"\ncell \"90.00\"\ncell \"0\"\nendrow\n"
    "cell \"3\"\ncell \"1\"\ncell \"R-10K-0603\"\ncell \"0\"\ncell \"R3\"\ncell \"FID1\"\ncell \"FID2\"\n"
    "cell \"25.000\"\ncell \"40.000\"\ncell \"180.00\"\ncell \"1\"\nendrow\n}\n"
    "LEVEL2 2 \"MARK\" {\ncolumn \"Id\"\ncolumn \"GSQBN\"\ncolumn \"GSQSC\"\ncolumn \"GSQSS\"\ncolumn \"Type\"\n"
    "column \"GSQX\"\ncolumn \"GSQY\"\ncolumn \"MarkName\"\ncolumn \"Class\"\ncolumn \"RefList\"\n"
    "cell \"1\"\ncell \"0\"\ncell \"FID1\"\ncell \"0\"\ncell \"F\"\ncell \"5.000\"\ncell \"5.000\"\n"
    "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\n"
    "cell \"2\"\ncell \"0\"\ncell \"FID2\"\ncell \"0\"\ncell \"F\"\ncell \"95.000\"\ncell \"45.000\"\n"
    "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\n}\n"
    "LEVEL2 0 \"WOX-M1\" {\nLEVEL3 2 \"BACKUPPIN\" {\ncolumn \"Id\"\ncolumn \"InsertOrder1\"\n"
    "cell \"2\"\ncell \"1\"\nendrow\ncell \"1\"\ncell \"2\"\nendrow\n}\n"
    "LEVEL3 2 \"PLACEMENT\" {\ncolumn \"Id\"\ncolumn \"ModuleNumber\"\n"
    "column \"InsertOrder1\"\ncolumn \"HOLDERNUMBER\"\n"
    "cell \"1\"\ncell \"1\"\ncell \"1\"\ncell \"1\"\nendrow\n"
    "cell \"2\"\ncell \"1\"\ncell \"3\"\ncell \"2\"\nendrow\n"
    "cell \"3\"\ncell \"1\"\ncell \"2\"\ncell \"1\"\nendrow\n}\n"
    "LEVEL3 2 \"MARK\" {\ncolumn \"ID\"\ncolumn \"InsertOrder1\"\n"
    "cell \"1\"\ncell \"1\"\nendrow\ncell \"2\"\ncell \"2\"\nendrow\n}\n}\n";

// The Mark block of the fiducials' name: its generic vision items, within every range (and a
// sibling, so that a missing name is not taken for the only child).
inline const char* const kMarkBlocks =
    "group 7 {\nfile 7 \"GFM\" {\nBLOCK 0 \"Mark\" {\nBLOCK 0 \"GENERIC\" {\nBLOCK 1 \"PROCESS\" {\n"
    "item \"MarkScanArea\" \"2.0\"\nitem \"MarkPtn\" \"1\"\nitem \"MarkScanAreaX\" \"3.0\"\n"
    "item \"MarkScanAreaY\" \"3.0\"\nitem \"GMKSIZA\" \"1.0\"\nitem \"GMKSIZB\" \"1.0\"\n"
    "item \"MarkIsolation\" \"0.3\"\nitem \"MarkShutterSpeed\" \"50\"\nitem \"MarkLightingColor\" \"1\"\n"
    "item \"MarkLightingPattern\" \"0\"\nitem \"FiducialMarkType\" \"0\"\n}\nBLOCK 1 \"NOTE\" {\n}\n}\n"
    "BLOCK 1 \"NOTE\" {\n}\n}\n}\nfile 7 \"OTHER\" {\nBLOCK 0 \"NOTE\" {\n}\n}\n}\n";

// Two available nozzles, complete and within every range.
inline const char* const kNozzleAvail =
    "LEVEL1 2 \"NOZZLEAVAIL\" {\n"
    "column \"NozzleAvailable\"\ncolumn \"NCFNAME\"\ncolumn \"NSPNAME\"\ncolumn \"NSPNSIZD\"\ncolumn \"NSPNSIZX\"\n"
    "column \"NSPNSIZY\"\ncolumn \"NSPTYPE\"\ncolumn \"NSPBSIZD\"\ncolumn \"NSPBLIT\"\ncolumn \"NCFNBL\"\n"
    "column \"NSPHTYPE\"\ncolumn \"NSPNLENG\"\ncolumn \"NCFNLT\"\ncolumn \"NSPSOCK\"\ncolumn \"NSPATT\"\n"
    "column \"NSPSPP\"\ncolumn \"NSPIDCOL\"\ncolumn \"NSPUNITID\"\n"
    "cell \"YES\"\ncell \"N-1001\"\ncell \"NZL-1001\"\ncell \"0.7\"\ncell \"0\"\ncell \"0\"\ncell \"Standard\"\n"
    "cell \"1.5\"\ncell \"Back\"\ncell \"0.05\"\ncell \"QEBA\"\ncell \"20.5\"\ncell \"0.1\"\ncell \"Standard\"\n"
    "cell \"\"\ncell \"NO\"\ncell \"FF00\"\ncell \"A01\"\nendrow\n"
    "cell \"YES\"\ncell \"N-1002\"\ncell \"NZL-1002\"\ncell \"1.3\"\ncell \"0\"\ncell \"0\"\ncell \"Standard\"\n"
    "cell \"3.0\"\ncell \"Front\"\ncell \"0.05\"\ncell \"QEBA\"\ncell \"21.0\"\ncell \"0.1\"\ncell \"Chuck\"\n"
    "cell \"VY\"\ncell \"YES\"\ncell \"00FF\"\ncell \"A02\"\nendrow\n}\n";

// The two holders of head 1 (head type 8), each with one of the available nozzles.
inline const char* const kHolderSetup =
    "LEVEL1 2 \"HOLDERSETUP\" {\n"
    "column \"AutotoolSocketNum\"\ncolumn \"HolderId\"\ncolumn \"NCFNAME\"\n"
    "cell \"0\"\ncell \"11001\"\ncell \"N-1001\"\nendrow\n"
    "cell \"0\"\ncell \"11002\"\ncell \"N-1002\"\nendrow\n}\n";

// The adhesive apply parameter set of a jetting head (type 102), every item within its range: the
// machine section of a road job whose module has that head (other heads do not read it).
inline const char* const kApplyParam =
    "LEVEL1 2 \"APPLYPARAM\" {\n"
    "column \"Name\"\ncolumn \"ValveOnTime\"\ncolumn \"ValveOffTime\"\ncolumn \"RodStroke\"\n"
    "column \"ValveDriveTimes\"\ncolumn \"NeedleName\"\ncolumn \"ApplyDiameter\"\n"
    "cell \"AP-1\"\ncell \"2.5\"\ncell \"3.0\"\ncell \"1.2\"\ncell \"10\"\ncell \"NDL-1\"\ncell \"0.8\"\nendrow\n}\n";

// The nest of position 0 ("NEST-A"; the configuration knows the other names of the tests by
// the same type): a two-socket nest type of the head type with its marks and
// nozzle-ID place, and the set-up of module 1 that puts the holders' nozzles into its sockets;
// every item within its range.
inline const char* const kNests =
    "LEVEL1 2 \"NESTCONFIG\" {\ncolumn \"NECNICK\"\ncolumn \"NECNAME\"\n"
    "cell \"NEST-A\"\ncell \"NSPEC-A\"\nendrow\ncell \"NEST-B\"\ncell \"NSPEC-A\"\nendrow\n"
    "cell \"NEST-C\"\ncell \"NSPEC-A\"\nendrow\ncell \"XAMOA\"\ncell \"NSPEC-A\"\nendrow\n"
    "cell \"XAMEC\"\ncell \"NSPEC-A\"\nendrow\n}\n"
    "LEVEL1 0 \"NESTSPEC\" {\nLEVEL2 0 \"NSPEC-A\" {\n"
    "LEVEL3 1 \"HEADER\" {\nitem \"NESTSN\" \"2\"\nitem \"NESUNITID\" \"U1\"\nitem \"NESUSEHEAD\" \"QEBA\"\n"
    "item \"NESUSEMODULE\" \"JAV/JEK\"\nitem \"NESUSESTAGE\" \"Feeder/Tray\"\nitem \"NESCLNPOSX\" \"10.0\"\n"
    "item \"NESCLNPOSY\" \"-10.0\"\n}\n"
    "LEVEL3 2 \"MARK\" {\ncolumn \"NESMKN\"\ncolumn \"NESMKX\"\ncolumn \"NESMKY\"\n"
    "cell \"1\"\ncell \"5.0\"\ncell \"5.0\"\nendrow\ncell \"2\"\ncell \"95.0\"\ncell \"5.0\"\nendrow\n}\n"
    "LEVEL3 2 \"NOZZLEID\" {\ncolumn \"NESNZIDN\"\ncolumn \"NESNZIDX\"\ncolumn \"NESNZIDY\"\ncolumn \"NESATT\"\n"
    "cell \"1\"\ncell \"1.0\"\ncell \"2.0\"\ncell \"\"\nendrow\n}\n"
    "LEVEL3 2 \"NEST\" {\ncolumn \"NESN\"\ncolumn \"NESX\"\ncolumn \"NESY\"\ncolumn \"NESH\"\ncolumn \"NESQ\"\n"
    "column \"NESST\"\ncolumn \"NESATT\"\ncolumn \"NESCLXMA\"\ncolumn \"NESCLYMA\"\n"
    "cell \"1\"\ncell \"20.0\"\ncell \"30.0\"\ncell \"1.0\"\ncell \"0.0\"\ncell \"Standard\"\ncell \"\"\n"
    "cell \"0.0\"\ncell \"0.0\"\nendrow\n"
    "cell \"2\"\ncell \"40.0\"\ncell \"30.0\"\ncell \"1.0\"\ncell \"0.0\"\ncell \"Standard/Chuck\"\ncell \"\"\n"
    "cell \"10.0\"\ncell \"10.0\"\nendrow\n}\n}\n}\n"
    "LEVEL1 2 \"NESTSETUP\" {\ncolumn \"NestId\"\ncolumn \"NCFNAME\"\n"
    "cell \"11001\"\ncell \"N-1001\"\nendrow\ncell \"11002\"\ncell \"N-1002\"\nendrow\n}\n";

// The road job's nests with the nest type's use-head code given in place of "QEBA" (that of the
// head type 8), for a module whose head the ZOM nest does not serve.
inline std::string NestsOfHead(const std::string& useHead) {
    std::string t = kNests;
    const std::string qeba = "item \"NESUSEHEAD\" \"QEBA\"";
    return t.replace(t.find(qeba), qeba.size(), "item \"NESUSEHEAD\" \"" + useHead + "\"");
}

// The blocks of a small job that checks without a finding; the test jobs leave blocks out or
// change one item. A missing block needs siblings in its parent: the job access answers the one
// child of a node whatever its name.
struct JobParts {
    bool modelList = true;
    bool board = true;
    bool machine = true;
    bool bottomSide = false;  // the line and machine configuration also for the bottom side (16, 18)
    int moduleType = 1;
    // The name of the module's section under MACHINECONFIG.MODULES: the number of the module being
    // checked (a check run checks module 1 first; a download outside a check run checks module 0).
    // A section of another name is found only by a reader that answers a node's one child
    // whatever its name, not by the block analysis of the builds that read block by block.
    std::string module = "1";
    int headType = 8;
    int stageType = 1;
    int clampTorque = 0;
    int panelRotation = 0;     // PnlRotation of MACHINECONFIG.PROCESS
    int autoBackupPin = 1;     // UseAutoBackupPin of MACHINECONFIG.PROCESS
    std::string machineKind = "WOX";  // TYPE of the model list ("Kes": module kind 6)
    std::string panelX = "250.000", panelY = "180.000";  // GPBCOX, GPBCOY of the panel
    int panelFlow = 0, conveyorMode = 0, targetConveyor = 0;  // of MACHINECONFIG.GENERAL
    std::string general{};     // further items of MACHINECONFIG.GENERAL
    std::string moduleGeneral{};  // further items of the module's GENERAL
    std::string process{};     // further items of MACHINECONFIG.PROCESS
    std::string feederSetup = kFeederSetup;  // MACHINECONFIG.FEEDERSETUP
    std::string feederAvail = kFeederAvail;  // MACHINECONFIG.FEEDERAVAIL
    std::string machineSections{};  // further sections of MACHINECONFIG
    std::string nests = kNests;     // the nest sections of MACHINECONFIG
    std::string holderSetup = kHolderSetup;  // MACHINECONFIG.HOLDERSETUP
    std::string nozzleAvail = kNozzleAvail;  // MACHINECONFIG.NOZZLEAVAIL
    int paired = 0;            // PairedModuleProduction of the module
    std::string moduleProcess{};  // further items of the module's PROCESS
    std::string otherModules{};   // further sections under MACHINECONFIG.MODULES, of other modules
    std::string boards{};      // the rows of BOARD.BOARD in place of the one board
    std::string duplicateSequence = "0";  // "DuplicateSequence" of BOARD.PANEL: 0 copied boards, 1 not
    std::string palette = "0.000";  // the palette thickness of BOARD.PANEL
    std::string coordinate = kCoordinate;  // the sections of each side of the COORDINATE block (kind 9)
    std::string marks = kMarkBlocks;       // the Mark blocks (kind 7) of the mark names
    std::string shapes{};      // the shape blocks (kind 5) in place of the part number's shape
    std::string avls{};        // the AVL blocks (kind 11) in place of the tape feeder's AVL
    std::string partNumbers{};  // the PARTNO blocks (kind 4) in place of the two part numbers
};

// A part number's PARTNO block with its PROPERTY, INFORMATION and TVR sections, every item within
// its range.
inline std::string PartNumberFile(const std::string& name, const std::string& shape = "R0603") {
    return "file 4 \"" + name + "\" {\nBLOCK 0 \"PARTNO\" {\n"
           "BLOCK 1 \"PROPERTY\" {\nitem \"SHAPE\" \"" + shape + "\"\nitem \"PACKAGE\" \"PKG-T8\"\nitem \"USERFIELD1\" \"\"\n}\n"
           "BLOCK 1 \"INFORMATION\" {\nitem \"PMAPP\" \"2\"\nitem \"PMADC\" \"0\"\nitem \"PMABAR\" \"R10K\"\n"
           "item \"PartComment\" \"Chip resistor 10k\"\nitem \"UpSideDownChk\" \"0\"\nitem \"SeparateAndReject\" \"0\"\n"
           "item \"LCRCheck\" \"0\"\nitem \"LCRCheckType\" \"2\"\nitem \"LCRCheckNominalValue\" \"10\"\n"
           "item \"LCRCheckNominalValueUnit\" \"3\"\nitem \"LCRCheckTolerance\" \"5\"\nitem \"LCRCheckFrequency\" \"1\"\n"
           "item \"LCRCheckFrequencyUnit\" \"3\"\nitem \"TapeGuideStyle\" \"0\"\nitem \"UseTVRStand\" \"0\"\n"
           "item \"LCRCheckCurrent\" \"1.0\"\nitem \"SkewCheck\" \"0\"\nitem \"TroughLeadBrightness\" \"128\"\n"
           "item \"TroughScanAreaX\" \"2.5\"\nitem \"TroughScanAreaY\" \"2.5\"\n}\n"
           "BLOCK 1 \"TVR\" {\nitem \"PnTvrDatatoUse\" \"1\"\nitem \"PnTvrPickUpUsing\" \"1\"\nitem \"PnTvrPlaceUsing\" \"0\"\n"
           "item \"PnTvrLightingColor\" \"1\"\nitem \"PnTvrLightingPattern\" \"1\"\nitem \"PnTvrShutterSpeed\" \"100\"\n"
           "item \"TviScanAreaX1\" \"5.0\"\nitem \"TviScanAreaY1\" \"5.0\"\nitem \"TopViewInfoName1\" \"TOP-R0603\"\n}\n"
           "}\n}\n";
}

// The part numbers of the feeders and of their AVL.
inline const std::string kPartNumbers =
    "group 4 {\n" + PartNumberFile("R-10K-0603") + PartNumberFile("R-10K-0603-B") + "}\n";

// The AVL of the tape feeder: the header line and two part numbers, the first one preferred.
inline const char* const kAVLs =
    "group 11 {\nfile 11 \"AVL-R10K\" {\nBLOCK 0 \"AVL\" {\nBLOCK 1 \"INFORMATION\" {\n"
    "item \"AvlInfo\" \"Flag,PartNumber\\x0A1,\\\"R-10K-0603\\\"\\x0A0,,\\\"R-10K-0603-B\\\"\\x0A\"\n}\n}\n}\n}\n";

// The package of the part number: an 8 mm embossed tape, every item within its range.
inline const char* const kPackages =
    "group 6 {\nfile 6 \"PKG-T8\" {\nBLOCK 0 \"PACKAGE\" {\nLEVEL1 0 \"GENERIC\" {\n"
    "LEVEL2 1 \"INFORMATION\" {\nitem \"FeederType\" \"Emboss\"\nitem \"TAPEWIDTH\" \"8mm\"\n"
    "item \"FeedPitch\" \"4\"\nitem \"IndexingSpeed\" \"1\"\nitem \"AssignFeederIndexingSettings\" \"1\"\n"
    "item \"TapeGrooveDepth\" \"1.2\"\nitem \"CavityCenterOffsetX\" \"0.00\"\n"
    "item \"CavityCenterOffsetY\" \"0.00\"\nitem \"BulkCaseType\" \"\"\nitem \"MarkOnTray\" \"\"\n}\n"
    "LEVEL2 1 \"PROCESS\" {\nitem \"TapeDoAdvancedVacuum\" \"0\"\nitem \"TapeCheckBeforeFeed\" \"1\"\n"
    "item \"PPCMNPT\" \"0\"\nitem \"DoPairComponents\" \"0\"\nitem \"CheckTypeWithVision\" \"1\"\n}\n"
    "}\n}\n}\n}\n";

// The part number's shape: its generic block with every required item and the sections beside
// them (seen by the standard and the high-resolution camera), and an override block for the
// machine kind that sets one item again.
inline const char* const kPartShapes =
    "group 5 {\nfile 5 \"R0603\" {\nBLOCK 0 \"PARTSHAPE\" {\nBLOCK 1 \"GENERIC\" {\n"
    "BLOCK 2 \"INFORMATION\" {\nBLOCK 3 \"BODY\" {\nitem \"PTPSZBX\" \"1.6\"\nitem \"PTPSZBY\" \"0.8\"\n"
    "item \"PTPMNH\" \"0.45\"\nitem \"PTPFPBC\" \"0\"\nitem \"PTPTLBX\" \"0.1\"\nitem \"PTPTLBY\" \"0.1\"\n"
    "item \"PARTHEIGHTTOL\" \"10\"\n}\nBLOCK 3 \"LEAD\" {\nitem \"PTPVIPL\" \"10\"\n}\n}\n"
    "BLOCK 2 \"PROCESS\" {\nBLOCK 3 \"BODY\" {\nitem \"PTPSZAPL\" \"0.0\"\n}\n"
    "BLOCK 3 \"PROCESS\" {\nitem \"PTPCRAPO\" \"0\"\nitem \"PTPCRPRT\" \"0\"\nitem \"PENCRPLZ\" \"0.00\"\n"
    "item \"PTPCRRPT\" \"0\"\n"
    "item \"PTPCRRCV\" \"3\"\nitem \"PENSPD1\" \"80\"\nitem \"PENNMI\" \"0.40\"\nitem \"PENNMA\" \"1.00\"\n"
    "item \"PENNZN\" \"N-1001\"\nitem \"PTPCRDCT\" \"0\"\nitem \"DoPrerotationForCustomNozzle\" \"1\"\n"
    "item \"PickPressure\" \"100\"\n}\n"
    "BLOCK 3 \"VISION\" {\nitem \"PTPVICVT\" \"60\"\nitem \"AreaSelectLighting\" \"3\"\n"
    "item \"AreaSelectShutterSpeed\" \"25\"\nitem \"MultiCameraInfo\" \"2\\x0AWOX,0,1\\x0AWOX,3,1\"\n}\n"
    "BLOCK 3 \"Die\" {\nitem \"UseShuttle\" \"0\"\nitem \"DoFlipSide\" \"0\"\nitem \"VisionProcessPattern\" \"0\"\n"
    "item \"TopViewLightingColor\" \"1\"\nitem \"TopViewLightingPattern\" \"0\"\n}\n"
    "BLOCK 3 \"MARK\" {\nitem \"MarkInfo\" \"X,Y,Name\\x0A0.1,0.1,M1\"\n}\n}\n}\n"
    "BLOCK 1 \"OVERRIDE_WOX\" {\nBLOCK 2 \"PROCESS\" {\nBLOCK 3 \"PROCESS\" {\nitem \"PENSPD1\" \"100\"\n}\n"
    "BLOCK 3 \"VISION\" {\nitem \"PTPVINOX\" \"0.000\"\n}\n}\n}\n"
    "}\n}\n}\n";

inline std::string Job(const JobParts& p) {
    std::string t = "NC\n";
    for (const int kind : {15, 16}) {
        if (!p.modelList || (kind == 16 && !p.bottomSide)) continue;
        const std::string k = std::to_string(kind);
        t += "group " + k + " {\nfile " + k + " \"MODEL_LIST\" {\nBLOCK 0 \"MODEL_LIST\" {\nLEVEL1 2 \"MODEL_LIST\" {\n"
             "column \"MODEL\"\ncolumn \"TYPE\"\ncell \"WOX-M1\"\ncell \"" + p.machineKind + "\"\nendrow\n}\n}\n}\n}\n";
    }
    if (p.board)
        t += "group 8 {\nfile 8 \"BoardLocation\" {\nBLOCK 0 \"BOARD\" {\nLEVEL1 1 \"PANEL\" {\n"
             "item \"GPBCOX\" \"" + p.panelX + "\"\nitem \"GPBCOY\" \"" + p.panelY + "\"\n"
             "item \"GPBCOTH\" \"1.600\"\n"
             "item \"GPBCOPLTH\" \"" + p.palette + "\"\nitem \"MaxPanelWarpage\" \"0.500\"\nitem \"GPBCO\" \"2\"\n"
             "item \"DuplicateSequence\" \"" + p.duplicateSequence + "\"\nitem \"Traceability\" \"0\"\n}\n"
             "LEVEL1 2 \"BOARD\" {\ncolumn \"NO\"\ncolumn \"X\"\ncolumn \"Y\"\ncolumn \"Q\"\ncolumn \"BoardSkip\"\n" +
             (p.boards.empty() ? std::string("cell \"1\"\ncell \"10.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n")
                               : p.boards) +
             "}\n}\n}\n}\n";
    for (const int kind : {17, 18}) {
        if (!p.machine || (kind == 18 && !p.bottomSide)) continue;
        const std::string k = std::to_string(kind);
        t += "group " + k + " {\nfile " + k + " \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\nLEVEL1 1 \"GENERAL\" {\n"
             "item \"PanelFlow\" \"" + std::to_string(p.panelFlow) + "\"\nitem \"ModuleCount\" \"1\"\nitem \"ConveyorMode\" \"" +
             std::to_string(p.conveyorMode) + "\"\nitem \"TargetConveyor\" \"" + std::to_string(p.targetConveyor) + "\"\n"
             "item \"HighProductivityMode\" \"0\"\n" + p.general + "}\n"
             "LEVEL1 1 \"PROCESS\" {\nitem \"AreaTolerance\" \"0.100\"\nitem \"PitchTolerance\" \"0.100\"\n"
             "item \"PnlRotation\" \"" + std::to_string(p.panelRotation) + "\"\nitem \"PassMode\" \"0\"\n"
             "item \"PnlConveyanceSpd\" \"3\"\n"
             "item \"SoftlandingSpeed\" \"5.0\"\nitem \"PostSoftlandingAcceleration\" \"50\"\n"
             "item \"PnlClampTorque\" \"" + std::to_string(p.clampTorque) + "\"\n"
             "item \"UseAutoBackupPin\" \"" + std::to_string(p.autoBackupPin) + "\"\n" + p.process + "}\n"
             "LEVEL1 0 \"MODULES\" {\nLEVEL2 0 \"" + p.module + "\" {\nLEVEL3 1 \"GENERAL\" {\n"
             "item \"ModuleType\" \"" + std::to_string(p.moduleType) + "\"\nitem \"HeadType1\" \"" +
             std::to_string(p.headType) + "\"\nitem \"StageType1\" \"" + std::to_string(p.stageType) +
             "\"\nitem \"Nest1\" \"NEST-A\"\n" + p.moduleGeneral + "}\n"
             "LEVEL3 1 \"PROCESS\" {\nitem \"PairedModuleProduction\" \"" + std::to_string(p.paired) + "\"\n"
             "item \"PanelStopPosOffsetForPair\" \"0.000\"\n" + p.moduleProcess + "}\n}\n" + p.otherModules + "}\n" + p.feederSetup +
             p.feederAvail + p.nozzleAvail + p.holderSetup + p.nests + p.machineSections + "}\n}\n}\n";
    }
    if (!p.coordinate.empty()) {
        t += "group 9 {\nfile 9 \"Coordinate\" {\nBLOCK 0 \"COORDINATE\" {\n";
        for (const char* side : {"TOP", "BOTTOM"})
            if (side[0] == 'T' || p.bottomSide) t += std::string("LEVEL1 0 \"") + side + "\" {\n" + p.coordinate + "}\n";
        t += "}\n}\n}\n";
    }
    return t + p.marks + (p.avls.empty() ? std::string(kAVLs) : p.avls) +
           (p.partNumbers.empty() ? kPartNumbers : p.partNumbers) +
           (p.shapes.empty() ? std::string(kPartShapes) : p.shapes) + kPackages;
}


// Vision findings of the road: a shape too big for the module's camera is reported by the handoff
// of both cameras; the module's protrusion one micrometre beyond what the conveyor allows.
inline std::string TooBigShape() {
    std::string t = kPartShapes;
    const std::string from = "\"PTPSZBX\" \"1.6\"";
    return t.replace(t.find(from), from.size(), "\"PTPSZBX\" \"50.0\"");
}
// The two part numbers with the LCR check on: the module, which has no LCR unit, warns of the
// first (0xAB3C).
inline std::string LcrCheckedPartNumbers() {
    std::string t = kPartNumbers;
    const std::string off = "\"LCRCheck\" \"0\"", on = "\"LCRCheck\" \"1\"";
    for (std::size_t at = t.find(off); at != std::string::npos; at = t.find(off, at)) t.replace(at, off.size(), on);
    return t;
}
// With LcrCheckedPartNumbers: the part number's LCR check also finds the part too long.
inline const char* const kTooBigLines =
    "Error : 80002147\nShape Data : R0603\n    The part size for R0603 is too large\n"
    "Error : 80002147\nShape Data : R0603\n    The part size for R0603 is too large\n"
    "Error : 8000582D\nPart Data : R-10K-0603\n    Shape Data : R0603\n"
    "        X-direction part size:  50.000 [mm]\n        Y-direction part size:   0.800 [mm]\n"
    "        This is a part size for which an LCR check cannot be performed.\n"
    "        Permitted range: X,Y-direction part size 6.000mm or less\n"
    "Warning : 8000AB3C\nPart Number : R-10K-0603\n    Shape Data : R0603\nTop\n    Line name ()\n"
    "        Model name (WOX-M1)\n            Configuration\n                Modules\n"
    "                    LCR Unit: No\n                    The LCR unit is required to perform LCR check.\n";
inline const std::string kPinCheckLighting =
    "Error : 8000B056\nShape Data\n    Part shape name (R0603)\n        Shape Process\n            Vision\n"
    "                Vision Type: 243\n                Lighting Pattern 1: 3\n"
    "                When 241 or 242 is set for [Vision Type], specify \"0\" (Auto) for [Lighting Pattern 2]. "
    "When 243 is set for [Vision Type], specify \"0\" (Auto) for [Lighting Pattern 1].\n";
// A pin-check vision type whose lighting is neither 240 nor 16: the shape of both part numbers.
inline std::string PinCheckVisionShape() {
    std::string t = kPartShapes;
    const std::string from = "\"PTPVICVT\" \"60\"";
    return t.replace(t.find(from), from.size(), "\"PTPVICVT\" \"243\"");
}
// Its lines: the shape's vision view has no lead elements for the type, the lighting finding of
// each part number, and the placed part's camera without side light.
inline const std::string kPinCheckVisionLines =
    "Error : 8000DA03\nShape Data\n    R0603\n        Shape Information\n            Lead\n"
    "              Element Information\n                Number of elements : 0\n"
    "                  Permitted range : 1 to 1024\n" + kPinCheckLighting + kPinCheckLighting +
    "Error : 80005447\nPartNumber:R-10K-0603\n    Shape Data:R0603\nTop\n    \n        WOX-M1\n"
    "            Coordinate\n                Modules\n                    1 - Camera Type : Standard\n"
    "                        Please set side light camera (Sidelight) to the camera type\n"
    "                        when you use Pincheck parts. \n";
inline const char* const kProtrusionBothSides =
    "item \"AmountOfProtrusionL\" \"27.501\"\nitem \"AmountOfProtrusionR\" \"27.501\"\n";
inline const char* const kProtrusionLines =
    "Error : 800054C1\nTop\n    Line name ()\n        Model name (WOX-M1)\n            Configuration\n"
    "                Process Options\n                    Protrusion Amount (Left) : 27.501\n"
    "                    Protrusion Amount (Right) : 27.501\n"
    "                        The conveyable panel size has been exceeded.\n"
    "                            Panel size (width direction): 250.000\n"
    "                            Panel Stopping Position Offset : 0.000\n";

}  // namespace roadjobs
