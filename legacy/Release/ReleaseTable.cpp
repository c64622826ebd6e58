/*
 * Turns a release into the profile that the checker's code tests. MakeProfile starts with all
 * switches off, writes the release's texts, turns on each switch that has a range holding the
 * release, and picks the vision library from a second range table. Ranges compare releases by
 * ReleaseId::Order, in which a _US build comes directly after the plain build of its number.
 * ParseRelease reads the text form that FormatText writes. The tables are compile-time constants,
 * so a profile can be built even while other units' static objects are being initialised.
 */
#include "legacy/Release/ReleaseTable.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace wox {
namespace {

// The plain build of a number. Its Order is twice the number, so R(230) stands at 460.
constexpr ReleaseId R(std::uint16_t number) { return {number, false}; }
// The _US build of a number, one step above the plain one: Us(230) stands at 461. A range that
// ends at R(230) therefore leaves it out, and one that starts at Us(230) leaves the plain build
// out.
constexpr ReleaseId Us(std::uint16_t number) { return {number, true}; }

// In ascending Order. Only NamedReleases hands this list out; MakeProfile and ParseRelease do not
// consult it, so a number that is not listed still parses and gets a profile.
constexpr ReleaseId kReleases[] = {
    kFirstRelease, R(1),   R(8),   R(9),   R(10),  R(16),  R(19),  R(20),  R(26),  R(28),  R(32),
    R(34),         R(37),  R(43),  R(47),  R(52),  R(100), R(118), R(121), R(130), R(131), R(133),
    R(136),        R(141), R(150), R(160), R(161), R(162), R(200), R(230), Us(230), R(300), Us(300),
    R(330),        R(340), Us(340), R(350), Us(350), R(360), Us(360), R(370), R(380), Us(380), R(430),
    R(440),        R(450), R(460), R(465), R(470), R(480), R(490), R(500), R(510), R(520), R(521),
    R(535),        R(540),
};

// Both ends of a range belong to it. A switch with several rows is on when any one of them holds
// the release: valueTraceLayout is on at 0200, off at 0230 and on again from 0300 to 0521. Such
// gaps carry meaning, so rows must not be merged: dieTopViewSection holds at 0380, skips 0380_US
// and resumes at 0430. MakeProfile sets the field through the member pointer, not the name string,
// so the two must be kept in step by hand. No range reaches 0540, whose switches are therefore all
// false.
constexpr SwitchRange kSwitches[] = {
    {"inLibraryNcData", &ReleaseProfile::inLibraryNcData, kFirstRelease, R(521)},
    {"silentUnitTrace", &ReleaseProfile::silentUnitTrace, kFirstRelease, R(26)},
    {"jobApiTraceLines", &ReleaseProfile::jobApiTraceLines, kFirstRelease, R(16)},
    {"valueTraceLayout", &ReleaseProfile::valueTraceLayout, R(200), R(200)},
    {"valueTraceLayout", &ReleaseProfile::valueTraceLayout, R(300), R(521)},
    // Dual-head (Kes) modules.
    {"kesTables0020", &ReleaseProfile::kesTables0020, R(20), R(26)},
    {"kesTables0028", &ReleaseProfile::kesTables0028, R(28), R(28)},
    {"kesTables0032", &ReleaseProfile::kesTables0032, R(32), R(37)},
    {"kesTables0043", &ReleaseProfile::kesTables0043, R(43), R(43)},
    {"kesTables0047", &ReleaseProfile::kesTables0047, R(47), R(47)},
    {"kesTables0052", &ReleaseProfile::kesTables0052, R(52), R(52)},
    {"kesTables0100", &ReleaseProfile::kesTables0100, R(100), R(118)},
    {"kesTables0121", &ReleaseProfile::kesTables0121, R(121), R(130)},
    {"kesTables0131", &ReleaseProfile::kesTables0131, R(131), R(200)},
    {"kesTrayUse", &ReleaseProfile::kesTrayUse, R(34), R(200)},
    {"kesTrayUnitPosition", &ReleaseProfile::kesTrayUnitPosition, R(130), R(200)},
    {"kesHeadOneLimits", &ReleaseProfile::kesHeadOneLimits, R(162), R(200)},
    {"kesHolderLimits", &ReleaseProfile::kesHolderLimits, R(34), R(200)},
    {"kesHeights0020", &ReleaseProfile::kesHeights0020, R(20), R(20)},
    // Message codes of older releases.
    {"pickupOffsetWarning", &ReleaseProfile::pickupOffsetWarning, R(160), R(160)},
    {"referenceModeFinding", &ReleaseProfile::referenceModeFinding, R(121), R(133)},
    {"laserCoplanarity", &ReleaseProfile::laserCoplanarity, kFirstRelease, R(28)},
    {"laserLevelItems", &ReleaseProfile::laserLevelItems, R(16), R(28)},
    {"onPartMarkWarning", &ReleaseProfile::onPartMarkWarning, R(230), R(330)},
    {"panelIdBoardFinding", &ReleaseProfile::panelIdBoardFinding, R(160), R(162)},
    {"fixPitchModuleFinding", &ReleaseProfile::fixPitchModuleFinding, R(460), R(510)},
    {"stackUnrouted", &ReleaseProfile::stackUnrouted, kFirstRelease, R(16)},
    {"olderStackWording", &ReleaseProfile::olderStackWording, R(19), Us(230)},
    {"stackRangeZom", &ReleaseProfile::stackRangeZom, R(47), Us(230)},
    {"stackRangeZuv", &ReleaseProfile::stackRangeZuv, R(100), Us(230)},
    {"trayMismatch901C", &ReleaseProfile::trayMismatch901C, kFirstRelease, R(121)},
    {"trayMismatch901C", &ReleaseProfile::trayMismatch901C, R(131), R(150)},
    {"trayMismatch901C", &ReleaseProfile::trayMismatch901C, R(230), Us(230)},
    // Item getters and checks of older releases.
    {"nestHeads0037", &ReleaseProfile::nestHeads0037, R(37), R(43)},
    {"sideLightCamera1", &ReleaseProfile::sideLightCamera1, R(32), R(43)},
    {"polarModeWords", &ReleaseProfile::polarModeWords, R(28), R(32)},
    {"visionIniFile", &ReleaseProfile::visionIniFile, R(28), R(32)},
    {"fluxUnitSlots0019", &ReleaseProfile::fluxUnitSlots0019, R(19), R(26)},
    {"traySizeMaxima", &ReleaseProfile::traySizeMaxima, kFirstRelease, R(121)},
    {"traySizeTrace", &ReleaseProfile::traySizeTrace, R(100), R(121)},
    {"satelliteLocale", &ReleaseProfile::satelliteLocale, kFirstRelease, R(26)},
    {"panelEdgeSize", &ReleaseProfile::panelEdgeSize, R(10), R(47)},
    {"panelEdgeOffsetShort", &ReleaseProfile::panelEdgeOffsetShort, R(47), R(47)},
    {"dualProductionCompare", &ReleaseProfile::dualProductionCompare, kFirstRelease, R(26)},
    {"zivsAsZiv0016", &ReleaseProfile::zivsAsZiv0016, R(16), R(26)},
    {"slotNumberCompare", &ReleaseProfile::slotNumberCompare, R(19), R(26)},
    {"preRotationCheck", &ReleaseProfile::preRotationCheck, kFirstRelease, R(26)},
    {"downloadFailureCode", &ReleaseProfile::downloadFailureCode, kFirstRelease, R(28)},
    {"downloadSteps0026", &ReleaseProfile::downloadSteps0026, kFirstRelease, R(26)},
    {"visionHandOver0008", &ReleaseProfile::visionHandOver0008, R(8), R(26)},
    // Vision-type conversion and slot decoding of release 0200.
    {"shapeAndSlotRevision0200", &ReleaseProfile::shapeAndSlotRevision0200, R(200), R(200)},
    // Die pickup from wafers
    {"diePickup", &ReleaseProfile::diePickup, R(130), R(535)},
    {"dieHeadsZan", &ReleaseProfile::dieHeadsZan, R(230), R(535)},
    {"dieHeadZupv", &ReleaseProfile::dieHeadZupv, R(490), R(490)},
    {"dieHeadZupv", &ReleaseProfile::dieHeadZupv, R(500), R(535)},
    {"dieTopViewSection", &ReleaseProfile::dieTopViewSection, R(380), R(380)},
    {"dieTopViewSection", &ReleaseProfile::dieTopViewSection, R(430), R(535)},
    {"dieImageItems", &ReleaseProfile::dieImageItems, R(136), R(535)},
    // Feeder, module and shape checks of older releases.
    {"singleStickFeederCheck", &ReleaseProfile::singleStickFeederCheck, R(300), R(430)},
    {"trayFeederHeadsOlder", &ReleaseProfile::trayFeederHeadsOlder, R(100), Us(380)},
    {"pairCenterOneRow", &ReleaseProfile::pairCenterOneRow, R(200), Us(380)},
    {"feederRecogText", &ReleaseProfile::feederRecogText, R(440), R(535)},
    {"zanHighProductivityMode", &ReleaseProfile::zanHighProductivityMode, R(480), R(480)},
    {"groupABTwoCodes", &ReleaseProfile::groupABTwoCodes, Us(300), Us(300)},
    {"placeDeviateMarkRange", &ReleaseProfile::placeDeviateMarkRange, R(430), R(510)},
    {"placedHeights0052", &ReleaseProfile::placedHeights0052, R(20), R(52)},
    {"coplanarity3DItems", &ReleaseProfile::coplanarity3DItems, Us(350), Us(360), UsLimit::UsOnly},
    // Temporary marks.
    {"temporaryMarks", &ReleaseProfile::temporaryMarks, kFirstRelease, R(121)},
    {"tmpMarkOrderKeys", &ReleaseProfile::tmpMarkOrderKeys, R(28), R(121)},
    {"tmpMarkOrder0010", &ReleaseProfile::tmpMarkOrder0010, R(10), R(26)},
    {"tmpMarkOrder0008", &ReleaseProfile::tmpMarkOrder0008, R(8), R(9)},
    {"tmpMarkGlueStep", &ReleaseProfile::tmpMarkGlueStep, R(10), R(121)},
    {"tmpMarkPairStep", &ReleaseProfile::tmpMarkPairStep, R(100), R(121)},
    {"usedMarkCountLimit", &ReleaseProfile::usedMarkCountLimit, R(28), R(150)},
    // Marks of a job area without sequences.
    {"noSeqAreaWithoutMarks", &ReleaseProfile::noSeqAreaWithoutMarks, kFirstRelease, R(200)},
    {"noSeqLMarkCount", &ReleaseProfile::noSeqLMarkCount, Us(230), R(440)},
    {"noSeqSolderCounted", &ReleaseProfile::noSeqSolderCounted, Us(340), R(440)},
    {"noSeqPairKinds12", &ReleaseProfile::noSeqPairKinds12, R(430), R(440)},
    {"noSeqMarkStepLMarkCount", &ReleaseProfile::noSeqMarkStepLMarkCount, R(470), R(510)},
    // Group devices, fiducials and backup pins of older releases.
    {"boardGroupDeviceCount", &ReleaseProfile::boardGroupDeviceCount, R(136), R(141)},
    {"ownGroupDeviceEntries", &ReleaseProfile::ownGroupDeviceEntries, R(136), R(150)},
    {"lightClassEntries", &ReleaseProfile::lightClassEntries, R(150), R(150)},
    {"partRefFMarkBoth", &ReleaseProfile::partRefFMarkBoth, R(136), R(141)},
    {"pairPinFixedLimits", &ReleaseProfile::pairPinFixedLimits, R(1), R(26)},
    {"pairPinLine0019", &ReleaseProfile::pairPinLine0019, R(19), R(26)},
    {"pairPinTableLimits", &ReleaseProfile::pairPinTableLimits, R(28), Us(360)},
    {"pairPinFixedOnly", &ReleaseProfile::pairPinFixedOnly, kFirstRelease, R(26)},
    {"pinYSingleBand", &ReleaseProfile::pinYSingleBand, R(100), Us(360)},
    {"pinReportTwoDecimals", &ReleaseProfile::pinReportTwoDecimals, kFirstRelease, R(26)},
    {"nestBalance", &ReleaseProfile::nestBalance, R(20), R(26)},
    // Small members of the older builds.
    {"placeGroupNumbers", &ReleaseProfile::placeGroupNumbers, R(37), R(130)},
    {"headCombinationForwarder", &ReleaseProfile::headCombinationForwarder, R(121), R(130)},
};

// The vision-data message library of each build from release 0028 on (the builds before bind
// none): the newest one whose three-digit release is not newer than the build's four digits
// without their last.
struct VisionLibraryRange {
    // Both ends are included and compared by Order, as for the switches.
    ReleaseId from, to;
    // The part of the file name between "OcuChk" and ".dll", with any letter or _US it carries.
    // The 20-byte visionLibrary field leaves room for nine characters here; a longer text would be
    // cut off.
    const char* release;
};

// The ranges do not overlap, so one row at most gives the name. For 0521 the digits without the
// last are 052, and the newest library not above that is 051; for 0200 they are 020, which gives
// 014. A release in a gap between rows, or after 0540, gets no library name, so a new release
// needs a row or a wider range.
constexpr VisionLibraryRange kVisionLibraries[] = {
    {R(28), R(47), "000_US"},   {R(52), R(52), "005a"},   {R(100), R(100), "010f"}, {R(118), R(121), "011a"},
    {R(130), R(136), "013"},    {R(141), R(200), "014"},  {R(230), Us(230), "023"}, {R(300), R(330), "030"},
    {R(340), Us(340), "034"},   {R(350), Us(350), "035"},  {R(360), Us(360), "036"}, {R(370), Us(380), "037"},
    {R(430), R(430), "043b"},   {R(440), R(440), "044a"}, {R(450), R(465), "045"},  {R(470), R(470), "047"},
    {R(480), R(480), "048"},    {R(490), R(490), "049"},  {R(500), R(500), "050"},  {R(510), R(521), "051"},
    {R(535), R(540), "053"},
};

// The array is taken by reference so that sizeof gives its 8 bytes and not the size of a pointer.
// That is exactly enough for the longest text, such as "0300_US" with its terminating null.
void FormatText(ReleaseId release, char (&text)[8]) {
    // The first release has no number in its file name, so its text is empty, whatever the us flag
    // says.
    if (release.number == 0) {
        text[0] = '\0';
        return;
    }
    // The remainder keeps the number to four digits, so that the _US suffix always fits.
    std::snprintf(text, sizeof text, "%04u%s", static_cast<unsigned>(release.number % 10000), release.us ? "_US" : "");
}

}  // namespace

// The span refers to the constant table itself, which lasts as long as the program, so callers may
// keep it.
std::span<const ReleaseId> NamedReleases() { return kReleases; }
std::span<const SwitchRange> SwitchRanges() { return kSwitches; }

// The limit on the kind of build is checked apart from the range, because a range alone cannot
// pick out one kind. The coplanarity3DItems row runs from 0350_US to 0360_US; plain 0360 has Order
// 720, between the ends 701 and 721, and only UsOnly keeps it out.
bool InRange(const SwitchRange& range, ReleaseId release) {
    if (range.limit == UsLimit::UsOnly && !release.us) return false;
    if (range.limit == UsLimit::PlainOnly && release.us) return false;
    return range.from.Order() <= release.Order() && release.Order() <= range.to.Order();
}

ReleaseProfile MakeProfile(ReleaseId release) {
    // The member initialisers set every switch to false and every text to empty, so the steps
    // below only have to fill in what applies.
    ReleaseProfile p;
    p.release = release;
    FormatText(release, p.text);
    // The first release writes "0000"; the build for release 0001 writes "0004".
    const unsigned shown = release.number == 1 ? 4u : release.number;
    // Four digits and the terminating null fill the five bytes. The version does not show the us
    // flag: 0300 and 0300_US both write "0300".
    std::snprintf(p.version, sizeof p.version, "%04u", shown % 10000);
    // Rows only ever turn a switch on, so their order does not matter and a row that fails cannot
    // undo an earlier one.
    for (const SwitchRange& range : kSwitches)
        if (InRange(range, release)) p.*range.member = true;
    // Releases before 0028 match no row and keep the empty name. Release 0052 gets
    // "OcuChk005a.dll".
    for (const VisionLibraryRange& v : kVisionLibraries)
        if (v.from.Order() <= release.Order() && release.Order() <= v.to.Order())
            std::snprintf(p.visionLibrary, sizeof p.visionLibrary, "OcuChk%s.dll", v.release);
    return p;
}

// Reads a switch by its ProfileSwitch index, for code that has a number and not a field name.
bool ReleaseProfile::Switch(unsigned index) const {
    // Made from the same list as ProfileSwitch, so position and index agree without further care.
    // Being static, it takes no room in the profile.
    static constexpr bool ReleaseProfile::*kMembers[] = {
#define WOX_SWITCH_MEMBER(name, what) &ReleaseProfile::name,
        WOX_PROFILE_SWITCHES(WOX_SWITCH_MEMBER)
#undef WOX_SWITCH_MEMBER
    };
    // The bound is tested first, so an index beyond the list ends the expression before the table
    // is read.
    return index < std::size(kMembers) && this->*kMembers[index];
}

// Accepts the form, not the existence, of a release: "0027" parses although it is no named
// release. The output is written only on success; after false it still holds the caller's value.
bool ParseRelease(const char* text, ReleaseId& release) {
    if (text == nullptr) return false;
    // The empty text is the only way to write the first release, matching what FormatText gives
    // for number 0.
    if (*text == '\0') {
        release = kFirstRelease;
        return true;
    }
    const std::size_t n = std::strlen(text);
    // Only four characters, or seven ending in "_US", pass. The length is tested before the
    // suffix, so text + 4 is never beyond the string.
    if (n != 4 && !(n == 7 && std::strcmp(text + 4, "_US") == 0)) return false;
    unsigned number = 0;
    for (int i = 0; i < 4; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        // Builds the number digit by digit: "0540" gives 0, 5, 54, 540. Four digits reach 9999 at
        // most, which fits the 16-bit field.
        number = number * 10 + static_cast<unsigned>(text[i] - '0');
    }
    // Refuses "0000" and "0000_US", so that the first release has one spelling only.
    if (number == 0) return false;
    // Length 7 can only mean the _US suffix by now, so "0300_US" becomes number 300 with us set.
    release = {static_cast<std::uint16_t>(number), n == 7};
    return true;
}

}  // namespace wox
