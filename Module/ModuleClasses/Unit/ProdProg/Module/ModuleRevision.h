#pragma once
// Predicates on a module revision code: 1 when the code is in the predicate's list, else 0.
#include <cstdint>

int IsModuleRevision01(std::int16_t revision);     // 0, 1
int IsModuleRevision3(std::int16_t revision);      // 3
int IsModuleRevision46(std::int16_t revision);     // 4, 6
int IsModuleRevision8(std::int16_t revision);      // 8
int IsModuleRevision56789(std::int16_t revision);  // 5, 6, 49, 7, 8, 9
int IsModuleRevision49(std::int16_t revision);     // 49
