// The item tables of the INSPECTION section.
#include "ModuleClasses/Unit/ProdProg/IspSeq/IspSeqItems.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"

namespace {
using T = TSeqUnit<InspectionSeqRecord>;
constexpr OnEmpty E = OnEmpty::Essential;
constexpr OnEmpty K = OnEmpty::Keep;
constexpr Check NC = Check::None;
constexpr Check R = Check::Range;
}  // namespace

// Fields of the common record part (area 0); the lighting pattern is the record's own (area 1).
#define F(f) WOX_ROW_FIELD(IspSeqRecordBase, f, 0)
#define FS(f) WOX_ROW_FIELD_AS(Short, IspSeqRecordBase, f, 0)
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note
const UnitRow InspectionSeqRows::kOrder[] = {
    {1, "ID", "ID", "PriSetId", Set(&T::PriSetOrderNumber), F(SeqID), E, 0, NC, 0, 0, kMsg5C74, nullptr},
    {2, "InsertOrder1", "InsertOrder1", "PriSetInsertOrder", Set(&T::PriSetOrderNumber), FS(InsertOrder), E, 0, NC, 0,
     0, kMsg5C75, nullptr},
    {3, "ModuleNumber", "ModuleNumber", "PriSetModuleNum", Set(&T::PriSetModuleNum), F(ModuleNum), E, 0, R, 1, 32,
     kMsg5C76, nullptr},
    END,
};

const UnitRow InspectionSeqRows::kSkip[] = {
    {1, "GSQSS", "GSQSS", "PriSetSeqSkip", &T::PriSetItem, F(SeqSkip), E, 0, R, 0, 1, kMsg5C84, nullptr},
    END,
};

const UnitRow InspectionSeqRows::kRest[] = {
    {1, "GSQX", "GSQX", "PriSetInspectionPosX", &T::PriSetItem, F(InspPosX), E, 0, R, -2000.0, 2000.0, kMsg5C7A,
     nullptr},
    {2, "GSQY", "GSQY", "PriSetInspectionPosY", &T::PriSetItem, F(InspPosY), E, 0, R, -2000.0, 2000.0, kMsg5C7B,
     nullptr},
    {3, "LightingPattern", "LightingPattern", "PriSetLightingPattern", &T::PriSetItem, FieldKind::Short, 1, 0, 2, E, 0,
     R, 0, 3, kMsg5C7C, nullptr},
    {4, "GSQMMSTR", "GSQMMSTR", "PriSetMainMark", &T::PriSetItem, F(MainMark), E, 0, R, 0, 29, kMsg5C7D, nullptr},
    {5, "GSQSMSTR", "GSQSMSTR", "PriSetSubMark", Set(&T::PriSetSubMark), F(SubMark), E, 0, R, 0, 29, kMsg5C7E, nullptr},
    {6, "GSQSM1STR", "GSQSM1STR", "PriSetSubMark1", Set(&T::PriSetSubMark1), F(SubMark1), K, 0, R, 0, 29, kMsg5C7F,
     nullptr},
    {7, "GSQSM2STR", "GSQSM2STR", "PriSetSubMark2", Set(&T::PriSetSubMark2), F(SubMark2), K, 0, R, 0, 29, kMsg5C80,
     nullptr},
    END,
};

const SeqScheme InspectionSeqRows::kScheme = {
    "INSPECTION", 10, 11, kLine215C, kLine215C, kLine215C, kLine215C, false, kFault5C82, kLine215C, 0, kMsg5C77, kMsg5C78, kMsg5C79, kMsg5C81,
    kFault5C82, true, InspectionSeqRows::kOrder, InspectionSeqRows::kSkip, InspectionSeqRows::kRest, "AllocateIspSeq",
    "AddOrderData No Isp Seq", "AddInspectionSeqData", "Isp Order LineNum=%d", "Isp Seq LineNum=%d",
};
