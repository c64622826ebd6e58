// The item tables of a mark group. Every finding of an item is kMsg5E5E; an empty essential item
// carries the record's index as sub-code.
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/MarkGroupSeqItems.h"

#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"

namespace {
using U = CUnitCoreMarkGroupSeq;
constexpr OnEmpty E = OnEmpty::Essential;
constexpr OnEmpty K = OnEmpty::Keep;
constexpr Check NC = Check::None;
constexpr Check R = Check::Range;
constexpr std::uint32_t C = CUnitCoreMarkGroupSeq::kGroupData;
}  // namespace

#define F(f) WOX_ROW_FIELD(MarkGroupSeqRecord, f, 0)
// A position out of range is reported with its value to two decimals before and after its text.
#define POSITION WOX_ROW_PLAIN, Args::AroundValue, true, WholeRead::Cut, 0, "%.2f"
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note
const UnitRow MarkGroupSeqRows::kOrder[] = {
    {1, "ID", "ID", "PriSetMarkGroupSeqID", Set(&U::PriSetMarkGroupSeqID), F(SeqID), E, 0, NC, 0, 0, C, nullptr},
    {2, "InsertOrder1", "InsertOrder1", "PriSetMarkGroupInsertOrder", Set(&U::PriSetMarkGroupInsertOrder),
     F(InsertOrder), E, 0, NC, 0, 0, C, nullptr},
    END,
};

const UnitRow MarkGroupSeqRows::kSequence[] = {
    {1, "GSQX", "GSQX", "PriSetMarkGroupPosX", &U::PriSetItem, F(GroupPosX), E, 0, R, -2000.0, 2000.0, C, nullptr,
     POSITION},
    {2, "GSQY", "GSQY", "PriSetMarkGroupPosY", &U::PriSetItem, F(GroupPosY), E, 0, R, -2000.0, 2000.0, C, nullptr,
     POSITION},
    {3, "GSQMMSTR", "GSQMMSTR", "PriSetMarkGroupMainMark", &U::PriSetItem, F(MainMark), K, 0, R, 0, 29, C, nullptr},
    {4, "GSQSMSTR", "GSQSMSTR", "PriSetMarkGroupSubMark", &U::PriSetItem, F(SubMark), K, 0, R, 0, 29, C, nullptr},
    {5, "GSQSM1STR", "GSQSM1STR", "PriSetMarkGroupSubMark1", &U::PriSetItem, F(SubMark1), K, 0, R, 0, 29, C, nullptr},
    {6, "GSQSM2STR", "GSQSM2STR", "PriSetMarkGroupSubMark2", &U::PriSetItem, F(SubMark2), K, 0, R, 0, 29, C, nullptr},
    {7, "RefList", "RefList", "PriSetMarkGroupRefList", Set(&U::PriSetMarkGroupRefList), WOX_ROW_READ(Text), E, 0, NC, 0, 0,
     C, nullptr},
    {8, "Id", "Id", "PriSetMarkGroupSeqID", Set(&U::PriSetMarkGroupSeqID), F(SeqID), E, 0, NC, 0, 0, C, nullptr},
    END,
};
