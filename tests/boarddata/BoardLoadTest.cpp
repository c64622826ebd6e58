// Loading the board data: the panel items at their limits, the boards, absent sections, and
// the getters' parameter check.
#include "BoardJob.h"

#include <algorithm>

namespace {

using boardtest::Board;

class BoardLoad : public boardtest::BoardUnit {};

TEST_F(BoardLoad, PanelLimitsFollowTheLinesMachineType) {
    struct Case {
        const char* model;
        double sizeX;
        std::vector<std::uint32_t> codes;
    } cases[] = {
        {"KES-M2", 0.0, {0x530E}},  // 650 mm above 600 mm; 600 mm in Y passes
        {"WOX-M1", 650.0, {}},
        {"KES-M2", 0.0, {0x530E}},  // a line checked before does not change the limit
    };
    OpenJob(Fixture("LinePanel.txt"));
    const std::uint32_t line = Local(15, "MODEL_LIST", "MODEL_LIST");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ASSERT_EQ(CUnitCoreLineConfigData::GetInstance(0)->CreateLineConfigData(line, c.model, &st), 1);
        findings.clear();
        ASSERT_EQ(LoadBoard(), 1);
        EXPECT_EQ(Codes(), c.codes);  // a warpage of 3.0 is neither stored nor reported
        if (!c.codes.empty()) {
            EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"650.000", "0.000", "600.000"}));
        }
        EXPECT_DOUBLE_EQ(Ideal(true), c.sizeX);
        EXPECT_DOUBLE_EQ(Ideal(false), 600.0);
    }
    // The boards 3, 7, 5, 3: the largest number 7, the shared number found at its first record.
    std::int16_t count = 0, max = 0, next = 0;
    ASSERT_EQ(board().GetProgBoardCnt(&count, &st), 1);
    ASSERT_EQ(board().GetProgMaxBoardNum(&max, &st), 1);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(max, 7);
    EXPECT_TRUE(Traced("BOARD+ Line Num = 4"));
    double x = 0.0;
    ASSERT_EQ(board().GetProgBoardLocX(3, &x, &st), 1);
    EXPECT_DOUBLE_EQ(x, 10.0);
    std::int32_t skip = 0, trace = 0, many = 0;
    ASSERT_EQ(board().GetProgBoardSkip(7, &skip, &st), 1);
    EXPECT_EQ(skip, 1);
    ASSERT_EQ(board().GetProgTraceability(&trace, &st), 1);
    ASSERT_EQ(board().GetProgManyInOne(&many, &st), 1);
    EXPECT_EQ(trace, 1);
    EXPECT_EQ(many, 2);
    board().GetNextBoardNum(3, &next);
    EXPECT_EQ(next, 5);  // 7 is skipped
    board().GetNextBoardNum(5, &next);
    EXPECT_EQ(next, -1);
    ASSERT_EQ(board().GetNotSkippedBoardCnt(&count), 1);
    EXPECT_EQ(count, 3);
    struct Bad {
        std::int16_t num;
        std::uint32_t code;
    } bad[] = {{-1, 0x5305}, {9, 0x5306}};
    for (const Bad& b : bad) {
        x = 42.0;
        EXPECT_EQ(board().GetProgBoardLocY(b.num, &x, &st), 0);
        EXPECT_EQ(st.ErrCode, b.code);
        EXPECT_DOUBLE_EQ(x, 42.0);
        st = {0, 0};
    }
    EXPECT_TRUE(Traced("ChkParam:[BoardNum Not Found]"));
    // Boards loaded again are found by their own numbers only.
    const std::vector<Board> again = {{"9", "12.0", "5.0", "0.0", "0"}};
    ASSERT_EQ(Load({}, &again), 1);
    ASSERT_EQ(board().GetProgBoardLocX(9, &x, &st), 1);
    EXPECT_DOUBLE_EQ(x, 12.0);
    EXPECT_EQ(board().GetProgBoardLocX(3, &x, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5306u);
}

TEST_F(BoardLoad, PanelItemsAtTheirLimits) {
    struct Case {
        const char* label;
        std::map<std::string, std::string> items;
        std::uint32_t code;  // 0: no finding
        std::vector<std::string> texts;
        double thickness, palette, sizeX;  // values after loading
    } cases[] = {
        {"size X at max + slack", {{"GPBCOX", "1100.000005"}}, 0, {}, 1.6, 0.0, 1100.000005},
        {"size X above max", {{"GPBCOX", "1100.0001"}}, 0x530E, {"1100.0001", "0.000", "1100.000"}, 1.6, 0.0, 0.0},
        {"size X below min", {{"GPBCOX", "-0.0001"}}, 0x530E, {"-0.0001", "0.000", "1100.000"}, 1.6, 0.0, 0.0},
        {"size X empty", {{"GPBCOX", ""}}, 0x530E, {"", "0.000", "1100.000"}, 1.6, 0.0, 0.0},
        {"size Y above max", {{"GPBCOY", "1200"}}, 0x530F, {"1200", "0.000", "1100.000"}, 1.6, 0.0, 250.0},
        {"thickness empty", {{"GPBCOTH", ""}}, 0x5310, {""}, 0.0, 0.0, 250.0},
        {"palette at max", {{"GPBCOPLTH", "6.0"}}, 0, {}, 1.6, 6.0, 250.0},
        {"palette above max", {{"GPBCOPLTH", "7.0"}}, 0x5311, {"7.0"}, 1.6, 0.0, 250.0},
        {"difference at 6", {{"GPBCOTH", "12.0"}, {"GPBCOPLTH", "6.0"}}, 0, {}, 12.0, 6.0, 250.0},
        {"difference above 6", {{"GPBCOTH", "13.0"}, {"GPBCOPLTH", "6.0"}}, 0x5312, {"7.000000"}, 13.0, 0.0, 250.0},
        {"palette empty", {{"GPBCOPLTH", ""}}, 0, {}, 1.6, 0.0, 250.0},
        {"duplicate sequence 2", {{"DuplicateSequence", "2"}}, 0x5319, {"2"}, 1.6, 0.0, 250.0},
        {"traceability 5", {{"Traceability", "5"}}, 0x532A, {"5"}, 1.6, 0.0, 250.0},
        {"absent items", {{"GPBCOX", "-"}, {"Traceability", "-"}}, 0x530E, {"", "0.000", "1100.000"}, 1.6, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(Load(c.items), 1);
        ASSERT_EQ(findings.size(), c.code != 0 ? 1u : 0u) << (findings.empty() ? 0 : findings[0].code) << " " << (findings.empty() ? 0 : findings[0].sub);
        if (c.code != 0) {
            EXPECT_EQ(findings[0].code, c.code);
            EXPECT_EQ(findings[0].texts, c.texts);
        }
        double thickness = -1.0, palette = -1.0;
        ASSERT_EQ(board().GetProgPanelThickness(&thickness, &st), 1);
        ASSERT_EQ(board().GetProgPaletteThickness(&palette, &st), 1);
        EXPECT_DOUBLE_EQ(thickness, c.thickness);
        EXPECT_DOUBLE_EQ(palette, c.palette);
        EXPECT_DOUBLE_EQ(Ideal(true), c.sizeX);
        EXPECT_EQ(st.ErrCode, 0u);
    }
}

TEST_F(BoardLoad, EmptyBoardItemsAreReportedAndNotStored) {
    const std::vector<Board> boards = {{"", "", "", "", ""}, {"2", "1.0", "2.0", "90.0", ""}};
    ASSERT_EQ(Load({}, &boards), 1);
    EXPECT_EQ(Codes(), (std::vector<std::uint32_t>{0x530B, 0x530C, 0x530D, 0x531A}));
    for (const unittest::Finding& f : findings) EXPECT_EQ(f.texts, (std::vector<std::string>{""}));
    double x = -1.0;
    ASSERT_EQ(board().GetProgBoardLocX(0, &x, &st), 1);  // the record keeps board number 0
    EXPECT_DOUBLE_EQ(x, 0.0);
    std::int32_t skip = -1;
    ASSERT_EQ(board().GetProgBoardSkip(2, &skip, &st), 1);
    EXPECT_EQ(skip, 0);
}

// The next load of the same job (the next module of a run) copies the board lines the first one
// read silently and reads again a line whose reading reported: it stores what reading stores,
// with the same findings; a new job is read anew.
TEST_F(BoardLoad, TheNextLoadCopiesTheBoardLinesReadSilently) {
    const auto boards = [](const std::string& x) {
        return std::vector<Board>{{"1", x, "2.0", "0.0", "0"},
                                  {"", "", "", "", ""},
                                  {"7", "3.0", "4.0", "90.0", "1"},
                                  {"3", "5.0", "6.0", "180.0", ""}};
    };
    // The boards as the getters answer them, then the count and the largest board number.
    const auto loaded = [&] {
        std::vector<double> values;
        for (const std::int16_t no : {0, 1, 3, 7}) {
            double x = -1.0, y = -1.0;
            std::int32_t skip = -1;
            EXPECT_EQ(board().GetProgBoardLocX(no, &x, &st), 1);
            EXPECT_EQ(board().GetProgBoardLocY(no, &y, &st), 1);
            EXPECT_EQ(board().GetProgBoardSkip(no, &skip, &st), 1);
            values.insert(values.end(), {x, y, static_cast<double>(skip)});
        }
        std::int16_t count = 0, max = 0;
        EXPECT_EQ(board().GetProgBoardCnt(&count, &st), 1);
        EXPECT_EQ(board().GetProgMaxBoardNum(&max, &st), 1);
        values.insert(values.end(), {static_cast<double>(count), static_cast<double>(max)});
        return values;
    };
    const std::vector<Board> first = boards("1.5"), second = boards("8.5");
    ASSERT_EQ(Load({}, &first), 1);
    const std::vector<std::uint32_t> codes = {0x530B, 0x530C, 0x530D, 0x531A};
    EXPECT_EQ(Codes(), codes);
    const std::vector<double> read = loaded();
    EXPECT_EQ(read, (std::vector<double>{0, 0, 0, 1.5, 2, 0, 5, 6, 0, 3, 4, 1, 4, 7}));
    findings.clear();
    ASSERT_EQ(LoadBoard(), 1);
    EXPECT_EQ(Codes(), codes);
    EXPECT_EQ(loaded(), read);
    ASSERT_EQ(Load({}, &second), 1);
    EXPECT_EQ(loaded()[3], 8.5);
}

// A board pass read silently whole is taken whole by the next load of the same job (the next
// module of a run): the same records, count, largest board number and trace lines; a job whose
// boards differ is read anew, and a pass that reported is read again with its findings.
TEST_F(BoardLoad, TheNextLoadTakesAWholeSilentBoardPass) {
    const auto boards = [](const std::string& x, const std::string& no) {
        return std::vector<Board>{
            {"1", x, "2.0", "0.0", "0"}, {no, "3.0", "4.0", "90.0", "1"}, {"3", "5.0", "6.0", "180.0", ""}};
    };
    const auto loaded = [&] {
        std::vector<double> values;
        std::int16_t count = 0, max = 0;
        EXPECT_EQ(board().GetProgBoardCnt(&count, &st), 1);
        EXPECT_EQ(board().GetProgMaxBoardNum(&max, &st), 1);
        values.insert(values.end(), {static_cast<double>(count), static_cast<double>(max)});
        for (std::int16_t no = 0; no <= 9; ++no) {
            double x = -1.0, y = -1.0;
            std::int32_t skip = -1;
            const int found = board().GetProgBoardLocX(no, &x, &st);
            board().GetProgBoardLocY(no, &y, &st);
            board().GetProgBoardSkip(no, &skip, &st);
            st = {0, 0};
            values.insert(values.end(), {static_cast<double>(found), x, y, static_cast<double>(skip)});
        }
        return values;
    };
    // The loads in turn: the job's boards, or none to load the open job again.
    const std::vector<Board> first = boards("1.5", "7"), other = boards("1.5", "9"), reported = boards("", "9");
    const std::vector<Board>* const steps[] = {&first, nullptr, &other, nullptr, &reported, nullptr, &other};
    std::vector<std::vector<double>> answers;
    std::vector<std::vector<std::string>> lines;
    std::vector<std::vector<std::uint32_t>> codes;
    for (const std::vector<Board>* step : steps) {
        if (step != nullptr) OpenJob(boardtest::PanelJob({}, step));
        Mark();
        findings.clear();
        ASSERT_EQ(LoadBoard(), 1);
        std::vector<std::string> load;  // the block read's lines carry its time
        for (const std::string& line : Lines())
            if (line.rfind("ZibJob", 0) != 0) load.push_back(line);
        lines.push_back(load);
        answers.push_back(loaded());
        codes.push_back(Codes());
    }
    EXPECT_EQ(answers[0][1], 7);
    EXPECT_EQ(answers[2][1], 9);
    EXPECT_EQ(codes[4], std::vector<std::uint32_t>{0x530C});
    EXPECT_TRUE(std::find(lines[0].begin(), lines[0].end(), "BOARD+ Line Num = 3") != lines[0].end());
    for (const std::size_t again : {1, 3, 5}) {
        SCOPED_TRACE(again);
        EXPECT_EQ(answers[again], answers[again - 1]);
        EXPECT_EQ(lines[again], lines[again - 1]);
        EXPECT_EQ(codes[again], codes[again - 1]);
    }
    EXPECT_NE(answers[1], answers[2]);
    EXPECT_EQ(answers[6], answers[2]);
    EXPECT_EQ(lines[6], lines[2]);
}

TEST_F(BoardLoad, AbsentSections) {
    // Without BOARD.BOARD: no boards, the board getters answer 0x5303.
    ASSERT_EQ(Load({}), 1);
    EXPECT_TRUE(findings.empty());
    std::int16_t count = -1;
    ASSERT_EQ(board().GetProgBoardCnt(&count, &st), 1);
    EXPECT_EQ(count, 0);
    std::uint16_t seqs = 9;
    EXPECT_EQ(board().GetProgPlaceSeqCount(1, &seqs, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5303u);
    EXPECT_EQ(seqs, 0);
    st = {0, 0};
    // The panel as BOARD's only section: BOARD.BOARD is missing all the same, no finding.
    std::string panelOnly = boardtest::PanelJob({}, nullptr);
    const std::string notes = "LEVEL1 1 \"NOTES\" {\n}\n";
    panelOnly.erase(panelOnly.find(notes), notes.size());
    OpenJob(panelOnly);
    findings.clear();
    ASSERT_EQ(LoadBoard(), 1);
    EXPECT_TRUE(findings.empty());
    count = -1;
    ASSERT_EQ(board().GetProgBoardCnt(&count, &st), 1);
    EXPECT_EQ(count, 0);
    board().ClearInsideData();
    // Without BOARD.PANEL: reported, the load goes on, every getter answers 0x5302.
    OpenJob("NC\ngroup 8 {\nfile 8 \"BoardLocation\" {\nBLOCK 0 \"BOARD\" {\nLEVEL1 1 \"INFO\" {\n}\nLEVEL1 1 \"NOTES\" {\n}\n}\n}\n}\n");
    findings.clear();
    ASSERT_EQ(LoadBoard(), 1);
    EXPECT_EQ(Codes(), (std::vector<std::uint32_t>{0x5309}));
    double v = 0.0;
    std::int32_t many = 0;
    EXPECT_EQ(board().GetProgPanelThickness(&v, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5302u);
    EXPECT_EQ(board().GetProgManyInOne(&many, &st), 0);
    EXPECT_EQ(board().GetProgTraceability(&many, &st), 0);
    EXPECT_EQ(board().GetProgTraceability(nullptr, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x532Au);
    EXPECT_TRUE(Traced("!CoreBoardGetProgTraceability"));
    std::int32_t result = -1;
    EXPECT_EQ(board().ChkPanelHeightForSensor(&st), 1);
    EXPECT_EQ(board().CheckDuplicateSeq(&result, &st), 1);
    EXPECT_EQ(result, CUnitCoreBoardData::kDupSeqNone);
    board().ClearInsideData();
}

}  // namespace
