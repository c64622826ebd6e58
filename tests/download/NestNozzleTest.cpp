// Whether a part finds a nozzle in the nests, and the nest checks of the data-check chain that
// need a head or nozzles of their own: the road job with its shape, nozzles and nest set-up
// changed, in both job-access modes.
#include "NestJobs.h"
#include "TextEdits.h"

#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"

#include <algorithm>

namespace {

using namespace nesttest;

using Found55 = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;

// An available nozzle: name, diameter, size X and Y, nozzle type, use head, length, socket type,
// tool type, chuck depth, tip position, wide-range flag, backlight diameter, the heights of
// claws 1 and 2.
struct Nzl {
    std::string name, d = "0.7", x = "0", y = "0", type = "Standard", head = "QEBA", length = "26.0",
                      socket = "Standard", tool = "", depth = "0", tip = "0", wide = "0", backlight = "1.5",
                      claw1 = "0", claw2 = "0";
};

std::string NozzleAvail(const std::vector<Nzl>& nozzles) {
    Rows rows;
    for (const Nzl& n : nozzles)
        rows.push_back({"YES", n.name, "S-" + n.name, n.d, n.x, n.y, n.type, n.backlight, "Back", "0.05", n.head,
                        n.length, "0.1", n.socket, n.tool, "NO", "FF00", "A01", n.depth, n.tip, n.wide, n.claw1,
                        n.claw2});
    return List(1, "NOZZLEAVAIL",
                {"NozzleAvailable", "NCFNAME", "NSPNAME", "NSPNSIZD", "NSPNSIZX", "NSPNSIZY", "NSPTYPE", "NSPBSIZD",
                 "NSPBLIT", "NCFNBL", "NSPHTYPE", "NSPNLENG", "NCFNLT", "NSPSOCK", "NSPATT", "NSPSPP", "NSPIDCOL",
                 "NSPUNITID", "NSPCKDEPTH", "NSPTIPPOS", "NSPWPR", "NSPCL1H", "NSPCL2H"},
                rows);
}

using textedit::Replaced;

// The road job's shape with its height, pin length, named nozzle and further process items.
std::string Shape(const std::string& height, const std::string& pin, const std::string& nozzle,
                  const std::string& process = "") {
    std::string t = Replaced(roadjobs::kPartShapes, "\"PTPMNH\" \"0.45\"", "\"PTPMNH\" \"" + height + "\"");
    t = Replaced(t, "\"PTPSZAPL\" \"0.0\"", "\"PTPSZAPL\" \"" + pin + "\"");
    return Replaced(t, "item \"PENNZN\" \"N-1001\"\n", "item \"PENNZN\" \"" + nozzle + "\"\n" + process);
}

// A feeder of the module being checked (module 0 outside a check run) with the part of the road
// job and its one placement, so that the part data and the placement are loaded.
const std::string kOwnFeeder = List(1, "FEEDERSETUP", {"SlotAvailable", "FeederId", "SubSlot", "PartNumber", "RefList"},
                                    {{"1", "1001", "0", "R-10K-0603", "\t1"}});

std::string OwnPlacement() {
    const std::string t = roadjobs::kCoordinate;
    const std::size_t from = t.find("LEVEL3 2 \"PLACEMENT\"");
    const std::size_t to = t.find("LEVEL3 2 \"MARK\"");
    return t.substr(0, from) +
           List(3, "PLACEMENT", {"Id", "ModuleNumber", "InsertOrder1", "HOLDERNUMBER"}, {{"1", "0", "1", "1"}}) +
           t.substr(to);
}

class NestNozzle : public NestFixture {
protected:
    // The road job with the nozzles, the shape and nest 1 of the sockets given (nozzle names in
    // socket order, "empty" for none).
    int RunWith(const std::vector<Nzl>& nozzles, const std::string& shape, const std::vector<std::string>& sockets,
                JobParts parts = {}) {
        Rows setup;
        for (std::size_t s = 0; s < sockets.size(); ++s) setup.push_back({Id(Own(), 1, static_cast<int>(s + 1)), sockets[s]});
        parts.nozzleAvail = NozzleAvail(nozzles);
        parts.shapes = shape;
        parts.feederSetup = kOwnFeeder;
        parts.coordinate = OwnPlacement();
        parts.holderSetup = Holders(Own(), "empty", "empty");
        parts.nests = Nests({{"NEST-A", "SPEC-A"}}, {GoodSpec("SPEC-A", static_cast<int>(sockets.size()))}, setup);
        std::string job = roadjobs::Job(parts);
        const std::string skew = "\"SkewCheck\" \"0\"";
        for (std::size_t at = job.find(skew); skewCheck && at != std::string::npos; at = job.find(skew, at))
            job.replace(at, skew.size(), "\"SkewCheck\" \"1\"");
        return Run(job);
    }
    // The findings of the part of the road job on the head type with the autotool type.
    Found55 Need(std::int16_t head, std::int32_t tool = 0) {
        findings.clear();
        Mark();
        ErrStatus own{0, 0};
        EXPECT_EQ(nest->PriIsExistNeedNozzle(head, tool, 0, &own), 1);
        EXPECT_EQ(own.ErrCode, 0u);
        Found55 out;
        for (const auto& f : findings) out.push_back({f.code, f.texts});
        return out;
    }
    bool skewCheck = false;  // the part numbers ask for the skew check
    Found55 Only(std::uint32_t code) const {
        Found55 out;
        for (const auto& f : findings)
            if (f.code == code) out.push_back({f.code, f.texts});
        return out;
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, NestNozzle, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         jobtest::ModeName);

// --- A nozzle for the part --------------------------------------------------------------------

TEST_P(NestNozzle, ANamedNozzleOnAZUPHead) {
    const std::vector<Nzl> nozzles = {{"N-26"}, {.name = "N-24", .length = "24.0"}};
    ASSERT_EQ(RunWith(nozzles, Shape("0.45", "0.0", "N-26"), {"empty", "empty", "N-26"}), 1);
    EXPECT_EQ(Need(4), Found55{});
    ASSERT_EQ(RunWith(nozzles, Shape("0.45", "0.0", "N-24"), {"empty", "empty", "N-24"}), 1);
    EXPECT_EQ(Need(4), (Found55{{0x5535, {"R0603", "N-24"}}}));
}

// A ZQ head takes nozzles of 28.0 mm for parts up to 25.4 mm of height (with the pin length or
// the board above the pallet, whichever is more); a part beyond, or a named nozzle of another
// length, is refused with the shape and the nozzle (0x5542).
TEST_P(NestNozzle, TheNozzleLengthOfAZQHead) {
    const std::vector<Nzl> nozzles = {{.name = "N-28", .length = "28.0"}, {"N-26"}};
    struct Case {
        const char* name;
        std::string height, pin, nozzle;
        std::vector<std::string> nest;
        Found55 found;
        std::string palette = "0.000";
    };
    const Case cases[] = {
        {"a 28 mm nozzle", "0.45", "0.0", "N-28", {"N-28"}, {}},
        {"a 26 mm nozzle", "0.45", "0.0", "N-26", {"N-26"}, {{0x5542, {"R0603", "N-26"}}}},
        {"a part of 25.4 mm", "25.4", "0.0", "N-28", {"N-28"}, {}},
        {"a part of 25.401 mm", "25.401", "0.0", "N-28", {"N-28"}, {{0x5542, {"R0603", "N-28"}}}},
        {"with its pin 25.401 mm", "20.0", "5.401", "N-28", {"N-28"}, {{0x5542, {"R0603", "N-28"}}}},
        {"with the board above the pallet 25.4 mm", "24.4", "0.0", "N-28", {"N-28"}, {}, "0.600"},
        {"with the board above the pallet 25.401 mm", "24.401", "0.0", "N-28", {"N-28"},
         {{0x5542, {"R0603", "N-28"}}}, "0.600"},
        {"no named nozzle, a part of 25.401 mm", "25.401", "0.0", "", {"N-28"}, {{0x5542, {"R0603", ""}}}},
        {"no named nozzle, a 28 mm one in the nest", "0.45", "0.0", "", {"N-28"}, {}},
        {"no named nozzle, only a 26 mm one in the nest", "0.45", "0.0", "", {"N-26"},
         {{0x5531, {"", "0.400", "1.000", "28.000", "R0603", "R-10K-0603"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts;
        parts.palette = c.palette;
        ASSERT_EQ(RunWith(nozzles, Shape(c.height, c.pin, c.nozzle), c.nest, parts), 1);
        EXPECT_EQ(Need(6), c.found);
    }
}

// A claw nozzle on a ZQ head: the part's pickup body height (the part's height when 0 or more)
// with the higher claw and the pin length within 81.8 mm less 31.8 mm (38.1 mm for parts above
// 31.8 mm), and the part at most 7 mm higher than that body and the claw (0x5542 with the shape
// and the nozzle). Other heads do not check the claw.
TEST_P(NestNozzle, TheClawOfAZQHead) {
    struct Case {
        const char* name;
        std::string height, body, claw1, claw2;
        bool refused;
        std::int16_t head = 6;
    };
    const Case cases[] = {
        {"10 mm with a 40 mm claw", "10.0", "0", "40.0", "0", false},
        {"10.001 mm with a 40 mm claw", "10.001", "0", "40.0", "0", true},
        {"claw 2 the higher", "10.001", "0", "0", "40.0", true},
        {"a body above the part's height", "10.0", "11.0", "40.0", "0", false},
        {"31.8 mm, body 20 mm, claw 24 mm", "31.8", "20.0", "24.0", "0", false},
        {"31.801 mm: the 38.1 mm cap", "31.801", "20.0", "24.0", "0", true},
        {"7 mm above body and claw", "10.0", "1.0", "2.0", "0", false},
        {"7.001 mm above body and claw", "10.0", "1.0", "1.999", "0", true},
        {"a ZOM head", "10.001", "0", "40.0", "0", false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Nzl> nozzles = {{.name = "N-CL", .socket = "Claw", .claw1 = c.claw1, .claw2 = c.claw2}};
        ASSERT_EQ(RunWith(nozzles, Shape(c.height, "0.0", "N-CL", "item \"PTPCRCLH\" \"" + c.body + "\"\n"), {"N-CL"}), 1);
        EXPECT_EQ(Need(c.head), c.refused ? (Found55{{0x5542, {"R0603", "N-CL"}}}) : Found55{});
    }
}

TEST_P(NestNozzle, TheLengthWindowOfAZURHead) {
    // A part of 10.0 mm needs the 8.5 mm nozzle: a 15.5 mm one of the diameter does not serve.
    const std::vector<Nzl> nozzles = {{.name = "N-155", .length = "15.5"}, {.name = "N-085", .length = "8.5"}};
    ASSERT_EQ(RunWith(nozzles, Shape("10.0", "0.0", ""), {"N-155"}), 1);
    EXPECT_EQ(Need(3), (Found55{{0x5531, {"", "0.400", "1.000", "8.500", "R0603", "R-10K-0603"}}}));
    ASSERT_EQ(RunWith(nozzles, Shape("10.0", "0.0", ""), {"N-155", "N-085"}), 1);
    EXPECT_EQ(Need(3), Found55{});
    // Above 13.0 mm no nozzle of the head can pick the part: traced, not reported.
    ASSERT_EQ(RunWith(nozzles, Shape("13.001", "0.0", ""), {"N-155"}), 1);
    EXPECT_EQ(Need(3), Found55{});
    const std::vector<std::string> lines = Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("ZUR:WrongPartsHeight", 0) == 0; }));
}

TEST_P(NestNozzle, TheChuckWindowOfAZOMHead) {
    // A chuck nozzle 25.0 mm long with a chuck depth of 10.0 mm picks parts above 15.49 mm up to
    // 25.4 mm of height plus pin length.
    const std::vector<Nzl> nozzles = {{.name = "N-CH", .length = "25.0", .socket = "Chuck", .depth = "10.0"}};
    struct Case {
        const char* height;
        const char* pin;
        Found55 found;
    };
    const Case cases[] = {
        {"15.49", "0.0", {{0x5539, {"N-CH", "25.00", " 10.0", "15.500", "25.400", "R0603", "15.490", " 0.00"}}}},
        {"18.0", "2.0", {}},
        {"25.41", "0.0", {{0x5539, {"N-CH", "25.00", " 10.0", "15.500", "25.400", "R0603", "25.410", " 0.00"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        ASSERT_EQ(RunWith(nozzles, Shape(c.height, c.pin, "N-CH"), {"N-CH"}), 1);
        EXPECT_EQ(Need(8), c.found);
    }
    EXPECT_TRUE(Traced("Chuck Length 25000 10000"));
}

TEST_P(NestNozzle, ABigCustomNozzleAndTheToolTypeOfANamedNozzle) {
    // A 40 x 30 mm custom nozzle on a ZOM head takes parts up to 6.0 mm of height plus pin.
    const std::vector<Nzl> nozzles = {
        {.name = "N-BIG", .d = "0", .x = "40", .y = "30", .type = "Custom", .length = "20.5"},
        {.name = "N-VK", .tool = "VK"}};
    ASSERT_EQ(RunWith(nozzles, Shape("6.5", "0.5", "N-BIG"), {"N-BIG"}), 1);
    EXPECT_EQ(Need(8), (Found55{{0x5538, {"R0603", "N-BIG", "6.500", "0.500"}}}));
    ASSERT_EQ(RunWith(nozzles, Shape("5.5", "0.5", "N-BIG"), {"N-BIG"}), 1);
    EXPECT_EQ(Need(8), Found55{});
    // A tool head with a VY tool cannot use a nozzle of VK.
    ASSERT_EQ(RunWith(nozzles, Shape("0.45", "0.0", "N-VK"), {"N-VK"}), 1);
    EXPECT_EQ(Need(25, 2), (Found55{{0x5544, {"VY", "R0603", "N-VK", "VK"}}}));
}

TEST_P(NestNozzle, ASkewCheckNeedsANozzleOfTipPositionZero) {
    // Skew check and part-height check on a ZOKM head with a part sensor: the nozzles of the
    // window must have tip position 0.
    JobParts parts;
    parts.moduleGeneral = "item \"PartSensor\" \"1\"\n";
    skewCheck = true;
    for (const char* tip : {"1", "0"}) {
        SCOPED_TRACE(tip);
        ASSERT_EQ(RunWith({{.name = "N-07", .tip = tip}}, Shape("0.45", "0.0", "", "item \"AUTOHEIGHTCHK\" \"1\"\n"),
                          {"N-07"}, parts),
                  1);
        EXPECT_EQ(Need(13), tip[0] == '1' ? (Found55{{0xAB72, {"", "0.400", "1.000", "", "R0603", "R-10K-0603"}}})
                                          : Found55{});
    }
}

// A part whose settings cannot be read finds no side-check nozzle.
TEST_P(NestNozzle, APartWithoutSettingsFindsNoSideCheckNozzle) {
    JobParts parts;
    parts.moduleGeneral = "item \"PartSensor\" \"1\"\n";
    ASSERT_EQ(RunWith({{.name = "N-07", .tip = "0"}}, Shape("0.45", "0.0", "N-07"), {"N-07"}, parts), 1);
    EXPECT_EQ(nest->IsExistSideCheckNozzle(13, 0, 0, 0, "N-07"), 1);
    EXPECT_EQ(nest->IsExistSideCheckNozzle(13, 0, 99, 0, "N-07"), 0) << "no part number 99";
}

TEST_P(NestNozzle, MachineType1SearchesTheFirstNestOnly) {
    // The nozzle only in the nest of position 1 (the built-in nests, set up here): a line of
    // machine type 1 does not search it.
    ASSERT_EQ(RunWith({{"N-26"}}, Shape("0.45", "0.0", ""), {"empty"}), 1);
    const char names[kNestPositions][kNestNameSize] = {"ZGNSC", "ZGNSC"};
    ASSERT_EQ(nest->CreateNestData(0, names, 0, &st), 1);
    std::strcpy(const_cast<NestSocketRecord*>(nest->Sockets(1))[0].NzlNickname, "N-26");
    EXPECT_EQ(Need(4), (Found55{{0x5531, {"", "0.400", "1.000", "26.000", "R0603", "R-10K-0603"}}}));
    std::strcpy(const_cast<NestSocketRecord*>(nest->Sockets(0))[0].NzlNickname, "N-26");
    EXPECT_EQ(Need(4), Found55{});
}

// --- The nest checks of the chain -------------------------------------------------------------

TEST_P(NestNozzle, ZURNozzlesOnAZURSHead) {
    // A line of machine type 1 whose head 1 is a ZURS head: a 15.5 mm nozzle of the ZUR head in
    // nest 1 only when the module shares the ZUR nozzles.
    const std::vector<Nzl> nozzles = {{.name = "N-155", .head = "QEMA", .length = "15.5"},
                                      {.name = "N-OLA", .head = "QOLA", .length = "15.5"}};
    JobParts parts;
    parts.headType = 11;
    ASSERT_EQ(RunWith(nozzles, Shape("0.45", "0.0", ""), {"N-155", "N-OLA"}, parts), 1);
    EXPECT_EQ(Only(0x553A), (Found55{{0x553A, {"ZURS", "N-155"}}}));
    parts.general = "item \"ShareZURNozzles\" \"1\"\n";
    ASSERT_EQ(RunWith(nozzles, Shape("0.45", "0.0", ""), {"N-155", "N-OLA"}, parts), 1);
    EXPECT_EQ(Only(0x553A), Found55{});
}

TEST_P(NestNozzle, BacklightDiameterOfAZOKMHead) {
    const std::vector<Nzl> nozzles = {{.name = "N-24", .backlight = "24.0"}, {.name = "N-23", .backlight = "23.999"}};
    JobParts parts;
    parts.headType = 13;
    ASSERT_EQ(RunWith(nozzles, Shape("0.45", "0.0", ""), {"N-23", "N-24"}, parts), 1);
    EXPECT_EQ(Only(0x5543), (Found55{{0x5543, {"N-24"}}}));
}

TEST_P(NestNozzle, HoldersOneAndFourPassOverTheGroupTopsOfAnXEBUUnit) {
    // Machine type 1, a ZUR head of four holders with one nozzle, an "XEBU" nest of four sockets
    // (tops 1 and 4) holding it: holder 1 takes socket 2, holder 2 socket 1, holder 3 socket 3,
    // and holder 4 finds only tops.
    JobParts parts;
    parts.headType = 3;
    parts.nozzleAvail = NozzleAvail({{"N-26"}});
    Rows holders;
    for (int k = 1; k <= 4; ++k) holders.push_back({"0", Id(Own(), 1, k), "N-26"});
    parts.holderSetup = List(1, "HOLDERSETUP", {"AutotoolSocketNum", "HolderId", "NCFNAME"}, holders);
    Rows setup;
    for (int s = 1; s <= 4; ++s) setup.push_back({Id(Own(), 1, s), "N-26"});
    parts.nests = Nests({{"NEST-A", "SPEC-A"}}, {GoodSpec("SPEC-A", 4, "XEBU1")}, setup);
    ASSERT_EQ(Run(roadjobs::Job(parts)), 1);
    EXPECT_EQ(Only(0x5530), (Found55{{0x5530, {"N-26"}}}));
    // With a fifth socket that is not a top holder 4 finds it.
    setup.push_back({Id(Own(), 1, 5), "N-26"});
    parts.nests = Nests({{"NEST-A", "SPEC-A"}}, {GoodSpec("SPEC-A", 5, "XEBU1")}, setup);
    ASSERT_EQ(Run(roadjobs::Job(parts)), 1);
    EXPECT_EQ(Only(0x5530), Found55{});
}

TEST_P(NestNozzle, ALoadCheckNeedsANozzleThatCanDoIt) {
    // A shape with load check naming a Standard-socket nozzle of 25.0 mm in the nest.
    const std::vector<Nzl> nozzles = {{.name = "N-250", .d = "25.0"}};
    ASSERT_EQ(RunWith(nozzles, Shape("0.45", "0.0", "N-250", "item \"LoadCheck\" \"1\"\n"), {"N-250"}), 1);
    EXPECT_EQ(Only(0x5533), (Found55{{0x5533, {"R0603", "N-250", "0.400", "1.000"}}}));
    // Without a load-related setting the shape is never refused.
    ASSERT_EQ(RunWith(nozzles, Shape("0.45", "0.0", "N-250"), {"N-250"}), 1);
    EXPECT_EQ(Only(0x5533), Found55{});
}

}  // namespace
