// The mark sequence loaded by a lane's download, in both job-access modes: the order lines of the
// model's MARK section, the side's sequence lines and their reference lists.
#include "MarkSeqJob.h"

#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkLineCopies.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <strings.h>
#include <vector>

namespace {

using namespace marktest;

INSTANTIATE_TEST_SUITE_P(BothModes, MarkSeq, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         jobtest::ModeName);

TEST_P(MarkSeq, LinesKindsAndReferenceLists) {
    const std::string stack29(29, 'S'), stack30(30, 'T');
    const std::vector<Line> lines = {
        {"99", "0", "UNKNOWN", "F", "1", "1", "FM", "3", "", ""},           // no order line: left out
        {"3", "0", "GBS1", "b", "5", "5", "BAD", "4", "", "12\t13\t14"},   // stored as B; boards {2, 5}
        {"12", "2", "FID2", "F", "10", "20", "FM", "2", "", ""},
        {"14", "5", "FID5", "F", "30", "40", "FM", "2", "", ""},
        {"5", "0", "GF1", "GF", "1", "2", "FM", "3", "", ""},              // kind G: used by no one
        {"20", "1", "LABEL", "L", "7", "7", "LM", "5", "", "7\t8"},        // 0x5E34 with 2
        {"21", "0", "PANELID", "L", "8", "8", "LM", "", "", ""},           // no class, no finding
        {"30", "1", "BS1", "B", "9", "9", "BAD", "", "", ""},              // 0x5D13
        {"31", "1", "ST29", "F", "1", "1", "FM", "2", stack29, ""},
        {"32", "1", "ST30", "F", "1", "1", "FM", "2", stack30, ""},         // 0x5E44
        {"40", "0", "EDGE", "E", "1", "1", "NAME", "", "", "", "0", "FID2"},
    };
    const std::vector<std::vector<std::string>> order = {{"32", "2"}, {"3", "1"},  {"12", "1"}, {"14", "2"},
                                                         {"5", "2"},  {"20", "1"}, {"21", "2"}, {"30", "3"},
                                                         {"31", "1"}, {"40", "4"}};
    // The panel has the boards that the placements naming the fiducials stand on.
    JobParts parts;
    parts.coordinate = Marks(order, lines);
    parts.boards = Boards(5);
    parts.duplicateSequence = "1";  // the boards have placements of their own
    ASSERT_EQ(Run(parts), 1);
    // Loading reports the missing class, the long stack target and the label list; the item checks
    // of the marks in use then the class 0 that the B mark kept.
    EXPECT_EQ(MarkCodes(), (std::vector<std::uint32_t>{0x5D13, 0x5E44, 0x5E34, 0x5D13}));
    std::uint16_t total = 0;
    ASSERT_EQ(marks->GetProgTotalMarkSeq(&total, &st), 1);
    EXPECT_EQ(total, 9);
    EXPECT_EQ(BySeqId(99), nullptr);
    EXPECT_EQ(BySeqId(5), nullptr);  // dropped unused: its type "GF" is not checked

    const MarkSeqRecord* gbs = BySeqId(3);
    ASSERT_NE(gbs, nullptr);
    EXPECT_STREQ(gbs->MarkType, "B");
    EXPECT_EQ(gbs->OrderKey, 21030 + 1);
    for (int board = 0; board <= 7500; ++board) EXPECT_EQ(HasBoard(gbs->GroupRefList, board), board == 2 || board == 5) << board;
    EXPECT_EQ(BySeqId(12)->OrderKey, 28040 + 1);
    EXPECT_EQ(BySeqId(20)->LabelPlaceSeqID, 7);
    EXPECT_EQ(BySeqId(21)->MarkClass, 0);
    EXPECT_EQ(BySeqId(30)->MarkClass, 0);
    EXPECT_EQ(std::string(BySeqId(31)->StackTarget), stack29);
    EXPECT_STREQ(BySeqId(32)->StackTarget, "");
    EXPECT_STREQ(BySeqId(40)->MarkName, "");   // E marks keep no name and no reference marks
    EXPECT_STREQ(BySeqId(40)->MainMark, "");
    EXPECT_EQ(BySeqId(40)->OrderKey, 4);
    EXPECT_EQ(marks->GetLMarkExistState(), 2);
    EXPECT_EQ(marks->IsLabelPlaceSeq(7), 1);
    EXPECT_EQ(marks->IsLabelPlaceSeq(8), 0);
    const std::vector<std::int32_t> labels = marks->LabelPlaceSeqIds();
    for (std::int32_t seq = -1; seq <= 100; ++seq) EXPECT_EQ(marks->IsLabelPlaceSeq(seq, &labels), marks->IsLabelPlaceSeq(seq)) << seq;

    // The records are in used order, by order key: the getters read them by index.
    std::int32_t id = 0;
    ASSERT_EQ(marks->GetProgSeqID(0, &id, &st), 1);
    EXPECT_EQ(id, 40);
    ASSERT_EQ(marks->GetProgSeqID(8, &id, &st), 1);
    EXPECT_EQ(id, 20);
    double y = 0;
    ASSERT_EQ(marks->GetProgMarkPosY(IndexOf(21), &y, &st), 1);
    EXPECT_EQ(y, 8.0);
    EXPECT_EQ(marks->GetProgSeqID(9, &id, &st), 0);
    EXPECT_EQ(st.ErrCode, CUnitCoreMarkSeq::kIndexRange);
}

TEST_P(MarkSeq, MissingItemsAreReportedWithBoardAndRef) {
    std::vector<Line> lines = {{"1", "3", "M1", "F", "", "2", "FM", "2", "", ""},
                               {"2", "", "M2", "B", "1", "1", "BAD", "2", "", ""}};
    JobParts parts;
    parts.coordinate = Marks({{"1", "1"}, {"2", ""}}, lines);
    parts.boards = Boards(3);
    parts.duplicateSequence = "1";  // the boards have placements of their own
    ASSERT_EQ(Run(parts), 1);
    ASSERT_EQ(MarkCodes(), (std::vector<std::uint32_t>{0x5D12, 0x5D0D, 0x5D10}));
    // The order pass has no board text or reference yet; the sequence pass names both.
    EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(findings[1].texts, (std::vector<std::string>{"3", "M1", ""}));
    EXPECT_EQ(findings[2].texts, (std::vector<std::string>{"", "", ""}));  // GSQSC comes after GSQBN
}

TEST_P(MarkSeq, BoardNumbersAndListLimits) {
    // A board number beyond 16 bits stays out of every board range; a GBS list that names a
    // mark on board 30000 adds nothing; a list of more than 7500 marks stops at 7500. (No
    // placement names a fiducial on a board beyond the range: those two are loaded, not used.)
    std::string many;
    for (int i = 0; i < 7501; ++i) many += i == 0 ? "2" : "\t2";
    const std::vector<Line> lines = {
        {"1", "0", "GBS1", "B", "1", "1", "BAD", "4", "", "2\t3"},
        {"2", "30000", "FAR", "F", "1", "1", "FM", "2", "", ""},
        {"3", "70000", "WRAP", "F", "1", "1", "FM", "2", "", ""},
        {"4", "0", "GBS2", "B", "1", "1", "BAD", "4", "", many},
        {"5", "0", "GBS3", "B", "1", "1", "BAD", "4", "", "-2"},
    };
    ASSERT_EQ(Run(Marks({{"1", "1"}, {"2", "1"}, {"3", "1"}, {"4", "2"}, {"5", "3"}}, lines)), 1);
    EXPECT_EQ(MarkCodes(), (std::vector<std::uint32_t>{0x5D12, 0x5D12}));
    EXPECT_EQ(BySeqId(2), nullptr);
    EXPECT_EQ(Loaded(2)->BoardNum, 30000);
    EXPECT_EQ(Loaded(3)->BoardNum, 32767);
    for (int board = 0; board <= 7500; ++board) EXPECT_FALSE(HasBoard(BySeqId(1)->GroupRefList, board));
    EXPECT_NE(BySeqId(5)->GroupRefList, nullptr);
}

TEST_P(MarkSeq, The501stGroupBadMarkEndsTheReferenceLists) {
    std::vector<Line> lines;
    std::vector<std::vector<std::string>> order;
    for (int i = 1; i <= 502; ++i) {
        const std::string id = std::to_string(i);
        lines.push_back({id, "0", "G" + id, "B", "1", "1", "BAD", "4", "", ""});
        order.push_back({id, "1"});
    }
    ASSERT_EQ(Run(Marks(order, lines)), 1);
    EXPECT_EQ(MarkCodes(), (std::vector<std::uint32_t>{0x5D20}));
    EXPECT_NE(BySeqId(500)->GroupRefList, nullptr);
    EXPECT_EQ(BySeqId(501)->GroupRefList, nullptr);
    EXPECT_EQ(BySeqId(502)->GroupRefList, nullptr);
}

TEST_P(MarkSeq, ItemChecksOfTheUsedMarks) {
    const std::string name30(30, 'N'), name31(31, 'N');
    struct Case {
        const char* name;
        Line line;
        std::vector<std::uint32_t> codes;
        std::vector<std::string> texts;  // of the last finding
    };
    const Case cases[] = {
        {"board 7500", {"1", "7500", "R", "F", "1", "1", "FM", "2", "", ""}, {}, {}},
        {"board 7501", {"1", "7501", "R", "F", "1", "1", "FM", "2", "", ""}, {0x5D10}, {"7501"}},
        {"board -1", {"1", "-1", "R", "F", "1", "1", "FM", "2", "", ""}, {0x5D10}, {"-1"}},
        {"board 70000", {"1", "70000", "R", "F", "1", "1", "FM", "2", "", ""}, {0x5D10}, {"32767"}},
        {"X within the slack", {"1", "1", "R", "F", "2000.000005", "1", "FM", "2", "", ""}, {}, {}},
        {"X beyond 2000", {"1", "1", "R", "F", "2000.1", "1", "FM", "2", "", ""}, {0x5D0D}, {"1", "R", "2000.10"}},
        {"type not in the list", {"1", "1", "R", "XYZ", "1", "1", "FM", "2", "", ""}, {0x5D11}, {"1", "R", "XYZ"}},
        {"F of class 0", {"1", "1", "R", "F", "1", "1", "FM", "0", "", ""}, {0x5D13}, {"1", "R", "0"}},
        {"L of class 5", {"1", "1", "R", "L", "1", "1", "LM", "5", "", ""}, {}, {}},
        {"name of 30", {"1", "1", "R", "F", "1", "1", name30, "2", "", ""}, {}, {}},
        {"name of 31", {"1", "1", "R", "F", "1", "1", name31, "2", "", ""}, {0x5D04}, {name31}},
        {"E without name", {"1", "1", "R", "E", "1", "1", "", "", "", ""}, {}, {}},
        {"F without name", {"1", "1", "R", "F", "1", "1", "", "2", "", ""}, {0x5D04}, {""}},
        {"skip 2", {"1", "1", "R", "F", "1", "1", "FM", "2", "", "", "2"}, {0x5D0F}, {"1", "R", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel has the boards of the placements that name the used marks (boards 0 to 7500).
        JobParts parts;
        parts.coordinate = Marks({{"1", "1"}}, {c.line});
        parts.boards = Boards({1, 7500});
        parts.duplicateSequence = "1";  // the boards have placements of their own
        ASSERT_EQ(Run(parts), 1);
        findings.clear();
        ASSERT_EQ(marks->PriChkMarkItems(0, &st), 1);
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings) codes.push_back(f.code);
        EXPECT_EQ(codes, c.codes);
        if (!findings.empty()) {
            EXPECT_EQ(findings.back().texts, c.texts);
        }
    }
}

TEST_P(MarkSeq, SubMarksDifferFromTheMarksBeforeThem) {
    Line line{"1", "1", "R", "F", "1", "1", "FM", "2", "", ""};
    line.mainMark = "FID1";
    // GSQSMSTR equal to GSQMMSTR but for case: 0x5D1B.
    const std::string coordinate = [&] {
        std::string t = Marks({{"1", "1"}}, {line});
        const std::string cell = "cell \"FID1\"\ncell \"\"\n";
        t.replace(t.find(cell), cell.size(), "cell \"FID1\"\ncell \"fid1\"\n");
        return t;
    }();
    ASSERT_EQ(Run(coordinate), 1);
    findings.clear();
    ASSERT_EQ(marks->PriChkMarkItems(0, &st), 1);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 0x5D1Bu);
    EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"1", "R", "fid1"}));
}

// Keys already in order are left so only when no two are alike: thirteen marks of one board are
// swapped end for end by the quicksort's partition (each time), while their order keys, which
// ascend, leave them as they are.
TEST_P(MarkSeq, SortOfKeysInOrderWithTiesMovesAsTheQuicksort) {
    std::vector<Line> lines;
    std::vector<std::vector<std::string>> order;
    for (int i = 1; i <= 13; ++i) {
        const std::string id = std::to_string(i);
        lines.push_back({id, "1", "R" + id, "B", "1", "1", "BM", "2", "", ""});
        order.push_back({id, id});
    }
    JobParts parts;
    parts.coordinate = Marks(order, lines);
    parts.boards = Boards(1);
    ASSERT_EQ(Run(parts), 1);
    std::uint16_t total = 0;
    ASSERT_EQ(marks->GetProgTotalMarkSeq(&total, &st), 1);
    ASSERT_EQ(total, 13);
    const auto ids = [&] {
        std::vector<std::int32_t> seq;
        for (int i = 0; i < 13; ++i) seq.push_back(marks->Records()[i].SeqID);
        return seq;
    };
    marks->PriSortByOrder();
    std::vector<std::int32_t> before = ids();
    for (int i = 1; i < 13; ++i) ASSERT_LT(marks->Records()[i - 1].OrderKey, marks->Records()[i].OrderKey) << i;
    marks->PriSortByOrder();
    EXPECT_EQ(ids(), before);
    marks->PriSortByBrdNum();
    std::reverse(before.begin(), before.end());
    EXPECT_EQ(ids(), before);
    marks->PriSortByBrdNum();
    std::reverse(before.begin(), before.end());
    EXPECT_EQ(ids(), before);
}

TEST_P(MarkSeq, SortsByOrderKeyAndUse) {
    // Thirty marks of every kind, in an order the quicksort has to work on.
    const char* const kinds[] = {"N", "B", "F", "E", "Y", "L", "H"};
    std::vector<Line> lines;
    std::vector<std::vector<std::string>> order;
    for (int i = 1; i <= 30; ++i) {
        const std::string id = std::to_string(i);
        lines.push_back({id, std::to_string(i % 3), "R" + id, kinds[i % 7], "1", "1", "NM", "2", "", ""});
        order.push_back({id, std::to_string(31 - i)});
    }
    JobParts parts;
    parts.coordinate = Marks(order, lines);
    parts.boards = Boards(2);
    parts.duplicateSequence = "1";  // not copied boards: boards 1 and 2 have placements of their own
    ASSERT_EQ(Run(parts), 1);
    // The placements that name the marks stand on boards 0, 1 and 2, so every height mark is used.
    std::uint16_t total = 0;
    ASSERT_EQ(marks->GetProgTotalMarkSeq(&total, &st), 1);
    ASSERT_EQ(total, 30);
    marks->PriSortByOrder();
    const MarkSeqRecord* r = marks->Records();
    EXPECT_EQ(r[0].MarkType[0], 'E');
    EXPECT_EQ(r[29].MarkType[0], 'N');
    for (int i = 1; i < 30; ++i) EXPECT_LE(r[i - 1].OrderKey, r[i].OrderKey) << i;
    marks->PriSortByBrdNum();
    for (int i = 1; i < 30; ++i) EXPECT_LE(r[i - 1].BoardNum, r[i].BoardNum) << i;
    auto* records = const_cast<MarkSeqRecord*>(r);
    // Again on the same boards (the order worked out before is taken), then with the first
    // record moved to the last board and the last to the panel (worked out anew).
    marks->PriSortByBrdNum();
    for (int i = 1; i < 30; ++i) EXPECT_LE(r[i - 1].BoardNum, r[i].BoardNum) << i;
    const std::int32_t moved = records[0].SeqID, panel = records[29].SeqID;
    records[0].BoardNum = 2;
    records[29].BoardNum = 0;
    marks->PriSortByBrdNum();
    for (int i = 1; i < 30; ++i) EXPECT_LE(r[i - 1].BoardNum, r[i].BoardNum) << i;
    EXPECT_EQ(r[0].BoardNum, 0);
    for (int i = 0; i < 30; ++i) {
        if (r[i].SeqID == moved || r[i].SeqID == panel) {
            EXPECT_EQ(r[i].BoardNum, r[i].SeqID == moved ? 2 : 0) << i;
        }
    }
    for (int i = 0; i < 30; ++i) records[i].UseFlag = records[i].MarkType[0] == 'B' ? 1 : 0;
    marks->PriSortByUsedOrder();
    for (int i = 0; i < 30; ++i) EXPECT_EQ(r[i].UseFlag, i < 5 ? 1 : 0) << i;
    for (int i = 1; i < 30; ++i)
        if (r[i - 1].UseFlag == r[i].UseFlag) {
            EXPECT_LE(r[i - 1].OrderKey, r[i].OrderKey) << i;
        }
    // Each record moved whole: every line's record once, with its own reference.
    std::vector<int> seen(31, 0);
    for (int i = 0; i < 30; ++i) {
        ASSERT_GE(r[i].SeqID, 1);
        ASSERT_LE(r[i].SeqID, 30);
        ++seen[static_cast<std::size_t>(r[i].SeqID)];
        EXPECT_EQ(std::string(r[i].Ref), "R" + std::to_string(r[i].SeqID)) << i;
    }
    for (int id = 1; id <= 30; ++id) EXPECT_EQ(seen[static_cast<std::size_t>(id)], 1) << id;
}

// A sort by board takes again the order it worked out for the same board numbers met in the same
// arrangement, among the last arrangements it met: from records in order-key order and from
// records in used order in turn, each arrangement sorts by board as it did the first time.
TEST_P(MarkSeq, SortsByBoardFromArrangementsMetBefore) {
    std::vector<Line> lines;
    std::vector<std::vector<std::string>> order;
    for (int i = 1; i <= 30; ++i) {
        const std::string id = std::to_string(i);
        lines.push_back({id, std::to_string(i % 3), "R" + id, "B", "1", "1", "BM", "2", "", ""});
        order.push_back({id, std::to_string(31 - i)});
    }
    JobParts parts;
    parts.coordinate = Marks(order, lines);
    parts.boards = Boards(2);
    parts.duplicateSequence = "1";
    ASSERT_EQ(Run(parts), 1);
    std::uint16_t total = 0;
    ASSERT_EQ(marks->GetProgTotalMarkSeq(&total, &st), 1);
    ASSERT_EQ(total, 30);
    auto* records = const_cast<MarkSeqRecord*>(marks->Records());
    for (int i = 0; i < 30; ++i) records[i].UseFlag = records[i].SeqID % 4 == 0 ? 1 : 0;
    const std::pair<const char*, std::function<void()>> arrangements[] = {
        {"order keys", [&] { marks->PriSortByOrder(); }}, {"used order", [&] { marks->PriSortByUsedOrder(); }}};
    std::vector<std::int32_t> first[2];
    for (int round = 0; round < 3; ++round) {
        for (int a = 0; a < 2; ++a) {
            SCOPED_TRACE(std::string(arrangements[a].first) + " round " + std::to_string(round));
            arrangements[a].second();
            marks->PriSortByBrdNum();
            std::vector<std::int32_t> ids;
            for (int i = 0; i < 30; ++i) ids.push_back(records[i].SeqID);
            for (int i = 1; i < 30; ++i) ASSERT_LE(records[i - 1].BoardNum, records[i].BoardNum) << i;
            if (round == 0) first[a] = ids;
            EXPECT_EQ(ids, first[a]);
        }
    }
}

TEST_P(MarkSeq, NamesAndTheirLimits) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::vector<std::uint32_t> codes;
        int fNames, bsNames;
    };
    std::vector<Line> fNames, bsNames, gs, gsJudge, cased;
    for (int i = 1; i <= 33; ++i) fNames.push_back({std::to_string(i), "1", "R", "F", "1", "1", "F" + std::to_string(i), "2", "", ""});
    for (int i = 1; i <= 9; ++i) bsNames.push_back({std::to_string(i), "1", "R", "B", "1", "1", "B" + std::to_string(i), "2", "", ""});
    for (int i = 1; i <= 2; ++i) {
        gs.push_back({std::to_string(i), "0", "R", "B", "1", "1", "GS", "3", "", ""});
        gsJudge.push_back(gs.back());
    }
    gsJudge[1].decide = "1";
    cased = {{"1", "1", "R", "F", "1", "1", "Fid", "2", "", ""}, {"2", "1", "R", "Y", "1", "1", "FID", "2", "", ""},
             {"3", "1", "R", "N", "1", "1", "fid", "2", "", ""}};
    std::vector<std::uint32_t> nineOnBoard1(8, 0x5D1F);
    nineOnBoard1.push_back(0x5E0B);
    const Case cases[] = {
        {"names equal but for case (the solder mark's vision items allow no change to F)", cased, {0x5E56}, 1, 0},
        {"33rd F name", fNames, {0x5E06}, 32, 0},
        {"9th B name ends the count unstored (and one BS mark a board)", bsNames, nineOnBoard1, 0, 0},
        {"two GS marks", gs, {0x5E16}, 0, 0},
        {"two GS marks, one judging the job", gsJudge, {}, 0, 1},
    };
    // The download counts the names of the marks in use.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::string>> order;
        for (const Line& l : c.lines) order.push_back({l.id, "1"});
        ASSERT_EQ(Run(Marks(order, c.lines)), 1);
        EXPECT_EQ(MarkCodes(), c.codes);
        EXPECT_EQ(marks->FNameCount(), c.fNames);
        EXPECT_EQ(marks->BSNameCount(), c.bsNames);
    }
    EXPECT_STREQ(marks->FName(0), "");  // the last case has no F name

    // The name getters after the first case's lines: one F name under its first spelling.
    ASSERT_EQ(Run(Marks({{"1", "1"}, {"2", "1"}, {"3", "1"}}, cased)), 1);
    std::uint16_t names = 0;
    ASSERT_EQ(marks->GetProgDiffMarkName(&names, &st), 1);
    EXPECT_EQ(names, 1);
    char name[32];
    ASSERT_EQ(marks->GetProgMarkName(0, name, &st), 1);
    EXPECT_STREQ(name, "Fid");
    EXPECT_EQ(marks->GetProgMarkName(32, name, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5E0Cu);
    EXPECT_EQ(marks->GetProgBSMarkName(8, name, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5E0Du);
    EXPECT_EQ(marks->GetProgLMarkName(2, name, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5E18u);
}

TEST_P(MarkSeq, HeightMarksPerBoard) {
    std::vector<Line> lines;
    std::vector<std::vector<std::string>> order;
    for (int board = 1; board <= 7; ++board)
        for (int n = 0; n < 10; ++n) {
            const std::string id = std::to_string(board * 100 + n);
            lines.push_back({id, std::to_string(board), "H" + id, "H", "1", "1", "", "2", "", ""});
            order.push_back({id, "1"});
        }
    JobParts parts;
    parts.coordinate = Marks(order, lines);
    parts.boards = Boards(7);
    ASSERT_EQ(Run(parts), 1);
    // A board with nothing placed or glued reads none of its height marks, so none is in use and
    // none is counted against the limit of a board.
    EXPECT_EQ(marks->GetHMarkCount2(), 0);
    EXPECT_EQ(MarkCodes(), std::vector<std::uint32_t>{});
    std::uint16_t total = 1;
    ASSERT_EQ(marks->GetProgTotalMarkSeq(&total, &st), 1);
    EXPECT_EQ(total, 0);
}

// The height marks in use against their limits: 36 on the panel (0x5E2A), 1000 on the boards
// (0x5E3E) and, with one board on the panel, 9 on a board (0x5E3F with the board, the number of
// boards and the limit); a placement on board 1 puts its marks in use.
TEST_P(MarkSeq, HeightMarkLimits) {
    using Texts = std::vector<std::vector<std::string>>;
    struct Case {
        int panel, board;  // height marks on the panel and on board 1
        Texts panelOver, boardsOver, boardOver;
    };
    const Case cases[] = {
        {36, 0, {}, {}, {}},          {37, 0, {{}}, {}, {}},           {0, 9, {}, {}, {}},
        {0, 10, {}, {}, {{"1", "1", "9"}}}, {0, 1000, {}, {}, {{"1", "1", "9"}}}, {0, 1001, {}, {{}}, {{"1", "1", "9"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel) + " on the panel, " + std::to_string(c.board) + " on board 1");
        std::vector<Line> lines;
        std::vector<std::vector<std::string>> order;
        for (int n = 0; n < c.panel + c.board; ++n) {
            const std::string id = std::to_string(1000 + n), board = n < c.panel ? "0" : "1";
            lines.push_back({id, board, "H" + id, "H", "100", "90", "", board == "0" ? "3" : "2", "", ""});
            order.push_back({id, "1"});
        }
        const std::vector<Placement> placements = {{"1", {}}};  // which puts board 1's marks in use
        JobParts parts;
        parts.coordinate = Marks(order, lines, &placements);
        ASSERT_EQ(Run(parts), 1);
        EXPECT_EQ(TextsOf(0x5E2A), c.panelOver);
        EXPECT_EQ(TextsOf(0x5E3E), c.boardsOver);
        EXPECT_EQ(TextsOf(0x5E3F), c.boardOver);
    }
}

TEST_P(MarkSeq, ReferenceMarksAreSearchedBackward) {
    // In used order: EDGE, GF1, SOL1, GS1, BF1, BF2, BF3, BF4, LATER, BF5, OP1.
    std::vector<Line> lines = {
        {"1", "0", "GF1", "F", "1", "1", "FM", "3", "", ""},
        {"2", "0", "OP1", "N", "1", "1", "FM", "3", "", ""},
        {"3", "1", "BF1", "F", "1", "1", "FM", "2", "", "", "0", "gf1"},
        {"4", "1", "BF2", "F", "1", "1", "FM", "2", "", "", "0", "BF1"},    // a board fiducial: 0x5E1D
        {"5", "1", "BF3", "F", "1", "1", "FM", "2", "", "", "0", "", "", "GF1"},  // a gap: 0x5E27
        {"6", "1", "BF4", "F", "1", "1", "FM", "2", "", "", "0", "LATER"},  // named later: 0x5E07
        {"7", "0", "GS1", "B", "1", "1", "BM", "3", "", ""},
        {"8", "0", "SOL1", "Y", "1", "1", "FM", "3", "", "", "0", "EDGE"},  // not a global fiducial: 0x5E1E
        {"9", "1", "LATER", "F", "1", "1", "FM", "2", "", ""},
        {"11", "1", "BF5", "F", "1", "1", "FM", "2", "", "", "0", "GF1", "", "GS1"},  // a panel mark may be named
        {"12", "0", "EDGE", "E", "1", "1", "", "", "", ""},
    };
    std::vector<std::vector<std::string>> order;
    for (const Line& l : lines) order.push_back({l.id, "1"});
    ASSERT_EQ(Run(Marks(order, lines)), 1);
    // The placements that name the marks find them all at one place (32, 41, 21); BF1's one
    // reference cannot correct its position (11).
    std::vector<std::uint32_t> arrangement;
    for (const auto& f : findings)
        if (f.code == 0x213F) arrangement.push_back(f.sub);
    EXPECT_EQ(arrangement, (std::vector<std::uint32_t>{32, 41, 21, 11}));
    // The download resolved them; a second run of the search reports the same.
    findings.clear();
    ASSERT_EQ(marks->SetRefMarkIndex(&st), 1);
    std::vector<std::uint32_t> codes;
    for (const auto& f : findings) codes.push_back(f.code);
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{0x5E1E, 0x5E1D, 0x5E27, 0x5E07}));
    EXPECT_EQ(findings[1].texts, (std::vector<std::string>{"1", "BF2"}));
    EXPECT_EQ(BySeqId(3)->RefMarkIndex[0], IndexOf(1));
    std::int16_t refs[4];
    ASSERT_EQ(marks->GetProgRefMarkIndex(IndexOf(11), refs, &st), 1);
    EXPECT_EQ(refs[0], IndexOf(1));
    EXPECT_EQ(refs[1], IndexOf(7));
    EXPECT_EQ(refs[2], -1);
    // Other units search from the last record and without kind rules.
    const char* const names[4] = {"LATER", "OP1", "", ""};
    std::int16_t out[4];
    ASSERT_EQ(marks->GetRefMarkIndex(names, 1, out, &st), 1);
    EXPECT_EQ(out[0], IndexOf(9));
    EXPECT_EQ(out[1], IndexOf(2));
    EXPECT_EQ(out[2], -1);
}

// The finder of a walk's reference marks answers as the backward search, with more marks than it
// searches one by one and with fewer: a Ref on the panel and on boards (the last record of either
// wins), twice on a board, in another case, on another board only, not at all, after a gap. Each
// search is asked twice in a row (the same answer both times) and the walk goes on.
TEST_P(MarkSeq, RefMarkFinderAnswersAsTheSearch) {
    for (const int count : {24, 8}) {
        std::vector<Line> lines;
        std::vector<std::vector<std::string>> order;
        for (int n = 0; n < count; ++n) {
            const std::string id = std::to_string(100 + n), board = std::to_string(n % 2);
            const std::string ref = (n % 3 == 0 ? "m" : "M") + std::to_string(n % 7);
            lines.push_back({id, board, ref, "F", "1", "1", "FM", board == "0" ? "3" : "2", "", ""});
            order.push_back({id, "1"});
        }
        ASSERT_EQ(Run(Marks(order, lines)), 1);
        std::uint16_t total = 0;
        ASSERT_EQ(marks->GetProgTotalMarkSeq(&total, &st), 1);
        ASSERT_EQ(total > 16, count > 16);
        CUnitCoreMarkSeq::RefMarkFinder finder(*marks);
        const std::vector<std::vector<const char*>> nameSets = {
            {"M0", "", "", ""}, {"m1", "M2", "", ""}, {"M1", "M2", "", ""}, {"M3", "m4", "M5", "M6"},
            {"", "M1", "", ""}, {"M1", "", "M2", ""}, {"M9", "", "", ""},   {"", "", "", ""},
            {"M6", "M0", "", ""}, {"M6", "M0", "M1", ""}};
        for (const auto& set : nameSets)
            for (std::int16_t board = 0; board <= 2; ++board)
                for (int again = 0; again < 2; ++again) {
                    const char* const names[4] = {set[0], set[1], set[2], set[3]};
                    std::int16_t want[4], got[4];
                    ERROR_INFO wantStatus{0, 0}, gotStatus{0, 0};
                    const int answer = marks->GetRefMarkIndex(names, board, want, &wantStatus);
                    EXPECT_EQ(finder.Find(names, board, got, &gotStatus), answer) << set[0] << " " << board;
                    EXPECT_TRUE(std::equal(want, want + 4, got)) << set[0] << " " << set[1] << " " << board;
                    EXPECT_EQ(gotStatus.ErrCode, wantStatus.ErrCode) << set[0] << " " << board;
                }
    }
}

// Placements whose mark fields and board are those of the last placement of their board whose
// marks were found take its indexes; any other is searched: after a placement whose marks are not
// found (each such placement is reported), on another board, in another case, with boards taking
// turns. Every placement's indexes are those of the plain search.
TEST_P(MarkSeq, PlacementsNamingTheMarksOfTheLastFoundTakeItsIndexes) {
    const std::vector<Line> lines = {
        {"1", "1", "F1", "F", "5", "5", "FM", "2", "", ""},
        {"2", "1", "F2", "F", "95", "45", "FM", "2", "", ""},
        {"3", "0", "PAN", "F", "50", "5", "FM", "3", "", ""},
    };
    const std::vector<Placement> placements = {
        {"1", {"F1", "F2"}}, {"1", {"F1", "F2"}}, {"1", {"F1", "NO"}}, {"1", {"F1", "F2"}}, {"1", {"F1", "NO"}},
        {"2", {"F1", "F2"}}, {"2", {"PAN"}},      {"1", {"f1", "F2"}}, {"1", {"F1", "F2", "PAN"}},
        {"2", {"PAN"}},      {"1", {"F1", "F2", "PAN"}}, {"2", {"PAN"}}, {"1", {"F1", "NO"}}, {"2", {"F1", "F2"}},
        {"1", {"F1", "F2", "PAN"}}, {"2", {"PAN", "F2"}},
    };
    JobParts parts;
    parts.coordinate = Marks({{"1", "1"}, {"2", "2"}, {"3", "3"}}, lines, &placements);
    parts.boards = Boards(2);
    parts.duplicateSequence = "1";
    ASSERT_EQ(Run(parts), 1);
    EXPECT_EQ(TextsOf(0x5C08), (std::vector<std::vector<std::string>>{{"1", "P9003"}, {"1", "P9005"}, {"2", "P9006"}, {"1", "P9013"}, {"2", "P9014"}, {"2", "P9016"}}));
    const CUnitCorePlaceSeq& places = *CUnitCorePlaceSeq::GetInstance(0);
    ASSERT_EQ(places.Count(), placements.size());
    for (std::uint16_t k = 0; k < places.Count(); ++k) {
        const PlaceSeqRecord& r = places.Records()[k];
        const char* const names[4] = {r.MainMark, r.SubMark, r.SubMark1, r.SubMark2};
        std::int16_t want[4];
        if (!marks->GetRefMarkIndex(names, r.BoardNum, want, &st)) continue;
        EXPECT_TRUE(std::equal(want, want + 4, r.RefMarkIndex)) << r.SeqID;
    }
    EXPECT_EQ(places.Records()[7].RefMarkIndex[0], places.Records()[0].RefMarkIndex[0]);
    EXPECT_EQ(places.Records()[14].RefMarkIndex[2], places.Records()[8].RefMarkIndex[2]);
}

TEST_P(MarkSeq, VisionItemsOfEachMarkName) {
    const std::vector<Line> lines = {
        {"1", "1", "BAD1", "B", "1", "1", "BM", "2", "", ""},
        {"2", "0", "PID", "L", "1", "1", "LM", "", "", ""},
        {"3", "0", "FID", "F", "1", "1", "FM", "3", "", ""},
        {"4", "0", "SOL", "Y", "1", "1", "SM", "3", "", ""},
        {"5", "0", "SOLX", "Y", "1", "1", "SX", "3", "", ""},
    };
    JobParts parts;
    parts.coordinate = Marks({{"1", "1"}, {"2", "1"}, {"3", "1"}, {"4", "1"}, {"5", "2"}}, lines);
    parts.marks = "group 7 {\n" +
                  MarkBlock("BM",
                            Item("MarkColor", "1") + Item("MarkReadLevel", "100") + Item("MarkScanArea", "2.0") +
                                Item("GMKSIZX", "1.0") + Item("MarkShutterSpeed", "110"),
                            Item("MarkColor", "2")) +
                  MarkBlock("LM", Item("MarkPtn", "2") + Item("MarkCellSize", "0.05") +
                                      Item("PnlidMarkScanAreaX", "5.0") + Item("PnlidMarkScanAreaY", "0") +
                                      Item("MarkShutterSpeed", "900")) +
                  MarkBlock("FM", Item("MarkScanArea", "2.0") + Item("MarkShutterSpeed", "110"),
                            Item("MarkScanAreaX", "4.0") + Item("MarkShutterSpeed2nd", "7")) +
                  MarkBlock("SM", Item("MarkScanArea", "1.0") + Item("FiducialMarkType", "1")) + MarkBlock("SX", "") +
                  "}\n";
    ASSERT_EQ(Run(parts), 1);
    // The override's colour replaces the generic one and is checked; the missing width; a shutter
    // speed of 110 beyond the bad marks' limit; a cell size below 0.07; the generic section of SX
    // missing (a section the host's reader cannot tell from one without items), and with it its
    // scan area.
    std::vector<std::uint32_t> vision = {0x5E0E, 0x5E12, 0x5E2C, 0x5E61, 0x5E10};
    if (GetParam() == Mode::JobImage) vision.insert(vision.end() - 1, 0x5E0A);
    EXPECT_EQ(VisionCodes(), vision);
    // SX's solder mark cannot become a fiducial mark.
    EXPECT_EQ(MarkCodes(), (std::vector<std::uint32_t>{0x5E56}));
    const auto texts = [&](std::uint32_t code) {
        for (const auto& f : findings)
            if (f.code == code) return f.texts;
        return std::vector<std::string>{};
    };
    EXPECT_EQ(texts(0x5E0E), (std::vector<std::string>{"BM", "2"}));
    EXPECT_EQ(texts(0x5E12), (std::vector<std::string>{"BM", ""}));
    EXPECT_EQ(texts(0x5E2C), (std::vector<std::string>{"BM", "110", "Skip"}));
    EXPECT_EQ(texts(0x5E61), (std::vector<std::string>{"LM", "0.050"}));
    EXPECT_EQ(texts(0x5E56), (std::vector<std::string>{"0", "SOLX", "SX"}));

    std::int16_t colour = 0;
    ASSERT_EQ(marks->GetProgMarkColor(IndexOf(1), &colour, &st), 1);
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(marks->GetProgMarkColor(IndexOf(3), &colour, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5E14u);
    std::int32_t code = -1, shutter = 0, second = -1;
    ASSERT_EQ(marks->GetProg2DCodeType(IndexOf(2), &code, &st), 1);
    EXPECT_EQ(code, 1);  // the job's type 2
    double area = 0;
    ASSERT_EQ(marks->GetProgMarkScanAreaY(IndexOf(2), 'L', &area, &st), 1);
    EXPECT_EQ(area, 9.0);  // X with Y 0: both 9.0
    ASSERT_EQ(marks->GetProgMarkScanAreaX(IndexOf(2), 'L', &area, &st), 1);
    EXPECT_EQ(area, 9.0);
    ASSERT_EQ(marks->GetProgMarkShutterSpeed(IndexOf(2), 'L', &shutter, &second, &st), 1);
    EXPECT_EQ(shutter, 900);
    EXPECT_EQ(second, -1);
    ASSERT_EQ(marks->GetProgMarkScanAreaX(IndexOf(3), 'F', &area, &st), 1);
    EXPECT_EQ(area, 4.0);
    ASSERT_EQ(marks->GetProgMarkShutterSpeed(IndexOf(3), 'F', &shutter, &second, &st), 1);
    EXPECT_EQ(shutter, 110);
    EXPECT_EQ(second, 7);
    // The solder mark of a fiducial mark type 1 reads as a fiducial mark.
    EXPECT_STREQ(BySeqId(4)->MarkType, "F");
    std::int32_t fromSolder = 0;
    ASSERT_EQ(marks->GetProgSolderMarkType(IndexOf(4), &fromSolder, &st), 1);
    EXPECT_EQ(fromSolder, 1);
    EXPECT_STREQ(BySeqId(5)->MarkType, "Y");
    // No mark-on-tray name is kept.
    char name[32];
    EXPECT_EQ(marks->GetDiffMarkOnTrayName(0, name), 0);
    EXPECT_EQ(marks->GetProgMarkOnTrayScanAreaX(0, &area, &st), 0);
    EXPECT_EQ(st.ErrCode, CUnitCoreMarkSeq::kIndexRange);

    // A code type outside 1 and 2 is reported and kept as read.
    parts.coordinate = Marks({{"2", "1"}}, {lines[1]});
    parts.marks = "group 7 {\n" + MarkBlock("LM", Item("MarkPtn", "3")) + MarkBlock("OTHER", "") + "}\n";
    ASSERT_EQ(Run(parts), 1);
    EXPECT_EQ(VisionCodes(), (std::vector<std::uint32_t>{0x5E19}));
    ASSERT_EQ(marks->GetProg2DCodeType(0, &code, &st), 1);
    EXPECT_EQ(code, 3);
}

TEST_P(MarkSeq, PositionOnThePanelBySideAndRotation) {
    // A mark at 10, 20 on board 2 located at 100, 50 and one at the panel level; panel 300 x 200.
    struct Case {
        std::uint16_t side;
        int rotation;
        double x, y;  // of the board mark
        double panelX, panelY;
    };
    const Case cases[] = {
        {0, 0, 110, 70, 10, 20},  {0, 1, 130, 110, 180, 10}, {0, 2, 190, 130, 290, 180},
        {0, 3, 70, 190, 20, 290}, {1, 0, 190, 70, 290, 20},  {1, 1, 130, 190, 180, 290},
        {1, 2, 110, 130, 10, 180}, {1, 3, 70, 110, 20, 10},
    };
    const std::vector<Line> lines = {{"1", "2", "B2", "F", "10", "20", "FM", "2", "", ""},
                                     {"2", "0", "P0", "F", "10", "20", "FM", "3", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " rotation " << c.rotation);
        JobParts parts;
        parts.bottomSide = true;
        parts.coordinate = Marks({{"1", "1"}, {"2", "1"}}, lines);
        parts.feederSetup = UserFeeders(UserCount(parts.coordinate));
        parts.boards = "cell \"1\"\ncell \"10.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n"
                       "cell \"2\"\ncell \"100.000\"\ncell \"50.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
        std::string job = roadjobs::Job(parts);
        const auto set = [&job](const std::string& from, const std::string& to) {
            for (std::size_t at = job.find(from); at != std::string::npos; at = job.find(from, at + to.size()))
                job.replace(at, from.size(), to);
        };
        set("item \"PnlRotation\" \"0\"", "item \"PnlRotation\" \"" + std::to_string(c.rotation) + "\"");
        set("item \"GPBCOX\" \"250.000\"", "item \"GPBCOX\" \"300.000\"");
        set("item \"GPBCOY\" \"180.000\"", "item \"GPBCOY\" \"200.000\"");
        ASSERT_EQ(RunText(job, c.side), 1);
        double x = 0, y = 0;
        ASSERT_EQ(marks->GetProgMarkPosX(IndexOf(1), &x, &st), 1);
        ASSERT_EQ(marks->GetProgMarkPosY(IndexOf(1), &y, &st), 1);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        // The facade that the pair check of fiducial marks reads gives the same turned position.
        ASSERT_EQ(CUnitMarkSeq::GetInstance(0)->GetProgMarkPosX(IndexOf(2), &x, &st), 1);
        ASSERT_EQ(CUnitMarkSeq::GetInstance(0)->GetProgMarkPosY(IndexOf(2), &y, &st), 1);
        EXPECT_EQ(x, c.panelX);
        EXPECT_EQ(y, c.panelY);
    }
}

// The road job's placements as module 0's (the module checked outside a check run) name both
// fiducials.
TEST_P(MarkSeq, WholeValidJobLoadsItsMarksWithoutFinding) {
    JobParts parts;
    for (const char* id : {"11001", "11101"}) {
        const std::string from = std::string("cell \"") + id + "\"";
        parts.feederSetup.replace(parts.feederSetup.find(from), from.size(), "cell \"" + std::string(id + 1) + "\"");
    }
    // The holders and the nest sockets of module 0 too, so that the parts find their nozzles.
    for (std::string* section : {&parts.holderSetup, &parts.nests})
        for (const char* id : {"11001", "11002"}) {
            const std::string from = std::string("cell \"") + id + "\"";
            for (std::size_t at = section->find(from); at != std::string::npos; at = section->find(from))
                section->replace(at, from.size(), "cell \"" + std::string(id + 1) + "\"");
        }
    ASSERT_EQ(Run(parts), 1);
    EXPECT_TRUE(findings.empty());
    std::uint16_t total = 0;
    ASSERT_EQ(marks->GetProgTotalMarkSeq(&total, &st), 1);
    EXPECT_EQ(total, 2);
    char ref[32];
    ASSERT_EQ(marks->GetProgRef(1, ref, &st), 1);
    EXPECT_STREQ(ref, "FID2");
    // Both fiducials share one name and its vision items.
    EXPECT_EQ(marks->FNameCount(), 1);
    double area = 0;
    ASSERT_EQ(marks->GetProgFMarkScanArea(1, &area, &st), 1);
    EXPECT_EQ(area, 2.0);
}

TEST_P(MarkSeq, ProgramWithoutMarks) {
    ASSERT_EQ(Run(""), 1);
    std::uint16_t total = 1;
    ASSERT_EQ(marks->GetProgTotalMarkSeq(&total, &st), 1);
    EXPECT_EQ(total, 0);
    char type[4];
    EXPECT_EQ(marks->GetProgMarkType(0, type, &st), 0);
    EXPECT_EQ(st.ErrCode, CUnitCoreMarkSeq::kNoData);
    EXPECT_EQ(marks->GetJogJudgeMarkIndex(), -1);
}

// --- Use flags: the marks the program reads -------------------------------------------------


TEST_P(MarkSeq, MarksNamedByPlacementsAndMarks) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::vector<std::vector<std::string>> order;
        std::vector<Placement> placements;
        std::vector<std::int32_t> used;
    };
    const Line panelA{"1", "0", "FM1", "F", "5", "5", "FM", "3", "", ""};
    const Line boardA{"2", "2", "FM1", "F", "5", "5", "FM", "2", "", ""};
    Line label{"2", "0", "PID", "L", "8", "8", "LM", "", "", ""};
    label.mainMark = "FM1";
    const Case cases[] = {
        {"a main mark in another case", {panelA}, {{"1", "1"}}, {{"0", {"fm1"}}}, {1}},
        // Board 0 sorts first: the first placement takes the panel-level record.
        {"two placements on board 2", {panelA, boardA}, {{"1", "1"}, {"2", "2"}}, {{"2", {"FM1"}}, {"2", {"FM1"}}},
         {1, 2}},
        {"one placement on board 2", {panelA, boardA}, {{"1", "1"}, {"2", "2"}}, {{"2", {"FM1"}}}, {1}},
        {"insert order 0 is not used by a mark", {panelA, label}, {{"1", "0"}, {"2", "1"}}, {}, {2}},
        {"insert order 1 is", {panelA, label}, {{"1", "1"}, {"2", "1"}}, {}, {1, 2}},
        {"insert order 0 is used by a placement", {panelA, label}, {{"1", "0"}, {"2", "1"}}, {{"0", {"FM1"}}}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts;
        parts.coordinate = Marks(c.order, c.lines, &c.placements);
        parts.boards = Boards(2);
        ASSERT_EQ(Run(parts), 1);
        EXPECT_EQ(UsedIds(*marks), c.used);
    }
    EXPECT_EQ(BySeqId(1)->PlaceRefFlag, 1);
    EXPECT_EQ(BySeqId(2)->PlaceRefFlag, 0);
}

// A skipped board reads none of its BS, panel-ID and height marks; one BS mark a board and one
// panel-ID mark a board (and on the panel).
TEST_P(MarkSeq, KindRulesAndMarksOfABoard) {
    const std::vector<Line> lines = {
        {"1", "1", "BS1", "B", "1", "1", "BAD", "2", "", ""}, {"2", "2", "BS2", "B", "1", "1", "BAD", "2", "", ""},
        {"3", "1", "L1", "L", "1", "1", "LM", "", "", ""},    {"4", "2", "L2", "L", "1", "1", "LM", "", "", ""},
        {"5", "2", "H2", "H", "1", "1", "", "2", "", ""},     {"6", "0", "H0", "H", "1", "1", "", "3", "", ""},
    };
    const std::vector<std::vector<std::string>> order = {{"1", "1"}, {"2", "1"}, {"3", "1"},
                                                         {"4", "1"}, {"5", "1"}, {"6", "1"}};
    JobParts parts;
    parts.coordinate = Marks(order, lines);
    parts.boards = SkippedBoards({0, 1});
    ASSERT_EQ(Run(parts), 1);
    EXPECT_EQ(UsedIds(*marks), (std::vector<std::int32_t>{1, 3, 6}));

    const std::vector<Line> twice = {
        {"1", "4", "BS1", "B", "1", "1", "BAD", "2", "", ""}, {"2", "4", "BS2", "B", "1", "1", "BAD", "2", "", ""},
        {"3", "0", "L1", "L", "1", "1", "LM", "", "", ""},    {"4", "0", "L2", "L", "1", "1", "LM", "", "", ""},
    };
    parts.coordinate = Marks({{"1", "1"}, {"2", "1"}, {"3", "1"}, {"4", "1"}}, twice);
    parts.boards = Boards(4);
    ASSERT_EQ(Run(parts), 1);
    std::vector<std::vector<std::string>> texts;
    for (const auto& f : findings)
        if (f.code == 0x5D1F || f.code == 0x5D21) texts.push_back({std::to_string(f.code), f.texts.at(0)});
    // The walk goes from the last board to the panel.
    EXPECT_EQ(texts, (std::vector<std::vector<std::string>>{{std::to_string(0x5D1F), "4"}, {std::to_string(0x5D21), "0"}}));
}

// More than 3505 marks in use: 0x5D1E, and the step ends before the names are counted.
TEST_P(MarkSeq, TooManyMarksInUse) {
    std::vector<Line> lines;
    std::vector<std::vector<std::string>> order;
    for (int i = 1; i <= 3506; ++i) {
        const std::string id = std::to_string(i);
        lines.push_back({id, "0", "E" + id, "B", "1", "1", "BAD", "3", "", ""});
        order.push_back({id, "1"});
    }
    ASSERT_EQ(Run(Marks(order, lines)), 1);
    const std::vector<std::uint32_t> codes = MarkCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x5D1Eu), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x5E16u), 0);  // the GS marks are not counted
    EXPECT_EQ(marks->BSNameCount(), 0);
}

// The module's priority lines give chosen marks a new insert order, XsPosMark and priority; a
// line of an unknown Id is passed over.
TEST_P(MarkSeq, PriorityLines) {
    const std::vector<Line> lines = {{"1", "0", "F1", "F", "1", "1", "FM", "3", "", ""},
                                     {"2", "0", "F2", "F", "2", "2", "FM", "3", "", ""}};
    std::string coordinate = Marks({{"1", "1"}, {"2", "2"}}, lines);
    const std::string model = "LEVEL2 0 \"WOX-M1\" {\n";
    coordinate.insert(coordinate.find(model) + model.size(),
                      List(3, "MARK00", {"Id", "InsertOrder1", "XsPosMark", "Priority"},
                           {{"2", "5", "4", "7"}, {"17", "9", "1", "1"}, {"1", "3", "5", ""}}));
    ASSERT_EQ(Run(coordinate), 1);
    EXPECT_EQ(MarkCodes(), std::vector<std::uint32_t>{});
    ASSERT_NE(BySeqId(2), nullptr);
    EXPECT_EQ(BySeqId(2)->InsertOrder, 5);
    EXPECT_EQ(BySeqId(2)->XsPosMark, 4);
    EXPECT_EQ(BySeqId(2)->Priority, 7);
    EXPECT_EQ(BySeqId(2)->OrderKey, 3505 + 5);
    EXPECT_EQ(BySeqId(1)->InsertOrder, 3);
    EXPECT_EQ(BySeqId(1)->XsPosMark, 0);  // 5 is kept out
}

// A second priority line of a mark changes its XsPosMark only by a number of 0 to 4, judged on the
// whole number it reads; no value is reported.
TEST_P(MarkSeq, PriorityLineXsPosMark) {
    const struct Case {
        const char* text;
        int kept;
    } cases[] = {{"0", 0}, {"4", 4}, {"5", 3}, {"-1", 3}, {"x", 3}, {"", 3}, {"4294967300", 3}, {"65540", 3}};
    const std::vector<Line> lines = {{"1", "0", "F1", "F", "1", "1", "FM", "3", "", ""},
                                     {"2", "0", "F2", "F", "2", "2", "FM", "3", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string coordinate = Marks({{"1", "1"}, {"2", "2"}}, lines);
        const std::string model = "LEVEL2 0 \"WOX-M1\" {\n";
        coordinate.insert(coordinate.find(model) + model.size(),
                          List(3, "MARK00", {"Id", "InsertOrder1", "XsPosMark", "Priority"},
                               {{"2", "5", "3", "7"}, {"2", "5", c.text, "7"}}));
        ASSERT_EQ(Run(coordinate), 1);
        EXPECT_EQ(MarkCodes(), std::vector<std::uint32_t>{});
        ASSERT_NE(BySeqId(2), nullptr);
        EXPECT_EQ(BySeqId(2)->XsPosMark, c.kept);
    }
}

// The job-judge marks: one panel-level F or B mark; the first finding ends the check.
TEST_P(MarkSeq, JobJudgeMarks) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::uint32_t code;
        std::vector<std::string> texts;
    };
    Line f1{"1", "0", "F1", "F", "1", "1", "FM", "3", "", ""}, f2{"2", "0", "F2", "F", "2", "2", "FM", "3", "", ""};
    Line onBoard{"3", "1", "F3", "F", "3", "3", "FM", "2", "", ""}, label{"4", "0", "PID", "L", "4", "4", "LM", "", "", ""};
    f1.decide = f2.decide = onBoard.decide = label.decide = "1";
    const Case cases[] = {
        {"two panel-level marks", {f1, f2}, 0x5E57, {"0", "F2"}},
        {"a mark of a board", {onBoard}, 0x5E59, {"1", "F3"}},
        {"the panel's marks come first", {onBoard, f1, f2}, 0x5E57, {"0", "F2"}},
        {"a panel-ID mark", {label}, 0x5E58, {"0", "PID"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::string>> order;
        for (const Line& l : c.lines) order.push_back({l.id, l.id});
        ASSERT_EQ(Run(Marks(order, c.lines)), 1);
        std::vector<std::vector<std::string>> judged;
        for (const auto& f : findings)
            if (f.code >= 0x5E57 && f.code <= 0x5E59) judged.push_back(f.texts);
        EXPECT_EQ(judged, std::vector<std::vector<std::string>>{c.texts});
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const auto& f) { return f.code == c.code; }));
    }
}

// --- Position limits: the head's reach ------------------------------------------------------

// The reach by module kind and pair, the height sensor's bounds, the margin of a precision-first
// part and the partner module's band, each at its edge.
TEST_P(MarkSeq, PositionLimitsOfTheMarks) {
    struct Case {
        const char* name;
        int moduleType;
        int paired;
        std::string panelX, moduleGeneral;
        std::vector<Line> lines;
        std::vector<std::vector<std::string>> reports;  // of the findings of `code`
        std::uint32_t code = 0x5E20;
        std::string machineKind = "WOX";
        std::string shapes{};
    };
    const auto f = [](const char* id, const char* x) { return Line{id, "0", std::string("M") + id, "F", x, "90", "FM", "3", "", ""}; };
    const auto h = [](const char* id, const char* x) { return Line{id, "0", std::string("H") + id, "H", x, "90", "", "3", "", ""}; };
    // A bad mark: used by its kind, named by no sequence.
    const auto b = [](const char* id, const char* x) { return Line{id, "0", std::string("B") + id, "B", x, "90", "BAD", "3", "", ""}; };
    const std::string sensor1 = "item \"PanelHeightSensor\" \"1\"\n", sensor2 = "item \"PanelHeightSensor\" \"2\"\n";
    // The part number's shape placed with precision first.
    std::string precision = roadjobs::kPartShapes;
    const std::string pressure = "item \"PickPressure\" \"100\"\n";
    precision.replace(precision.find(pressure), pressure.size(), pressure + "item \"DoPlacePrecisionPriority\" \"1\"\n");
    const Case cases[] = {
        {"kind 1, W 250 on 300 mm", 1, 0, "300.000", "", {f("1", "25.000"), f("2", "24.999")},
         {{"0", "M2", "24.999", "90.000", "25.000", "0.000", "275.000", "180.000"}}},
        {"kind 2 paired, W 1184 on 200 mm", 2, 1, "200.000", "", {f("1", "0.000"), f("2", "200.000")}, {}},
        {"height mark on the bound, sensor type 1", 1, 0, "300.000", sensor1, {h("1", "25.000")}, {}},
        {"height mark on the bound, sensor type 2", 1, 0, "300.000", sensor2, {h("1", "25.000")},
         {{"0", "H1", "25.000", "90.000", "25.001", "1.001", "265.999", "178.999"}}},
        // A fiducial within 2.5 mm of the lower bound; the upper bound is not reached.
        {"precision part, fiducial at min X + 2.4", 1, 0, "300.000", "", {f("1", "27.400"), f("2", "27.500")},
         {{"0", "M1", "27.400", "90.000", "25.000", "0.000", "0.000", "180.000"}}, 0x5E64, "WOX", precision},
        // (Kes cases without fiducials: their placements would put a feeder into the module.)
        {"kind 6, W 508 on 600 mm", 1, 0, "600.000", "", {b("1", "46.000"), b("2", "45.999"), b("3", "554.000")},
         {{"0", "B2", "45.999", "90.000", "46.000", "0.000", "554.000", "180.000"}}, 0x5E20, "Kes"},
        // A Kes module names no panel-height sensor: its height marks reach the whole panel.
        {"kind 6, height marks at the panel's ends", 1, 0, "500.000", "", {h("1", "0.000"), h("2", "500.000")}, {},
         0x5E20, "Kes"},
        // A JEK module of a pair, 400 mm panel: the partner's band is 142 .. 258 mm.
        {"a bad mark in the partner's band", 2, 1, "400.000", "", {b("1", "200.000"), b("2", "142.000")},
         {{"0", "B1", "200.000", "0.000", "142.000", "258.000", "400.000"}}, 0x5E28},
        // A fiducial the placements name is read by this module, which reads the upper side.
        {"a named fiducial below the upper side", 2, 1, "400.000", "", {f("1", "257.999"), f("2", "258.000")},
         {{"0", "M1", "257.999", "258.000", "400.000"}}, 0x5E29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobParts parts;
        parts.moduleType = c.moduleType;
        parts.paired = c.paired;
        parts.panelX = c.panelX;
        parts.moduleGeneral = c.moduleGeneral;
        parts.machineKind = c.machineKind;
        parts.shapes = c.shapes;
        std::vector<std::vector<std::string>> order;
        for (const Line& l : c.lines) order.push_back({l.id, l.id});
        parts.coordinate = Marks(order, c.lines);
        ASSERT_EQ(Run(parts), 1);
        std::vector<std::vector<std::string>> reports;
        for (const auto& finding : findings)
            if (finding.code == c.code) reports.push_back(finding.texts);
        EXPECT_EQ(reports, c.reports);
    }
}

// A mark whose Y lies on the pusher's band at the panel edge cannot be read (0x5E3B); one
// micrometre beyond it can.
TEST_P(MarkSeq, MarksUnderThePanelPusher) {
    JobParts parts;
    parts.process = "item \"PanelPusherWidth\" \"3.00\"\n";
    const std::vector<Line> lines = {{"1", "0", "M1", "F", "5", "3.000", "FM", "3", "", ""},
                                     {"2", "0", "M2", "F", "6", "3.001", "FM", "3", "", ""}};
    parts.coordinate = Marks({{"1", "1"}, {"2", "2"}}, lines);
    ASSERT_EQ(Run(parts), 1);
    std::vector<std::vector<std::string>> reports;
    for (const auto& f : findings)
        if (f.code == 0x5E3B) reports.push_back(f.texts);
    EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{{"0", "M1", "5.000", "3.000", "3.00", "0[deg]"}}));
}

// On an extended conveyor (a JEK module of revision 8) a bad mark lies within the readable area
// of product position 1: on a 250 mm panel 0 .. 250 by whole micrometres.
TEST_P(MarkSeq, ReadableAreaOfAnExtendedConveyor) {
    JobParts parts;
    parts.moduleType = 802;
    parts.moduleGeneral = "item \"ConveyorType\" \"2\"\n";
    const std::vector<Line> lines = {{"1", "0", "B1", "B", "250.0001", "5", "BAD", "3", "", ""},
                                     {"2", "0", "B2", "B", "250.001", "5", "BAD", "3", "", ""}};
    parts.coordinate = Marks({{"1", "1"}, {"2", "2"}}, lines);
    ASSERT_EQ(Run(parts), 1);
    std::vector<std::vector<std::string>> reports;
    for (const auto& f : findings)
        if (f.code == 0x5E2F) reports.push_back(f.texts);
    EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{{"250.001", "0", "B2", " 0.000", "250.000"}}));
}

// A label mark names the placement of its label: none named (0x5E41); a label placed on another
// board than the mark's (0x5E35).
TEST_P(MarkSeq, LabelMarksOfTheirPlacements) {
    const Line fiducial{"1", "0", "F1", "F", "5", "5", "FM", "3", "", ""};
    const Line unnamed{"2", "1", "LBL", "L", "8", "8", "LM", "5", "", ""};
    Line named = unnamed;
    named.refList = "9001";  // the placement naming F1, on the panel
    struct Case {
        const char* name;
        Line label;
        std::uint32_t code;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"no label placement", unnamed, 0x5E41, {"1", "LBL"}},
        {"the label placed on the panel", named, 0x5E35, {"1", "LBL", "0", "P9001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(Marks({{"1", "1"}, {"2", "2"}}, {fiducial, c.label})), 1);
        std::vector<std::vector<std::string>> reports;
        for (const auto& f : findings)
            if (f.code == c.code) reports.push_back(f.texts);
        EXPECT_EQ(reports, std::vector<std::vector<std::string>>{c.texts});
    }
}

// A label placed with a part of a bulk package: the package type "Bulk" (exact case) is
// reported, "bulk" is not.
TEST_P(MarkSeq, LabelOfABulkPart) {
    const Line fiducial{"1", "1", "F1", "F", "5", "5", "FM", "2", "", ""};
    Line label{"2", "1", "LBL", "L", "8", "8", "LM", "5", "", ""};
    label.refList = "9001";  // the placement naming F1, on board 1
    const std::vector<std::vector<std::string>> bulk = {{"1", "LBL", "PKG-T8", "Bulk"}}, none = {};
    for (const char* type : {"Bulk", "bulk"}) {
        SCOPED_TRACE(type);
        JobParts parts;
        parts.coordinate = Marks({{"1", "1"}, {"2", "2"}}, {fiducial, label});
        parts.feederSetup = UserFeeders(UserCount(parts.coordinate));
        std::string job = Job(parts);
        const std::string emboss = "item \"FeederType\" \"Emboss\"";
        job.replace(job.find(emboss), emboss.size(), std::string("item \"FeederType\" \"") + type + "\"");
        ASSERT_EQ(RunText(job), 1);
        std::vector<std::vector<std::string>> reports;
        for (const auto& f : findings)
            if (f.code == 0x5E63) reports.push_back(f.texts);
        EXPECT_EQ(reports, std::strcmp(type, "Bulk") == 0 ? bulk : none);
    }
}

// The next module of a run copies the lines the first one read silently and reads again those
// whose reading reported (a missing insert order, a missing class, a long stack target, a label
// with two placements) or whose record differs before the line (a second line of the same id): it
// stores what reading stores, with the same findings, and a job read after the job access was
// dropped is read anew.
TEST_P(MarkSeq, TheNextModuleCopiesTheLinesReadSilently) {
    const auto lines = [](const std::string& x, const std::string& gbsList) {
        return std::vector<Line>{
            {"3", "0", "GBS1", "b", "5", "5", "BAD", "4", "", gbsList},
            {"12", "2", "FID2", "F", "10", "20", "FM", "2", "", ""},
            {"14", "5", "FID5", "F", "30", "40", "FM", "2", "", ""},
            {"20", "1", "LABEL", "L", "7", "7", "LM", "5", "", "7\t8"},  // 0x5E34 with 2
            {"30", "1", "BS1", "B", "9", "9", "BAD", "", "", ""},         // 0x5D13
            {"32", "1", "ST30", "F", "1", "1", "FM", "2", std::string(30, 'T'), ""},  // 0x5E44
            {"12", "2", "FID2", "F", x, "21", "FM", "2", "", ""},        // the same id again
        };
    };
    const std::vector<std::vector<std::string>> order = {{"32", "2"}, {"3", "1"},  {"12", "1"},
                                                         {"14", "2"}, {"20", "1"}, {"30", ""}};  // 0x5D12
    // Each record loaded as bytes, its reference-list boards in place of the set's address.
    const auto stored = [&] {
        std::vector<std::string> records;
        for (std::int16_t i = 0; i < marks->LoadedCount(); ++i) {
            MarkSeqRecord r = marks->Records()[i];
            std::string boards;
            for (int board = 0; board <= CUnitCoreMarkSeq::kMaxBoards; ++board)
                if (HasBoard(r.GroupRefList, board)) boards += std::to_string(board) + " ";
            r.GroupRefList = nullptr;
            records.push_back(std::string(reinterpret_cast<const char*>(&r), sizeof r) + boards);
        }
        return records;
    };
    const auto reports = [&] {
        std::vector<std::pair<std::uint32_t, std::vector<std::string>>> all;
        for (const auto& f : findings) all.emplace_back(f.code, f.texts);
        return all;
    };
    JobParts parts;
    parts.coordinate = Marks(order, lines("11", "12\t14"));
    parts.boards = Boards(5);
    parts.duplicateSequence = "1";
    ASSERT_EQ(Run(parts), 1);
    const auto first = stored();
    const auto firstReports = reports();
    EXPECT_EQ(MarkCodes(), (std::vector<std::uint32_t>{0x5D12, 0x5D13, 0x5E44, 0x5E34, 0x5D13}));
    ASSERT_EQ(RunAgain(), 1);
    EXPECT_EQ(stored(), first);
    EXPECT_EQ(reports(), firstReports);
    EXPECT_EQ(BySeqId(12)->MarkPosX, 11.0);
    EXPECT_TRUE(HasBoard(BySeqId(3)->GroupRefList, 5));

    parts.coordinate = Marks(order, lines("15", "12"));
    ASSERT_EQ(Run(parts), 1);
    EXPECT_EQ(BySeqId(12)->MarkPosX, 15.0);
    EXPECT_TRUE(HasBoard(BySeqId(3)->GroupRefList, 2));
    EXPECT_FALSE(HasBoard(BySeqId(3)->GroupRefList, 5));
    ASSERT_EQ(RunAgain(), 1);
    EXPECT_EQ(BySeqId(12)->MarkPosX, 15.0);
    EXPECT_FALSE(HasBoard(BySeqId(3)->GroupRefList, 5));
}

// Where the order, sequence and reference-list passes of the first module were silent, the next
// module copies each pass whole (the reference lists only where they made no board set of a group
// bad mark, which is read again): it stores the records reading stores, and a job read anew reads
// them again.
TEST_P(MarkSeq, TheNextModuleCopiesASilentPassWhole) {
    const auto stored = [&] {
        std::vector<std::string> records;
        for (std::int16_t i = 0; i < marks->LoadedCount(); ++i) {
            MarkSeqRecord r = marks->Records()[i];
            r.GroupRefList = nullptr;
            records.push_back(std::string(reinterpret_cast<const char*>(&r), sizeof r));
        }
        return records;
    };
    const std::vector<std::vector<std::string>> order = {{"16", "3"}, {"3", "1"}, {"12", "1"}, {"14", "2"}};
    for (const bool gbs : {true, false}) {
        SCOPED_TRACE(gbs ? "a group bad mark" : "a fiducial's reference list");
        const auto lines = [&](const std::string& x) {
            return std::vector<Line>{
                {"12", "2", "FID2", "F", x, "20", "FM", "2", "", ""},
                {"14", "5", "FID5", "F", "30", "40", "FM", "2", "", ""},
                gbs ? Line{"3", "0", "GBS1", "b", "5", "5", "BAD", "4", "", "12\t14"}
                    : Line{"3", "1", "FID3", "F", "7", "7", "FM", "2", "", "12\t14"},
                {"16", "1", "FID1", "F", "1", "2", "FM", "2", "", ""},
            };
        };
        JobParts parts;
        parts.coordinate = Marks(order, lines("11"));
        parts.boards = Boards(5);
        parts.duplicateSequence = "1";
        ASSERT_EQ(Run(parts), 1);
        EXPECT_TRUE(MarkCodes().empty());
        const auto first = stored();
        for (int again = 0; again < 2; ++again) {
            ASSERT_EQ(RunAgain(), 1);
            EXPECT_EQ(stored(), first);
            EXPECT_TRUE(MarkCodes().empty());
            EXPECT_EQ(HasBoard(BySeqId(3)->GroupRefList, 5), gbs);
        }
        parts.coordinate = Marks(order, lines("15"));
        ASSERT_EQ(Run(parts), 1);
        EXPECT_EQ(BySeqId(12)->MarkPosX, 15.0);
        ASSERT_EQ(RunAgain(), 1);
        EXPECT_EQ(BySeqId(12)->MarkPosX, 15.0);
        EXPECT_NE(stored(), first);
        EXPECT_EQ(marks->LoadedCount(), 4);
        // A job of one order line fewer is counted anew, by the next module too.
        parts.coordinate = Marks({order.begin() + 1, order.end()}, lines("15"));
        ASSERT_EQ(Run(parts), 1);
        EXPECT_EQ(marks->LoadedCount(), 3);
        ASSERT_EQ(RunAgain(), 1);
        EXPECT_EQ(marks->LoadedCount(), 3);
    }
}

// The lines kept are those of one side's section in the job data and job access they were read
// from: another side, a new job in a slot, a dropped job cache or another lane forgets them.
TEST(MarkLineCopies, ForgottenWhereTheirSourceChanges) {
    MarkLineCopies copies;
    const auto keep = [&] {
        copies.Use("COORDINATE.TOP.MARK");
        copies.At(2)->row.kept = true;
        copies.WholePass()->kept = true;
        copies.LineCount()->kept = true;
    };
    const auto kept = [&] { return copies.At(2)->row.kept || copies.WholePass()->kept || copies.LineCount()->kept; };
    keep();
    copies.Use("COORDINATE.TOP.MARK");
    EXPECT_TRUE(kept());
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"other section", [&] { copies.Use("COORDINATE.BOTTOM.MARK"); }},
        {"no section", [&] { copies.Use(nullptr), copies.Use("COORDINATE.TOP.MARK"); }},
        {"new job data", [&] { NewJobData(), copies.Use("COORDINATE.TOP.MARK"); }},
        {"job cache dropped", [&] { DropJobCache(), copies.Use("COORDINATE.TOP.MARK"); }},
        {"other lane", [&] { jobaccess::SetContext(1, 1, nullptr, nullptr), copies.Use("COORDINATE.TOP.MARK"); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        jobaccess::SetContext(0, 1, nullptr, nullptr);
        keep();
        change();
        EXPECT_FALSE(kept());
    }
    jobaccess::SetContext(0, 0, nullptr, nullptr);
    copies.Use(nullptr);
    EXPECT_EQ(copies.At(0), nullptr);
    EXPECT_EQ(copies.WholePass(), nullptr);
    EXPECT_EQ(copies.LineCount(), nullptr);
}

}  // namespace
