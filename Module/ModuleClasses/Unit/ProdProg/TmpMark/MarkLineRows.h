#pragma once
// The items of a mark line that the mark sequence (MARK) and the temporary marks (TMPMARK) read
// alike, ids 1 to 13, as rows of the table that expands WOX_MARK_LINE_ROWS(U, R): U the unit whose
// setters store them, R its record of a line.
#include "ModuleClasses/Unit/ProdProg/Framework/RowNames.h"

// The columns after the note of a number of a mark line (the shared setter's row): held to its
// field's limits, reported with the board number, the reference and the text, a missing one with
// the record index as sub-code.
#define WOX_MARK_NUMBER WOX_ROW_PLAIN, Args::Record, true, WholeRead::HeldToField
#define WOX_MARK_LINE_ROWS(U, R)                                                                           \
    {1, "GSQBN", "GSQBN", "PriSetBoardNum", Set(&U::PriSetBoardNum), WOX_ROW_FIELD(R, BoardNum, 0),        \
     rownames::E, 0, rownames::NC, 0, 0, kMsg5D10, nullptr, WOX_MARK_NUMBER},                              \
    {2, "GSQSC", "GSQSC", "PriSetRef", &U::PriSetItem, WOX_ROW_FIELD(R, Ref, 0),                           \
     OnEmpty::Default, 0, rownames::NC, 0, 0, 0, nullptr},                                                 \
    {3, "GSQSS", "GSQSS", "PriSetSeqSkip", &U::PriSetItem, WOX_ROW_FIELD(R, SeqSkip, 0),                   \
     rownames::E, 0, rownames::NC, 0, 0, kMsg5D0F, nullptr, WOX_MARK_NUMBER},                              \
    {4, "Type", "Type", "PriSetType", Set(&U::PriSetType), WOX_ROW_FIELD(R, MarkType, 0),                  \
     rownames::K, 0, rownames::NC, 0, 0, 0, nullptr},                                                      \
    {5, "GSQMMSTR", "GSQMMSTR", "PriSetMainMark", Set(&U::PriSetRefMark), WOX_ROW_FIELD(R, MainMark, 0),   \
     rownames::K, 0, rownames::NC, 0, 0, 0, nullptr},                                                      \
    {6, "GSQSMSTR", "GSQSMSTR", "PriSetSubMark", Set(&U::PriSetRefMark), WOX_ROW_FIELD(R, SubMark, 0),     \
     rownames::K, 0, rownames::NC, 0, 0, 0, nullptr},                                                      \
    {7, "GSQSM1STR", "GSQSM1STR", "PriSetSubMark1", Set(&U::PriSetRefMark), WOX_ROW_FIELD(R, SubMark1, 0), \
     rownames::K, 0, rownames::NC, 0, 0, 0, nullptr},                                                      \
    {8, "GSQSM2STR", "GSQSM2STR", "PriSetSubMark2", Set(&U::PriSetRefMark), WOX_ROW_FIELD(R, SubMark2, 0), \
     rownames::K, 0, rownames::NC, 0, 0, 0, nullptr},                                                      \
    {9, "GSQX", "GSQX", "PriSetMarkPosX", &U::PriSetItem, WOX_ROW_FIELD(R, MarkPosX, 0),                   \
     rownames::E, 0, rownames::NC, 0, 0, kMsg5D0D, nullptr, WOX_MARK_NUMBER},                              \
    {10, "GSQY", "GSQY", "PriSetMarkPosY", &U::PriSetItem, WOX_ROW_FIELD(R, MarkPosY, 0),                  \
     rownames::E, 0, rownames::NC, 0, 0, kMsg5D0E, nullptr, WOX_MARK_NUMBER},                              \
    {11, "MarkName", "MarkName", "PriSetMarkName", Set(&U::PriSetMarkName), WOX_ROW_FIELD(R, MarkName, 0), \
     rownames::K, 0, rownames::NC, 0, 0, 0, nullptr},                                                      \
    {12, "Id", "Id", "PriSetSeqID", &U::PriSetItem, WOX_ROW_FIELD(R, SeqID, 0),                            \
     rownames::E, 0, rownames::NC, 0, 0, kMsg5D12, nullptr, WOX_MARK_NUMBER},                              \
    {13, "Class", "Class", "PriSetClass", Set(&U::PriSetClass), WOX_ROW_FIELD(R, MarkClass, 0),            \
     rownames::E, 0, rownames::NC, 0, 0, kMsg5D13, nullptr, WOX_MARK_NUMBER},
