#pragma once
// The items of a mark line that the mark sequence (MARK) and the temporary marks (TMPMARK) read
// alike, ids 1 to 13, as rows of the table that expands it: U names the unit whose setters store
// them, F(f) a field of its record, E, K and NC the empty rules and the check.

// The columns after the note of a number of a mark line (the shared setter's row): held to its
// field's limits, reported with the board number, the reference and the text, a missing one with
// the record index as sub-code.
#define WOX_MARK_NUMBER WOX_ROW_PLAIN, Args::Record, true, WholeRead::HeldToField
#define WOX_MARK_LINE_ROWS \
    {1, "GSQBN", "GSQBN", "PriSetBoardNum", Set(&U::PriSetBoardNum), F(BoardNum), E, 0, NC, 0, 0, kMsg5D10, nullptr,  \
     WOX_MARK_NUMBER},                                                                                                \
    {2, "GSQSC", "GSQSC", "PriSetRef", &U::PriSetItem, F(Ref), OnEmpty::Default, 0, NC, 0, 0, 0, nullptr},           \
    {3, "GSQSS", "GSQSS", "PriSetSeqSkip", &U::PriSetItem, F(SeqSkip), E, 0, NC, 0, 0, kMsg5D0F, nullptr,             \
     WOX_MARK_NUMBER},                                                                                                \
    {4, "Type", "Type", "PriSetType", Set(&U::PriSetType), F(MarkType), K, 0, NC, 0, 0, 0, nullptr},                  \
    {5, "GSQMMSTR", "GSQMMSTR", "PriSetMainMark", Set(&U::PriSetRefMark), F(MainMark), K, 0, NC, 0, 0, 0, nullptr},   \
    {6, "GSQSMSTR", "GSQSMSTR", "PriSetSubMark", Set(&U::PriSetRefMark), F(SubMark), K, 0, NC, 0, 0, 0, nullptr},     \
    {7, "GSQSM1STR", "GSQSM1STR", "PriSetSubMark1", Set(&U::PriSetRefMark), F(SubMark1), K, 0, NC, 0, 0, 0, nullptr}, \
    {8, "GSQSM2STR", "GSQSM2STR", "PriSetSubMark2", Set(&U::PriSetRefMark), F(SubMark2), K, 0, NC, 0, 0, 0, nullptr}, \
    {9, "GSQX", "GSQX", "PriSetMarkPosX", &U::PriSetItem, F(MarkPosX), E, 0, NC, 0, 0, kMsg5D0D, nullptr,             \
     WOX_MARK_NUMBER},                                                                                                \
    {10, "GSQY", "GSQY", "PriSetMarkPosY", &U::PriSetItem, F(MarkPosY), E, 0, NC, 0, 0, kMsg5D0E, nullptr,            \
     WOX_MARK_NUMBER},                                                                                                \
    {11, "MarkName", "MarkName", "PriSetMarkName", Set(&U::PriSetMarkName), F(MarkName), K, 0, NC, 0, 0, 0, nullptr}, \
    {12, "Id", "Id", "PriSetSeqID", &U::PriSetItem, F(SeqID), E, 0, NC, 0, 0, kMsg5D12, nullptr,                      \
     WOX_MARK_NUMBER},                                                                                                \
    {13, "Class", "Class", "PriSetClass", Set(&U::PriSetClass), F(MarkClass), E, 0, NC, 0, 0, kMsg5D13, nullptr,      \
     WOX_MARK_NUMBER},
