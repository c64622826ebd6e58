#pragma once
// Predicates on a module revision code: 1 when the code is in the predicate's list, else 0; and
// the number of pickup holders of a head type.
#include <cstdint>

inline constexpr int kRevisionListMax = 13;  // entries compared at most; a list ends at -1

// 1 at the first entry equal to the code; 0 at the entry -1 or after 13 entries without a match.
int IsRevisionInList(std::int16_t revision, const std::int16_t* list);

int IsModuleRevision01(std::int16_t revision);      // 0, 1
int IsModuleRevision234(std::int16_t revision);     // 2, 4, 3
int IsModuleRevision56789(std::int16_t revision);   // 5, 6, 49, 7, 8, 9
int IsModuleRevision46(std::int16_t revision);      // 4, 6
int IsModuleRevision1(std::int16_t revision);       // 1
int IsModuleRevision3(std::int16_t revision);       // 3
int IsModuleRevision7(std::int16_t revision);       // 7
int IsModuleRevision8(std::int16_t revision);       // 8
int IsModuleRevision9(std::int16_t revision);       // 9
int IsModuleRevision89(std::int16_t revision);      // 8, 9
int IsModuleRevision2456(std::int16_t revision);    // 2, 4, 5, 6
int IsModuleRevision125789(std::int16_t revision);  // 1, 2, 5, 7, 8, 9
int IsModuleRevision257(std::int16_t revision);     // 2, 5, 7
int IsModuleRevision49(std::int16_t revision);      // 49 (shown with the "i" suffix)

// Pickup holders of a head type; head types 20 and 25 count by tool kind (1: 1, 2: 4, 3: 12).
// 0 for a head type (or tool kind) without holders.
int GetHeadNozzleCount(std::int16_t headType, std::int16_t toolKind);
