#pragma once
// Text jobs of the auto-tool check tests: one module of an auto-tool head, its station named in
// the nest configuration and specified with its sockets. Every level holds a sibling, as the
// job access answers the one child of a node whatever its name.
#include "RoadJobs.h"

#include <string>
#include <vector>

namespace autotooljobs {

struct Area {
    int headType = 25;
    std::string station = "XULAA";      // the module's station nickname (one that a ZW head takes)
    std::string tools = "VY,VYJ,VY,VY";  // the tool of each socket, in the module data
    std::vector<std::string> sockets = {"Tool", "Picker", "Tool", "Tool", "Tool"};  // socket types
    int moduleType = 1;  // host code: 1 JAV, 602 JEK-3
    int stageType = 1;
};

// The use-head code of a nest that serves the head type: ZK, ZW, or else a head without tools
// (ZIVS) on a ZOK nest.
inline const char* NestUseHead(int headType) { return headType == 20 ? "QERA" : headType == 25 ? "QERU" : "QOTA"; }

inline std::string Job(const Area& a) {
    std::string t =
        "NC\ngroup 15 {\nfile 15 \"MODEL_LIST\" {\nBLOCK 0 \"MODEL_LIST\" {\nLEVEL1 2 \"MODEL_LIST\" {\n"
        "column \"MODEL\"\ncolumn \"TYPE\"\ncell \"WOX-M1\"\ncell \"WOX\"\nendrow\n}\n}\n}\n}\n"
        "group 8 {\nfile 8 \"BoardLocation\" {\nBLOCK 0 \"BOARD\" {\nLEVEL1 1 \"PANEL\" {\n"
        "item \"GPBCOX\" \"250.000\"\nitem \"GPBCOY\" \"180.000\"\nitem \"GPBCOTH\" \"1.600\"\n"
        "item \"GPBCOPLTH\" \"0.000\"\nitem \"MaxPanelWarpage\" \"0.500\"\nitem \"GPBCO\" \"2\"\n"
        "item \"DuplicateSequence\" \"0\"\nitem \"Traceability\" \"0\"\n}\n"
        "LEVEL1 2 \"BOARD\" {\ncolumn \"NO\"\ncolumn \"X\"\ncolumn \"Y\"\ncolumn \"Q\"\ncolumn \"BoardSkip\"\n"
        "cell \"1\"\ncell \"10.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n}\n}\n}\n}\n"
        "group 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\nLEVEL1 1 \"GENERAL\" {\n"
        "item \"PanelFlow\" \"0\"\nitem \"ModuleCount\" \"1\"\nitem \"ConveyorMode\" \"0\"\n"
        "item \"TargetConveyor\" \"0\"\nitem \"HighProductivityMode\" \"0\"\n}\n"
        "LEVEL1 1 \"PROCESS\" {\nitem \"AreaTolerance\" \"0.100\"\nitem \"PitchTolerance\" \"0.100\"\n"
        "item \"PnlRotation\" \"0\"\nitem \"PassMode\" \"0\"\nitem \"PnlConveyanceSpd\" \"3\"\n"
        "item \"SoftlandingSpeed\" \"5.0\"\nitem \"PostSoftlandingAcceleration\" \"50\"\n"
        "item \"PnlClampTorque\" \"0\"\n}\n"
        "LEVEL1 0 \"MODULES\" {\nLEVEL2 0 \"1\" {\nLEVEL3 1 \"GENERAL\" {\n"
        "item \"ModuleType\" \"" + std::to_string(a.moduleType) + "\"\nitem \"HeadType1\" \"" +
        std::to_string(a.headType) + "\"\nitem \"StageType1\" \"" + std::to_string(a.stageType) +
        "\"\nitem \"Nest1\" \"NEST-A\"\n"
        "item \"AutotoolStation1\" \"" + a.station + "\"\nitem \"Autotool1\" \"" + a.tools + "\"\n}\n"
        "LEVEL3 1 \"PROCESS\" {\nitem \"PairedModuleProduction\" \"0\"\n"
        "item \"PanelStopPosOffsetForPair\" \"0.000\"\n}\n}\n}\n" +
        std::string(roadjobs::kFeederAvail) + roadjobs::kNozzleAvail +
        "LEVEL1 2 \"NESTCONFIG\" {\ncolumn \"NECNICK\"\ncolumn \"NECNAME\"\n"
        "cell \"OTHER\"\ncell \"SPEC-B\"\nendrow\ncell \"" + a.station + "\"\ncell \"SPEC-A\"\nendrow\n"
        "cell \"NEST-A\"\ncell \"NSPEC-A\"\nendrow\n}\n"
        "LEVEL1 0 \"NESTSPEC\" {\nLEVEL2 0 \"SPARE\" {\nLEVEL3 1 \"NOTE\" {\n}\n}\n"
        // The module's nozzle changer: one socket without nozzle.
        "LEVEL2 0 \"NSPEC-A\" {\nLEVEL3 1 \"HEADER\" {\nitem \"NESTSN\" \"1\"\nitem \"NESUNITID\" \"N1\"\n"
        "item \"NESUSEHEAD\" \"" + NestUseHead(a.headType) + "\"\nitem \"NESUSEMODULE\" \"JAV/JEK\"\nitem \"NESUSESTAGE\" \"Feeder/Tray\"\n}\n"
        "LEVEL3 2 \"MARK\" {\ncolumn \"NESMKN\"\ncolumn \"NESMKX\"\ncolumn \"NESMKY\"\n"
        "cell \"1\"\ncell \"1.0\"\ncell \"1.0\"\nendrow\n}\n"
        "LEVEL3 2 \"NOZZLEID\" {\ncolumn \"NESNZIDN\"\ncolumn \"NESNZIDX\"\ncolumn \"NESNZIDY\"\n"
        "cell \"1\"\ncell \"1.0\"\ncell \"1.0\"\nendrow\n}\n"
        "LEVEL3 2 \"NEST\" {\ncolumn \"NESN\"\ncolumn \"NESX\"\ncolumn \"NESY\"\ncolumn \"NESH\"\ncolumn \"NESQ\"\n"
        "cell \"1\"\ncell \"1.0\"\ncell \"1.0\"\ncell \"1.0\"\ncell \"0.0\"\nendrow\n}\n}\n"
        "LEVEL2 0 \"SPEC-A\" {\nLEVEL3 1 \"NOTE\" {\n}\nLEVEL3 1 \"HEADER\" {\n"
        "item \"NESTSN\" \"" + std::to_string(a.sockets.size()) + "\"\nitem \"NESUNITID\" \"U1\"\n"
        "item \"NESUSEMODULE\" \"jav/jek\"\nitem \"NESUSESTAGE\" \"Feeder/Tray\"\nitem \"NESLENTOP\" \"12\"\n"
        "item \"NESLENBTM\" \"20\"\nitem \"NESWIDTHLEFT\" \"-5\"\nitem \"NESWIDTHRIGHT\" \"5\"\n"
        "item \"NESTDSCPOSX\" \"1.5\"\nitem \"NESTDSCPOSY\" \"-2.5\"\n}\n"
        "LEVEL3 2 \"MARK\" {\ncolumn \"NESMKN\"\ncolumn \"NESMKX\"\ncolumn \"NESMKY\"\n"
        "cell \"1\"\ncell \"10.0\"\ncell \"20.0\"\nendrow\ncell \"2\"\ncell \"-10.0\"\ncell \"-20.0\"\nendrow\n}\n"
        "LEVEL3 2 \"NOZZLEID\" {\ncolumn \"NESNZIDN\"\ncolumn \"NESNZIDX\"\ncolumn \"NESNZIDY\"\ncolumn \"NESATT\"\n"
        "cell \"1\"\ncell \"3.0\"\ncell \"4.0\"\ncell \"VYJ/VY\"\nendrow\n}\n"
        "LEVEL3 2 \"NEST\" {\ncolumn \"NESN\"\ncolumn \"NESX\"\ncolumn \"NESY\"\ncolumn \"NESH\"\ncolumn \"NESQ\"\n"
        "column \"NESST\"\ncolumn \"NESATT\"\n";
    for (std::size_t n = 0; n < a.sockets.size(); ++n)
        t += "cell \"" + std::to_string(n + 1) + "\"\ncell \"100.5\"\ncell \"-50\"\ncell \"1.0\"\ncell \"90\"\ncell \"" +
             a.sockets[n] + "\"\ncell \"VYJ/VY\"\nendrow\n";
    return t + "}\n}\n}\n}\n}\n}\n";
}

}  // namespace autotooljobs
