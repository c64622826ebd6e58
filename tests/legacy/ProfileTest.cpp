// The release profile: texts of each build and every switch at and just outside each end of its
// ranges, through wox::Profile() of the test release unit.
#include "TestRelease.h"
#include "legacy/Release/ReleaseTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using wox::ReleaseId;

// Each check selects a release with UseRelease, reads wox::Profile() for it and compares the
// result with hand-typed expectations. The selection outlives the call that makes it, so a profile
// must be read before the next release is chosen, and the fixture puts release 0540 back after
// each test. Some tests walk tables of releases at the edges of the ranges; others start from
// wox::SwitchRanges() and try a switch in the named releases. Rel turns a text into a ReleaseId
// for all of them; a text that does not parse fails the test under its own name but does not stop
// it.
ReleaseId Rel(const char* text) {
    ReleaseId r;
    EXPECT_TRUE(wox::ParseRelease(text, r)) << text;
    return r;
}

// Selects the release first, because Profile() answers for the current selection. The release
// stays selected after the return, so callers finish with one profile before asking for another.
const wox::ReleaseProfile& ProfileOf(const char* text) {
    woxtest::UseRelease(Rel(text));
    return wox::Profile();
}

class ProfileTest : public ::testing::Test {
protected:
    // Runs after a fatal assertion too, so a test that stops halfway through its table cannot
    // leave an older release selected for the next test in the process.
    void TearDown() override { woxtest::UseRelease({540, false}); }
};

TEST_F(ProfileTest, TextsOfTheBuilds) {
    struct Case {
        const char* release;
        const char* text;
        const char* version;
    };
    // The version is not always the release text: the first release, with its empty text, has
    // version "0000", release 0001 has "0004", and a "_US" suffix is dropped, as in "0300_US" to
    // "0300".
    const Case cases[] = {
        {"", "", "0000"},           {"0001", "0001", "0004"},       {"0026", "0026", "0026"},
        {"0300_US", "0300_US", "0300"}, {"0360_US", "0360_US", "0360"}, {"0540", "0540", "0540"},
    };
    for (const Case& c : cases) {
        const wox::ReleaseProfile& p = ProfileOf(c.release);
        // Text and version are C strings, so the STREQ form is needed to compare characters and
        // not pointers.
        EXPECT_STREQ(p.text, c.text) << c.release;
        EXPECT_STREQ(p.version, c.version) << c.release;
    }
}

TEST_F(ProfileTest, ReleaseTexts) {
    ReleaseId r;
    // Each text breaks the form in one way: no underscore, a letter among the digits, three
    // digits, number zero, a lower-case suffix, five digits, a character after the suffix. "0000"
    // is refused although it is the first release's version; that release is written as the empty
    // text.
    for (const char* bad : {"0300US", "05x0", "540", "0000", "0300_us", "03000", "0300_USX"})
        EXPECT_FALSE(wox::ParseRelease(bad, r)) << bad;
    // A null pointer must be answered with false, so ParseRelease has to test it before reading
    // any character.
    EXPECT_FALSE(wox::ParseRelease(nullptr, r));
    // Fatal on failure, since the two checks below read the fields this call fills in; r has
    // already been through the refused texts above.
    ASSERT_TRUE(wox::ParseRelease("0300_US", r));
    EXPECT_EQ(r.number, 300);
    EXPECT_TRUE(r.us);
}

TEST_F(ProfileTest, ReleasesInOrder) {
    // first < 0001 < ... < N < N_US < N+1
    EXPECT_LT(Rel("").Order(), Rel("0001").Order());
    EXPECT_LT(Rel("0300").Order(), Rel("0300_US").Order());
    EXPECT_LT(Rel("0300_US").Order(), Rel("0301").Order());
    const auto named = wox::NamedReleases();
    // Strictly rising neighbours are enough to prove the order of the whole list, and they also
    // rule out a release listed twice. The loop starts at 1 because each step looks back at the
    // entry before it.
    for (std::size_t i = 1; i < named.size(); ++i) EXPECT_LT(named[i - 1].Order(), named[i].Order()) << i;
}

// Every switch, hand-typed at each end of its ranges and at the named release just outside.
TEST_F(ProfileTest, SwitchesAtTheirRangeEnds) {
    // The die columns default to false, so a row leaves them out until the first one that is on.
    // The 0130 row gives five values and therefore expects diePickup on with both head sets off.
    struct Case {
        const char* release;
        bool ncData, silentTrace, jmLines, valueLayout;
        bool die = false, dieZan = false, dieZupv = false;  // die pickup, its head sets
    };
    // Switches with a gap need rows on both sides of it: valueTraceLayout is on in 0200, off in
    // 0230 and 0230_US, and on again from 0300 to 0521. The last two rows catch the die switches
    // ending after 0535, one step later than the value layout and the in-library NC data.
    const Case cases[] = {
        {"", true, true, true, false},
        {"0001", true, true, true, false},
        {"0016", true, true, true, false},
        {"0019", true, true, false, false},
        {"0026", true, true, false, false},
        {"0028", true, false, false, false},
        {"0121", true, false, false, false},
        {"0130", true, false, false, false, true},
        {"0162", true, false, false, false, true},
        {"0200", true, false, false, true, true},
        {"0230", true, false, false, false, true, true},
        {"0230_US", true, false, false, false, true, true},
        {"0300", true, false, false, true, true, true},
        {"0300_US", true, false, false, true, true, true},
        {"0480", true, false, false, true, true, true},
        {"0490", true, false, false, true, true, true, true},
        {"0500", true, false, false, true, true, true, true},
        {"0510", true, false, false, true, true, true, true},
        {"0521", true, false, false, true, true, true, true},
        {"0535", false, false, false, false, true, true, true},
        {"0540", false, false, false, false},
    };
    for (const Case& c : cases) {
        const wox::ReleaseProfile& p = ProfileOf(c.release);
        // Added to every expectation below, because the loop has no trace of its own and a failure
        // would otherwise not tell which row it came from.
        const std::string at = std::string("release \"") + c.release + "\"";
        EXPECT_EQ(p.inLibraryNcData, c.ncData) << at;
        EXPECT_EQ(p.silentUnitTrace, c.silentTrace) << at;
        EXPECT_EQ(p.jobApiTraceLines, c.jmLines) << at;
        EXPECT_EQ(p.valueTraceLayout, c.valueLayout) << at;
        EXPECT_EQ(p.diePickup, c.die) << at;
        EXPECT_EQ(p.dieHeadsZan, c.dieZan) << at;
        EXPECT_EQ(p.dieHeadZupv, c.dieZupv) << at;
    }
}

// The feeder, module and shape checks of older releases, hand-typed at their range ends.
TEST_F(ProfileTest, OlderCheckSwitchesAtTheirRangeEnds) {
    struct Case {
        const char* release;
        bool stick, trayHeads, recogText, zanMode, groupAB, deviateMarks, fine;
    };
    // Plain and "_US" releases of one number get separate rows because they can differ:
    // groupABTwoCodes is on in 0300_US but not in 0300. coplanarity3DItems is on in 0350_US and
    // 0360_US yet off in 0360, which lies between them in release order, so a single unrestricted
    // range could not describe it.
    const Case cases[] = {
        {"0052", false, false, false, false, false, false, false},
        {"0100", false, true, false, false, false, false, false},
        {"0230_US", false, true, false, false, false, false, false},
        {"0300", true, true, false, false, false, false, false},
        {"0300_US", true, true, false, false, true, false, false},
        {"0330", true, true, false, false, false, false, false},
        {"0340_US", true, true, false, false, false, false, false},
        {"0350", true, true, false, false, false, false, false},
        {"0350_US", true, true, false, false, false, false, true},
        {"0360", true, true, false, false, false, false, false},
        {"0360_US", true, true, false, false, false, false, true},
        {"0380_US", true, true, false, false, false, false, false},
        {"0430", true, false, false, false, false, true, false},
        {"0440", false, false, true, false, false, true, false},
        {"0480", false, false, true, true, false, true, false},
        {"0510", false, false, true, false, false, true, false},
        {"0520", false, false, true, false, false, false, false},
        {"0535", false, false, true, false, false, false, false},
        {"0540", false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const wox::ReleaseProfile& p = ProfileOf(c.release);
        const std::string at = std::string("release \"") + c.release + "\"";
        EXPECT_EQ(p.singleStickFeederCheck, c.stick) << at;
        EXPECT_EQ(p.trayFeederHeadsOlder, c.trayHeads) << at;
        EXPECT_EQ(p.feederRecogText, c.recogText) << at;
        EXPECT_EQ(p.zanHighProductivityMode, c.zanMode) << at;
        EXPECT_EQ(p.groupABTwoCodes, c.groupAB) << at;
        EXPECT_EQ(p.placeDeviateMarkRange, c.deviateMarks) << at;
        EXPECT_EQ(p.coplanarity3DItems, c.fine) << at;
    }
}

// Every range's ends are named releases, and the named releases around a range fall outside
// it unless another range of the same switch holds them.
TEST_F(ProfileTest, RangesEndAtNamedReleases) {
    const auto named = wox::NamedReleases();
    // Gives the place of a release in the named list, or -1 when it is not there. The result is
    // signed so that the steps to from - 1 and to + 1 below can be compared with the ends of the
    // list.
    auto indexOf = [&named](ReleaseId r) {
        for (std::size_t i = 0; i < named.size(); ++i)
            if (named[i] == r) return static_cast<int>(i);
        return -1;
    };
    for (const wox::SwitchRange& range : wox::SwitchRanges()) {
        const int from = indexOf(range.from), to = indexOf(range.to);
        // Fatal, because onIn would turn -1 into a huge unsigned index.
        ASSERT_GE(from, 0) << range.name;
        // Catches a reversed range and, since from is already known to be 0 or more, also an end
        // that is not a named release.
        ASSERT_GE(to, from) << range.name;
        // Selects the i-th named release and reads this range's switch through its member pointer,
        // so one lambda serves every switch. The caller must pass an index inside the list.
        auto onIn = [&](int i) {
            woxtest::UseRelease(named[static_cast<std::size_t>(i)]);
            return wox::Profile().*range.member;
        };
        EXPECT_TRUE(onIn(from)) << range.name;
        EXPECT_TRUE(onIn(to)) << range.name;
        // True when a different range of the same switch holds release i. Where two ranges of one
        // switch adjoin, the release just past the first is on because of the second, and
        // expecting it off would be wrong. The range under test is told apart by its address, not
        // by its values.
        auto coveredElsewhere = [&](int i) {
            for (const wox::SwitchRange& other : wox::SwitchRanges())
                if (&other != &range && other.member == range.member &&
                    wox::InRange(other, named[static_cast<std::size_t>(i)]))
                    return true;
            return false;
        };
        // A range that starts at the first named release has no neighbour below it; the index test
        // comes first so that -1 is never looked up.
        if (from > 0 && !coveredElsewhere(from - 1)) {
            EXPECT_FALSE(onIn(from - 1)) << range.name;
        }
        // The same at the upper end: a range that runs to the last named release has no neighbour
        // above it.
        if (to + 1 < static_cast<int>(named.size()) && !coveredElsewhere(to + 1)) {
            EXPECT_FALSE(onIn(to + 1)) << range.name;
        }
    }
}

// Every switch against the releases the descriptions of the older builds give it, hand-typed:
// on in every named release inside its ranges, off in every other, except the releases the
// descriptions leave open. "first" is the first release.
TEST_F(ProfileTest, EverySwitchInTheReleasesGivenForIt) {
    // The name must match a range's name in wox::SwitchRanges() exactly. Releases listed as open
    // are skipped, whether the switch is on or off there.
    struct Case {
        const char* name;
        const char* on;      // ranges "A-B" or single releases, blank-separated
        const char* open = "";  // releases not asserted
    };
    // Keep one row for each switch, with all its ranges in that row: the count at the end of the
    // test counts rows, so a second row for one switch could hide a missing one.
    const Case cases[] = {
        {"inLibraryNcData", "first-0521"},
        {"silentUnitTrace", "first-0026"},
        {"jobApiTraceLines", "first-0016"},
        {"valueTraceLayout", "0200 0300-0521"},
        {"kesTables0020", "0020-0026"},
        {"kesTables0028", "0028"},
        {"kesTables0032", "0032-0037"},
        {"kesTables0043", "0043"},
        {"kesTables0047", "0047"},
        {"kesTables0052", "0052"},
        {"kesTables0100", "0100-0118"},
        {"kesTables0121", "0121-0130"},
        {"kesTables0131", "0131-0200"},
        {"kesTrayUse", "0034-0200"},
        {"kesTrayUnitPosition", "0130-0200"},
        {"kesHeadOneLimits", "0162-0200"},
        {"kesHolderLimits", "0034-0200"},
        {"kesHeights0020", "0020"},
        {"pickupOffsetWarning", "0160"},
        {"referenceModeFinding", "0121-0133"},
        {"laserCoplanarity", "first-0028"},
        {"laserLevelItems", "0016-0028"},
        {"onPartMarkWarning", "0230-0330"},
        {"panelIdBoardFinding", "0160-0162"},
        {"fixPitchModuleFinding", "0460-0510"},
        {"stackUnrouted", "first-0016"},
        {"olderStackWording", "0019-0230_US"},
        {"stackRangeZom", "0047-0230_US"},
        {"stackRangeZuv", "0100-0230_US"},
        {"trayMismatch901C", "first-0121 0131-0150 0230", "0230_US"},
        {"nestHeads0037", "0037-0043"},
        {"sideLightCamera1", "0032-0043"},
        {"polarModeWords", "0028-0032"},
        {"visionIniFile", "0028-0032"},
        {"fluxUnitSlots0019", "0019-0026"},
        {"traySizeMaxima", "first-0121"},
        {"traySizeTrace", "0100-0121"},
        {"satelliteLocale", "first-0026"},
        {"panelEdgeSize", "0010-0047"},
        {"panelEdgeOffsetShort", "0047"},
        {"dualProductionCompare", "first-0026"},
        {"zivsAsZiv0016", "0016-0026"},
        {"slotNumberCompare", "0019-0026"},
        {"preRotationCheck", "first-0026"},
        {"downloadFailureCode", "first-0028"},
        {"downloadSteps0026", "first-0026"},
        {"visionHandOver0008", "0008-0026"},
        {"shapeAndSlotRevision0200", "0200"},
        {"diePickup", "0130-0535"},
        {"dieHeadsZan", "0230-0535"},
        {"dieHeadZupv", "0490 0500-0535"},
        {"dieTopViewSection", "0380 0430-0535"},
        {"dieImageItems", "0136-0535"},
        {"singleStickFeederCheck", "0300-0430"},
        {"trayFeederHeadsOlder", "0100-0380_US"},
        {"pairCenterOneRow", "0200-0380_US"},
        {"feederRecogText", "0440-0535"},
        {"zanHighProductivityMode", "0480"},
        {"groupABTwoCodes", "0300_US"},
        {"placeDeviateMarkRange", "0430-0510"},
        {"placedHeights0052", "0020-0052"},
        {"coplanarity3DItems", "0350_US 0360_US"},
        {"temporaryMarks", "first-0121"},
        {"tmpMarkOrderKeys", "0028-0121"},
        {"tmpMarkOrder0010", "0010-0026"},
        {"tmpMarkOrder0008", "0008-0009"},
        {"tmpMarkGlueStep", "0010-0121"},
        {"tmpMarkPairStep", "0100-0121"},
        {"usedMarkCountLimit", "0028-0150"},
        {"noSeqAreaWithoutMarks", "first-0026 0100-0200", "0028-0052"},
        {"noSeqLMarkCount", "0230_US-0440"},
        {"noSeqSolderCounted", "0340_US-0440"},
        {"noSeqPairKinds12", "0430-0440"},
        {"noSeqMarkStepLMarkCount", "0470-0510"},
        {"boardGroupDeviceCount", "0136-0141"},
        {"ownGroupDeviceEntries", "0136-0150"},
        {"lightClassEntries", "0150"},
        {"partRefFMarkBoth", "0136-0141"},
        {"pairPinFixedLimits", "0001-0026"},
        {"pairPinLine0019", "0019-0026"},
        {"pairPinTableLimits", "0028-0360_US"},
        {"pairPinFixedOnly", "first-0026"},
        {"pinYSingleBand", "0100-0360_US"},
        {"pinReportTwoDecimals", "first-0026"},
        {"nestBalance", "0020-0026"},
        {"placeGroupNumbers", "0037-0130"},
        {"headCombinationForwarder", "0121-0130"},
    };
    // True when `r` lies in one of the blank-separated ranges of `text`.
    auto inText = [](const char* text, ReleaseId r) {
        std::string all = text;
        // For "0200 0300-0521" the first pass takes "0200" and moves to position 5, the second
        // takes "0300-0521" and moves past the end. An empty text never enters the loop, so a row
        // without open releases skips none.
        for (std::size_t at = 0; at < all.size();) {
            std::size_t end = all.find(' ', at);
            // The last item has no blank after it. Left at npos, end + 1 would wrap to 0 and the
            // scan would start over without end.
            if (end == std::string::npos) end = all.size();
            std::string item = all.substr(at, end - at);
            at = end + 1;
            const std::size_t dash = item.find('-');
            // A single release is a range from itself to itself; from is set first because to may
            // copy it.
            std::string from = item.substr(0, dash), to = dash == std::string::npos ? from : item.substr(dash + 1);
            auto parse = [](const std::string& t) { return t == "first" ? Rel("") : Rel(t.c_str()); };
            // Both ends count as inside, and Order() places "_US" releases too: "0300-0521" holds
            // 0300_US, while a range has to end in "0380_US" to reach that release.
            if (parse(from).Order() <= r.Order() && r.Order() <= parse(to).Order()) return true;
        }
        return false;
    };
    std::size_t named = 0;
    for (const Case& c : cases) {
        bool wox::ReleaseProfile::*member = nullptr;
        // The names are C strings, so they are compared by content. A switch may have several
        // ranges; the search does not stop at the first, and the last match supplies the member.
        for (const wox::SwitchRange& range : wox::SwitchRanges())
            if (std::strcmp(range.name, c.name) == 0) member = range.member;
        // Fatal, because reading the profile through a null member pointer is undefined; a
        // misspelt name in a row ends up here.
        ASSERT_NE(member, nullptr) << c.name;
        ++named;
        for (ReleaseId r : wox::NamedReleases()) {
            if (inText(c.open, r)) continue;
            woxtest::UseRelease(r);
            // Checks both directions, so a range that is too wide fails as surely as one that is
            // too narrow.
            EXPECT_EQ(wox::Profile().*member, inText(c.on, r)) << c.name << " in release \"" << wox::Profile().text << "\"";
        }
    }
    // A switch added to the enumeration without a row here leaves the count short and fails the
    // test.
    EXPECT_EQ(named, static_cast<std::size_t>(wox::ProfileSwitch::kCount)) << "a switch without a row";
}

TEST_F(ProfileTest, UsLimitedRange) {
    // The two ranges differ only in their limit, so any difference in the answers for one release
    // comes from that limit. InRange is called directly, without selecting a release.
    const wox::SwitchRange usOnly{"x", &wox::ReleaseProfile::inLibraryNcData, Rel("0230"), Rel("0380"),
                                  wox::UsLimit::UsOnly};
    const wox::SwitchRange plainOnly{"x", &wox::ReleaseProfile::inLibraryNcData, Rel("0230"), Rel("0380"),
                                     wox::UsLimit::PlainOnly};
    EXPECT_TRUE(wox::InRange(usOnly, Rel("0300_US")));
    EXPECT_FALSE(wox::InRange(usOnly, Rel("0300")));
    EXPECT_TRUE(wox::InRange(plainOnly, Rel("0300")));
    EXPECT_FALSE(wox::InRange(plainOnly, Rel("0300_US")));
    // Outside on both grounds: it is a "_US" release, and it comes after 0380.
    EXPECT_FALSE(wox::InRange(plainOnly, Rel("0380_US")));
    EXPECT_FALSE(wox::InRange(usOnly, Rel("0380_US")));  // the range ends at 0380, before 0380_US
}

// Dual-head (Kes) modules: the switches inside the table variants, hand-typed at each end of
// their ranges and at the named release just outside (the variants: KesTablesTest).
TEST_F(ProfileTest, KesSwitchesAtTheirRangeEnds) {
    struct Case {
        const char* release;
        bool trayUse, unitPosition, headOne, holder, heights0020;
    };
    // Neighbouring rows pin the starts: 0032 and 0034 for tray use and holder limits, 0121 and
    // 0130 for the unit position, 0161 and 0162 for the head limits. The 0020 heights hold for
    // that one release, and 0230 shows all five off.
    const Case cases[] = {
        {"0019", false, false, false, false, false}, {"0020", false, false, false, false, true},
        {"0026", false, false, false, false, false}, {"0032", false, false, false, false, false},
        {"0034", true, false, false, true, false},   {"0121", true, false, false, true, false},
        {"0130", true, true, false, true, false},    {"0161", true, true, false, true, false},
        {"0162", true, true, true, true, false},     {"0200", true, true, true, true, false},
        {"0230", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const wox::ReleaseProfile& p = ProfileOf(c.release);
        const std::string at = std::string("release \"") + c.release + "\"";
        EXPECT_EQ(p.kesTrayUse, c.trayUse) << at;
        EXPECT_EQ(p.kesTrayUnitPosition, c.unitPosition) << at;
        EXPECT_EQ(p.kesHeadOneLimits, c.headOne) << at;
        EXPECT_EQ(p.kesHolderLimits, c.holder) << at;
        EXPECT_EQ(p.kesHeights0020, c.heights0020) << at;
    }
}

}  // namespace
