// The item tables of the GLUE section and of a G mark's process sections.
#include "ModuleClasses/Unit/ProdProg/GlueSeq/GlueSeqItems.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"

namespace {
using U = CUnitCoreGlueSeq;
using T = TSeqUnit<GlueSeqRecord>;
// What the empty column means for a row with its own setter is up to that setter: PriSetMarkName
// accepts an empty text in an E row when the name is not needed, and PriSetGMarkItem holds its
// report back until stage 3.
constexpr OnEmpty E = OnEmpty::Essential;
constexpr OnEmpty K = OnEmpty::Keep;
constexpr OnEmpty D = OnEmpty::Default;
// A row with no range of its own may still be checked by its setter, as PriSetType does with its
// list of letters.
constexpr Check NC = Check::None;
constexpr Check R = Check::Range;
// PriNotLine answers true for a record whose GlueSeqType is not 3, and it reads the type already
// stored in the record. The Type row therefore has to run before the rows that carry this test.
const RowTest kLineOnly = When(&U::PriNotLine);
}  // namespace

// The last argument is the area number that PriRowRecord tells records apart by: 0 falls through
// to the sequence record of TSeqUnit, 1 gives the G mark's record.
#define F(f) WOX_ROW_FIELD(GlueSeqRecord, f, 0)
// Names the kind the text is read as, where F leaves that to the field.
#define FS(f) WOX_ROW_FIELD_AS(Short, GlueSeqRecord, f, 0)
// Area 1 has a record only once AllocGMarkMono has run; before that PriRowRecord answers null.
#define M(f) WOX_ROW_FIELD(GMarkMonoRecord, f, 1)
// The id 0 ends a table, and PriCheckGMarkMono stops on it, so a real row needs an id above 0.
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note
const UnitRow GlueSeqRows::kOrder[] = {
    {1, "ID", "ID", "PriSetId", &U::PriSetItem, F(SeqID), E, 0, Check::Exact, 0, kNoMax, kMsg5C36, nullptr,
     WOX_SEQ_ORDER_NUMBER},
    {2, "InsertOrder1", "InsertOrder1", "PriSetInsertOrder", &U::PriSetItem, FS(InsertOrder), E, 0, Check::Exact, 0,
     kNoMax, kMsg5C37, nullptr, WOX_SEQ_ORDER_NUMBER},
    END,
};

// The scheme takes this one-row table apart from kRest, so the skip flag must not be repeated
// there.
const UnitRow GlueSeqRows::kSkip[] = {
    {1, "GSQSS", "GSQSS", "PriSetSeqSkip", &U::PriSetItem, F(SeqSkip), E, 0, R, 0, 1, kMsg5C3F, nullptr},
    END,
};

// The order of the rows matters. PriSetMarkName reads the stored type and ApplyCheck, so row 10
// has to follow rows 1 and 9: the letter G stores 2 and needs a mark name in any case, while D
// stores 0 and needs one only with ApplyCheck 1 and the module's own check on. For ApplyParameter
// the bounds 0 and 30 limit the length of the text, not a value. LineDirection is cut to whole
// degrees before its range check, so 359.995 is stored as 359 and 360 is refused.
const UnitRow GlueSeqRows::kRest[] = {
    {1, "Type", "Type", "PriSetType", Set(&U::PriSetType), F(GlueSeqType), E, 0, NC, 0, 0, kMsg5C40, nullptr},
    {2, "GSQX", "GSQX", "PriSetGluePosX", &U::PriSetItem, F(GluePosX), E, 0, R, -2000.0, 2000.0, kMsg5C41, nullptr},
    {3, "GSQY", "GSQY", "PriSetGluePosY", &U::PriSetItem, F(GluePosY), E, 0, R, -2000.0, 2000.0, kMsg5C42, nullptr},
    {4, "GSQZ", "GSQZ", "PriSetGluePosZ", &U::PriSetItem, F(GluePosZ), D, 0.0, R, -3.0, 5.0, kLine5CC4, nullptr},
    {5, "GSQQ", "GSQQ", "PriSetGlueQ", &U::PriSetItem, F(GlueQ), E, 0, R, 0.0, 359.99, kMsg5C43, nullptr},
    {6, "LineLength", "LineLength", "PriSetLineLength", &U::PriSetItem, F(LineLength), E, 0, R, 0.0, 200.0, kMsg5C44,
     nullptr, kLineOnly},
    {7, "LineDirection", "LineDirection", "PriSetLineDirection", Set(&U::PriSetLineDirection), F(LineDirection), E, 0,
     R, 0.0, 359.99, kMsg5C45, nullptr, kLineOnly},
    {8, "GlueTime", "GlueTime", "PriSetGlueTime", &U::PriSetItem, FS(GlueTime), E, 0, R, 0, 99, kMsg5C46, nullptr},
    {9, "ApplyCheck", "ApplyCheck", "PriSetApplyCheck", &U::PriSetItem, F(ApplyCheck), K, 0, R, 0, 1, kMsg5C6C, nullptr},
    {10, "MarkName", "MarkName", "PriSetMarkName", Set(&U::PriSetMarkName), F(MarkName), E, 0, R, 0, 30, kMsg5C47,
     nullptr},
    {11, "GSQMMSTR", "GSQMMSTR", "PriSetMainMark", &U::PriSetItem, F(MainMark), E, 0, R, 0, 29, kMsg5C48, nullptr},
    {12, "GSQSMSTR", "GSQSMSTR", "PriSetSubMark", Set(&T::PriSetSubMark), F(SubMark), E, 0, R, 0, 29, kMsg5C49, nullptr},
    {13, "GSQSM1STR", "GSQSM1STR", "PriSetSubMark1", Set(&T::PriSetSubMark1), F(SubMark1), K, 0, R, 0, 29, kMsg5C4A,
     nullptr},
    {14, "GSQSM2STR", "GSQSM2STR", "PriSetSubMark2", Set(&T::PriSetSubMark2), F(SubMark2), K, 0, R, 0, 29, kMsg5C4B,
     nullptr},
    {16, "GSQCM", "GSQCM", "PriSetCarryMode", &U::PriSetItem, FS(CarryMode), E, 0, R, 0, 1, kMsg5C4C, nullptr},
    {17, "HeightOffset", "HeightOffset", "PriSetHeightOffset", &U::PriSetItem, F(HeightOffset), E, 0, R, -1.5, 4.0,
     kMsg5C4D, nullptr},
    {18, "ApplySpd", "ApplySpd", "PriSetApplySpd", &U::PriSetItem, F(ApplySpd), E, 0, R, 0.01, 100.0, kMsg5C4E, nullptr,
     kLineOnly},
    {19, "ApplyParameter", "ApplyParameter", "PriSetPaintingDiameter", Set(&U::PriSetPaintingDiameter),
     WOX_ROW_READ(Text), E, 0, R, 0, 30, kLine5C8D, nullptr},
    // The offset Z has no code of its own: its findings carry the height offset's.
    {20, "OffsetZ", "OffsetZ", "PriSetOffsetZ", &U::PriSetItem, F(OffsetZ), D, 0.0, R, -10.0, 10.0, kMsg5C4D, nullptr},
    END,
};

// The stage-3 check reads no item: each row is then called with the empty text.
const UnitRow GlueSeqRows::kGMark[] = {
    {1, "MarkColor", "MarkColor", "PriSetMarkColor", Set(&U::PriSetGMarkItem), M(MarkColor), E, 0, R, 0, 1, kMsg5C52,
     "%d"},
    {2, "MarkReadLevel", "MarkReadLevel", "PriSetCCDReadLevel", Set(&U::PriSetGMarkItem),
     WOX_ROW_FIELD_AS(Short, GMarkMonoRecord, CCDReadLevel, 1), E, 0, R, 0, 255, kMsg5C53, "%u"},
    {3, "MarkScanArea", "MarkScanArea", "PriSetMarkScanArea", Set(&U::PriSetGMarkItem), M(MarkScanArea), E, 0, R, 0.0,
     12.5, kMsg5C54, "%.2f"},
    {4, "GMKSIZA", "GMKSIZA", "PriSetMarkDiameter", Set(&U::PriSetGMarkItem), M(MarkDiameter), E, 0, R, 0.0, 3.5,
     kMsg5C5B, "%.2f"},
    END,
};

// The values are matched to the members of SeqScheme by position, so a new or moved member there
// means the same change here. The constructor of CUnitCoreGlueSeq hands this object to TSeqUnit,
// and the three tables go in as order, skip, rest.
const SeqScheme GlueSeqRows::kScheme = {
    "GLUE", 5, 6, kMsg5C34, kMsg5C35, kMsg5C39, kMsg5C3A, false, kFault5C2F, kFault5C32, kMsg5C3B, kMsg5C3C, kMsg5C3D, kMsg5C3E, kMsg5C4F, kFault5C01,
    false, GlueSeqRows::kOrder, GlueSeqRows::kSkip, GlueSeqRows::kRest, "AllocateGlueSeq",
    "AddOrderData No Glue Seq", "AddGlueSeqData", "GLUE Order LineNum=%d", "GLUE Seq LineNum=%d",
    "CheckMaxGlueSequence NoSeq", kMsg5CA1, true,
};
