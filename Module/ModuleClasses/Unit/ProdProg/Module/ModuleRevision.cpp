/*
 * Answers whether a revision code belongs to one of several fixed groups, each a short list
 * searched by one shared helper.
 */
#include "ModuleClasses/Unit/ProdProg/Module/ModuleRevision.h"

#include <algorithm>
#include <initializer_list>

namespace {
int In(std::int16_t revision, std::initializer_list<std::int16_t> list) {
    return std::find(list.begin(), list.end(), revision) != list.end() ? 1 : 0;
}
}  // namespace

int IsModuleRevision01(std::int16_t revision) { return In(revision, {0, 1}); }
int IsModuleRevision3(std::int16_t revision) { return In(revision, {3}); }
int IsModuleRevision46(std::int16_t revision) { return In(revision, {4, 6}); }
int IsModuleRevision8(std::int16_t revision) { return In(revision, {8}); }
// The groups overlap: 6 also answers 1 in IsModuleRevision46, and 49 in IsModuleRevision49, so the
// order of tests matters to callers.
int IsModuleRevision56789(std::int16_t revision) { return In(revision, {5, 6, 49, 7, 8, 9}); }
int IsModuleRevision49(std::int16_t revision) { return In(revision, {49}); }
