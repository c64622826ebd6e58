// The glue sequences loaded by a lane's download, in both job-access modes: the model's GLUE
// order lines of the own module, the side's GLUE lines found by the unit's own search, the item
// rules, invalid records sorted last, the glue-check mark names, and a module without glue head.
#include "GlueJob.h"
#include "SeqUnitJob.h"

#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using roadjobs::JobParts;
using seqjob::Line;
using seqjob::Mode;
using namespace gluejob;

// Tests that build a small text job, run it through a lane's loading and then read back what the
// glue sequence unit holds. A test composes order lines and sequence lines with Glue, hands them
// to Run, and compares three things: the codes of the findings, the records reached through At,
// and the answers of the GetProg getters. The unit is the shared instance of lane 0, so a further
// Run in one test replaces the earlier result, and a check on that result has to stand before it.
// Total counts the usable records, while At can also reach the ones sorted behind them.
class GlueSeq : public seqjob::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        glue = CUnitCoreGlueSeq::GetInstance(0);
    }
    using Fixture::Run;
    // This overload would hide the fixture's Run(JobParts), so the using-declaration above is
    // needed for the call at its end to compile. Head 102 also gets the apply parameter section,
    // which the jet head's ApplyParameter names are looked up in.
    int Run(const std::string& coordinate, int head = 101, const std::string& process = "",
            const std::string& marks = kGMarks) {
        JobParts parts;
        parts.headType = head;
        parts.coordinate = coordinate;
        parts.process = process;
        parts.marks = marks;
        if (head == 102) parts.machineSections = roadjobs::kApplyParam;
        return Run(parts);
    }
    // The findings of the loading: the data check's 0x5C5C of a dispenser job without a
    // glue-check sequence is left out (GlueChecksTest.cpp tests it).
    std::vector<std::uint32_t> GlueCodes() const {
        std::vector<std::uint32_t> codes = Codes(0x5C);
        // Works on a copy and keeps the order of the remaining codes, so tests can compare the
        // whole list, including the order in which the findings came.
        std::erase(codes, 0x5C5Cu);
        return codes;
    }
    // Does not check the index against Total. The test of invalid records relies on this to look
    // at entries 1 and 2 while the total is 1.
    const GlueSeqRecord& At(int i) const { return glue->Records()[i]; }

    CUnitCoreGlueSeq* glue = nullptr;
};

// No test body asks for the mode, so the same expected values have to hold for both ways of
// reading the job.
INSTANTIATE_TEST_SUITE_P(BothModes, GlueSeq, ::testing::Values(Mode::HostReader, Mode::JobImage), seqjob::ModeName);

TEST_P(GlueSeq, OwnModuleLinesLoadInInsertOrder) {
    // An order line holds the sequence ID, the insert order and a third cell that is 0 for the
    // lines expected to load. Sequence 3 has 5 there and is left out without a finding. The others
    // have insert orders 3, 1 and 4, so the records come out as sequences 2, 1, 4 with no gap for
    // the missing order 2.
    const std::string job = Glue({{"1", "3", "0"}, {"2", "1", "0"}, {"3", "2", "5"}, {"4", "4", "0"}},
                                 {Valid("1"), Valid("2"), Valid("3"), Valid("4")});
    EXPECT_EQ(Run(job), 1);
    EXPECT_EQ(GlueCodes(), std::vector<std::uint32_t>{});
    ASSERT_EQ(glue->Total(), 3);
    EXPECT_EQ(At(0).SeqID, 2);
    EXPECT_EQ(At(1).SeqID, 1);
    EXPECT_EQ(At(2).SeqID, 4);
    EXPECT_STREQ(At(1).Ref, "G1");
    EXPECT_EQ(At(1).HolderNum, 101);
    EXPECT_EQ(At(1).PlaceOdrIdx, 1);
    EXPECT_DOUBLE_EQ(At(1).GluePosY, 20.0);
    EXPECT_EQ(glue->HeadACount(), 3);
    // The reference marks are the panel fiducials of the road job.
    std::int16_t m[4] = {};
    ErrStatus s{0, 0};
    ASSERT_EQ(glue->GetProgRefMarkIndex(0, &m[0], &m[1], &m[2], &m[3], &s), 1);
    const CUnitCoreMarkSeq& marks = *CUnitCoreMarkSeq::GetInstance(0);
    // The getter gives indexes into the mark unit's records and -1 for a mark that is not there,
    // so both must be checked before they are used as subscripts.
    ASSERT_GE(m[0], 0);
    ASSERT_GE(m[1], 0);
    EXPECT_STREQ(marks.Records()[m[0]].Ref, "FID1");
    EXPECT_STREQ(marks.Records()[m[1]].Ref, "FID2");
    EXPECT_EQ(m[2], -1);
    char ref[32];
    // With three records the last valid index is 2, so 3 is the first one refused.
    EXPECT_EQ(glue->GetProgRef(3, ref, &s), 0);
    EXPECT_EQ(s.ErrCode, 0x5C31u);
}

TEST_P(GlueSeq, ModuleWithoutGlueHeadLoadsNothing) {
    EXPECT_EQ(Run(Glue({{"1", "1", "0"}}, {Valid("1")}), 8), 1);
    EXPECT_EQ(glue->Total(), 0);
    char ref[32];
    ErrStatus s{0, 0};
    EXPECT_EQ(glue->GetProgRef(0, ref, &s), 0);
    // An empty table answers with a code of its own, 0x5C30, not with the 0x5C31 that an index
    // past the end of a filled table gets.
    EXPECT_EQ(s.ErrCode, 0x5C30u);
}

TEST_P(GlueSeq, ItemRules) {
    struct Case {
        const char* name;
        Line items;
        std::vector<std::uint32_t> codes;
        // Looks at the one loaded record. A refused value is reported and the field reads as its
        // default: height 5.5 gives 0x5CC4 and a GluePosZ of 0.0.
        std::function<void(const GlueSeqRecord&)> check;
        std::string moduleProcess = "";
    };
    // Some values change without a finding: direction 90.7 becomes 90.0, so the fraction is cut
    // off, not rounded to 91. Items that do not belong to the sequence type are not even parsed
    // for errors, which is why "abc" as the direction of an apply sequence reports nothing.
    const Case cases[] = {
        {"type g is a check", {{"Type", "g"}, {"MarkName", "GM1"}}, {},
         [](const GlueSeqRecord& r) {
             EXPECT_EQ(r.GlueSeqType, 2);
             EXPECT_STREQ(r.MarkName, "GM1");
             EXPECT_EQ(r.GlueCheckMarkIndex, 0);
         }},
        {"type X refused", {{"Type", "X"}}, {0x5C40}, [](const GlueSeqRecord& r) { EXPECT_EQ(r.GlueSeqType, 0); }},
        {"height empty", {{"GSQZ", ""}}, {}, [](const GlueSeqRecord& r) { EXPECT_EQ(r.GluePosZ, 0.0); }},
        {"height above 5", {{"GSQZ", "5.5"}}, {0x5CC4}, [](const GlueSeqRecord& r) { EXPECT_EQ(r.GluePosZ, 0.0); }},
        {"line direction cut", {{"Type", "P"}, {"LineLength", "10"}, {"LineDirection", "90.7"}, {"ApplySpd", "5"}},
         {},
         [](const GlueSeqRecord& r) {
             EXPECT_EQ(r.LineDirection, 90.0);
             EXPECT_EQ(r.LineLength, 10.0);
         }},
        {"line items of an apply sequence ignored", {{"LineDirection", "abc"}, {"LineLength", "900"}}, {},
         [](const GlueSeqRecord& r) { EXPECT_EQ(r.LineDirection, 0.0); }},
        {"sub mark equal to main mark", {{"GSQSMSTR", "fid1"}}, {0x5C49},
         [](const GlueSeqRecord& r) { EXPECT_STREQ(r.SubMark, ""); }},
        {"apply check kept and the mark name needed", {{"ApplyCheck", ""}}, {0x5C47},
         [](const GlueSeqRecord& r) { EXPECT_EQ(r.ApplyCheck, 1); }, "item \"DoApplyCheck\" \"1\"\n"},
        {"offset Z out of range", {{"OffsetZ", "10.5"}}, {0x5C4D},
         [](const GlueSeqRecord& r) { EXPECT_EQ(r.OffsetZ, 0.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a fresh valid line for each case, so the items changed by one case cannot
        // reach the next.
        Line line = Valid("1");
        for (const auto& [item, value] : c.items) line[item] = value;
        EXPECT_EQ(Run(Glue({{"1", "1", "0"}}, {line}), 101, c.moduleProcess), 1);
        EXPECT_EQ(GlueCodes(), c.codes);
        // Holds for the refused items too: such a finding does not take the record out of the
        // total. It also guards the read of record 0 that follows.
        ASSERT_EQ(glue->Total(), 1);
        c.check(At(0));
    }
}

TEST_P(GlueSeq, InvalidRecordsGoLastInReverseOrderOfDetection) {
    Line bad1 = Valid("2"), bad2 = Valid("3");
    // Sequence 2 is found invalid first and gets insert order 32767, the largest 16-bit value;
    // sequence 3 is next and gets 32766. Sorting upwards therefore puts sequence 3 before sequence
    // 2, both behind the valid sequence 1, whose order is 3.
    bad1["GSQSC"] = "";
    bad2["GSQBN"] = "";
    EXPECT_EQ(Run(Glue({{"1", "3", "0"}, {"2", "1", "0"}, {"3", "2", "0"}}, {Valid("1"), bad1, bad2})), 1);
    EXPECT_EQ(GlueCodes(), (std::vector<std::uint32_t>{0x5C3C, 0x5C3B}));
    EXPECT_EQ(glue->Total(), 1);
    EXPECT_EQ(At(0).SeqID, 1);
    EXPECT_EQ(At(1).InsertOrder, 32766);
    EXPECT_EQ(At(1).SeqID, 3);
    EXPECT_EQ(At(2).InsertOrder, 32767);
    EXPECT_EQ(At(2).SeqID, 2);
}

// An order line without its sequence line keeps its defaults and stays in the total.
TEST_P(GlueSeq, SectionShorterThanTheOrder) {
    EXPECT_EQ(Run(Glue({{"1", "1", "0"}, {"2", "2", "0"}, {"3", "3", "0"}}, {Valid("1"), Valid("3")})), 1);
    EXPECT_EQ(glue->Total(), 3);
    EXPECT_STREQ(At(1).Ref, "");
    // Sequence lines are matched by ID and not by position: the second line given has ID 3 and
    // fills the third record.
    EXPECT_STREQ(At(2).Ref, "G3");
}

TEST_P(GlueSeq, GlueCheckMarkNames) {
    std::vector<Line> lines;
    std::vector<std::vector<std::string>> order;
    // Ten lines but nine different names, because M1 and m1 count as one. M1 to M8 take slots 0 to
    // 7; M9 finds no slot, keeps index -1 and causes the single 0x5C50.
    const char* const names[] = {"M1", "m1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"};
    for (int i = 0; i < 10; ++i) {
        const std::string id = std::to_string(i + 1);
        Line l = Valid(id);
        l["Type"] = "G";
        l["MarkName"] = names[i];
        lines.push_back(l);
        order.push_back({id, id, "0"});
    }
    Run(Glue(order, lines));
    const std::vector<std::uint32_t> codes = GlueCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x5C50u), 1);
    std::int16_t count = 0;
    ErrStatus s{0, 0};
    ASSERT_EQ(glue->GetProgDiffGMarkName(&count, &s), 1);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(At(0).GlueCheckMarkIndex, 0);
    EXPECT_EQ(At(1).GlueCheckMarkIndex, 0);
    EXPECT_EQ(At(2).GlueCheckMarkIndex, 1);
    EXPECT_EQ(At(9).GlueCheckMarkIndex, -1);
    char name[32];
    ASSERT_EQ(glue->GetProgGMarkName(1, name, &s), 1);
    EXPECT_STREQ(name, "M2");
    // Slots run from 0 to 7, so 8 is the first index refused.
    EXPECT_EQ(glue->GetProgGMarkName(8, name, &s), 0);
    EXPECT_EQ(s.ErrCode, 0x5E0Du);
}

// The G mark's values: the machine kind's section over the generic one, then presence and range.
TEST_P(GlueSeq, GlueCheckMarkValues) {
    Line check = Valid("1");
    check["Type"] = "G";
    check["MarkName"] = "GM1";
    // Puts the GM1 block directly behind the opening line of the group. The offset is just the
    // length of that line, so kMarkBlocks has to begin with exactly this text; anything placed
    // before it would make the insertion land in the wrong spot.
    const auto marks = [](const std::string& generic, const std::string& over) {
        return std::string(roadjobs::kMarkBlocks).insert(std::strlen("group 7 {\n"), MarkBlock("GM1", generic, over));
    };
    struct Case {
        const char* name;
        std::string generic, over;
        std::vector<std::string> texts;  // of the one finding, if any
        // Zero stands for a case that expects no finding at all.
        std::uint32_t code;
    };
    const std::string level = "item \"MarkReadLevel\" \"100\"\n", color = "item \"MarkColor\" \"1\"\n";
    const std::string area = "item \"MarkScanArea\" \"2.00\"\n";
    const Case cases[] = {
        {"override of the colour", kGMarkItems, "item \"MarkColor\" \"0\"\n", {}, 0},
        {"diameter 0.0", color + level + area + "item \"GMKSIZA\" \"0.0\"\n", "", {"GM1", "0.00"}, 0x5C5B},
        {"read level missing", color + area + "item \"GMKSIZA\" \"1.0\"\n", "", {"GM1", ""}, 0x5C53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(Glue({{"1", "1", "0"}}, {check}), 101, "", marks(c.generic, c.over)), 1);
        const std::vector<std::uint32_t> codes = GlueCodes();
        EXPECT_EQ(codes, c.code != 0 ? std::vector<std::uint32_t>{c.code} : std::vector<std::uint32_t>{});
        // The comparison of the codes above already shows that the expected finding exists, so
        // this loop only has to check its texts. The diameter 0.0 is shown with two decimals, and
        // a missing value as an empty text.
        for (const auto& f : findings) {
            if (f.code == c.code) {
                EXPECT_EQ(f.texts, c.texts);
            }
        }
        ASSERT_NE(glue->GMarkMono(), nullptr);
    }
    // Loads the override job again, because the unit now holds the result of the last case. The
    // colour comes from the override, while the read level it does not name stays at the generic
    // 100.
    EXPECT_EQ(Run(Glue({{"1", "1", "0"}}, {check}), 101, "", marks(kGMarkItems, "item \"MarkColor\" \"0\"\n")), 1);
    EXPECT_EQ(glue->GMarkMono()[0].MarkColor, 0);
    EXPECT_EQ(glue->GMarkMono()[0].CCDReadLevel, 100);
}

// A line on a dispenser head 1 is no glue-check sequence: its name enters no slot.
TEST_P(GlueSeq, LineOnDispenserHeadIsNoGlueCheck) {
    Line line = Valid("1");
    line["Type"] = "P";
    line["LineLength"] = "10";
    line["LineDirection"] = "0";
    line["ApplySpd"] = "5";
    line["MarkName"] = "GM1";
    EXPECT_EQ(Run(Glue({{"1", "1", "0"}}, {line}), 101), 1);
    // Starts at -1 so that the expected 0 can only come from the getter.
    std::int16_t count = -1, slot = 0;
    ErrStatus s{0, 0};
    ASSERT_EQ(glue->GetProgDiffGMarkName(&count, &s), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(glue->GetProgGlueCheckMarkNameIndex(0, &slot, &s), 0);
    EXPECT_EQ(s.ErrCode, 0x5C31u);
}

// The jet-dispense head's apply parameter by name; an unknown one is reported and the load goes on.
TEST_P(GlueSeq, ApplyParameterOfTheJetHead) {
    // The names "ap-1" and "AP-1" both find parameter 0, so case does not matter. The unknown name
    // stands in the middle, so the third record shows that loading continued after it.
    Line known = Valid("1"), unknown = Valid("2"), next = Valid("3");
    known["ApplyParameter"] = "ap-1";
    unknown["ApplyParameter"] = "AP-9";
    next["ApplyParameter"] = "AP-1";
    EXPECT_EQ(Run(Glue({{"1", "1", "0"}, {"2", "2", "0"}, {"3", "3", "0"}}, {known, unknown, next}), 102), 1);
    EXPECT_EQ(GlueCodes(), std::vector<std::uint32_t>{0x5C8D});
    for (const auto& f : findings) {
        if (f.code == 0x5C8D) {
            EXPECT_EQ(f.texts, (std::vector<std::string>{"1", "G2", "AP-9"}));
        }
    }
    ASSERT_EQ(glue->Total(), 3);
    EXPECT_EQ(At(0).ApplyParamIndex, 0);
    EXPECT_EQ(At(1).ApplyParamIndex, -1);  // names no parameter
    EXPECT_EQ(At(2).ApplyParamIndex, 0);
    EXPECT_EQ(At(2).ApplyParamNumber, 0);
}

// Panel rotation 1 on the top side: a record at (10, 20) of a board at (5, 5) in a panel of
// (300, 200) is at (175, 15); a line's direction 300 turns to 30.
TEST_P(GlueSeq, PositionAndLineDirectionTurnedByThePanelRotation) {
    Line line = Valid("1");
    line["Type"] = "P";
    line["LineLength"] = "10";
    line["LineDirection"] = "300";
    line["ApplySpd"] = "5";
    JobParts parts;
    parts.headType = 101;
    parts.panelRotation = 1;
    parts.panelX = "300.000";
    parts.panelY = "200.000";
    parts.boards = "cell \"1\"\ncell \"5.000\"\ncell \"5.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
    parts.coordinate = Glue({{"1", "1", "0"}}, {line});
    parts.marks = kGMarks;
    Run(parts);
    ASSERT_EQ(glue->Total(), 1);
    double x = 0.0, y = 0.0, direction = 0.0;
    ErrStatus s{0, 0};
    ASSERT_EQ(glue->GetProgGluePosX(0, &x, &s), 1);
    ASSERT_EQ(glue->GetProgGluePosY(0, &y, &s), 1);
    ASSERT_EQ(glue->GetProgLineDirection(0, &direction, &s), 1);
    // On the panel the record lies at (5 + 10, 5 + 20) = (15, 25). The quarter turn makes x = 200
    // - 25 = 175 and y = 15, and the direction 300 + 90 = 390 wraps round to 30.
    EXPECT_DOUBLE_EQ(x, 175.0);
    EXPECT_DOUBLE_EQ(y, 15.0);
    EXPECT_DOUBLE_EQ(direction, 30.0);
}

// A module of kind 6 glues with head B whatever the order line's holder; the carrying height
// follows the stroke-height setting of that head's needle (none set: 4.0 mm).
TEST_P(GlueSeq, ModuleKind6GluesWithHeadB) {
    // Loads a job for the given machine kind and returns the carrying height of record 0. The
    // getter is checked with EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value; the -1.0 shows up if nothing was written.
    const auto carrying = [&](const std::string& machineKind, const std::string& needles) {
        JobParts parts;
        parts.headType = 101;
        parts.machineKind = machineKind;
        parts.machineSections = needles;
        parts.coordinate = Glue({{"1", "1", "0"}}, {Valid("1")});
        parts.marks = kGMarks;
        Run(parts);
        double height = -1.0;
        ErrStatus s{0, 0};
        EXPECT_EQ(glue->GetProgCarryingHeight(0, &height, &s), 1);
        return height;
    };
    // The needle of head 1 of module 0 (the module outside a check run) with stroke height 2.
    const std::string needle1 =
        "LEVEL1 2 \"NEEDLESETUP\" {\ncolumn \"NeedleId\"\ncolumn \"StrokeHeight\"\n"
        "cell \"1001\"\ncell \"2\"\nendrow\n}\n";
    EXPECT_DOUBLE_EQ(carrying("WOX", needle1), 8.0);
    // Must be read before the next call of carrying, which loads the unit anew.
    EXPECT_EQ(At(0).HolderNum, 101);
    // The same needle section has no effect here: it sets the needle of head 1, but the record now
    // belongs to holder 201, so the height is the 4.0 of a head without a setting.
    EXPECT_DOUBLE_EQ(carrying("Kes", needle1), 4.0);
    ASSERT_EQ(glue->Total(), 1);
    EXPECT_EQ(At(0).HolderNum, 201);
    EXPECT_EQ(glue->HeadBCount(), 1);
}

// Three glue-check records of one mark: the download's mark step reads the mark once.
TEST_P(GlueSeq, GlueCheckMarkReadOnceByTheMarkStep) {
    std::vector<Line> lines;
    std::vector<std::vector<std::string>> order;
    for (int i = 0; i < 3; ++i) {
        const std::string id = std::to_string(i + 1);
        Line l = Valid(id);
        l["Type"] = "G";
        l["MarkName"] = "GM1";
        lines.push_back(l);
        order.push_back({id, id, "0"});
    }
    EXPECT_EQ(Run(Glue(order, lines)), 1);
    const std::vector<std::string> all = Lines();
    // Counts the trace lines that begin with this text; rfind with position 0 can only match at
    // the start of a line.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& l) { return l.rfind("GMarkInfo Array Index:", 0) == 0; }),
              1);
    EXPECT_TRUE(Traced("PriSetGMarkData PrgOK"));
}

}  // namespace
