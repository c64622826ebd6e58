/*
 * Builds the constant list that Units() hands out. Each row ties a unit's name to functions
 * instantiated from the header's templates for its core and facade classes, and to one of the
 * item-table arrays defined first. A caller walks the rows and calls through the pointers, so it
 * needs none of the unit headers included here. The order of the rows in kUnits matters, because
 * it is the order in which the cores are initialised. The data is all constexpr, so it is ready
 * before any dynamic initialisation runs and is never changed afterwards.
 */
#include "ModuleClasses/Coordinator/ProdProg/UnitRegistry.h"

#include "ModuleClasses/Unit/ProdProg/AVL/CUnitAVLData.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/BackupPinSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/GlueSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitCoreHolderSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitHolderSetupData.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/IspSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitMarkGroupSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/MarkGroupSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataItems.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitPartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitPaintDiameterData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitPartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitPartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceOrder/CUnitPlaceOrderTable.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitPlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlaceSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitSolderIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/SolderIspSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/CUnitCoreTmpMark.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/TmpMarkItems.h"
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitCoreToolSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitToolSetupData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitToolStationData.h"

namespace {

// An entry keeps just a pointer to the first row and no length. Whoever walks the rows finds the
// end by the row of id 0, so a row array listed here without the single flag must keep that end
// row.
constexpr UnitItemTable kLineConfigTables[] = {{"MODEL_LIST", LineConfigRows::kModelList}};
// The array has one table, but the table is still walked to its end row: the single flag speaks of
// the rows inside a table, not of the number of tables.
constexpr UnitItemTable kGroupDeviceTables[] = {{"side", GroupDeviceRows::kSide}};
// The unit's span takes its length from this array, so a further table is added here alone and the
// row in kUnits stays as it is.
constexpr UnitItemTable kBoardTables[] = {{"PANEL", BoardRows::kPanel}, {"BOARD", BoardRows::kBoard}};
// Set-up and availability have separate row arrays; an item added to one is not known to the
// other.
constexpr UnitItemTable kFeederTables[] = {{"FEEDERSETUP", FeederRows::kSetup}, {"FEEDERAVAIL", FeederRows::kAvail}};
// GENERAL and PROCESS occur twice, once on their own and once under MODULES.n, and each of the
// four has its own row array. An item that belongs to both levels therefore needs a row in both
// arrays.
constexpr UnitItemTable kModuleTables[] = {
    {"GENERAL", ModuleItemTables::kGeneral},
    {"PROCESS", ModuleItemTables::kProcess},
    {"MODULES.n.GENERAL", ModuleItemTables::kModuleGeneral},
    {"MODULES.n.PROCESS", ModuleItemTables::kModuleProcess},
    {"NEEDLESETUP", ModuleItemTables::kNeedleSetup},
    {"NEEDLEAVAIL", ModuleItemTables::kNeedleAvail},
};
// Two entries point at one UnitRow object instead of an array, which is why they take its address
// and set the flag to true. Without the flag a walk would go past that object in search of a row
// of id 0. The other five entries are arrays with an end row.
constexpr UnitItemTable kNestTables[] = {
    {"NESTCONFIG", NestRows::kNestConfig},
    {"HEADER", NestRows::kHeader},
    {"MARK", NestRows::kMark},
    {"NOZZLEID", NestRows::kNozzleID},
    {"NEST number", &NestRows::kSocketNumber, true},
    {"NEST", NestRows::kSocket},
    {"NESTSETUP", &NestRows::kNozzle, true},
};
// The same names as the first six nest tables, but the rows come from ToolStationRows. A change to
// a nest item does not reach the tool station by itself, and the socket number again needs the
// single flag.
constexpr UnitItemTable kToolStationTables[] = {
    {"NESTCONFIG", ToolStationRows::kNestConfig},
    {"HEADER", ToolStationRows::kHeader},
    {"MARK", ToolStationRows::kMark},
    {"NOZZLEID", ToolStationRows::kNozzleID},
    {"NEST number", &ToolStationRows::kSocketNumber, true},
    {"NEST", ToolStationRows::kSocket},
};
// The table has the same name as the one of the tool set-up below, so the name alone does not
// identify a table; it has to be read together with the unit's name.
constexpr UnitItemTable kHolderSetUpTables[] = {{"HOLDERSETUP", HolderSetUpRows::kHolderSetup}};
// Uses ToolSetUpRows, not the rows of the holder set-up, although both tables are called
// HOLDERSETUP.
constexpr UnitItemTable kToolSetUpTables[] = {{"HOLDERSETUP", ToolSetUpRows::kHolderSetup}};
// The rows come from NozzleSpecRows, matching the core and facade classes of the nozzle row in
// kUnits, which carry NozzleSpec in their names too.
constexpr UnitItemTable kNozzleTables[] = {{"NOZZLEAVAIL", NozzleSpecRows::kNozzleAvail}};
// The shape unit has a TVR table as well, listed as PROCESS.TVR with rows of its own; the two are
// independent.
constexpr UnitItemTable kPartNumTables[] = {
    {"PROPERTY", PartNumRows::kProperty},
    {"INFORMATION", PartNumRows::kInformation},
    {"TVR", PartNumRows::kTvr},
};
// INFORMATION is also a table name of the part number and AVL units, each time with a different
// row array.
constexpr UnitItemTable kPackageTables[] = {{"INFORMATION", PackageRows::kInformation},
                                            {"PROCESS", PackageRows::kProcess}};
// The longest list, with fourteen tables. MARK PROCESS and PROCESS.MARK look alike but are two
// tables, kMarkProc and kMark, so take care to add a mark item to the right one.
constexpr UnitItemTable kPartShapeTables[] = {
    {"INFORMATION.BODY", PartShapeRows::kInfoBody},
    {"INFORMATION.LEAD", PartShapeRows::kInfoLead},
    {"PROCESS.BODY", PartShapeRows::kProcBody},
    {"PROCESS.LEAD", PartShapeRows::kProcLead},
    {"PROCESS.PROCESS", PartShapeRows::kProcProc},
    {"PROCESS.VISION", PartShapeRows::kProcVision},
    {"PROCESS.PINCHECK", PartShapeRows::kPinCheck},
    {"PROCESS.COPLANARITY", PartShapeRows::kCopla},
    {"PROCESS.FLUX", PartShapeRows::kFlux},
    {"PROCESS.2DCODECHK", PartShapeRows::k2DCodeCheck},
    {"PROCESS.TVR", PartShapeRows::kTvr},
    {"MARK PROCESS", PartShapeRows::kMarkProc},
    {"PROCESS.MARK", PartShapeRows::kMark},
    {"PROCESS.Die", PartShapeRows::kDie},
};
// From here on several names describe a group of lines or items instead of giving a section's
// name, so they are not fit to be used as keys for finding a section.
constexpr UnitItemTable kPlaceSeqTables[] = {{"PLACEMENT lines", PlaceSeqRows::kPlacement},
                                             {"PLACEMENTOPTION lines", PlaceSeqRows::kOption}};
constexpr UnitItemTable kBackupPinTables[] = {{"sequence lines", BackupPinSeqRows::kSequence}};
// Besides the order, sequence and priority lines there are three tables of vision items, one for
// each of bad, panel-ID and fiducial marks. A vision item shared by the three kinds needs a row in
// each array.
constexpr UnitItemTable kMarkSeqTables[] = {
    {"MARK order lines", MarkSeqRows::kOrder},
    {"MARK sequence lines", MarkSeqRows::kSequence},
    {"priority lines", MarkSeqRows::kPriority},
    {"vision items of bad marks", MarkSeqRows::kBSMono},
    {"vision items of panel-ID marks", MarkSeqRows::kLMono},
    {"vision items of fiducial marks", MarkSeqRows::kFMono},
};
// Belongs to the one unit whose row in kUnits has null for both the side and the start-up object;
// it still has a core to initialise and rows to read.
constexpr UnitItemTable kTmpMarkTables[] = {{"lines", TmpMarkRows::kLine}};
// AVLRows::kInformation holds one item, AvlInfo, followed by an end row, so it is an ordinary
// array and the single flag stays false.
constexpr UnitItemTable kAVLTables[] = {{"INFORMATION", AVLRows::kInformation}};
// Order, skip and remaining sequence items are split as in the two inspection units below; the
// G-mark process is a fourth table that those do not have.
constexpr UnitItemTable kGlueTables[] = {
    {"GLUE order lines", GlueSeqRows::kOrder},
    {"GLUE skip", GlueSeqRows::kSkip},
    {"GLUE sequence lines", GlueSeqRows::kRest},
    {"G-mark process", GlueSeqRows::kGMark},
};
// The three row pointers are taken from one kTables object of the unit instead of from separately
// named arrays.
constexpr UnitItemTable kInspectionTables[] = {
    {"INSPECTION order lines", InspectionSeqRows::kTables.order},
    {"INSPECTION skip", InspectionSeqRows::kTables.skip},
    {"INSPECTION sequence lines", InspectionSeqRows::kTables.rest},
};
// Same split as for the inspection unit, with the kTables object of the solder-inspection unit.
constexpr UnitItemTable kSolderInspectionTables[] = {
    {"SolderInspection order lines", SolderInspectionSeqRows::kTables.order},
    {"SolderInspection skip", SolderInspectionSeqRows::kTables.skip},
    {"SolderInspection sequence lines", SolderInspectionSeqRows::kTables.rest},
};
// The unit is listed as "apply parameters" in kUnits, while its classes and rows are named
// PaintDiameter; search for both when following it.
constexpr UnitItemTable kPaintDiameterTables[] = {{"APPLYPARAM", PaintDiameterRows::kApplyParam}};
// The mark group has its own order and sequence rows, apart from those of the mark unit.
constexpr UnitItemTable kMarkGroupTables[] = {{"MARKGROUP order lines", MarkGroupSeqRows::kOrder},
                                              {"MARKGROUP sequence lines", MarkGroupSeqRows::kSequence}};

// Unit, core, facade (side, start-up), item tables.
constexpr UnitEntry kUnits[] = {
    {"line", InitCore<CUnitCoreLineConfigData>, SetSideOf<CUnitLineConfigData>, &kAreaObject<CUnitLineConfigData>,
     kLineConfigTables},
    {"group device", InitCore<CUnitCoreGroupDeviceData>, SetSideOf<CUnitGroupDeviceData>,
     &kAreaObject<CUnitGroupDeviceData>, kGroupDeviceTables},
    {"board", InitCore<CUnitCoreBoardData>, SetSideOf<CUnitBoardData>, &kAreaObject<CUnitBoardData>, kBoardTables},
    {"feeder", InitCore<CUnitCoreFeederData>, SetSideOf<CUnitFeederData>, &kAreaObject<CUnitFeederData>,
     kFeederTables},
    {"module", InitCore<CUnitCoreModuleData>, SetSideOf<CUnitModuleData>, &kAreaObject<CUnitModuleData>,
     kModuleTables},
    {"nest", InitCore<CUnitCoreNestData>, SetSideOf<CUnitNestData>, &kAreaObject<CUnitNestData>, kNestTables},
    {"tool station", InitCore<CUnitCoreToolStationSpecData>, SetSideOf<CUnitToolStationSpecData>, nullptr,
     kToolStationTables},
    {"holder set-up", InitCore<CUnitCoreHolderSetUpData>, SetSideOf<CUnitHolderSetupData>,
     &kAreaObject<CUnitHolderSetupData>, kHolderSetUpTables},
    {"tool set-up", InitCore<CUnitCoreToolSetUpData>, SetSideOf<CUnitToolSetupData>, nullptr, kToolSetUpTables},
    {"nozzle", InitCore<CUnitCoreNozzleSpecData>, SetSideOf<CUnitNozzleSpecData>, &kAreaObject<CUnitNozzleSpecData>,
     kNozzleTables},
    {"part number", InitCore<CUnitCorePartNum>, SetSideOf<CUnitPartNum>, &kAreaObject<CUnitPartNum>,
     kPartNumTables},
    {"package", InitCore<CUnitCorePartPackage>, SetSideOf<CUnitPartPackage>, &kAreaObject<CUnitPartPackage>,
     kPackageTables},
    {"shape", InitCore<CUnitCorePartShape>, SetSideOf<CUnitPartShape>, &kAreaObject<CUnitPartShape>,
     kPartShapeTables},
    {"place order", InitCore<CUnitCorePlaceOrderTable>, SetSideOf<CUnitPlaceOrderTable>,
     &kAreaObject<CUnitPlaceOrderTable>, {}},
    {"placement", InitCore<CUnitCorePlaceSeq>, SetSideOf<CUnitPlaceSeq>, &kAreaObject<CUnitPlaceSeq>,
     kPlaceSeqTables},
    {"backup pin", InitCore<CUnitCoreBackupPinSeq>, SetSideOf<CUnitBackupPinSeq>, &kAreaObject<CUnitBackupPinSeq>,
     kBackupPinTables},
    {"mark", InitCore<CUnitCoreMarkSeq>, SetSideOf<CUnitMarkSeq>, &kAreaObject<CUnitMarkSeq>, kMarkSeqTables},
    {"temporary mark", InitCore<CUnitCoreTmpMark>, nullptr, nullptr, kTmpMarkTables},
    {"AVL", InitCore<CUnitCoreAVLData>, SetSideOf<CUnitAVLData>, nullptr, kAVLTables},
    {"glue", InitCore<CUnitCoreGlueSeq>, SetSideOf<CUnitGlueSeq>, &kAreaObject<CUnitGlueSeq>, kGlueTables},
    {"inspection", InitCore<CUnitCoreInspectionSeq>, SetSideOf<CUnitInspectionSeq>, nullptr, kInspectionTables},
    {"solder inspection", InitCore<CUnitCoreSolderInspectionSeq>, SetSideOf<CUnitSolderInspectionSeq>, nullptr,
     kSolderInspectionTables},
    {"apply parameters", InitCore<CUnitCorePaintDiameterData>, SetSideOf<CUnitPaintDiameterData>, nullptr,
     kPaintDiameterTables},
    {"mark group", InitCore<CUnitCoreMarkGroupSeq>, SetSideOf<CUnitMarkGroupSeq>, nullptr, kMarkGroupTables},
};

}  // namespace

// The span refers to static data and can be kept for the life of the program. A caller must test
// setSide and startUp before use: the temporary mark has no setSide, and eight rows, from the tool
// station to the mark group, have no startUp. The tables can be empty too, as for the place order.
std::span<const UnitEntry> Units() { return kUnits; }
