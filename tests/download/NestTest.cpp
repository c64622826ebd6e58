// The nests loaded by a lane's download, in both job-access modes: the names of the six
// positions, the nest configuration and nest-type sections with their findings, the nest
// set-up of the own module, the built-in nest "ZGNSC", and the getters and socket queries.
#include "NestJobs.h"

namespace {

using namespace nesttest;

class Nest : public NestFixture {};

INSTANTIATE_TEST_SUITE_P(BothModes, Nest, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         jobtest::ModeName);

TEST_P(Nest, ACompleteNestIsStoredWithoutFindings) {
    Spec spec = GoodSpec("SPEC-A", 3, "XEBU1");
    spec.sockets[1][5] = "claw";
    spec.sockets[1][7] = "250";  // checked on a Claw socket: 0x552D, stays 0.0
    ASSERT_EQ(Run(Job({"NEST-A"}, Nests({{"OTHER", "SPEC-B"}, {"nest-a", "SPEC-A"}}, {spec},
                                         {{Id(Own(), 1, 1), "N-1001"}, {Id(Own(), 1, 3), "n-1002"}, {Id(Own(), 1, 2), "EMPTY"}}))),
              1);
    EXPECT_EQ(Found(), (std::vector<std::pair<std::uint32_t, std::vector<std::string>>>{
                           {0x552D, {"nest-a", "2", "250"}}}));
    const NestRecord* r = nest->Record(0);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->NestNickname, "nest-a");  // as the nest configuration writes it
    EXPECT_STREQ(r->NestSpecName, "SPEC-A");
    EXPECT_STREQ(r->UnitID, "XEBU1");
    EXPECT_EQ(r->SocketTotal, 3);
    EXPECT_EQ(r->HeadType, 4);  // "QIDA/QEBA" in any case
    EXPECT_EQ(r->ModuleType, 2);
    EXPECT_EQ(r->StageType, 1);
    EXPECT_DOUBLE_EQ(r->NzlClnBrushPosX, 1.5);
    EXPECT_DOUBLE_EQ(r->NzlClnBrushPosY, 0.0);  // absent: nothing stored
    EXPECT_DOUBLE_EQ(r->m_rgstNestMark[1].y, -20.0);
    EXPECT_STREQ(r->m_rgstNestNozzleID[0].toolType, "vy");
    const NestSocketRecord* s = nest->Sockets(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s[2].SocketNum, 3);
    EXPECT_DOUBLE_EQ(s[0].ClawMaxX, 250.0);  // a Standard socket stores it unchecked
    EXPECT_DOUBLE_EQ(s[1].ClawMaxX, 0.0);
    EXPECT_STREQ(s[0].SocketToolType, "VK");
    EXPECT_EQ(Nozzle(0, 0), "N-1001");
    EXPECT_EQ(Nozzle(0, 1), "");  // "EMPTY": no nozzle
    EXPECT_EQ(Nozzle(0, 2), "n-1002");
    EXPECT_EQ(nest->Record(1), nullptr);
}

TEST_P(Nest, NamesOfThePositions) {
    const Rows config = {{"NEST-A", "SPEC-A"}, {"XAMOA", "SPEC-A"}, {"XAMEC", "SPEC-B"}};
    const std::vector<Spec> specs = {GoodSpec("SPEC-A", 2), GoodSpec("SPEC-B", 3)};
    // "None" in any case and an empty name leave the position empty.
    for (const char* name : {"nOnE", ""}) {
        ASSERT_EQ(Run(Job({name}, Nests(config, specs, HolderNozzles()))), 1);
        EXPECT_EQ(Codes(), std::vector<std::uint32_t>{}) << name;
        EXPECT_EQ(nest->Record(0), nullptr) << name;
    }
    // XAMOA brings XAMEC two positions on, with the set-up of that position.
    ASSERT_EQ(Run(Job({"xamoa"}, Nests(config, specs, {{Id(Own(), 3, 2), "N-1001"}}))), 1);
    EXPECT_EQ(Codes(), std::vector<std::uint32_t>{});
    ASSERT_NE(nest->Record(0), nullptr);
    EXPECT_STREQ(nest->Record(0)->NestNickname, "XAMOA");
    ASSERT_NE(nest->Record(2), nullptr);
    EXPECT_STREQ(nest->Record(2)->NestNickname, "XAMEC");
    EXPECT_EQ(nest->Record(2)->SocketTotal, 3);
    EXPECT_EQ(Nozzle(2, 1), "N-1001");
    EXPECT_EQ(nest->Record(1), nullptr);
    // Without XAMEC in the configuration position 2 stays empty, and nothing is reported.
    ASSERT_EQ(Run(Job({"XAMOA"}, Nests({config[0], config[1]}, specs, HolderNozzles()))), 1);
    EXPECT_EQ(Codes(), std::vector<std::uint32_t>{});
    EXPECT_EQ(nest->Record(2), nullptr);
    // The built-in nest of the glue head: one socket without nozzle, two marks at 0.0.
    ASSERT_EQ(Run(Job({"zgnsc"}, Nests(config, specs, HolderNozzles()))), 1);
    EXPECT_EQ(Codes(), std::vector<std::uint32_t>{});
    const NestRecord* glue = nest->Record(0);
    ASSERT_NE(glue, nullptr);
    EXPECT_STREQ(glue->NestNickname, "zgnsc");
    EXPECT_STREQ(glue->NestSpecName, "None");
    EXPECT_STREQ(glue->UnitID, "ZGNSC");
    EXPECT_EQ(glue->HeadType, 101);
    EXPECT_EQ(glue->SocketTotal, 1);
    EXPECT_EQ(glue->m_rgstNestMark[1].number, 2);
    EXPECT_DOUBLE_EQ(glue->m_rgstNestMark[1].x, 0.0);
    EXPECT_STREQ(nest->Sockets(0)[0].SocketType, "Standard");
    EXPECT_EQ(Nozzle(0, 0), "");
}

TEST_P(Nest, MissingNicknameAndNestType) {
    // At position 0 the nickname's absence and then the sections of the empty type name;
    // no socket total, so NEST and NESTSETUP are not read.
    ASSERT_EQ(Run(Job({"NEST-X"}, Nests({{"NEST-A", "SPEC-A"}}, {GoodSpec("SPEC-A", 2)}, {}))), 1);
    EXPECT_EQ(Codes(), (std::vector<std::uint32_t>{0x550D, 0x550E, 0x551E, 0x5523}));
    ASSERT_NE(nest->Record(0), nullptr);
    EXPECT_EQ(nest->Record(0)->SocketTotal, 0);
    EXPECT_EQ(nest->Sockets(0), nullptr);
    std::int32_t exists = 1;
    EXPECT_EQ(nest->IsExistNest(0, &exists, &st), 0);  // an empty nickname
    EXPECT_EQ(exists, 0);
    // A type name that would name another section of the job is a missing one.
    ASSERT_EQ(Run(Job({"NEST-A"}, Nests({{"NEST-A", "SPEC-A.NEST"}}, {GoodSpec("SPEC-A", 2)}, {}))), 1);
    EXPECT_EQ(Codes(), (std::vector<std::uint32_t>{0x550E, 0x551E, 0x5523}));
}

TEST_P(Nest, HeaderAndSocketFindings) {
    Spec spec = GoodSpec("SPEC-A", 3);
    spec.header[2].second = "QIDA/QEBA ";  // a trailing blank: no use-head code
    spec.sockets.pop_back();               // two records for three sockets
    spec.sockets[1][1] = "600.5";
    ASSERT_EQ(Run(Job({"NEST-A"}, Nests({{"NEST-A", "SPEC-A"}}, {spec}, HolderNozzles()))), 1);
    EXPECT_EQ(Found(), (std::vector<std::pair<std::uint32_t, std::vector<std::string>>>{
                           {0x551B, {"SPEC-A", "QIDA/QEBA "}},
                           {0x5513, {"NEST-A", "2", "600.5"}},
                           {0x5517, {"SPEC-A", "SPEC-A"}}}));
    EXPECT_EQ(nest->Record(0)->HeadType, 0);
    // A NEST record whose "NESN" names no socket is reported and nothing of it is stored.
    spec = GoodSpec("SPEC-A", 2);
    spec.sockets[1][0] = "300";
    ASSERT_EQ(Run(Job({"NEST-A"}, Nests({{"NEST-A", "SPEC-A"}}, {spec}, HolderNozzles()))), 1);
    EXPECT_EQ(Found(), (std::vector<std::pair<std::uint32_t, std::vector<std::string>>>{{0x5512, {"NEST-A", "300"}}}));
    EXPECT_EQ(nest->Sockets(0)[1].SocketNum, 0);
}

TEST_P(Nest, SetUpRecordsOfTheOwnModuleAndPosition) {
    const Rows config = {{"XAMOA", "SPEC-A"}, {"XAMEC", "SPEC-B"}};
    const std::vector<Spec> specs = {GoodSpec("SPEC-A", 20), GoodSpec("SPEC-B", 4)};
    // Socket 15 of position 0 and socket 3 of position 2 of the own module; a position digit 0
    // and another module are passed over.
    const int own = Own();
    const Rows setup = {{Id(own, 1, 15), "N-1001"}, {Id(own, 3, 3), "N-1002"}, {Id(own, 0, 315), "N-1002"},
                        {Id(own + 1, 1, 15), "N-1002"}, {Id(own, 1, 1), "N-1001"}, {Id(own, 1, 2), "N-1002"}};
    ASSERT_EQ(Run(Job({"XAMOA"}, Nests(config, specs, setup))), 1);
    EXPECT_EQ(Codes(), std::vector<std::uint32_t>{});
    EXPECT_EQ(Nozzle(0, 14), "N-1001");
    EXPECT_EQ(Nozzle(2, 2), "N-1002");
    EXPECT_EQ(Nozzle(0, 2), "");
    // A socket number outside the socket total fails the load of the nests after its report.
    ASSERT_EQ(Run(Job({"XAMOA"}, Nests(config, specs, {{Id(own, 1, 0), "N-1001"}}))), 0);
    EXPECT_EQ(Found(), (std::vector<std::pair<std::uint32_t, std::vector<std::string>>>{{0x5519, {"0"}}}));
}

TEST_P(Nest, TheLargestNestFullySetUp) {
    Spec spec = GoodSpec("SPEC-A", 255);
    spec.sockets.push_back({"300", "1.0", "1.0", "1.0", "0", "Standard", "", "", ""});  // beyond the total: not read
    Rows setup;
    for (int n = 1; n <= 255; ++n) setup.push_back({Id(Own(), 1, n), n % 2 ? "N-1001" : "N-1002"});
    ASSERT_EQ(Run(Job({"NEST-A"}, Nests({{"NEST-A", "SPEC-A"}}, {spec}, setup))), 1);
    EXPECT_EQ(Codes(), std::vector<std::uint32_t>{});
    EXPECT_EQ(Nozzle(0, 254), "N-1001");
    EXPECT_EQ(Nozzle(0, 253), "N-1002");
    // A "NESN" of 300 in a nest of 255 sockets is reported and nothing is written.
    spec.sockets.pop_back();
    spec.sockets[254][0] = "300";
    ASSERT_EQ(Run(Job({"NEST-A"}, Nests({{"NEST-A", "SPEC-A"}}, {spec}, setup))), 1);
    EXPECT_EQ(Codes(), std::vector<std::uint32_t>{0x5512});
}

// --- The consistency checks of the nests ------------------------------------------------------

TEST_P(Nest, HolderNozzlesMustBeInTheNests) {
    const Rows config = {{"NEST-A", "SPEC-A"}};
    const std::vector<Spec> specs = {GoodSpec("SPEC-A", 3)};
    JobParts parts;
    // The second holder's nozzle is in no socket.
    parts.holderSetup = Holders(Own(), "N-1001", "N-1002");
    parts.nests = Nests(config, specs, {{Id(Own(), 1, 2), "N-1001"}});
    ASSERT_EQ(Run(roadjobs::Job(parts)), 1);
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> found = Found();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, 0x5530u);
    EXPECT_EQ(found[0].second[0], "N-1002");
    // Two holders with one nozzle and one socket holding it: the second finds the socket taken.
    parts.holderSetup = Holders(Own(), "N-1001", "n-1001");
    parts.nests = Nests(config, specs, {{Id(Own(), 1, 3), "N-1001"}});
    ASSERT_EQ(Run(roadjobs::Job(parts)), 1);
    found = Found();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, 0x5530u);
    EXPECT_EQ(found[0].second[0], "n-1001");
    // Both in the nest: nothing.
    parts.nests = Nests(config, specs, {{Id(Own(), 1, 3), "N-1001"}, {Id(Own(), 1, 1), "N-1001"}});
    ASSERT_EQ(Run(roadjobs::Job(parts)), 1);
    EXPECT_EQ(Codes(), std::vector<std::uint32_t>{});
}

TEST_P(Nest, OnlyTheFirstUnknownSetUpNozzleIsReported) {
    const Rows setup = {{Id(Own(), 1, 1), "N-X1"}, {Id(Own(), 1, 2), "N-X2"}, {Id(Own(), 1, 3), "N-1001"},
                        {Id(Own(), 1, 4), "N-1002"}};
    JobParts parts;
    parts.holderSetup = Holders(Own(), "N-1001", "N-1002");
    parts.nests = Nests({{"NEST-A", "SPEC-A"}}, {GoodSpec("SPEC-A", 4)}, setup);
    ASSERT_EQ(Run(roadjobs::Job(parts)), 1);
    EXPECT_EQ(Found(), (std::vector<std::pair<std::uint32_t, std::vector<std::string>>>{{0x5534, {"N-X1"}}}));
}

// --- Getters and socket queries ---------------------------------------------------------------

TEST_P(Nest, GettersCheckTheirParameters) {
    ASSERT_EQ(Run(Job({"NEST-A"}, Nests({{"NEST-A", "SPEC-A"}}, {GoodSpec("SPEC-A", 3)}, HolderNozzles()))), 1);
    char text[kNestNameSize] = "unset";
    struct Case {
        const char* name;
        std::int16_t position, socket;
        std::uint32_t code;  // 0: the getter answers 1
    };
    const Case cases[] = {
        {"position 6", 6, 0, CUnitCoreNestData::kPosRange},
        {"position -1", -1, 0, CUnitCoreNestData::kPosRange},
        {"empty position", 3, 0, CUnitCoreNestData::kNoData},
        {"socket at the total", 0, 3, CUnitCoreNestData::kIndexRange},
        {"socket -1", 0, -1, CUnitCoreNestData::kIndexRange},
        {"last socket", 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrStatus own{0, 0};
        EXPECT_EQ(nest->GetProgToolType(c.position, c.socket, text, &own), c.code == 0 ? 1 : 0);
        EXPECT_EQ(own.ErrCode, c.code);
        if (c.socket == 0) {
            own = {0, 0};
            EXPECT_EQ(nest->GetProgNestNickname(c.position, text, &own), c.code == 0 ? 1 : 0);
            EXPECT_EQ(own.ErrCode, c.code);
        }
    }
    double y = 0;
    ASSERT_EQ(nest->GetProgSocketPosY(0, 0, &y, &st), 1);
    EXPECT_DOUBLE_EQ(y, 12.5);
    std::int16_t interfere = -1;
    ASSERT_EQ(nest->SetProgSocketInterfereStatus(0, 1, 7, &st), 1);
    ASSERT_EQ(nest->GetProgSocketInterfereStatus(0, 1, &interfere, &st), 1);
    EXPECT_EQ(interfere, 7);
    std::int32_t exists = -1;
    EXPECT_EQ(nest->IsExistNest(0, &exists, &st), 1);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(nest->IsExistNest(1, &exists, &st), 1);  // no nest: 0 with the code left
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(st.ErrCode, CUnitCoreNestData::kNoData);
    // The nests at the odd positions face the other side: their socket Y is negated.
    const char names[kNestPositions][kNestNameSize] = {"", "ZGNSC", "ZGNSC"};
    ASSERT_EQ(nest->CreateNestData(0, names, 0, &st), 1);
    const_cast<NestSocketRecord*>(nest->Sockets(1))[0].SocketPosY = 12.5;
    const_cast<NestSocketRecord*>(nest->Sockets(2))[0].SocketPosY = 12.5;
    ASSERT_EQ(nest->GetProgSocketPosY(1, 0, &y, &st), 1);
    EXPECT_DOUBLE_EQ(y, -12.5);
    ASSERT_EQ(nest->GetProgSocketPosY(2, 0, &y, &st), 1);
    EXPECT_DOUBLE_EQ(y, 12.5);
}

TEST_P(Nest, SocketGroupsByUnitSeries) {
    struct Case {
        const char* unit;
        std::vector<int> tops;  // of the sockets 0 to 6
    };
    const Case cases[] = {{"XEBU1", {1, 0, 0, 1, 0, 0, 1}},
                          {"XEBO", {1, 0, 1, 0, 1, 0, 1}},
                          {"XIRO2", {1, 0, 1, 0, 1, 0, 1}},
                          {"XEB", {0, 0, 0, 0, 0, 0, 0}},
                          {"", {0, 0, 0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        ASSERT_EQ(Run(Job({"NEST-A"}, Nests({{"NEST-A", "SPEC-A"}}, {GoodSpec("SPEC-A", 7, c.unit)}, HolderNozzles()))),
                  1);
        std::vector<int> tops;
        for (std::int16_t s = 0; s < 7; ++s) tops.push_back(nest->IsSocketGroupTop(0, s));
        EXPECT_EQ(tops, c.tops);
    }
}

TEST(NestQueries, ToolTypesAndChuckWindows) {
    for (const auto& [text, code] : std::vector<std::pair<const char*, std::int32_t>>{
             {"VK", 1}, {"vy", 2}, {"VYJ", 3}, {"VYJ/VY", 0}, {"", 0}})
        EXPECT_EQ(CUnitCoreNestData::GetToolTypeCode(text), code) << text;
    struct Case {
        std::int16_t head;
        std::uint32_t length, depth, maximum, minimum;
    };
    const Case cases[] = {
        {8, 40000, 20000, 23800, 0},      // 20.0 mm beyond the chuck: 1.6 mm less
        {8, 25000, 5000, 23800, 15490},   // a short nozzle also has the lower end
        {17, 25000, 10000, 25400, 15490}, // 15.0 mm beyond the chuck: the full window
        {8, 26000, 10000, 25400, 0},
        {4, 40000, 1000, 25400, 0},       // other heads: always the full window
    };
    for (const Case& c : cases) {
        std::uint32_t maximum = 1, minimum = 1;
        CUnitCoreNestData::PriGetChuckLengthLimit(c.head, c.length, c.depth, &maximum, &minimum);
        EXPECT_EQ(maximum, c.maximum) << c.head << " " << c.length << " " << c.depth;
        EXPECT_EQ(minimum, c.minimum) << c.head << " " << c.length << " " << c.depth;
    }
}

TEST_P(Nest, NozzleToolTypesOnToolHeads) {
    ASSERT_EQ(Run(Job({"NEST-A"}, Nests({{"NEST-A", "SPEC-A"}}, {GoodSpec("SPEC-A", 2)}, HolderNozzles()))), 1);
    EXPECT_EQ(nest->IsNozzleToolTypeMatch(25, 2, "N-UNKNOWN", &st), 0);
    EXPECT_EQ(nest->IsNozzleToolTypeMatch(25, 5, "N-UNKNOWN", &st), 1);  // an unknown nozzle is of type 5
    EXPECT_EQ(nest->IsNozzleToolTypeMatch(20, 2, "N-1002", &st), 1);     // "VY"
    EXPECT_EQ(nest->IsNozzleToolTypeMatch(20, 3, "N-1002", &st), 0);
    EXPECT_EQ(nest->IsNozzleToolTypeMatch(8, 3, "N-UNKNOWN", &st), 1);   // not a tool head
}

TEST_P(Nest, LargeCustomNozzlesOnNeighbouringHolders) {
    // A ZOM head whose holder 1 carries a custom nozzle of 40 x 30 mm beside a nozzle on holder 2:
    // holder 1 is marked by its width (40000 above 36000) and reported once.
    JobParts parts;
    const std::string custom = "cell \"YES\"\ncell \"N-2001\"\ncell \"NZL-2001\"\ncell \"0\"\ncell \"40\"\ncell \"30\"\n"
                               "cell \"Custom\"\ncell \"1.5\"\ncell \"Back\"\ncell \"0.05\"\ncell \"QEBA\"\n"
                               "cell \"20.5\"\ncell \"0.1\"\ncell \"Standard\"\ncell \"\"\ncell \"NO\"\ncell \"FF00\"\n"
                               "cell \"A03\"\nendrow\n}\n";
    parts.nozzleAvail = std::string(roadjobs::kNozzleAvail);
    parts.nozzleAvail.replace(parts.nozzleAvail.size() - 2, 2, custom);
    parts.holderSetup = Holders(Own(), "N-2001", "N-1002");
    parts.nests = Nests({{"NEST-A", "SPEC-A"}}, {GoodSpec("SPEC-A", 2)},
                        {{Id(Own(), 1, 1), "N-2001"}, {Id(Own(), 1, 2), "N-1002"}});
    ASSERT_EQ(Run(roadjobs::Job(parts)), 1);
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> interference;
    for (const auto& f : findings)
        if (f.code == 0x560B) interference.push_back({f.sub, f.texts});
    EXPECT_EQ(interference, (std::vector<std::pair<std::uint32_t, std::vector<std::string>>>{{1, {"1"}}}));
}

// The data check gives the sockets of nest 1 their interference statuses by the head's width:
// a socket more than the width (56 mm for a ZIV head) above another gets 2, the next one 4 more.
TEST_P(Nest, ToolSocketInterferenceByTheHeadsWidth) {
    Spec spec = GoodSpec("SPEC-A", 4);
    const char* const y[] = {"0.0", "10.0", "80.0", "90.0"};
    for (int n = 0; n < 4; ++n) spec.sockets[static_cast<std::size_t>(n)][2] = y[n];
    struct Case {
        int head;
        std::vector<std::int16_t> statuses;
    };
    const Case cases[] = {{1, {1, 0, 2, 6}}, {10, {1, 1, 1, 1}}, {8, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        JobParts parts;
        parts.headType = c.head;
        parts.nests = Nests({{"NEST-A", "SPEC-A"}}, {spec}, HolderNozzles());
        Run(roadjobs::Job(parts));
        ASSERT_TRUE(Traced("DataCheck PrgOK") || Traced("CUnitCoreModuleData::CheckToolSocketInterference"))
            << "the data check did not reach the sockets";
        std::vector<std::int16_t> statuses;
        for (std::int16_t socket = 0; socket < 4; ++socket) {
            std::int16_t value = -1;
            ErrStatus own{0, 0};
            nest->GetProgSocketInterfereStatus(0, socket, &value, &own);
            statuses.push_back(value);
        }
        EXPECT_EQ(statuses, c.statuses);
    }
}

}  // namespace
