// The mark groups of a lane's download, in both job-access modes: their items, the used marks and
// reference marks of each group, the arrangement of the reference marks, the board fiducials,
// imaging values and reading range of each group in the data check, and the solder mark that
// multi-mark reading cannot take.
#include "MarkSeqJob.h"

#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"

#include <string>
#include <vector>

namespace {

using namespace marktest;

// One group: its order line {ID, InsertOrder1} and its sequence line.
struct Group {
    std::string id, order = "1";
    std::string x = "51.000", y = "50.500";
    std::string mainMark{}, subMark{}, subMark1{}, subMark2{};
    std::string refList{};
    std::string lineId{};  // the sequence line's "Id" when it differs from the order line's
};

struct Seen {
    std::uint32_t code, sub;
    std::vector<std::string> texts;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << std::hex << "0x" << s.code << std::dec << " sub " << s.sub << " {";
    for (const std::string& t : s.texts) *os << '"' << t << "\" ";
    *os << "}";
}

// The panel's fiducials G1 .. G4 (G1, G2 and G4 on one line) and the fiducials F1 and F2 of board
// 1 (at 10, 10), 1 mm from the group position (51, 50.5) of the tests.
std::vector<Line> Fiducials(const char* secondName = "GFM") {
    return {{"1", "0", "G1", "F", "20", "20", "GFM", "3", "", ""},
            {"2", "0", "G2", "F", "200", "20", "GFM", "3", "", ""},
            {"3", "0", "G3", "F", "200", "150", "GFM", "3", "", ""},
            {"4", "0", "G4", "F", "110", "20", "GFM", "3", "", ""},
            {"31", "1", "F1", "F", "40", "40", "GFM", "2", "", ""},
            {"32", "1", "F2", "F", "42", "41", secondName, "2", "", ""}};
}

// With F3 of board 1, 3.5 mm from the group position.
std::vector<Line> WithFar(const char* secondName = "GFM", const char* thirdName = "GFM") {
    std::vector<Line> lines = Fiducials(secondName);
    lines.push_back({"33", "1", "F3", "F", "44.5", "40.5", thirdName, "2", "", ""});
    return lines;
}

// The Mark blocks: GFM (scan area 3 mm, colour red), BLUE (its colour blue), SCAN2 (scan area
// 2 mm), NOSCAN (no scan area) and NOSCANY (none in Y).
std::string Blocks() {
    const auto items = [](const std::string& colour, const std::string& x, const std::string& y,
                          const std::string& area = "2.0") {
        return Item("MarkScanArea", area) + Item("MarkPtn", "1") + Item("MarkScanAreaX", x) +
               Item("MarkScanAreaY", y) + Item("GMKSIZA", "1.0") + Item("GMKSIZB", "1.0") +
               Item("MarkIsolation", "0.3") + Item("MarkShutterSpeed", "50") + Item("MarkLightingColor", colour) +
               Item("MarkLightingPattern", "0") + Item("FiducialMarkType", "0");
    };
    return "group 7 {\n" + MarkBlock("GFM", items("1", "3.0", "3.0")) + MarkBlock("BLUE", items("2", "3.0", "3.0")) +
           MarkBlock("SCAN2", items("1", "2.0", "2.0")) + MarkBlock("NOSCAN", items("1", "0.0", "0.0", "0.0")) +
           MarkBlock("NOSCANY", items("1", "3.0", "0.0", "0.0")) + MarkBlock("OTHER", "") + "}\n";
}

// The marks' coordinate with the model's MARKGROUP order lines and (unless `withLines` is false)
// the side's MARKGROUP lines.
std::string WithGroups(const std::vector<Line>& lines, const std::vector<Group>& groups, bool withLines = true) {
    std::vector<std::vector<std::string>> order, marks, rows;
    for (const Line& l : lines) marks.push_back({l.id, l.id});
    for (const Group& g : groups) {
        order.push_back({g.id, g.order});
        rows.push_back({g.lineId.empty() ? g.id : g.lineId, g.x, g.y, g.mainMark, g.subMark, g.subMark1, g.subMark2,
                        g.refList});
    }
    std::string coordinate = Marks(marks, lines);
    const std::string model = "LEVEL2 0 \"WOX-M1\" {\n";
    coordinate.insert(coordinate.find(model) + model.size(), List(3, "MARKGROUP", {"ID", "InsertOrder1"}, order));
    if (!withLines) return coordinate;
    return coordinate + List(2, "MARKGROUP",
                             {"Id", "GSQX", "GSQY", "GSQMMSTR", "GSQSMSTR", "GSQSM1STR", "GSQSM2STR", "RefList"}, rows);
}

class MarkGroups : public MarkSeq {
protected:
    void SetUp() override {
        MarkSeq::SetUp();
        groups = CUnitCoreMarkGroupSeq::GetInstance(0);
    }
    int RunGroups(const std::vector<Line>& lines, const std::vector<Group>& list, JobParts parts = {},
                  bool withLines = true) {
        parts.coordinate = WithGroups(lines, list, withLines);
        parts.marks = Blocks();
        return Run(parts);
    }
    // The findings of the mark groups.
    std::vector<Seen> GroupFindings() const {
        static const std::uint32_t kCodes[] = {0x5E5A, 0x5E5B, 0x5E5C, 0x5E5D, 0x5E5E, 0x5E5F, 0x5E60, 0xAB3F};
        std::vector<Seen> seen;
        for (const auto& f : findings)
            if (std::find(std::begin(kCodes), std::end(kCodes), f.code) != std::end(kCodes))
                seen.push_back({f.code, f.sub, f.texts});
        return seen;
    }
    const MarkGroupSeqRecord* ById(std::int32_t id) const {
        for (std::uint16_t i = 0; i < groups->GroupCount(); ++i)
            if (groups->Records()[i].SeqID == id) return &groups->Records()[i];
        return nullptr;
    }
    std::vector<std::int32_t> RefList(std::int32_t id) const {
        const MarkGroupSeqRecord* r = ById(id);
        return r != nullptr ? std::vector<std::int32_t>(std::begin(r->RefList), std::end(r->RefList))
                            : std::vector<std::int32_t>{};
    }

    CUnitCoreMarkGroupSeq* groups = nullptr;
};

INSTANTIATE_TEST_SUITE_P(BothModes, MarkGroups, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         [](const auto& info) { return info.param == Mode::HostReader ? "HostReader" : "JobImage"; });

const std::vector<std::int32_t> kNone(8, -1);

// The items of a group's lines: each finding is 0x5E5E (an empty essential item with the record's
// index as sub-code) and leaves the field as it was.
TEST_P(MarkGroups, Items) {
    struct Case {
        const char* name;
        Group group;
        std::vector<Seen> seen;
        std::vector<std::int32_t> refList;
        std::int16_t insertOrder;
    };
    const std::vector<std::int32_t> twelveFifteen = {12, 15, -1, -1, -1, -1, -1, -1};
    const Case cases[] = {
        {"two IDs each ended by a tab", {.id = "5", .refList = "12\\x0915\\x09"}, {}, twelveFifteen, 1},
        {"a last ID without a tab", {.id = "5", .refList = "12\\x0915"}, {}, twelveFifteen, 1},
        {"a field of 11 figures", {.id = "5", .refList = "12\\x0912345678901"}, {{0x5E5E, 0, {}}}, kNone, 1},
        {"a negative ID", {.id = "5", .refList = "12\\x09-15"}, {{0x5E5E, 0, {}}}, kNone, 1},
        {"nine IDs", {.id = "5", .refList = "41\\x0942\\x0943\\x0944\\x0945\\x0946\\x0947\\x0948\\x0949"}, {{0x5E5E, 0, {}}},
         kNone, 1},
        {"eight IDs", {.id = "5", .refList = "41\\x0942\\x0943\\x0944\\x0945\\x0946\\x0947\\x0948"}, {},
         {41, 42, 43, 44, 45, 46, 47, 48}, 1},
        {"no reference list", {.id = "5"}, {{0x5E5E, 0, {}}}, kNone, 1},
        {"insert order 0", {.id = "5", .order = "0", .refList = "12"}, {{0x5E5E, 0, {}}},
         {12, -1, -1, -1, -1, -1, -1, -1}, 0},
        {"X beyond 2000 mm", {.id = "5", .x = "2000.01", .refList = "12"},
         {{0x5E5E, 0, {"2000.01", "2000.01", "2000.01"}}}, {12, -1, -1, -1, -1, -1, -1, -1}, 1},
        {"Y below -2000 mm, shown to two decimals around its text", {.id = "5", .y = "-2000.5", .refList = "12"},
         {{0x5E5E, 0, {"-2000.50", "-2000.5", "-2000.50"}}}, {12, -1, -1, -1, -1, -1, -1, -1}, 1},
        {"X empty", {.id = "5", .x = "", .refList = "12"}, {{0x5E5E, 0, {}}}, {12, -1, -1, -1, -1, -1, -1, -1}, 1},
        {"a main mark of 30 characters", {.id = "5", .mainMark = std::string(30, 'G'), .refList = "12"},
         {{0x5E5E, 0, {std::string(30, 'G')}}}, {12, -1, -1, -1, -1, -1, -1, -1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(RunGroups(Fiducials(), {c.group}), 1);
        EXPECT_EQ(GroupFindings(), c.seen);
        ASSERT_EQ(groups->GroupCount(), 1);
        EXPECT_EQ(RefList(5), c.refList);
        EXPECT_EQ(ById(5)->InsertOrder, c.insertOrder);
    }
}

// Order lines without the side's group lines: the groups keep their defaults and read no mark.
TEST_P(MarkGroups, NoGroupLines) {
    ASSERT_EQ(RunGroups(Fiducials(), {{.id = "5", .refList = "31\\x0932"}}, {}, false), 1);
    ASSERT_EQ(groups->GroupCount(), 1);
    EXPECT_EQ(groups->UsedGroupCount(), 0);
    EXPECT_EQ(RefList(5), kNone);
}

// A model block whose one section is MARK has no mark groups: the MARK section is not taken for
// the MARKGROUP one.
TEST_P(MarkGroups, AModelBlockWithItsMarksAloneHasNoGroups) {
    const std::vector<Line> lines = Fiducials();
    std::vector<std::vector<std::string>> order;
    for (const Line& l : lines) order.push_back({l.id, l.id});
    const std::vector<Placement> none;
    std::string coordinate = Marks(order, lines, &none);
    const std::string note = "LEVEL3 0 \"NOTE\" {\n}\n";
    ASSERT_NE(coordinate.find(note), std::string::npos);
    coordinate.erase(coordinate.find(note), note.size());
    JobParts parts;
    parts.coordinate = coordinate;
    parts.marks = Blocks();
    ASSERT_EQ(Run(parts), 1);
    EXPECT_EQ(GroupFindings(), std::vector<Seen>{});
    EXPECT_EQ(groups->GroupCount(), 0);
}

// An order line without ID is reported with its index; a sequence line whose Id names no order
// line stores nothing and is no finding.
TEST_P(MarkGroups, IdsOfTheLines) {
    ASSERT_EQ(RunGroups(Fiducials(), {{.id = "5", .x = "60.000", .refList = "12"},
                                      {.id = "", .x = "70.000", .refList = "13", .lineId = "99"}}),
              1);
    EXPECT_EQ(GroupFindings(), (std::vector<Seen>{{0x5E5E, 1, {}}}));
    ASSERT_EQ(groups->GroupCount(), 2);
    EXPECT_EQ(RefList(5), (std::vector<std::int32_t>{12, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(ById(5)->GroupPosX, 60.0);
    const MarkGroupSeqRecord* empty = ById(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GroupPosX, 0.0);
    EXPECT_EQ(RefList(0), kNone);
}

// A group that names a used mark is used and comes first; its marks know their group; the
// reference marks are the panel's fiducials of the names, in order.
TEST_P(MarkGroups, UsedGroupsAndTheirReferenceMarks) {
    ASSERT_EQ(RunGroups(Fiducials(), {{.id = "5", .refList = "77"},
                                      {.id = "6", .mainMark = "g1", .subMark = "G2", .subMark1 = "G3",
                                       .refList = "31\\x0932"}}),
              1);
    EXPECT_EQ(GroupFindings(), std::vector<Seen>{});
    EXPECT_EQ(groups->GroupCount(), 2);
    ASSERT_EQ(groups->UsedGroupCount(), 1);
    const MarkGroupSeqRecord& used = groups->Records()[0];
    EXPECT_EQ(used.SeqID, 6);
    EXPECT_EQ(used.UseFlag, 1);
    EXPECT_EQ(used.MarkIndex[0], IndexOf(31));
    EXPECT_EQ(used.MarkIndex[1], IndexOf(32));
    EXPECT_EQ(used.MarkIndex[2], -1);
    EXPECT_EQ((std::vector<std::int16_t>(std::begin(used.RefMarkIndex), std::end(used.RefMarkIndex))),
              (std::vector<std::int16_t>{IndexOf(1), IndexOf(2), IndexOf(3), -1}));
    EXPECT_EQ(groups->Records()[1].UseFlag, 0);
    std::int16_t group = -1;
    ASSERT_EQ(marks->GetMarkGroupIndex(IndexOf(31), &group, &st), 1);
    EXPECT_EQ(group, 1);  // the group's record before the used groups were moved to the front
}

// At most 1000 groups may be used: one more is reported once.
TEST_P(MarkGroups, UsedGroupLimit) {
    for (const int count : {1000, 1001}) {
        SCOPED_TRACE(count);
        std::vector<Group> list;
        for (int i = 1; i <= count; ++i) list.push_back({.id = std::to_string(i), .refList = "31\\x0932"});
        ASSERT_EQ(RunGroups(Fiducials(), list), 1);
        const std::vector<Seen> over = {{0x5E5E, 0, {}}};
        EXPECT_EQ(GroupFindings(), count == 1000 ? std::vector<Seen>{} : over);
        EXPECT_EQ(groups->UsedGroupCount(), count);
    }
}

// Reference marks that cannot correct the group's position: on one line (sub-code 32), or only
// two (21); the first such group is the only one reported. A name after an empty one is reported
// for each group and leaves it without reference marks; a name of no panel fiducial is reported,
// and the marks found before it are judged (one: 11).
TEST_P(MarkGroups, ReferenceMarksOfTheGroups) {
    struct Case {
        const char* name;
        std::vector<std::string> refs;
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        {"three on one line", {"G1", "G2", "G4", ""}, {{0x5E5E, 32, {}}}},
        {"two", {"G1", "G2", "", ""}, {{0x5E5E, 21, {}}}},
        {"three apart", {"G1", "G2", "G3", ""}, {}},
        {"four, three of them on one line", {"G1", "G2", "G3", "G4"}, {{0x5E5E, 41, {}}}},
        {"sub mark empty, sub mark 1 given", {"G1", "", "G3", ""}, {{0x5E5E, 0, {}}, {0x5E5E, 0, {}}}},
        {"a board fiducial's name", {"G1", "F1", "G3", ""}, {{0x5E5E, 0, {}}, {0x5E5E, 0, {}}, {0x5E5E, 11, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Group> list;
        for (const char* id : {"5", "6"})
            list.push_back({.id = id, .mainMark = c.refs[0], .subMark = c.refs[1], .subMark1 = c.refs[2],
                            .subMark2 = c.refs[3], .refList = id[0] == '5' ? "31" : "32"});
        ASSERT_EQ(RunGroups(Fiducials(), list), 1);
        EXPECT_EQ(GroupFindings(), c.seen);
    }
    EXPECT_TRUE(Traced("GetMarkGrRefMarkIndex PrgNG"));
}

TEST_P(MarkGroups, ReferenceNamesInOrder) {
    ASSERT_EQ(RunGroups(Fiducials(), {{.id = "5", .subMark1 = "G3", .refList = "31\\x0932"}}), 1);
    EXPECT_EQ(GroupFindings(), (std::vector<Seen>{{0x5E5E, 0, {}}}));
    EXPECT_TRUE(Traced("GetMarkGrRefMarkIndex OrderNG"));
    for (const std::int16_t ref : groups->Records()[0].RefMarkIndex) EXPECT_EQ(ref, -1);
}

// The data check of the groups: the marks of a group are board fiducials (0x5E5D), share the
// first one's imaging values (0x5E5B) and lie within the reading range of 8 mm around the group's
// position (0x5E5A, also for a mark of another kind); every board fiducial is in a group (0x5E5C).
TEST_P(MarkGroups, MarksOfAGroupInOneView) {
    struct Case {
        const char* name;
        const char *second, *third;  // Mark names of F2 and F3
        std::string refList;
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        {"two marks 1 mm away", "GFM", "GFM", "31\\x0932\\x0933", {{0x5E5A, 0, {"1", "F3"}}}},
        {"F3 with a scan area of 2 mm", "GFM", "SCAN2", "31\\x0932\\x0933", {{0x5E5A, 0, {"1", "F3"}}}},
        {"F2 lit blue", "BLUE", "GFM", "31\\x0932", {{0x5E5B, 0, {"1", "F2", "50", "M/C default", "Blue"}},
                                                    {0x5E5C, 0, {"1", "F3"}}}},
        {"a panel fiducial", "GFM", "GFM", "1\\x0931\\x0932",
         {{0x5E5D, 0, {"0", "G1", "Fiducial"}}, {0x5E5A, 0, {"0", "G1"}}, {0x5E5C, 0, {"1", "F3"}}}},
        {"all in range", "GFM", "GFM", "31\\x0932", {{0x5E5C, 0, {"1", "F3"}}}},
        {"F2 without scan area", "NOSCAN", "GFM", "31\\x0932", {{0x5E5F, 0, {"NOSCAN"}}, {0x5E5C, 0, {"1", "F3"}}}},
        {"F2 without scan area in Y", "NOSCANY", "GFM", "31\\x0932",
         {{0x5E60, 0, {"NOSCANY"}}, {0x5E5C, 0, {"1", "F3"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(RunGroups(WithFar(c.second, c.third), {{.id = "5", .refList = c.refList}}), 1);
        EXPECT_EQ(GroupFindings(), c.seen);
    }
}

// F3 at 3.5 mm with a scan area of 2 mm: 3500 + 1000 > 4000 micrometres; a reading range of 9 mm
// takes it.
TEST_P(MarkGroups, ReadingRangeOfTheModule) {
    JobParts parts;
    parts.general = "item \"MultiMarkReadingRange\" \"9.0\"\n";
    ASSERT_EQ(RunGroups(WithFar("GFM", "SCAN2"), {{.id = "5", .refList = "31\\x0932\\x0933"}}, parts), 1);
    EXPECT_EQ(GroupFindings(), std::vector<Seen>{});
}

// In paired production mark groups are reported alone: the groups' marks are not checked.
TEST_P(MarkGroups, PairedProduction) {
    JobParts parts;
    parts.paired = 1;
    ASSERT_EQ(RunGroups(WithFar("BLUE"), {{.id = "5", .refList = "1\\x0931\\x0932"}}, parts), 1);
    EXPECT_EQ(GroupFindings(), (std::vector<Seen>{{0xAB3F, 0, {}}}));
}

// Multi-mark reading takes no solder mark of a board, nor a board fiducial that was one: the
// first is reported (0xAB81) and ends the data check; a panel-level solder mark is not.
TEST_P(MarkGroups, MultiMarkReadingOfASolderMark) {
    struct Case {
        const char* name;
        const char* reading;
        const char* board;  // of the solder mark
        std::vector<std::vector<std::string>> found;
    };
    const Case cases[] = {
        {"reading off", "0", "1", {}},
        {"a panel-level solder mark", "1", "0", {}},
        {"a solder mark of board 1", "1", "1", {{"Yes", "1", "S1", "SM"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Line> lines = {{"1", "0", "G1", "F", "20", "20", "GFM", "3", "", ""},
                                   {"2", "0", "G2", "F", "200", "20", "GFM", "3", "", ""},
                                   {"21", c.board, "S1", "Y", "40", "40", "SM", "2", "", ""}};
        JobParts parts;
        parts.general = std::string("item \"BoardMarkBatchReading\" \"") + c.reading + "\"\n";
        parts.coordinate = Marks({{"1", "1"}, {"2", "2"}, {"21", "3"}}, lines);
        parts.marks = std::string(roadjobs::kMarkBlocks)
                          .insert(std::strlen("group 7 {\n"),
                                  MarkBlock("SM", Item("MarkScanArea", "1.0") + Item("FiducialMarkType", "1")));
        EXPECT_EQ(Run(parts), c.found.empty() ? 1 : 0);
        std::vector<std::vector<std::string>> found;
        for (const auto& f : findings)
            if (f.code == 0xAB81) found.push_back(f.texts);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(Traced("DataCheck PrgNG CUnitCoreModuleData::CheckMultiMarkReadingSolder"), !c.found.empty());
    }
}

}  // namespace
