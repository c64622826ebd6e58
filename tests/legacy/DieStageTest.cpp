// The die-supply stage chain of the data check, run by a lane's download in both job-access modes
// in the builds with die pickup: the module type, the head by the build's head set, tray parts
// with the heads that cannot take them, and the reject box against the largest part (with and
// without dipping, by long nozzle station and reject parts conveyor); a single nest mark stops
// the data check.
#include "PlaceSeqJob.h"
#include "TestRelease.h"

#include "ModuleClasses/Check/ProdProg/Module/DieStageChecks.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;

using Found = std::pair<std::uint32_t, std::vector<std::string>>;

constexpr wox::ReleaseId k0136{136, false};
constexpr wox::ReleaseId k0480{480, false};
constexpr wox::ReleaseId k0540{540, false};

constexpr int kJek2 = 302;     // module type 2, revision 3
constexpr int kType2Rev5 = 602;
constexpr int kDieStage = 8;

// Outside a check run the module being loaded is module 0: its feeders have FeederIds 1001 to
// 2999 and its order lines no module number. One feeder places the road's three placements: a
// tape slot, or a tray unit at unit position 11 (slot 901: the position is read from the job).
// A reject parts conveyor may stand beside it (FeederId and name; none when the name is empty).
std::string Feeders(bool tray, const char* rejectId = "", const char* rejectName = "") {
    std::vector<std::vector<std::string>> rows = {
        {"1", tray ? "1901" : "1001", tray ? "11" : "0", "0", "R-10K-0603", tray ? "" : "TAPE8", "1\t2\t3"}};
    if (rejectName[0] != '\0') rows.push_back({"1", rejectId, "0", "0", "", rejectName, ""});
    return seqjob::Section(1, "FEEDERSETUP",
                           {"SlotAvailable", "FeederId", "UnitPosId", "SubSlot", "PartNumber", "FeederName", "RefList"},
                           rows);
}

// The road job's feeder availability with one more feeder name.
std::string Avail(const std::string& name) {
    std::string t = roadjobs::kFeederAvail;
    const std::string end = "}\n";
    return t.insert(t.size() - end.size(),
                    "cell \"" + name + "\"\ncell \"\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"\"\nendrow\n");
}

// The road job's coordinate sections with the order lines of module 0 for its three placements.
std::string Coordinate() {
    std::string t = roadjobs::kCoordinate;
    const std::size_t begin = t.find("LEVEL3 2 \"PLACEMENT\" {");
    const std::size_t end = t.find("LEVEL3 2 \"MARK\"", begin);
    return t.replace(begin, end - begin,
                     seqjob::Section(3, "PLACEMENT", {"Id", "InsertOrder1", "HOLDERNUMBER"},
                                     {{"1", "1", "101"}, {"2", "3", "101"}, {"3", "2", "101"}}));
}

// The road job's package as a tray.
std::string TrayPackages(std::string t) {
    const std::string emboss = "item \"FeederType\" \"Emboss\"";
    const std::size_t at = t.rfind(emboss);
    return t.replace(at, emboss.size(), "item \"FeederType\" \"Tray\"");
}

// The road shape with body sizes.
std::string Shape(const char* x, const char* y) {
    std::string t = roadjobs::kPartShapes;
    const std::string sx = "item \"PTPSZBX\" \"1.6\"", sy = "item \"PTPSZBY\" \"0.8\"";
    t.replace(t.find(sx), sx.size(), std::string("item \"PTPSZBX\" \"") + x + "\"");
    return t.replace(t.find(sy), sy.size(), std::string("item \"PTPSZBY\" \"") + y + "\"");
}

// The nests with the marks of nest position 0 at these Y (one mark when `second` is null).
std::string Nests(const char* first, const char* second) {
    std::string t = roadjobs::kNests;
    const std::string marks = "cell \"1\"\ncell \"5.0\"\ncell \"5.0\"\nendrow\ncell \"2\"\ncell \"95.0\"\ncell \"5.0\"\nendrow\n";
    std::string own = std::string("cell \"1\"\ncell \"5.0\"\ncell \"") + first + "\"\nendrow\n";
    if (second != nullptr) own += std::string("cell \"2\"\ncell \"95.0\"\ncell \"") + second + "\"\nendrow\n";
    return t.replace(t.find(marks), marks.size(), own);
}

class DieStage : public seqjob::Fixture {
protected:
    std::vector<Found> Die() const {
        std::vector<Found> got;
        for (const auto& f : findings)
            if (f.code >= 0x5479 && f.code <= 0x547C) got.emplace_back(f.code, f.texts);
        return got;
    }
    int RunDie(const JobParts& parts) { return RunText(TrayPackages(roadjobs::Job(parts))); }
};

TEST_P(DieStage, TheChainByBuild) {
    struct Case {
        const char* label;
        wox::ReleaseId release;
        JobParts parts;
        std::vector<Found> expected;
    };
    const JobParts big{.moduleType = kType2Rev5, .headType = 15, .stageType = kDieStage,
                       .feederSetup = Feeders(true), .coordinate = Coordinate(), .shapes = Shape("81.501", "1.0")};
    JobParts jek2 = big;
    jek2.moduleType = kJek2;
    jek2.headType = 3;
    jek2.shapes = Shape("60.0", "50.0");
    JobParts stage9 = big;
    stage9.stageType = 9;
    const Case cases[] = {
        // The part of 81.501 mm is also too large for the reject box (0x547C).
        {"0136: head 15 not served", k0136, big,
         {{0x5479, {"JEK-3"}}, {0x547A, {"DOV8i", "ZAN"}}, {0x547C, {"DOV8i"}}}},
        {"0480: head 15 with tray parts", k0480, big,
         {{0x5479, {"JEK-3"}}, {0x547B, {"ZAN"}}, {0x547C, {"DOV8i"}}}},
        {"JEK-2SP, head 3, 60 x 50 mm", k0480, jek2, {}},
        {"stage 9 runs nothing", k0480, stage9, {}},
        {"the newest build has no die stage", k0540, big, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        woxtest::ScopedRelease release(c.release);
        RunDie(c.parts);
        EXPECT_EQ(Die(), c.expected);
    }
}

// The reject box against the vision part size of the placements (set on the loaded part number
// after the download), with and without dipping, by long nozzle station.
TEST_P(DieStage, RejectBoxSizeEdges) {
    woxtest::ScopedRelease release(k0480);
    struct Case {
        const char* label;
        const char* markY;  // of mark 2 at nest position 0
        std::int32_t x, y;
        bool reported;
        bool dips = false;  // the placements dip in flux
    };
    const Case cases[] = {
        {"60 x 50 passes", "5.0", 60000, 50000, false},
        {"55.001 x 55.001", "5.0", 55001, 55001, true},
        {"81.5 x 1 passes", "5.0", 81500, 1000, false},
        {"81.501 x 1", "5.0", 81501, 1000, true},
        {"-158.0 is no long station", "-158.0", 30000, 30000, false},
        {"-158.01 is one: 30 x 30", "-158.01", 30000, 30000, true},
        {"long station: 55.001 x 1", "-158.01", 55001, 1000, true},
        {"long station: 25 x 55 passes", "-158.01", 25000, 55000, false},
        {"dipping: 24 x 23 passes", "5.0", 24000, 23000, false, true},
        {"dipping: 24 x 24", "5.0", 24000, 24000, true, true},
        {"dipping: 81.501 x 1", "5.0", 81501, 1000, true, true},
        {"dipping, long station: 25 x 1 passes", "-158.01", 25000, 1000, false, true},
        {"dipping, long station: 25.001 x 1", "-158.01", 25001, 1000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        JobParts parts{.moduleType = kJek2, .headType = 3, .stageType = kDieStage, .feederSetup = Feeders(false),
                       .nests = Nests("5.0", c.markY), .coordinate = Coordinate()};
        if (c.dips) {
            placejob::AddFluxUnits(parts, 1);
            parts.shapes = placejob::DippingShapes();
        }
        EXPECT_EQ(RunText(roadjobs::Job(parts)), 1);
        ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgVAPartSize(0, c.x, c.y, 0.0, &st), 1);
        findings.clear();
        EXPECT_EQ(CheckDieUnitRule1(*CUnitCoreModuleData::GetInstance(0), &st), 1);
        const std::vector<Found> expected = c.reported ? std::vector<Found>{{0x547C, {"DOV8i"}}} : std::vector<Found>{};
        EXPECT_EQ(Die(), expected);
    }
}

// A part too large for the reject box (81.501 x 1 mm) and a reject parts conveyor: the M and L
// conveyors (kinds 1 and 2) on side 0 take it; the S conveyor, or one on side 1, does not.
TEST_P(DieStage, RejectConveyorByKindAndSide) {
    woxtest::ScopedRelease release(k0480);
    struct Case {
        const char* label;
        const char* id;
        const char* name;
        bool reported;
    };
    const Case cases[] = {
        {"M on side 0", "1005", "PUFMA-Conveyor-M", false},
        {"L on side 0", "1005", "PUFLA-Conveyor-L", false},
        {"S on side 0", "1005", "PUFSA-Conveyor-S", true},
        {"M on side 1", "2005", "PUFMA-Conveyor-M", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        JobParts parts{.moduleType = kJek2, .headType = 3, .stageType = kDieStage,
                       .feederSetup = Feeders(false, c.id, c.name), .feederAvail = Avail(c.name),
                       .nests = Nests("5.0", "5.0"), .coordinate = Coordinate()};
        EXPECT_EQ(RunText(roadjobs::Job(parts)), 1);
        ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgVAPartSize(0, 81501, 1000, 0.0, &st), 1);
        findings.clear();
        EXPECT_EQ(CheckDieUnitRule1(*CUnitCoreModuleData::GetInstance(0), &st), 1);
        const std::vector<Found> expected = c.reported ? std::vector<Found>{{0x547C, {"DOV8i"}}} : std::vector<Found>{};
        EXPECT_EQ(Die(), expected);
    }
}

TEST_P(DieStage, ASingleNestMarkStopsTheDataCheck) {
    woxtest::ScopedRelease release(k0480);
    JobParts single{.moduleType = kJek2, .headType = 3, .stageType = kDieStage, .feederSetup = Feeders(false),
                    .nests = Nests("5.0", nullptr), .coordinate = Coordinate()};
    EXPECT_EQ(RunText(roadjobs::Job(single)), 0);
    EXPECT_EQ(st.ErrCode & 0xFFFF, 0x5528u);
}

INSTANTIATE_TEST_SUITE_P(BothModes, DieStage, ::testing::Values(Mode::HostReader, Mode::JobImage), seqjob::ModeName);

}  // namespace
