#pragma once
// The temporary marks of the builds up to release 0121: one record per mark line of a side's
// coordinate data, read before the program's use of the marks is known. The used ones go on to
// the mark sequence in order-key order. Texts are NUL-terminated and cut to their width less one.
#include <cstdint>

// The reference list of a group bad mark: the boards of the marks it names, at most kMax.
struct TmpMarkRefList {
    static constexpr std::int32_t kMax = 4000;
    std::int32_t count;
    std::int16_t boards[kMax];
};

struct TmpMarkRecord {
    char MarkType[4];  // "F", "B", "L", "M", "E", "H" in upper case, else the text (3 characters)
    char Ref[32];      // the sequence comment
    char MarkName[32];  // not stored for E and H marks
    char MainMark[32];  // reference marks: not stored for E marks nor when empty
    char SubMark[32];
    char SubMark1[32];
    char SubMark2[32];
    std::int32_t SeqID;
    std::int16_t BoardNum;
    std::int16_t InsertOrder;
    std::int16_t MarkClass;  // stored for B, F and H marks only
    std::int32_t SeqSkip;
    double MarkPosX;
    double MarkPosY;
    std::int32_t UseFlag;
    std::uint16_t OrderKey;  // builds with stored keys
    TmpMarkRefList* RefList;  // group bad marks (B, class 4, panel)
    std::int32_t Spare;       // copied out with the record; no step writes it
};

void InitTmpMarkRecord(TmpMarkRecord* r);

// A group bad mark: type B, class 4, on the panel.
bool IsGroupBadMark(const TmpMarkRecord& r);

// The offset of the mark's group in the sort by order (the key less the insert order), by the
// build's table; the type letters of the builds without stored keys also in lower case.
std::uint16_t TmpMarkOrderOffset(const TmpMarkRecord& r);
// The key the sort by order compares: the stored key, or insert order + offset where no key is
// stored.
std::uint32_t TmpMarkSortKey(const TmpMarkRecord& r);
