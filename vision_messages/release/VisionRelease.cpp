/*
 * Decides which switches a release of the message library has. ParseVisionRelease turns a text
 * such as "042a" into a release value, and HasVisionSwitch compares such a value with a table of
 * inclusive ranges. Both rest on VisionRelease::Order(), which ranks number first, then letter,
 * then "_US".
 */
#include "VisionRelease.h"

#include <cstring>
#include <iterator>

namespace vismsg {
namespace {

constexpr VisionRelease R(std::uint16_t number, char letter = '\0') { return {number, letter, false}; }
// kFirst and kLast stand for an open start or end of a range.
constexpr VisionRelease kFirst{0, '\0', false};
constexpr VisionRelease kLast{999, 'z', true};

struct Range {
    VisionSwitch sw;
    VisionRelease from, to;  // inclusive
};

// An end with 'z' takes in all revisions of its number: 042y_US has order 2739, R(42, 'z') 2740
// and 043 2752. An end without a letter is exact, so R(8) to R(8) matches 008 but neither 008_US
// nor 008a.
constexpr Range kRanges[] = {
    {VisionSwitch::leadDataKind, R(5, 'a'), kLast},
    {VisionSwitch::leadDataTexts, R(8), kLast},
    {VisionSwitch::pinCheckModeKind, R(8), kLast},
    {VisionSwitch::pinCheckKinds, R(9), kLast},
    {VisionSwitch::pinCheckKindsAt49, R(8), R(8)},
    {VisionSwitch::codeAreaKind, R(10, 'f'), kLast},
    {VisionSwitch::polarityMarkKinds, R(11, 'a'), kLast},
    {VisionSwitch::visionTypeUseKinds, R(13), kLast},
    {VisionSwitch::copla3dKinds, R(24), kLast},
    {VisionSwitch::copla3dWording, R(24), R(24)},
    {VisionSwitch::copla3dDataKind, R(26), kLast},
    {VisionSwitch::leadElementKinds, R(34), kLast},
    {VisionSwitch::radicalDataKinds, R(35), kLast},
    {VisionSwitch::bodyImageKinds, R(36), kLast},
    {VisionSwitch::toleranceCheckKind, R(37), kLast},
    {VisionSwitch::visionSequenceKind, R(39), kLast},
    {VisionSwitch::bumpOverlapKind, R(40), kLast},
    {VisionSwitch::templateKinds, R(41), kLast},
    {VisionSwitch::topViewSeekKinds, R(47), kLast},
    {VisionSwitch::topViewFixedLines, R(47), R(50, 'z')},
    {VisionSwitch::solderKinds, R(49), kLast},
    {VisionSwitch::solderTexts, R(53), kLast},
    {VisionSwitch::foreignObjectKinds, R(53), kLast},
    {VisionSwitch::lightingRangeLine, kFirst, R(49, 'z')},
    {VisionSwitch::resultNoClosing, kFirst, R(34, 'z')},
    {VisionSwitch::toleranceNoClosing, kFirst, R(24, 'z')},
    {VisionSwitch::isolationFromZero, kFirst, R(10, 'f')},
    {VisionSwitch::embeddedVisionTable, kFirst, R(42, 'z')},
    {VisionSwitch::visionTable8Columns, kFirst, R(14, 'z')},
    {VisionSwitch::visionTable9Columns, R(23), R(26, 'z')},
};

}  // namespace

bool HasVisionSwitch(unsigned index, VisionRelease release) {
    // A switch without a row is off for every release; several rows for one switch would add up.
    for (const Range& r : kRanges)
        if (static_cast<unsigned>(r.sw) == index && r.from.Order() <= release.Order() &&
            release.Order() <= r.to.Order())
            return true;
    return false;
}

bool ParseVisionRelease(const char* text, VisionRelease& release) {
    if (text == nullptr) return false;
    const std::size_t n = std::strlen(text);
    unsigned number = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // The length test comes first, so a text shorter than three characters is rejected before
        // reading past its terminator.
        if (i >= n || text[i] < '0' || text[i] > '9') return false;
        number = number * 10 + static_cast<unsigned>(text[i] - '0');
    }
    VisionRelease r{static_cast<std::uint16_t>(number), '\0', false};
    const char* rest = text + 3;
    // 'z' is refused because the table uses it as an upper bound; 042z_US would have order 2741
    // and fall outside R(42, 'z').
    if (*rest >= 'a' && *rest <= 'y') r.letter = *rest++;
    if (std::strcmp(rest, "_US") == 0)
        r.us = true;
    else if (*rest != '\0')
        return false;
    // Written only on success, so a rejected text leaves the caller's value unchanged.
    release = r;
    return true;
}

}  // namespace vismsg
