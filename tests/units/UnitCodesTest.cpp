// Every code that a row of an item table raises is a message-catalogue entry or declared in the
// catalogue (`codeline`) as raised without a message, so that its finding prints its code line
// alone. A code group without any entry yet (its catalogue has not come) is passed over until its
// catalogue file is added.
#include "MessageTable.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/GlueSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitCoreHolderSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/IspSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/MarkGroupSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataItems.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlaceSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/SolderIspSeqItems.h"
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitCoreToolSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

struct Table {
    const char* name;
    const UnitRow* rows;
    bool single = false;  // one row, not ended by id 0
};

// Every item table of the built units; a new unit adds its tables here.
const Table kTables[] = {
    {"module GENERAL", ModuleItemTables::kGeneral},
    {"module PROCESS", ModuleItemTables::kProcess},
    {"module MODULES.n.GENERAL", ModuleItemTables::kModuleGeneral},
    {"module MODULES.n.PROCESS", ModuleItemTables::kModuleProcess},
    {"module NEEDLESETUP", ModuleItemTables::kNeedleSetup},
    {"module NEEDLEAVAIL", ModuleItemTables::kNeedleAvail},
    {"board PANEL", BoardRows::kPanel},
    {"board BOARD", BoardRows::kBoard},
    {"group device side", GroupDeviceRows::kSide},
    {"line MODEL_LIST", LineConfigRows::kModelList},
    {"tool station NESTCONFIG", ToolStationRows::kNestConfig},
    {"tool station HEADER", ToolStationRows::kHeader},
    {"tool station MARK", ToolStationRows::kMark},
    {"tool station NOZZLEID", ToolStationRows::kToolID},
    {"tool station NEST number", &ToolStationRows::kSocketNumber, true},
    {"tool station NEST", ToolStationRows::kSocket},
    {"nest NESTCONFIG", NestRows::kNestConfig},
    {"nest HEADER", NestRows::kHeader},
    {"nest MARK", NestRows::kMark},
    {"nest NOZZLEID", NestRows::kNozzleID},
    {"nest NEST number", &NestRows::kSocketNumber, true},
    {"nest NEST", NestRows::kSocket},
    {"nest NESTSETUP", &NestRows::kNozzle, true},
    {"nozzle NOZZLEAVAIL", NozzleSpecRows::kNozzleAvail},
    {"part number PROPERTY", PartNumRows::kProperty},
    {"part number INFORMATION", PartNumRows::kInformation},
    {"part number TVR", PartNumRows::kTvr},
    {"feeder FEEDERSETUP", FeederRows::kSetup},
    {"feeder FEEDERAVAIL", FeederRows::kAvail},
    {"shape INFORMATION.BODY", PartShapeRows::kInfoBody},
    {"shape INFORMATION.LEAD", PartShapeRows::kInfoLead},
    {"shape PROCESS.BODY", PartShapeRows::kProcBody},
    {"shape PROCESS.LEAD", PartShapeRows::kProcLead},
    {"shape PROCESS.PROCESS", PartShapeRows::kProcProc},
    {"shape PROCESS.VISION", PartShapeRows::kProcVision},
    {"shape PROCESS.PINCHECK", PartShapeRows::kPinCheck},
    {"shape PROCESS.COPLANARITY", PartShapeRows::kCopla},
    {"shape PROCESS.FLUX", PartShapeRows::kFlux},
    {"shape PROCESS.2DCODECHK", PartShapeRows::k2DCodeCheck},
    {"shape PROCESS.TVR", PartShapeRows::kTvr},
    {"shape MARK PROCESS", PartShapeRows::kMarkProc},
    {"shape PROCESS.MARK", PartShapeRows::kMark},
    {"shape PROCESS.Die", PartShapeRows::kDie},
    {"package INFORMATION", PackageRows::kInformation},
    {"package PROCESS", PackageRows::kProcess},
    {"AVL INFORMATION", AVLRows::kInformation},
    {"holder set-up HOLDERSETUP", HolderSetUpRows::kHolderSetup},
    {"apply parameters APPLYPARAM", PaintDiameterRows::kApplyParam},
    {"tool set-up HOLDERSETUP", ToolSetUpRows::kHolderSetup},
    {"mark MARK order lines", MarkSeqRows::kOrder},
    {"mark MARK sequence lines", MarkSeqRows::kSequence},
    {"mark vision items of bad marks", MarkSeqRows::kBSMono},
    {"mark vision items of panel-ID marks", MarkSeqRows::kLMono},
    {"mark vision items of fiducial marks", MarkSeqRows::kFMono},
    {"mark group MARKGROUP order lines", MarkGroupSeqRows::kOrder},
    {"mark group MARKGROUP sequence lines", MarkGroupSeqRows::kSequence},
    {"glue GLUE order lines", GlueSeqRows::kOrder},
    {"glue GLUE skip", GlueSeqRows::kSkip},
    {"glue GLUE sequence lines", GlueSeqRows::kRest},
    {"glue G-mark process", GlueSeqRows::kGMark},
    {"inspection INSPECTION order lines", InspectionSeqRows::kOrder},
    {"inspection INSPECTION skip", InspectionSeqRows::kSkip},
    {"inspection INSPECTION sequence lines", InspectionSeqRows::kRest},
    {"solder inspection SolderInspection order lines", SolderInspectionSeqRows::kOrder},
    {"solder inspection SolderInspection skip", SolderInspectionSeqRows::kSkip},
    {"solder inspection SolderInspection sequence lines", SolderInspectionSeqRows::kRest},
    {"placement PLACEMENT lines", PlaceSeqRows::kPlacement},
    {"placement PLACEMENTOPTION lines", PlaceSeqRows::kOption},
};

std::set<std::uint32_t> CataloguedGroups() {
    std::set<std::uint32_t> groups;
    const msgtable::Table& cat = msgtable::Catalogue();
    for (std::size_t i = 0; i < cat.entryCount; ++i) groups.insert((cat.entries[i].key & 0xFFFFu) >> 8);
    return groups;
}

TEST(UnitCodes, EveryRaisedCodeOfTheItemTablesIsCatalogued) {
    const std::set<std::uint32_t> groups = CataloguedGroups();
    int checked = 0;
    for (const Table& t : kTables) {
        for (const UnitRow* row = t.rows; row->id != 0; ++row) {
            if (row->code != 0 && groups.count(row->code >> 8) != 0) {
                ++checked;
                char code[16];
                std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(row->code));
                EXPECT_TRUE(msgtable::FindEntry(msgtable::Catalogue(), row->code) != nullptr ||
                            msgtable::PrintsCodeLineAlone(row->code))
                    << t.name << " row " << row->id << " (" << (row->name != nullptr ? row->name : row->twoHeadName)
                    << ") raises " << code << ", which the catalogue neither has nor declares";
            }
            if (t.single) break;
        }
    }
    EXPECT_GT(checked, 100);  // the module data tables alone carry more
}

// The codes of module data whose Parts give no message are declared, not entries.
TEST(UnitCodes, ModuleDataCodesWithoutMessageAreDeclared) {
    for (std::uint32_t code : {0x5401u, 0x5434u, 0x5435u, 0x5475u, 0x5482u, 0x54EAu, 0x54EBu}) {
        EXPECT_TRUE(msgtable::PrintsCodeLineAlone(code)) << std::hex << code;
        EXPECT_EQ(msgtable::FindEntry(msgtable::Catalogue(), code), nullptr) << std::hex << code;
    }
    EXPECT_FALSE(msgtable::PrintsCodeLineAlone(0x5404));  // an entry with its message
}

}  // namespace
