// Tray cavities within the mark camera's stroke for a part picked up with top-view recognition
// (0x5745), on the tests' whole valid job whose tray (2 columns and 3 rows of 10 mm pitch) stands
// at the unit position given, in both job-access modes: the cavity just within and just beyond
// the stroke in each tray direction, the TVR point turned with the tray, the offset of each tray
// unit and tray feeder adapter position, and the positions that are always or never reached.
#include "FeederPartsLoad.h"
#include "RoadJobs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;

std::string With(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Where the tray stands and how it lies.
struct Tray {
    const char* feederId;
    const char* unitPos;
    int moduleType = 1;
    const char* adapter = "";  // an item of the module's GENERAL: "AdapterKA" "0" and the like
    const char* direction = "0";
    const char* recogX = "0";  // the TVR recognition point on the part (mm)
    const char* recogY = "0";
};

// The whole valid job with its part numbers' package a tray of 140 x 100 mm, first cavity at
// (-10, 10), and its tray feeder at the place given holding R-10K-0603-B (which no feeder of
// another direction holds).
std::string TrayJob(const Tray& t) {
    roadjobs::JobParts p;
    p.moduleType = t.moduleType;
    p.stageType = t.moduleType == 1 ? 1 : 2;
    p.moduleGeneral = t.adapter;
    p.feederSetup = With(roadjobs::kFeederSetup, "cell \"11101\"\ncell \"1\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"\"\n"
                                                 "cell \"0\"\ncell \"\"\ncell \"0\"",
                         std::string("cell \"") + t.feederId + "\"\ncell \"" + t.unitPos +
                             "\"\ncell \"0\"\ncell \"R-10K-0603-B\"\ncell \"\"\ncell \"0\"\ncell \"\"\ncell \"" +
                             t.direction + "\"");
    p.partNumbers = "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603") +
                    With(roadjobs::PartNumberFile("R-10K-0603-B"), "item \"PnTvrPlaceUsing\" \"0\"",
                         std::string("item \"PnTvrPlaceUsing\" \"0\"\nitem \"PnTvrRecogPosX\" \"") + t.recogX +
                             "\"\nitem \"PnTvrRecogPosY\" \"" + t.recogY + "\"") +
                    "}\n";
    const std::string packages = roadjobs::kPackages;
    return With(roadjobs::Job(p), packages,
                With(packages, "item \"FeederType\" \"Emboss\"\n",
                     "item \"FeederType\" \"Tray\"\nitem \"PPCTRDX\" \"140\"\nitem \"PPCTRDY\" \"100\"\n"
                     "item \"PPCTRCPX\" \"10\"\nitem \"PPCTRCPY\" \"10\"\nitem \"PPCTRCX\" \"2\"\nitem \"PPCTRCY\" \"3\"\n"
                     "item \"PPCTRTHN\" \"5\"\nitem \"PPCTRFPX\" \"-10\"\nitem \"PPCTRFPY\" \"10\"\n"
                     "item \"PPCMNTT\" \"0\"\n"));
}

class TrayReach : public ::testing::TestWithParam<Mode> {
protected:
    // The stroke check of the tray's position with the stroke Y given: its answer and the texts of
    // its finding from the tray direction on, without the part number (none: no finding).
    std::optional<std::vector<std::string>> Check(const Tray& t, double strokeY, int* answer = nullptr) {
        const auto r = moduledata::LoadWith(TrayJob(t), GetParam(), [&](std::uint32_t job, std::uint32_t machine,
                                                                        ERROR_INFO* s) {
            if (!moduledata::LoadFeedersAndParts(job, machine, s)) return -1;
            *s = {0, 0};
            return CUnitCoreFeederData::GetInstance(0)->CheckTrayTVRStrokeRange(
                8, std::stoi(t.unitPos), std::stoi(t.feederId), 0, 300.0, strokeY, s);
        });
        if (answer != nullptr) *answer = r.answer;
        std::optional<std::vector<std::string>> found;
        for (const Finding& f : r.findings) {
            if (f.code != 0x5745) continue;
            EXPECT_FALSE(found) << "one finding";
            EXPECT_EQ(f.texts.size(), 13u);
            if (f.texts.size() == 13) found = std::vector<std::string>(f.texts.begin() + 1, f.texts.end() - 1);
        }
        return found;
    }
    // The finding's texts with the tray direction and the cavity range given.
    static std::vector<std::string> Texts(const char* direction, const char* within, const char* outside) {
        return {direction, "R0603", "All parts", "No", "No", "PKG-T8", "Tray", "2", "3", within, outside};
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, TrayReach, ::testing::Values(Mode::HostReader, Mode::JobImage));

// On tray position 3 of a W tray feeder on adapter 1 (61.5 mm beyond its slot centre at 192 mm)
// the far cavities' centres lie at 343.5 mm (direction 0), 273.5 (90), 283.5 (180) and 383.5
// (270): a stroke that reaches them reaches the tray; one micrometre less leaves their row or
// column out, while the near ones stay within.
TEST_P(TrayReach, FarCavitiesOfEachTrayDirection) {
    struct Case {
        const char* direction;
        const char* recogX;
        const char* recogY;
        double reach;  // the least stroke that reaches every cavity
        const char* within;  // the texts of the cavities left out with 1 um less
        const char* outside;
        const char* angle;
    };
    const Case cases[] = {
        {"0", "0", "0", 343.5, "2", "1", "0"},
        {"1", "0", "0", 273.5, "1", "2", "90"},
        {"2", "0", "0", 283.5, "2", "3", "180"},
        {"3", "0", "0", 383.5, "2", "1", "270"},
        // The TVR point 5 mm off the part's centre, turned with the tray: where it lies 5 mm short
        // of the cavity's centre the stroke must still reach the cavity's near edge (half the
        // part's width, 0.4 mm, across the rows; half its length, 0.8 mm, across the columns);
        // where it lies beyond, the stroke reaches 5 mm beyond the centre.
        {"0", "0", "5", 343.1, "2", "1", "0"},
        {"1", "5", "0", 272.7, "1", "2", "90"},
        {"2", "0", "5", 288.5, "2", "3", "180"},
        {"3", "5", "0", 388.5, "2", "1", "270"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("direction ") + c.direction + ", TVR point " + c.recogX + ", " + c.recogY);
        const Tray tray{
            .feederId = "11403", .unitPos = "4", .direction = c.direction, .recogX = c.recogX, .recogY = c.recogY};
        int answer = 0;
        EXPECT_EQ(Check(tray, c.reach, &answer), std::nullopt);
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(Check(tray, c.reach - 0.001, &answer), Texts(c.angle, c.within, c.outside));
        EXPECT_EQ(answer, 1);
    }
}

// The unit offset of each tray unit and tray feeder adapter position beside the slot centre of
// its unit position (module type 1: 192 mm at positions 4 to 6, none elsewhere; type 2: 25 mm at
// 1, 9 and 10, 29 at 2, 3, 15 and 16, 192 at 4 to 6, 31 at 7 and 8): the far cavities lie 90 mm
// beyond it (direction 0).
TEST_P(TrayReach, OffsetsOfTheTrayUnitsAndAdapters) {
    struct Case {
        const char* name;
        Tray tray;
        double reach;
    };
    const Case cases[] = {
        {"tray unit 1", {"11101", "1"}, 19.0 + 90},
        {"tray unit 1 on type 2", {"11101", "1", 2}, 19.0 + 25 + 90},
        {"tray unit 2 on type 2", {"11201", "2", 2}, 17.0 + 29 + 90},
        {"tray unit 3 on type 2", {"11301", "3", 2}, 17.0 + 29 + 90},
        {"tray unit 9 on type 2", {"11901", "9", 2}, 19.0 + 25 + 90},
        {"tray unit 10 on type 2", {"11901", "10", 2}, 19.0 + 25 + 90},
        {"stacked tray unit 15 on type 2", {"11901", "15", 2}, 17.0 + 29 + 90},
        {"stacked tray unit 16 on type 2", {"11901", "16", 2}, 17.0 + 29 + 90},
        {"W adapter 1, position 4", {"11404", "4"}, 61.5 + 192 + 90},
        {"W adapter 2, position 2", {"11502", "5", 1, "item \"AdapterWB\" \"2\"\n"}, 86.5 + 192 + 90},
        {"W adapter 3", {"11606", "6", 1, "item \"AdapterWC\" \"3\"\n"}, 2.0 + 192 + 90},
        {"W adapter 4", {"11401", "4", 1, "item \"AdapterWA\" \"4\"\n"}, 2.0 + 192 + 90},
        {"K adapter 0", {"11703", "7", 1, "item \"AdapterKA\" \"0\"\n"}, 5.0 + 90},
        {"K adapter 0 on type 2", {"11703", "7", 2, "item \"AdapterKA\" \"0\"\n"}, 5.0 + 31 + 90},
        {"K adapter 1, position 9", {"11809", "8", 1, "item \"AdapterKB\" \"1\"\n"}, 248.0 + 90},
        {"K adapter 1, position 10", {"11710", "7", 1, "item \"AdapterKA\" \"1\"\n"}, 248.0 + 90},
        {"K adapter 2, position 4", {"11704", "7", 1, "item \"AdapterKA\" \"2\"\n"}, 263.5 + 90},
        {"K adapter 3, position 3", {"11803", "8", 1, "item \"AdapterKB\" \"3\"\n"}, 230.2 + 90},
        {"K adapter 4, position 3", {"11703", "7", 1, "item \"AdapterKA\" \"4\"\n"}, 230.2 + 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Check(c.tray, c.reach), std::nullopt);
        EXPECT_EQ(Check(c.tray, c.reach - 0.001), Texts("0", "2", "1"));
    }
}

// Adapter positions that every stroke reaches, or that the check does not know (both pass), the
// positions of a W adapter 1 beyond any stroke, and an adapter the check does not know (it
// answers 0 with nothing reported).
TEST_P(TrayReach, PositionsReachedAlwaysOrNever) {
    struct Case {
        const char* name;
        Tray tray;
        std::optional<std::vector<std::string>> finding;
        int answer;
    };
    const std::vector<std::string> all = Texts("0", "-", "ALL");
    const Case cases[] = {
        {"W adapter 1, position 1", {"11401", "4"}, std::nullopt, 1},
        {"W adapter 1, position 2", {"11402", "4"}, std::nullopt, 1},
        {"W adapter 1, position 5", {"11405", "4"}, all, 1},
        {"W adapter 1, position 6", {"11606", "6"}, all, 1},
        {"W adapter 1, position 7", {"11407", "4"}, std::nullopt, 1},
        {"W adapter 2, position 1", {"11501", "5", 1, "item \"AdapterWB\" \"2\"\n"}, std::nullopt, 1},
        {"W adapter 2, position 3", {"11503", "5", 1, "item \"AdapterWB\" \"2\"\n"}, std::nullopt, 1},
        {"K adapter 1, position 1", {"11701", "7", 1, "item \"AdapterKA\" \"1\"\n"}, std::nullopt, 1},
        {"K adapter 1, position 8", {"11708", "7", 1, "item \"AdapterKA\" \"1\"\n"}, std::nullopt, 1},
        {"K adapter 2, position 3", {"11803", "8", 1, "item \"AdapterKB\" \"2\"\n"}, std::nullopt, 1},
        {"K adapter 2, position 5", {"11805", "8", 1, "item \"AdapterKB\" \"2\"\n"}, std::nullopt, 1},
        {"K adapter 3, position 2", {"11702", "7", 1, "item \"AdapterKA\" \"3\"\n"}, std::nullopt, 1},
        {"K adapter 4, position 4", {"11704", "7", 1, "item \"AdapterKA\" \"4\"\n"}, std::nullopt, 1},
        {"K adapter 5", {"11701", "7", 1, "item \"AdapterKA\" \"5\"\n"}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int answer = -1;
        EXPECT_EQ(Check(c.tray, c.finding ? 1000.0 : 0.0, &answer), c.finding);
        EXPECT_EQ(answer, c.answer);
    }
}

}  // namespace
