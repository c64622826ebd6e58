// The item tables of the SolderInspection section.
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/SolderIspSeqItems.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"

namespace {
using T = TSeqUnit<SolderInspSeqRecord>;
constexpr OnEmpty E = OnEmpty::Essential;
constexpr OnEmpty K = OnEmpty::Keep;
constexpr Check NC = Check::None;
constexpr Check R = Check::Range;
}  // namespace

#define F(f) WOX_ROW_FIELD(IspSeqRecordBase, f, 0)
#define FS(f) WOX_ROW_FIELD_AS(Short, IspSeqRecordBase, f, 0)
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note
const UnitRow SolderInspectionSeqRows::kOrder[] = {
    {1, "ID", "ID", "PriSetId", Set(&T::PriSetOrderNumber), F(SeqID), E, 0, NC, 0, 0, kMsg5CB0, nullptr},
    {2, "InsertOrder1", "InsertOrder1", "PriSetInsertOrder", Set(&T::PriSetOrderNumber), FS(InsertOrder), E, 0, NC, 0,
     0, kMsg5CB1, nullptr},
    {3, "ModuleNumber", "ModuleNumber", "PriSetModuleNum", Set(&T::PriSetModuleNum), F(ModuleNum), E, 0, R, 1, 32,
     kMsg5CB2, nullptr},
    END,
};

const UnitRow SolderInspectionSeqRows::kSkip[] = {
    {1, "GSQSS", "GSQSS", "PriSetSeqSkip", &T::PriSetItem, F(SeqSkip), E, 0, R, 0, 1, kMsg5CBB, nullptr},
    END,
};

const UnitRow SolderInspectionSeqRows::kRest[] = {
    {1, "GSQX", "GSQX", "PriSetInspectionPosX", &T::PriSetItem, F(InspPosX), E, 0, R, -2000.0, 2000.0, kMsg5C7A,
     nullptr},
    {2, "GSQY", "GSQY", "PriSetInspectionPosY", &T::PriSetItem, F(InspPosY), E, 0, R, -2000.0, 2000.0, kMsg5C7B,
     nullptr},
    {3, "GSQMMSTR", "GSQMMSTR", "PriSetMainMark", &T::PriSetItem, F(MainMark), E, 0, R, 0, 29, kMsg5CB6, nullptr},
    {4, "GSQSMSTR", "GSQSMSTR", "PriSetSubMark", Set(&T::PriSetSubMark), F(SubMark), E, 0, R, 0, 29, kMsg5CB7, nullptr},
    {5, "GSQSM1STR", "GSQSM1STR", "PriSetSubMark1", Set(&T::PriSetSubMark1), F(SubMark1), K, 0, R, 0, 29, kMsg5CB8,
     nullptr},
    {6, "GSQSM2STR", "GSQSM2STR", "PriSetSubMark2", Set(&T::PriSetSubMark2), F(SubMark2), K, 0, R, 0, 29, kMsg5CB9,
     nullptr},
    END,
};

const SeqScheme SolderInspectionSeqRows::kScheme = {
    "SolderInspection", 12, 13, kLine2160, kLine2160, kLine2160, kLine2160, true, kFault5C8C, kLine2160, 0, kMsg5CB3, kMsg5CB4, kMsg5CB5,
    kMsg5CBA, kFault5C8C, true, SolderInspectionSeqRows::kOrder, SolderInspectionSeqRows::kSkip,
    SolderInspectionSeqRows::kRest, "AllocateIspSeq", "AddOrderData No Isp Seq", "AddSldIspSeqData",
    "Isp Order LineNum=%d", "Isp Seq LineNum=%d",
};
