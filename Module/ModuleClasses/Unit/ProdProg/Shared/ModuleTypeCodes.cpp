/*
 * Splits a host module code into kind and revision by arithmetic, with a table for the exceptions,
 * and offers a head type test and the release text as small helpers.
 */
#include "ModuleClasses/Unit/ProdProg/Shared/ModuleTypeCodes.h"

#include "legacy/Release/ReleaseProfile.h"

#include <cstring>

namespace {

struct ModuleTypeRow {
    std::int16_t code, kind, revision;
};
// Host codes that do not follow "kind = code mod 100, revision = code div 100".
constexpr ModuleTypeRow kModuleTypes[] = {
    {232, 2, 49}, {501, 1, 4}, {502, 2, 4}, {601, 1, 5},  {602, 2, 5},
    {701, 1, 6},  {702, 2, 6}, {902, 2, 7}, {1201, 1, 8}, {1301, 1, 9},
};

}  // namespace

int IsInspectionHeadB(std::int32_t headType) { return headType >= 302 && headType <= 304 ? 1 : 0; }

int ConvertModuleTypeTamloToMachine(std::int16_t code, std::int16_t* kind, std::int16_t* revision) {
    if (kind == nullptr || revision == nullptr) return 0;
    *kind = static_cast<std::int16_t>(code % 100);
    *revision = static_cast<std::int16_t>(code / 100);
    // A table row overrides the arithmetic result set above: 232 would split into kind 32,
    // revision 2, but becomes kind 2, revision 49. Code 203 has no row and stays kind 3, revision
    // 2.
    for (const ModuleTypeRow& row : kModuleTypes) {
        if (row.code != code) continue;
        *kind = row.kind;
        *revision = row.revision;
    }
    return 1;
}

void CopyVersionText(char* buffer) {
    if (buffer == nullptr) return;
    std::memcpy(buffer, wox::Profile().version, 4);
    buffer[4] = '\0';
}
