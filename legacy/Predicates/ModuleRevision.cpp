/*
 * Answers two kinds of lookup from constant tables. The revision predicates each pass their own
 * list, ended by -1, to IsRevisionInList, which does the scanning for them all. GetHeadNozzleCount
 * first settles the two head types whose count depends on the tool, then searches a table that
 * groups head types by holder count.
 */
#include "legacy/Predicates/ModuleRevision.h"

namespace {

constexpr std::int16_t kRev01[] = {0, 1, -1};
constexpr std::int16_t kRev234[] = {2, 4, 3, -1};
// The scan is linear and looks only for equality, so the entries need no order and 49 may stand
// between 6 and 7.
constexpr std::int16_t kRev56789[] = {5, 6, 49, 7, 8, 9, -1};
constexpr std::int16_t kRev46[] = {4, 6, -1};
constexpr std::int16_t kRev1[] = {1, -1};
constexpr std::int16_t kRev3[] = {3, -1};
constexpr std::int16_t kRev7[] = {7, -1};
constexpr std::int16_t kRev8[] = {8, -1};
constexpr std::int16_t kRev9[] = {9, -1};
constexpr std::int16_t kRev89[] = {8, 9, -1};
constexpr std::int16_t kRev2456[] = {2, 4, 5, 6, -1};
constexpr std::int16_t kRev125789[] = {1, 2, 5, 7, 8, 9, -1};
constexpr std::int16_t kRev257[] = {2, 5, 7, -1};
constexpr std::int16_t kRev49[] = {49, -1};

struct HeadHolders {
    std::int16_t holders;
    // Room for six head types and the closing 0. A seventh would leave no end mark, and the search
    // in GetHeadNozzleCount would read past the array.
    std::int16_t heads[7];  // ended by 0
};
// A head type belongs in one row only, since the first match decides. Types 20 and 25 are absent
// because they are answered before the table is searched.
constexpr HeadHolders kHeadHolders[] = {
    {12, {1, 7, 9, 12, 21, 26, 0}}, {8, {2, 13, 0}},    {4, {3, 5, 10, 11, 18, 19, 0}},
    {2, {8, 17, 0}},                {24, {15, 0}},      {1, {4, 6, 16, 27, 0}},
};

}  // namespace

int IsRevisionInList(std::int16_t revision, const std::int16_t* list) {
    // The end mark is tested before the comparison, so a revision of -1 never matches. A null list
    // gives 0, and the limit of 13 stops a list that has no end mark.
    for (int i = 0; list != nullptr && i < kRevisionListMax && list[i] != -1; ++i)
        if (list[i] == revision) return 1;
    return 0;
}

int IsModuleRevision01(std::int16_t r) { return IsRevisionInList(r, kRev01); }
int IsModuleRevision234(std::int16_t r) { return IsRevisionInList(r, kRev234); }
int IsModuleRevision56789(std::int16_t r) { return IsRevisionInList(r, kRev56789); }
int IsModuleRevision46(std::int16_t r) { return IsRevisionInList(r, kRev46); }
int IsModuleRevision1(std::int16_t r) { return IsRevisionInList(r, kRev1); }
int IsModuleRevision3(std::int16_t r) { return IsRevisionInList(r, kRev3); }
int IsModuleRevision7(std::int16_t r) { return IsRevisionInList(r, kRev7); }
int IsModuleRevision8(std::int16_t r) { return IsRevisionInList(r, kRev8); }
int IsModuleRevision9(std::int16_t r) { return IsRevisionInList(r, kRev9); }
int IsModuleRevision89(std::int16_t r) { return IsRevisionInList(r, kRev89); }
int IsModuleRevision2456(std::int16_t r) { return IsRevisionInList(r, kRev2456); }
int IsModuleRevision125789(std::int16_t r) { return IsRevisionInList(r, kRev125789); }
int IsModuleRevision257(std::int16_t r) { return IsRevisionInList(r, kRev257); }
int IsModuleRevision49(std::int16_t r) { return IsRevisionInList(r, kRev49); }

int GetHeadNozzleCount(std::int16_t headType, std::int16_t toolKind) {
    // The tool kind counts for these two head types only: type 20 with kind 2 gives 4, while type
    // 7 gives 12 whatever the kind.
    if (headType == 20 || headType == 25) {
        switch (toolKind) {
            case 1: return 1;
            case 2: return 4;
            case 3: return 12;
            default: return 0;
        }
    }
    for (const HeadHolders& h : kHeadHolders)
        for (int i = 0; h.heads[i] != 0; ++i)
            if (h.heads[i] == headType) return h.holders;
    // Reached by a head type that is in no row, such as 14, and by 0, which the search takes as
    // the end of a row and so never compares.
    return 0;
}
