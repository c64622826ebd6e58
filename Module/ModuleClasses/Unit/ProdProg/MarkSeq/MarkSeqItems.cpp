// The item tables of the MARK section. The mark setters only store and report what is missing:
// the values of the marks in use are range-checked after loading.
#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkSeqItems.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/RowNames.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/MarkLineRows.h"

namespace {
using namespace rownames;
using U = CUnitCoreMarkSeq;
}  // namespace

#define F(f) WOX_ROW_FIELD(MarkSeqRecord, f, 0)

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note
const UnitRow MarkSeqRows::kOrder[] = {
    {1, "ID", "ID", "PriSetSeqID", &U::PriSetItem, F(SeqID), E, 0, NC, 0, 0, kMsg5D12, nullptr, WOX_MARK_NUMBER},
    {2, "InsertOrder1", "InsertOrder1", "PriSetInsertOrder", &U::PriSetItem, F(InsertOrder), E, 0, NC, 0, 0,
     kMsg5D12, nullptr, WOX_MARK_NUMBER},
    {},
};

const UnitRow MarkSeqRows::kSequence[] = {
    WOX_MARK_LINE_ROWS(U, MarkSeqRecord)
    {14, "StackTarget", "StackTarget", "PriSetStackTarget", Set(&U::PriSetStackTarget), F(StackTarget), K, 0,
     Check::Range, 0, 29, kMsg5E44, nullptr},
    {15, "Decide", "Decide", "PriSetDecide", &U::PriSetItem, F(JobJudge), K, 0, NC, 0, 0, 0, nullptr, WOX_MARK_NUMBER},
    {},
};

// XsPosMark keeps its value unless the text is a number of 0 to 4 (judged on its 64-bit value,
// also while range checks are off); no report.
const UnitRow MarkSeqRows::kPriority[] = {
    {1, "Id", "Id", "PriSetSeqID", &U::PriSetItem, F(SeqID), E, 0, NC, 0, 0, kMsg5D12, nullptr, WOX_MARK_NUMBER},
    {2, "InsertOrder1", "InsertOrder1", "PriSetInsertOrder", &U::PriSetItem, F(InsertOrder), E, 0, NC, 0, 0,
     kMsg5D12, nullptr, WOX_MARK_NUMBER},
    {3, "XsPosMark", "XsPosMark", "PriSetXsPosMark", &U::PriSetItem,
     WOX_ROW_FIELD_AS(Short, MarkSeqRecord, XsPosMark, 0), K, 0, Check::Exact, 0, 4, 0, nullptr, WOX_ROW_PLAIN, Args::Unit, false, WholeRead::Wide, 0, nullptr, nullptr,
     nullptr, false, 0, true, true},
    {4, "Priority", "Priority", "PriSetPriority", &U::PriSetItem, F(Priority), K, 0, NC, 0, 0, 0, nullptr,
     WOX_MARK_NUMBER},
    {},
};
