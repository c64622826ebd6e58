// The backup-pin checks of the older builds through a lane's download in both job-access modes:
// the paired-module range check with its fixed limits up to release 0026 and on the fill step's
// limits in 0028 to 0360 (the findings and their trace lines), the single-module check of a
// paired module that the fixed limits do not take, and the band of the wide pin plates that
// releases 0100 to 0360 check on their own.
#include "BackupPinJob.h"
#include "OlderMarkJob.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using oldmarks::Found;
using pinjob::Pin;
using pinjob::Pins;

constexpr wox::ReleaseId k0001{0, false}, k0016{16, false}, k0019{19, false}, k0026{26, false}, k0028{28, false}, k0136{136, false},
    k0360us{360, true}, k0540{540, false};

class OlderPins : public oldmarks::OlderMarks {
protected:
    // Downloads the road job with these pins, the placements on the module being checked (an
    // area without sequences reads no pins in these builds).
    int DownloadPins(wox::ReleaseId release, const std::vector<seqjob::Line>& pins, roadjobs::JobParts parts,
                     const std::string& offset = "0.000") {
        parts.coordinate = seqjob::OwnPlacements(Pins(pins));
        Mark();
        return DownloadText(release, seqjob::Replaced(roadjobs::Job(seqjob::OwnModule(parts)),
                                                      "\"PanelStopPosOffsetForPair\" \"0.000\"",
                                                      "\"PanelStopPosOffsetForPair\" \"" + offset + "\""));
    }
    // A panel of 300 x 100 mm (the lower zone of a paired module up to Y 23 mm) in paired
    // production, module type 1 unless given.
    static roadjobs::JobParts Paired(int moduleType = 1) {
        roadjobs::JobParts parts;
        parts.panelX = "300.000";
        parts.panelY = "100.000";
        parts.paired = 1;
        parts.moduleType = moduleType;
        return parts;
    }
    std::vector<Found> PinFindings() const {
        std::vector<Found> got;
        for (const auto& f : findings)
            if (f.code == 0x5C2B || f.code == 0x5C2E) got.emplace_back(f.code, f.texts);
        return got;
    }
    // The trace lines of the pin check since the download began.
    std::vector<std::string> PinTrace() const {
        std::vector<std::string> got;
        for (const std::string& l : Lines())
            if (l.rfind("!!!BPin", 0) == 0 || l.rfind("PosX,", 0) == 0 || l.rfind("PosY,", 0) == 0) got.push_back(l);
        return got;
    }
};

// The module serves the part of the panel right of its centre (150 mm) and 20.5 mm off it in the
// lower zone; below the bottom margin (15 mm) a pin is reported in Y alone, the rail's interval
// of the Y check not a second time. Up to 0026 two decimals and no trace lines.
TEST_P(OlderPins, PairedModuleRangeAndItsTrace) {
    struct Case {
        const char* what;
        wox::ReleaseId release;
        seqjob::Line pin;
        std::vector<Found> found;
        std::vector<std::string> trace;
        std::string offset = "0.000";
    };
    const Case cases[] = {
        {"0026: on the partner's part", k0026, Pin("1", "160.000", "20.000"),
         {{0x5C2B, {"BP1", "160.00", "+10.50", ""}}}, {}},
        {"0026: below the bottom", k0026, Pin("1", "200.000", "10.000"), {{0x5C2E, {"BP1", "10.00", "+5.00", ""}}}, {}},
        {"0136: on the partner's part", k0136, Pin("1", "160.000", "20.000"),
         {{0x5C2B, {"BP1", "160.000", "+10.500", ""}}}, {"PosX,Center,Pair 160.000000 150.000000 20.500000"}},
        {"0136: below the bottom", k0136, Pin("1", "200.000", "10.000"), {{0x5C2E, {"BP1", "10.000", "+5.000", ""}}},
         {"!!!BPin RangeOver 0 1", "PosY,Bottom 10.000000 15.000000"}},
        {"0360_US: above the top", k0360us, Pin("1", "200.000", "83.000"),
         {{0x5C2E, {"BP1", "83.000", "-1.000", ""}}}, {"!!!BPin RangeOver 0 1", "PosY,RotY,Top 83.000000 100.000000 18.000000"}},
        {"0136: in range", k0136, Pin("1", "200.000", "20.000"), {}, {}},
        // With a pair offset of 10 mm the line lies at 140 mm in 0016, at 160 mm from 0019 on.
        {"0016: the line left of the middle", k0016, Pin("1", "165.000", "20.000"), {}, {}, "10.000"},
        {"0019: the line right of the middle", k0019, Pin("1", "165.000", "20.000"),
         {{0x5C2B, {"BP1", "165.00", "+15.50", ""}}}, {}, "10.000"},
        // The first release has no paired-module check: the single-module reach of 104.5 mm.
        {"the first release", k0001, Pin("1", "160.000", "20.000"), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DownloadPins(c.release, {c.pin}, Paired(), c.offset), 1);
        EXPECT_EQ(PinFindings(), c.found);
        EXPECT_EQ(PinTrace(), c.trace);
    }
}

// Up to 0026 the fill step keeps the pair offset for the fixed-limit check alone: a paired
// module of type 2, which serves the part of the panel right of 250 mm (pair offset 100 mm),
// takes the single-module check about the panel's middle, its reach 252 mm and the edge margin.
// The newest build holds the pin off the pair's dividing line by 80.5 mm.
TEST_P(OlderPins, APairedModuleOfType2TakesTheSingleModuleCheck) {
    struct Case {
        wox::ReleaseId release;
        std::string x;
        std::vector<Found> found;
    };
    const Case cases[] = {
        {k0026, "260.000", {}},
        {k0026, "299.000", {{0x5C2B, {"BP1", "299.00", "-1.00", ""}}}},
        {k0540, "260.000", {{0x5C2B, {"BP1", "260.000", "+70.500", ""}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.number << " at " << c.x);
        EXPECT_EQ(DownloadPins(c.release, {Pin("1", c.x, "50.000")}, Paired(2), "100.000"), 1);
        EXPECT_EQ(PinFindings(), c.found);
    }
}

// A module of revision 2 (pin class 4) on a panel 400 mm deep: releases 0100 to 0360 check the
// band 291.5 to 310.5 mm themselves, a pin midway between its bounds moving down to 291.5 mm;
// the other builds' Y check moves it up. A pin is reported once.
TEST_P(OlderPins, TheBandOfTheWidePlates) {
    struct Case {
        wox::ReleaseId release;
        std::string y;
        std::vector<Found> found;
    };
    const Case cases[] = {
        {k0136, "301.000", {{0x5C2E, {"BP1", "301.000", "-9.500", ""}}}},
        {k0136, "300.000", {{0x5C2E, {"BP1", "300.000", "-8.500", ""}}}},
        {k0136, "291.500", {}},
        {k0360us, "310.500", {}},
        {k0028, "301.000", {{0x5C2E, {"BP1", "301.000", "+9.500", ""}}}},
        {k0540, "301.000", {{0x5C2E, {"BP1", "301.000", "+9.500", ""}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.number << " at " << c.y);
        roadjobs::JobParts parts;
        parts.panelX = "250.000";
        parts.panelY = "400.000";
        parts.moduleType = 201;
        EXPECT_EQ(DownloadPins(c.release, {Pin("1", "125.000", c.y)}, parts), 1);
        EXPECT_EQ(PinFindings(), c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, OlderPins, ::testing::Values(seqjob::Mode::HostReader, seqjob::Mode::JobImage),
                         seqjob::ModeName);

}  // namespace
