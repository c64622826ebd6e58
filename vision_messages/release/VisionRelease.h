#pragma once
// The releases of the vision-data message library and what each build carries: the switches of
// its catalogue (profile:NAME in catalogue/*.viscat) with their release ranges, and whether it
// carries the vision-type table as its resource instead of reading Vision.ini. Read by msgcat,
// which writes each build's tables, and by the build's own release unit.
#include <cstdint>

namespace vismsg {

// A release: its three digits, a revision letter ('\0' none) and "_US" behind the number.
struct VisionRelease {
    std::uint16_t number = 0;
    char letter = '\0';
    bool us = false;

    // Order of the releases: 042 < 042a < 043; 000 < 000_US.
    constexpr unsigned Order() const {
        return number * 64u + (letter != '\0' ? static_cast<unsigned>(letter - 'a' + 1) : 0u) * 2u + (us ? 1u : 0u);
    }
};

// X(name, what): the switches, in the order of their indexes.
#define WOX_VISION_SWITCHES(X)                                                              \
    X(leadDataKind, "kind 0x42 (the lead data of leaded parts)")                              \
    X(leadDataTexts, "the texts of kind 0x42 in the table")                                 \
    X(pinCheckModeKind, "kind 0x43 (the pin check mode)")                                   \
    X(pinCheckKinds, "kinds 0x44 to 0x47 (the pin check settings)")                         \
    X(pinCheckKindsAt49, "the pin check settings sent as kinds 0x49 to 0x4C")               \
    X(codeAreaKind, "kind 0x4D (the 2D code check area)")                                   \
    X(polarityMarkKinds, "kinds 0x4E and 0x4F (the part polarity detection mark)")          \
    X(visionTypeUseKinds, "kinds 0x63 to 0x65 (what a vision type cannot use)")             \
    X(copla3dKinds, "kinds 0x66 and 0x67 (3D coplanarity with a vision type)")              \
    X(copla3dWording, "the older closing sentences of kinds 0x66 and 0x67")                 \
    X(copla3dDataKind, "kind 0x69 (the 3D coplanarity data)")                               \
    X(leadElementKinds, "kinds 0x6B, 0x6C and 0x71 to 0x75")                                \
    X(radicalDataKinds, "kinds 0x76 and 0x77 (the radical data)")                           \
    X(bodyImageKinds, "kinds 0x78 and 0x79 (the body image data)")                          \
    X(toleranceCheckKind, "kind 0x7A (the tolerance checks of vision type 243)")            \
    X(visionSequenceKind, "kind 0x6A (the vision sequence)")                                \
    X(bumpOverlapKind, "kind 0x7B (overlapping bump positions)")                            \
    X(templateKinds, "kinds 0x7C to 0x7F (seek-line mode, template image, electrodes)")     \
    X(topViewSeekKinds, "kinds 0x81 and 0x82 (the top-view seek lines)")                    \
    X(topViewFixedLines, "kinds 0x81 and 0x82 send fixed lines in place of words 6 and 7")  \
    X(solderKinds, "kinds 0x90 to 0x96 (the solder and bridge inspection settings)")        \
    X(solderTexts, "the texts of kinds 0x90 to 0x96 in the table")                          \
    X(foreignObjectKinds, "kinds 0x80 and 0x83 (foreign object tolerance, the generic range)") \
    X(lightingRangeLine, "kind 0x12 ends with its permitted range, not a closing sentence")  \
    X(resultNoClosing, "kind 0x17 sends no closing sentence")                               \
    X(toleranceNoClosing, "kinds 0x1E to 0x21 send no closing sentence")                    \
    X(isolationFromZero, "kinds 0x5A to 0x5F give their permitted range from 0.00")         \
    X(embeddedVisionTable, "the vision-type table is the resource VISIONDATA, not Vision.ini") \
    X(visionTable8Columns, "the embedded table has eight columns (no window mode, no second pair)") \
    X(visionTable9Columns, "the embedded table has nine columns (no second pair)")

enum class VisionSwitch : unsigned {
#define WOX_VISION_SWITCH_ENUM(name, what) name,
    WOX_VISION_SWITCHES(WOX_VISION_SWITCH_ENUM)
#undef WOX_VISION_SWITCH_ENUM
};

inline constexpr const char* kVisionSwitchNames[] = {
#define WOX_VISION_SWITCH_NAME(name, what) #name,
    WOX_VISION_SWITCHES(WOX_VISION_SWITCH_NAME)
#undef WOX_VISION_SWITCH_NAME
};

// Whether the build of `release` has switch `index` (false for an index beyond the list).
bool HasVisionSwitch(unsigned index, VisionRelease release);
inline bool HasVisionSwitch(VisionSwitch s, VisionRelease release) {
    return HasVisionSwitch(static_cast<unsigned>(s), release);
}

// Reads a release text ("053", "042a", "000_US"); false for any other text.
bool ParseVisionRelease(const char* text, VisionRelease& release);

// The running build's release and the release number its language library's name carries
// ("053" in "OcuChk053_US.dll"): defined by the build's release unit.
VisionRelease ThisVisionRelease();
const char* ThisLanguageNumber();

}  // namespace vismsg
