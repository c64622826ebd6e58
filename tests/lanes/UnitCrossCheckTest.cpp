// The lane comparisons of what two lanes share beyond their feeder slots, through check runs of
// the engine whose lanes download crafted text jobs, in both job-access modes: the panel height
// sensor, the LCR check of a part and the LCR unit, the flux and glue check units, the height of
// the placed parts, the squeegee heights of flux dipping, the productivity mode of the ZAN head,
// the back-up pin count, the reject tray mode and the shared ZUR nozzles. Each comparison's
// findings are taken alone.
#include "CrossCheckRun.h"
#include "TextEdits.h"

#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace crosscheck;
using roadjobs::JobParts;
using unittest::Finding;

using textedit::Replaced;

class UnitCrossCheck : public CrossCheck, public ::testing::WithParamInterface<jobtest::Mode> {
protected:
    void SetUp() override {
        CrossCheck::SetUp();
        units.mode = GetParam();
    }
    // The findings of one comparison's codes, by the high half of their code (0x857F keeps the
    // low half that the status held).
    std::vector<Finding> Of(std::initializer_list<std::uint32_t> codes) const {
        std::vector<Finding> found;
        for (const Finding& f : findings)
            for (const std::uint32_t code : codes)
                if (f.code >> 16 == code) {
                    found.push_back(f);
                    found.back().code = code << 16;
                }
        return found;
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, UnitCrossCheck,
                         ::testing::Values(jobtest::Mode::HostReader, jobtest::Mode::JobImage), jobtest::ModeName);

// The job with a panel height sensor (0 none, 1 LED, 2 GA2) and, when asked, a height mark on the
// panel among its marks.
std::string SensorJob(const char* sensor, bool heightMark) {
    JobParts parts;
    parts.moduleGeneral = std::string("item \"PanelHeightSensor\" \"") + sensor + "\"\n";
    if (heightMark) {
        std::string c = roadjobs::kCoordinate;
        c = Replaced(c, "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\n}\n",
                     "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\ncell \"3\"\ncell \"0\"\ncell \"H1\"\n"
                     "cell \"0\"\ncell \"H\"\ncell \"50.000\"\ncell \"50.000\"\ncell \"\"\ncell \"3\"\ncell \"\"\n"
                     "endrow\n}\n");
        parts.coordinate = Replaced(c, "cell \"2\"\ncell \"2\"\nendrow\n}\n",
                                    "cell \"2\"\ncell \"2\"\nendrow\ncell \"3\"\ncell \"3\"\nendrow\n}\n");
    }
    return roadjobs::Job(parts);
}

TEST_P(UnitCrossCheck, PanelHeightSensorsOfTheLanes) {
    // The texts per lane: sensor, part-size check ("NG" when flagged), use; then the overall text.
    struct Case {
        const char* name;
        std::string lane1, lane2;
        int flag1, flag2;  // the part-size-check flags that the lanes' data checks left
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {"LED and GA2, both used", SensorJob("1", true), SensorJob("2", true), 0, 0,
         {{0x83C40000u, 0, 7, {"LED", "OK", "1", "GA2", "OK", "0", "0"}}}},
        {"LED and GA2 without height marks: unused", SensorJob("1", false), SensorJob("2", false), 0, 0, {}},
        {"GA2 in both without part-size check", SensorJob("2", true), SensorJob("2", true), 0, 0, {}},
        {"GA2 in lane 1 alone without part-size check", SensorJob("2", true), SensorJob("0", true), 0, 0, {}},
        {"lane 1 checks the part size, lane 2 does not", SensorJob("2", true), SensorJob("2", true), 1, 0,
         {{0x81320000u, 0, 7, {"GA2", "NG", "1", "GA2", "OK", "0", "0"}}}},
        {"both check the part size, in other jobs", SensorJob("2", true), SensorJob("2", true), 1, 1,
         {{0x81320000u, 0, 7, {"GA2", "NG", "1", "GA2", "NG", "0", "1"}}}},
        {"lane 1 checks the part size, no lane uses its sensor", SensorJob("2", false), SensorJob("2", false), 1, 0,
         {}},
        {"LED and GA2, both checking", SensorJob("1", true), SensorJob("2", true), 1, 1,
         {{0x83C40000u, 0, 7, {"LED", "NG", "1", "GA2", "NG", "0", "1"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunTwo(c.lane1, c.lane2);
        if (c.flag1 == 0 && c.flag2 == 0) {
            EXPECT_EQ(Of({0x8132, 0x83C4}), c.findings);
            continue;
        }
        // The flags come from a lane's own data check of tall parts: the comparison runs again on
        // the loaded lanes with them set. The lanes' jobs differ by name ("JOB0", "JOB1").
        CUnitCoreModuleData::GetInstance(0)->SetPanelHeightSensorFlag(c.flag1);
        CUnitCoreModuleData::GetInstance(2)->SetPanelHeightSensorFlag(c.flag2);
        check->BindJobAreas();
        findings.clear();
        std::int32_t result = 1;
        ERROR_INFO s{0, 0};
        EXPECT_EQ(check->CheckLanePanelHeightSensor(&result, &s), 1);
        EXPECT_EQ(result, c.findings.empty() ? 1 : 0);
        EXPECT_EQ(Of({0x8132, 0x83C4}), c.findings);
    }
}

// The whole valid job with its part numbers' LCR check on or off, on a head given, with an LCR
// check unit at slot 5 when asked.
std::string LcrJob(bool checked, int head = 8, bool unit = false) {
    JobParts parts;
    parts.headType = head;
    if (checked) parts.partNumbers = roadjobs::LcrCheckedPartNumbers();
    if (unit) {
        const std::string end = "}\n";
        parts.feederSetup.insert(parts.feederSetup.size() - end.size(),
                                 "cell \"1\"\ncell \"11005\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"\"\ncell \"0\"\n"
                                 "cell \"LCR-U1\"\ncell \"\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n");
        parts.feederAvail.insert(parts.feederAvail.size() - end.size(),
                                 "cell \"LCR-U1\"\ncell \"\"\ncell \"0\"\ncell \"0\"\ncell \"LCR\"\ncell \"\"\nendrow\n");
    }
    return roadjobs::Job(parts);
}

TEST_P(UnitCrossCheck, LcrCheckOfAPartFedFromTheSameFeeder) {
    struct Case {
        const char* name;
        std::string lane1, lane2;
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {"on in lane 1, off in lane 2", LcrJob(true), LcrJob(false), {{0x85710000u, 0, 3, {"R-10K-0603", "Yes", "No"}}}},
        {"off in lane 1, on in lane 2", LcrJob(false), LcrJob(true), {{0x85710000u, 0, 3, {"R-10K-0603", "No", "Yes"}}}},
        {"on in both", LcrJob(true), LcrJob(true), {}},
        {"lane 2 feeds the part from another feeder", LcrJob(true), WithFeeders({{"11002", "R-10K-0603", "1\\x092"}}),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunTwo(c.lane1, c.lane2);
        EXPECT_EQ(Of({0x8571}), c.findings);
    }
}

TEST_P(UnitCrossCheck, LcrUnitsOfTheLanes) {
    struct Case {
        const char* name;
        std::string lane1, lane2;
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {"ZOD: lane 2 checks LCR without a unit", LcrJob(true, 12, true), LcrJob(true, 12, false),
         {{0x85720000u, 0, 4, {"    5", "LCR-U1", "None", ""}}}},
        {"ZAN: lane 2 checks LCR without a unit", LcrJob(true, 15, true), LcrJob(true, 15, false),
         {{0x85720000u, 0, 4, {"    5", "LCR-U1", "None", ""}}}},
        {"ZOD: lane 2 checks no LCR", LcrJob(true, 12, true), LcrJob(false, 12, false), {}},
        {"ZOD: the same unit in both", LcrJob(true, 12, true), LcrJob(true, 12, true), {}},
        {"ZOM: not compared", LcrJob(true, 8, true), LcrJob(true, 8, false), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunTwo(c.lane1, c.lane2);
        EXPECT_EQ(Of({0x8572}), c.findings);
    }
}

// The whole valid job with one flux unit at the slot given, of the recognition code given.
std::string FluxJob(const char* slot, const char* code) {
    JobParts parts;
    const std::string end = "}\n";
    parts.feederSetup.insert(parts.feederSetup.size() - end.size(),
                             std::string("cell \"1\"\ncell \"") + slot +
                                 "\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"\"\ncell \"0\"\n"
                                 "cell \"FLX\"\ncell \"\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n");
    parts.feederAvail.insert(parts.feederAvail.size() - end.size(),
                             std::string("cell \"FLX\"\ncell \"\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"") + code +
                                 "\"\nendrow\n");
    return roadjobs::Job(parts);
}

TEST_P(UnitCrossCheck, FluxUnitsOfTheLanes) {
    struct Case {
        const char* name;
        std::string lane1, lane2;
        std::vector<Finding> findings;
        std::uint32_t silent;  // the code the comparison leaves in the status unreported
    };
    const Case cases[] = {
        {"the same slot, other types", FluxJob("11005", "FLUXUNIT_12"), FluxJob("11005", "FLUXUNIT_13"),
         {{0x81360000u, 0, 4, {"    5", "FLX", "    5", "FLX"}}}, 0},
        {"other slots, the same type", FluxJob("11005", "FLUXUNIT_12"), FluxJob("11006", "FLUXUNIT_12"), {}, 0x93CC},
        {"the same unit", FluxJob("11005", "FLUXUNIT_12"), FluxJob("11005", "FLUXUNIT_12"), {}, 0},
        {"a unit in lane 1 only", FluxJob("11005", "FLUXUNIT_12"), WholeJob(), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunTwo(c.lane1, c.lane2);
        EXPECT_EQ(Of({0x8136}), c.findings);
        findings.clear();
        std::int32_t result = 1;
        ERROR_INFO s{0, 0};
        EXPECT_EQ(check->CheckFluxUnit(&result, &s), 1);
        EXPECT_EQ(result, c.findings.empty() && c.silent == 0 ? 1 : 0);
        EXPECT_EQ(GetScenarioErr(&s), c.silent);
        EXPECT_EQ(Of({0x8136}), c.findings);
    }
}

// The whole valid job with the shape's height and pin length, the palette thickness and items of
// the module's general and the machine's process section given.
std::string HeightJob(const char* height, const char* pin, const char* palette = "0.000",
                      const std::string& module = "", const std::string& process = "") {
    JobParts parts;
    parts.shapes = Replaced(Replaced(roadjobs::kPartShapes, "\"PTPMNH\" \"0.45\"", std::string("\"PTPMNH\" \"") + height + "\""),
                            "\"PTPSZAPL\" \"0.0\"", std::string("\"PTPSZAPL\" \"") + pin + "\"");
    parts.palette = palette;
    parts.moduleGeneral = module;
    parts.process = process;
    return roadjobs::Job(parts);
}

TEST_P(UnitCrossCheck, HeightOfThePlacedPartsInEachLane) {
    // Lane 2 holds the shape; lane 1's limits do not carry over. Panel 1.6 mm thick.
    const std::string tall15 = "item \"Supports1_5inchParts\" \"1\"\nitem \"PanelRetainerType\" \"1\"\n";
    struct Case {
        const char* name;
        std::string lane2;
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {"25.40 mm in all on no palette", HeightJob("25.00", "0.4"), {}},
        {"25.50 mm in all", HeightJob("25.00", "0.5"), {{0x813C0000u, 0, 6, {"2", "R0603", "25.00", "0.5", "1.60", "0.00"}}}},
        {"24.30 mm over a panel 1.10 mm above its palette", HeightJob("24.30", "0.0", "0.500"), {}},
        {"24.31 mm over it", HeightJob("24.31", "0.0", "0.500"),
         {{0x813C0000u, 0, 6, {"2", "R0603", "24.31", "0.0", "1.60", "0.50"}}}},
        {"27.00 mm with 1.5-inch support and a retainer", HeightJob("25.00", "2.0", "0.000", tall15), {}},
        {"the same with a warp limit over 2.0", HeightJob("25.00", "2.0", "0.000", tall15,
                                                          "item \"PnlWarpCheckUpperLimit\" \"2.10\"\n"),
         {{0x813C0000u, 0, 6, {"2", "R0603", "25.00", "2.0", "1.60", "0.00"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunTwo(HeightJob("25.00", "0.5", "0.000", tall15), c.lane2);
        EXPECT_EQ(Of({0x813C}), c.findings);
    }
}

// The job on a ZAN head of operation type 1 with its high-productivity mode given.
std::string ZanJob(const char* high, int head = 15) {
    JobParts parts;
    parts.headType = head;
    parts.moduleGeneral = "item \"OperationType\" \"1\"\n";
    return Replaced(roadjobs::Job(parts), "item \"HighProductivityMode\" \"0\"",
                    std::string("item \"HighProductivityMode\" \"") + high + "\"");
}

// A lane using a productivity mode beside one using none is warned of (its builder takes no
// selector: the modes are seen in its lines).
TEST_P(UnitCrossCheck, ProductionModesOfTheZANHeads) {
    struct Case {
        const char* name;
        std::string lane1, lane2;
        const char* high1;  // the lines' high-productivity modes; nullptr: no warning
        const char* high2;
    };
    const Case cases[] = {
        {"high productivity in lane 1 only", ZanJob("1"), ZanJob("0"), "1", "0"},
        {"high productivity in lane 2 only", ZanJob("0"), ZanJob("1"), "0", "1"},
        {"in both", ZanJob("1"), ZanJob("1"), nullptr, nullptr},
        {"in neither", ZanJob("0"), ZanJob("0"), nullptr, nullptr},
        {"lane 2's mode on another head is not used", ZanJob("1"), ZanJob("1", 12), "1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunTwo(c.lane1, c.lane2);
        EXPECT_EQ(Of({0x857F}).size(), c.high1 != nullptr ? 1u : 0u);
        const std::vector<std::string> lines = CheckLines();
        const auto warning = std::find_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.rfind("W Warning : 857F", 0) == 0; });
        if (c.high1 == nullptr) {
            EXPECT_EQ(warning, lines.end());
            continue;
        }
        ASSERT_GE(lines.end() - warning, 7);
        const std::string pad(19, ' ');
        EXPECT_EQ(std::vector<std::string>(warning + 1, warning + 7),
                  (std::vector<std::string>{"L Dual Production Machine Configuration check", "E     Production mode missmatch",
                                            "L " + pad + "Lane 1 High Productivity Mode : " + c.high1,
                                            "L " + pad + "Lane 2 High Productivity Mode : " + c.high2,
                                            "L " + pad + "Lane 1 Ultra Productivity Mode : 0",
                                            "L " + pad + "Lane 2 Ultra Productivity Mode : 0"}));
    }
}

// The whole valid job with its shape dipped in flux at the squeegee height given (mm), or not
// dipped when none is given.
std::string SqueegeeJob(const char* height) {
    if (height == nullptr) return WholeJob();
    JobParts parts;
    parts.shapes = Replaced(roadjobs::kPartShapes, "BLOCK 2 \"PROCESS\" {\n",
                            std::string("BLOCK 2 \"PROCESS\" {\nBLOCK 3 \"FLUX\" {\nitem \"PENFCFD\" \"1\"\n"
                                        "item \"SqueegeeHeight\" \"") +
                                height + "\"\n}\n");
    return roadjobs::Job(parts);
}

// The lanes' squeegee heights of flux dipping lie within 0.5 mm of each other, or the smallest and
// the largest are reported.
TEST_P(UnitCrossCheck, SqueegeeHeightsOfTheLanes) {
    struct Case {
        const char* lane1;
        const char* lane2;
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {"1.000", "1.500", {}},
        {"1.000", "1.501", {{0x93CE0000u, 0, 2, {"1.000", "1.501"}}}},
        {"1.200", "0.600", {{0x93CE0000u, 0, 2, {"0.600", "1.200"}}}},
        {"0.030", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lane1) + " / " + (c.lane2 ? c.lane2 : "no flux"));
        RunTwo(SqueegeeJob(c.lane1), SqueegeeJob(c.lane2));
        EXPECT_EQ(Of({0x93CE}), c.findings);
        findings.clear();
        std::int32_t result = 1;
        ERROR_INFO s{0, 0};
        EXPECT_EQ(check->CheckLaneSqueegeeHeight(&result, &s), 1);
        EXPECT_EQ(result, c.findings.empty() ? 1 : 0);
        EXPECT_EQ(Of({0x93CE}), c.findings);
    }
}

// The whole valid job with the number of global back-up pins given, on the module type given; a
// panel 300 mm wide, so that the module keeps more pins than the narrow panel's 8 or 20.
std::string PinsJob(int pins, int moduleType = 1) {
    std::string rows;
    for (int i = 0; i < pins; ++i)
        rows += "cell \"" + std::to_string(i + 1) + "\"\ncell \"BP" + std::to_string(i + 1) + "\"\ncell \"0\"\ncell \"\"\n"
                "cell \"" + std::to_string(20 + 20 * (i % 10)) + ".000\"\ncell \"" + std::to_string(40 + 30 * (i / 10)) +
                ".000\"\nendrow\n";
    const std::string columns = "column \"GSQX\"\ncolumn \"GSQY\"\n";
    std::string coordinate = roadjobs::kCoordinate;
    const std::size_t begin = coordinate.find(columns) + columns.size();
    coordinate.replace(begin, coordinate.find("}\n", begin) - begin, rows);
    return roadjobs::Job({.moduleType = moduleType, .panelY = "300.000", .coordinate = coordinate});
}

// A lane holds at most 8 back-up pins when the first lane's module is of type 1, else 20; every
// lane beyond it is reported with both lanes' counts and the limit.
TEST_P(UnitCrossCheck, BackupPinsOfEachLane) {
    struct Case {
        const char* name;
        std::string lane1, lane2;
        std::vector<Finding> findings;
    };
    const Finding nineInLane1{0x93C90000u, 0, 3, {"    9", "    2", "    8"}};
    const Case cases[] = {
        {"8 on module type 1", PinsJob(8), PinsJob(2), {}},
        {"9 in lane 1 on module type 1", PinsJob(9), PinsJob(2), {nineInLane1}},
        {"9 in lane 2 on module type 1", PinsJob(2), PinsJob(9), {{0x93C90000u, 0, 3, {"    2", "    9", "    8"}}}},
        {"9 in both", PinsJob(9), PinsJob(9),
         {{0x93C90000u, 0, 3, {"    9", "    9", "    8"}}, {0x93C90000u, 0, 3, {"    9", "    9", "    8"}}}},
        {"20 on module type 2", PinsJob(20, 2), PinsJob(2, 2), {}},
        {"21 on module type 2", PinsJob(21, 2), PinsJob(2, 2), {{0x93C90000u, 0, 3, {"   21", "    2", "   20"}}}},
        {"the first lane's module type sets the limit", PinsJob(2, 2), PinsJob(9, 1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunTwo(c.lane1, c.lane2);
        EXPECT_EQ(Of({0x93C9}), c.findings);
    }
}

// The whole valid job with the reject tray setting given (0 none, 1, 2 all parts).
std::string RejectTrayJob(const char* setting) {
    return roadjobs::Job({.process = std::string("item \"RejectTray\" \"") + setting + "\"\n"});
}

// The lanes that use the reject tray use it in one mode; a lane without it takes no part.
TEST_P(UnitCrossCheck, RejectTrayModesOfTheLanes) {
    struct Case {
        const char* lane1;
        const char* lane2;
        const char* lane3;  // nullptr: two lanes
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {"1", "2", nullptr, {{0x83C30000u, 0, 2, {"Yes", "Yes[ALL Parts]"}}}},
        {"2", "1", nullptr, {{0x83C30000u, 0, 2, {"Yes[ALL Parts]", "Yes"}}}},
        {"2", "2", nullptr, {}},
        {"0", "2", nullptr, {}},
        {"0", "1", "2", {{0x83C30000u, 0, 3, {"No", "Yes", "Yes[ALL Parts]"}}}},
        {"1", "0", "1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lane1) + "/" + c.lane2 + "/" + (c.lane3 ? c.lane3 : "-"));
        RunTwo(RejectTrayJob(c.lane1), RejectTrayJob(c.lane2));
        if (c.lane3 == nullptr) {
            EXPECT_EQ(Of({0x83C3}), c.findings);
            continue;
        }
        LoadThirdLane(RejectTrayJob(c.lane3));
        std::int32_t result = 1;
        ERROR_INFO s{0, 0};
        EXPECT_EQ(check->CheckLaneRejectTrayMode(&result, &s), 1);
        EXPECT_EQ(result, c.findings.empty() ? 1 : 0);
        EXPECT_EQ(Of({0x83C3}), c.findings);
    }
}

// The whole valid job on the head given with its shared ZUR nozzle setting.
std::string ZurJob(int head, const char* share) {
    JobParts parts;
    parts.headType = head;
    parts.general = std::string("item \"ShareZURNozzles\" \"") + share + "\"\n";
    return roadjobs::Job(parts);
}

// Lanes whose heads are all ZURS or ZURSF share their ZUR nozzles alike; a lane of another head
// leaves the setting uncompared.
TEST_P(UnitCrossCheck, SharedZURNozzlesOfTheLanes) {
    struct Case {
        const char* name;
        std::string lane1, lane2;
        std::vector<Finding> findings;
        std::string lane3{};  // empty: two lanes
    };
    const Case cases[] = {
        {"ZURS: shared in lane 1 only", ZurJob(11, "1"), ZurJob(11, "0"), {{0x83CC0000u, 0, 2, {"Yes", "No"}}}},
        {"ZURSF: shared in lane 2 only", ZurJob(18, "0"), ZurJob(18, "1"), {{0x83CC0000u, 0, 2, {"No", "Yes"}}}},
        {"ZURS and ZURSF, shared in both", ZurJob(11, "1"), ZurJob(18, "1"), {}},
        {"lane 2 on ZOM", ZurJob(11, "1"), ZurJob(8, "0"), {}},
        {"lane 1 on ZOM", ZurJob(8, "1"), ZurJob(11, "0"), {}},
        {"three lanes, lane 3 not shared", ZurJob(11, "1"), ZurJob(11, "1"),
         {{0x83CC0000u, 0, 3, {"Yes", "Yes", "No"}}}, ZurJob(11, "0")},
        {"three lanes, lane 3 on ZOM", ZurJob(11, "1"), ZurJob(11, "0"), {}, ZurJob(8, "0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunTwo(c.lane1, c.lane2);
        if (c.lane3.empty()) {
            EXPECT_EQ(Of({0x83CC}), c.findings);
            continue;
        }
        LoadThirdLane(c.lane3);
        std::int32_t result = 0;
        ERROR_INFO s{0, 0};
        EXPECT_EQ(check->CheckLaneShareZURNozzles(&result, &s), 1);
        EXPECT_EQ(result, c.findings.empty() ? 1 : 0);
        EXPECT_EQ(Of({0x83CC}), c.findings);
    }
}

// The job with its tape feeder at slot 2 and glue check units at the feeder IDs given.
std::string GlueJob(std::initializer_list<const char*> units) {
    JobParts parts;
    parts.feederSetup = roadjobs::FeederSetupColumns() +
                        "cell \"1\"\ncell \"11002\"\ncell \"0\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"\"\ncell \"0\"\n"
                        "cell \"TAPE8\"\ncell \"\"\ncell \"1\\x092\"\ncell \"\"\ncell \"0\"\nendrow\n";
    int n = 0;
    for (const char* id : units) {
        const std::string name = "GCU-" + std::to_string(++n);
        parts.feederSetup += std::string("cell \"1\"\ncell \"") + id +
                             "\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"\"\ncell \"0\"\ncell \"" + name +
                             "\"\ncell \"\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n";
        parts.feederAvail.insert(parts.feederAvail.size() - 2, "cell \"" + name +
                                                                   "\"\ncell \"\"\ncell \"0\"\ncell \"0\"\ncell \"\"\n"
                                                                   "cell \"GCU_84\"\nendrow\n");
    }
    parts.feederSetup += "}\n";
    return roadjobs::Job(parts);
}

// The lanes' glue check units stand at one slot index (a lane without one at index 0, type
// none): another index, or a lane with more than one, leaves a code in the status unreported;
// another type at the same index is reported (it has no message).
TEST_P(UnitCrossCheck, GlueCheckUnitsOfTheLanes) {
    struct Case {
        const char* name;
        std::string lane1, lane2;
        std::vector<Finding> findings;
        std::uint32_t silent;  // the code the comparison leaves in the status unreported
        std::string lane3{};   // empty: two lanes
    };
    const Case cases[] = {
        {"at slot 5 in lane 1 only", GlueJob({"11005"}), GlueJob({}), {}, 0x813E},
        {"at slot 5 in lane 2 only", GlueJob({}), GlueJob({"11005"}), {}, 0x813E},
        {"at slots 5 and 6", GlueJob({"11005"}), GlueJob({"11006"}), {}, 0x813E},
        {"at slot 5 in both", GlueJob({"11005"}), GlueJob({"11005"}), {}, 0},
        {"two in lane 1", GlueJob({"11005", "11006"}), GlueJob({"11005"}), {}, 0x813E},
        {"two in lane 2", GlueJob({"11005"}), GlueJob({"11005", "11006"}), {}, 0x813E},
        {"at slot 1 in lane 1 only", GlueJob({"11001"}), GlueJob({}),
         {{0x813F0000u, 0, 4, {"    1", "PAROK", "    1", ""}}}, 0},
        {"none in either", GlueJob({}), GlueJob({}), {}, 0},
        {"three lanes: lane 2 at slot 5, none in lane 3", GlueJob({"11001"}), GlueJob({"11005"}),
         {{0x813F0000u, 0, 6, {"    1", "PAROK", "    5", "PAROK", "    1", ""}}}, 0, GlueJob({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunTwo(c.lane1, c.lane2);
        if (c.lane3.empty())
            EXPECT_EQ(Of({0x813F}), c.findings);
        else
            LoadThirdLane(c.lane3);
        findings.clear();
        std::int32_t result = 1;
        ERROR_INFO s{0, 0};
        EXPECT_EQ(check->CheckGlueCheckUnit(&result, &s), 1);
        EXPECT_EQ(result, c.findings.empty() && c.silent == 0 ? 1 : 0);
        EXPECT_EQ(GetScenarioErr(&s), c.silent);
        EXPECT_EQ(Of({0x813F}), c.findings);
    }
}

}  // namespace
