// The item tables of the MARK section. The mark setters only store and report what is missing:
// the values of the marks in use are range-checked after loading.
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkSeqItems.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

namespace {
using U = CUnitCoreMarkSeq;
constexpr OnEmpty E = OnEmpty::Essential;
constexpr OnEmpty K = OnEmpty::Keep;
constexpr Check NC = Check::None;
}  // namespace

#define F(f) WOX_ROW_FIELD(MarkSeqRecord, f, 0)
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note
const UnitRow MarkSeqRows::kOrder[] = {
    {1, "ID", "ID", "PriSetSeqID", Set(&U::PriSetNumber), F(SeqID), E, 0, NC, 0, 0, kMsg5D12, nullptr},
    {2, "InsertOrder1", "InsertOrder1", "PriSetInsertOrder", Set(&U::PriSetNumber), F(InsertOrder), E, 0, NC, 0, 0,
     kMsg5D12, nullptr},
    END,
};

const UnitRow MarkSeqRows::kSequence[] = {
    {1, "GSQBN", "GSQBN", "PriSetBoardNum", Set(&U::PriSetBoardNum), F(BoardNum), E, 0, NC, 0, 0, kMsg5D10, nullptr},
    {2, "GSQSC", "GSQSC", "PriSetRef", Set(&U::PriSetRef), F(Ref), K, 0, NC, 0, 0, 0, nullptr},
    {3, "GSQSS", "GSQSS", "PriSetSeqSkip", Set(&U::PriSetNumber), F(SeqSkip), E, 0, NC, 0, 0, kMsg5D0F, nullptr},
    {4, "Type", "Type", "PriSetType", Set(&U::PriSetType), F(MarkType), K, 0, NC, 0, 0, 0, nullptr},
    {5, "GSQMMSTR", "GSQMMSTR", "PriSetMainMark", Set(&U::PriSetRefMark), F(MainMark), K, 0, NC, 0, 0, 0, nullptr},
    {6, "GSQSMSTR", "GSQSMSTR", "PriSetSubMark", Set(&U::PriSetRefMark), F(SubMark), K, 0, NC, 0, 0, 0, nullptr},
    {7, "GSQSM1STR", "GSQSM1STR", "PriSetSubMark1", Set(&U::PriSetRefMark), F(SubMark1), K, 0, NC, 0, 0, 0, nullptr},
    {8, "GSQSM2STR", "GSQSM2STR", "PriSetSubMark2", Set(&U::PriSetRefMark), F(SubMark2), K, 0, NC, 0, 0, 0, nullptr},
    {9, "GSQX", "GSQX", "PriSetMarkPosX", Set(&U::PriSetNumber), F(MarkPosX), E, 0, NC, 0, 0, kMsg5D0D, nullptr},
    {10, "GSQY", "GSQY", "PriSetMarkPosY", Set(&U::PriSetNumber), F(MarkPosY), E, 0, NC, 0, 0, kMsg5D0E, nullptr},
    {11, "MarkName", "MarkName", "PriSetMarkName", Set(&U::PriSetMarkName), F(MarkName), K, 0, NC, 0, 0, 0, nullptr},
    {12, "Id", "Id", "PriSetSeqID", Set(&U::PriSetNumber), F(SeqID), E, 0, NC, 0, 0, kMsg5D12, nullptr},
    {13, "Class", "Class", "PriSetClass", Set(&U::PriSetClass), F(MarkClass), E, 0, NC, 0, 0, kMsg5D13, nullptr},
    {14, "StackTarget", "StackTarget", "PriSetStackTarget", Set(&U::PriSetStackTarget), F(StackTarget), K, 0,
     Check::Range, 0, 29, kMsg5E44, nullptr},
    {15, "Decide", "Decide", "PriSetDecide", Set(&U::PriSetNumber), F(JobJudge), K, 0, NC, 0, 0, 0, nullptr},
    END,
};

// XsPosMark keeps its value unless the text is 0 to 4.
const UnitRow MarkSeqRows::kPriority[] = {
    {1, "Id", "Id", "PriSetSeqID", Set(&U::PriSetNumber), F(SeqID), E, 0, NC, 0, 0, kMsg5D12, nullptr},
    {2, "InsertOrder1", "InsertOrder1", "PriSetInsertOrder", Set(&U::PriSetNumber), F(InsertOrder), E, 0, NC, 0, 0,
     kMsg5D12, nullptr},
    {3, "XsPosMark", "XsPosMark", "PriSetXsPosMark", Set(&U::PriSetXsPosMark),
     WOX_ROW_FIELD_AS(Short, MarkSeqRecord, XsPosMark, 0), K, 0, NC, 0, 4, 0, nullptr},
    {4, "Priority", "Priority", "PriSetPriority", Set(&U::PriSetNumber), F(Priority), K, 0, NC, 0, 0, 0, nullptr},
    END,
};
