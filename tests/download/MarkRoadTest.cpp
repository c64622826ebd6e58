// The mark checks of the line's first module through the host program, in both job-access modes
// (the host's job reader and the virtual base): the panel-ID label marks of 2D-code labels, the
// marks a mark-only program reads and the reference marks of a board fiducial.
#include "HostRoadKinds.h"
#include "MarkJobText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hostroad::CheckBothKinds;
using hostroad::Replaced;
using roadjobs::JobParts;

// The road job with a panel-level label mark whose Ref. list names `refList`, placements 1 and 3
// (inserted first and second) on the panel.
std::string LabelCoordinate(const std::string& refList) {
    std::string t = roadjobs::kCoordinate;
    for (const char* id : {"1", "3"})
        t = Replaced(t, std::string("cell \"") + id + "\"\ncell \"1\"\ncell \"R-10K-0603\"",
                     std::string("cell \"") + id + "\"\ncell \"0\"\ncell \"R-10K-0603\"");
    t = Replaced(t, "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\n}\n",
                 "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\ncell \"3\"\ncell \"0\"\ncell \"LBL\"\ncell \"0\"\n"
                 "cell \"L\"\ncell \"50.000\"\ncell \"20.000\"\ncell \"GFM\"\ncell \"5\"\ncell \"" + refList +
                    "\"\nendrow\n}\n");
    return Replaced(t, "cell \"2\"\ncell \"2\"\nendrow\n}\n}\n", "cell \"2\"\ncell \"2\"\nendrow\ncell \"3\"\ncell \"3\"\nendrow\n}\n}\n");
}

// A panel-level label of the first module is placed by its first placement (0x5E33 otherwise), and
// one whose Ref. list names no placement is reported (0x5E36; a warning 0x5E38 on a pair, whose
// partner may place it).
TEST(MarkRoad, PanelLevelLabelsOfTheFirstModule) {
    const std::string second =
        "Error : 80005E33\nTop\n    Line name()\n        Model name(WOX-M1)\n            Insert Order\n"
        "                Placement\n                    Insert Order : 2\n"
        "                    The panel ID placing sequence order is not correct.\n"
        "                    Perform optimization.\n"
        "                    Make the panel ID placing sequence the first in the insert order.\n";
    const std::string unknown =
        "Error : 80005E36\nTop\n    Coordinate\n        Mark\n            Board : 0    Ref : LBL\n"
        "            Ref. List\n            No panel ID placing sequence has been specified in the Ref. list.\n"
        "            Specify a panel ID placing sequence.\n";
    const std::string paired =
        "Warning : 80005E38\n"
        "It is possible that an L mark (panel ID) placement sequence has not been specified at the paired modules.\n"
        "If an L mark (panel ID) placement sequence has been specified at the paired modules, then there is no "
        "problem.\n"
        "If an L mark (panel ID) placement sequence has not been specified at the paired modules, production is not "
        "possible. Please specify a L mark (panel ID) placement sequence.\nOK\n";
    CheckBothKinds({
        {"LabelFirst", {.coordinate = LabelCoordinate("1")}, 0, "OK\n"},
        {"LabelSecond", {.coordinate = LabelCoordinate("3")}, 1, second},
        {"LabelUnknown", {.coordinate = LabelCoordinate("77")}, 1, unknown},
        {"LabelUnknownPaired", {.paired = 1, .coordinate = LabelCoordinate("77")}, 0, paired},
    });
}

// A program of marks alone (its placement sections empty, no feeders) whose panel-ID marks are
// all panel-level: with its job-judge mark first it reads no BS mark, so one out of reach is not
// reported; with the job-judge mark inserted after another fiducial, or without the panel-ID mark
// (an ordinary program), the BS mark is read.
TEST(MarkRoad, BSMarksOfAMarkOnlyProgram) {
    using marktest::Line;
    Line judge{"1", "0", "JF", "F", "5.000", "5.000", "GFM", "3", "", ""};
    judge.decide = "1";
    Line judgeLater = judge;
    judgeLater.id = "5";
    const Line fiducial{"4", "0", "F4", "F", "6.000", "6.000", "GFM", "3", "", ""};
    const Line bs{"2", "1", "BS1", "B", "300.000", "5.000", "GFM", "2", "", ""};
    const Line label{"3", "0", "LM1", "L", "50.000", "20.000", "GFM", "", "", ""};
    const std::vector<marktest::Placement> none;
    JobParts parts;
    parts.feederSetup = roadjobs::kFeederSetup;
    parts.feederSetup = parts.feederSetup.substr(0, parts.feederSetup.find("cell ")) + "}\n";
    // The fiducials' mark name serves the bad mark too.
    parts.marks = Replaced(roadjobs::kMarkBlocks, "item \"FiducialMarkType\" \"0\"\n",
                           "item \"FiducialMarkType\" \"0\"\nitem \"MarkColor\" \"0\"\n"
                           "item \"MarkReadLevel\" \"100\"\nitem \"GMKSIZX\" \"1.0\"\nitem \"GMKSIZY\" \"1.0\"\n");
    const auto with = [&](const std::vector<Line>& lines) {
        std::vector<std::vector<std::string>> order;
        for (const Line& l : lines) order.push_back({l.id, l.id});
        const std::string model = "LEVEL2 0 \"WOX-M1\" {\n";
        JobParts p = parts;
        p.coordinate = Replaced(marktest::Marks(order, lines, &none), model,
                                model + marktest::List(3, "PLACEMENT", {"ID", "InsertOrder1", "HOLDERNUMBER"}, {})) +
                       marktest::List(2, "PLACEMENT", {"Id", "GSQBN"}, {});
        return p;
    };
    const std::string read =
        "Error : 80005E20\nTop\n    Coordinate\n        Mark\n            Board : 1    Ref : BS1\n"
        "                The mark sequence is outside the panel or outside the read range.\n"
        "                Allocate a mark to a position which can be read on the panel.\n"
        "                Mark coordinateX :310.000    Minimum :0.000   Maximum :250.000\n"
        "                Mark coordinateY :15.000    Minimum :0.000   Maximum :180.000    (Panel origin in lower left "
        "corner)\n";
    CheckBothKinds({
        {"JudgeFirst", with({judge, bs, label}), 0, "OK\n"},
        {"JudgeLater", with({fiducial, judgeLater, bs, label}), 1, read},
        {"NoPanelId", with({judge, bs}), 1, read},
    });
}

// The road job with a third panel fiducial FID3 and a board fiducial BF1 of board 1 that names
// `refs` and that placement 3 names.
std::string BoardFiducialCoordinate(const std::vector<std::string>& refs) {
    std::string t = roadjobs::kCoordinate;
    t = Replaced(t, "column \"RefList\"\n",
                 "column \"RefList\"\ncolumn \"GSQMMSTR\"\ncolumn \"GSQSMSTR\"\ncolumn \"GSQSM1STR\"\n");
    const std::string end = "cell \"\"\nendrow\n";  // the RefList of FID1 and FID2
    for (const char* fid : {"FID1", "FID2"}) {
        const std::size_t from = t.find(std::string("cell \"") + fid + "\"\ncell \"0\"\ncell \"F\"");
        t.replace(t.find(end, from), end.size(), "cell \"\"\ncell \"\"\ncell \"\"\n" + end);
    }
    std::string rows =
        "cell \"3\"\ncell \"0\"\ncell \"FID3\"\ncell \"0\"\ncell \"F\"\ncell \"15.000\"\ncell \"60.000\"\n"
        "cell \"GFM\"\ncell \"3\"\ncell \"\"\ncell \"\"\ncell \"\"\ncell \"\"\nendrow\n"
        "cell \"4\"\ncell \"1\"\ncell \"BF1\"\ncell \"0\"\ncell \"F\"\ncell \"10.000\"\ncell \"10.000\"\n"
        "cell \"GFM\"\ncell \"2\"\ncell \"\"\n";
    for (std::size_t i = 0; i < 3; ++i) rows += "cell \"" + (i < refs.size() ? refs[i] : std::string()) + "\"\n";
    t = Replaced(t, "cell \"\"\ncell \"\"\nendrow\n}\nLEVEL2 0 \"WOX-M1\"",
                 "cell \"\"\ncell \"\"\nendrow\n" + rows + "endrow\n}\nLEVEL2 0 \"WOX-M1\"");
    t = Replaced(t, "cell \"R3\"\ncell \"FID1\"\ncell \"FID2\"", "cell \"R3\"\ncell \"BF1\"\ncell \"\"");
    return Replaced(t, "cell \"2\"\ncell \"2\"\nendrow\n}\n}\n",
                    "cell \"2\"\ncell \"2\"\nendrow\ncell \"3\"\ncell \"3\"\nendrow\n"
                    "cell \"4\"\ncell \"4\"\nendrow\n}\n}\n");
}

// A board fiducial whose panel fiducials cannot correct its position is reported with the
// sub-code of its references (two: 0x15); three off one line pass.
TEST(MarkRoad, ReferenceMarksOfABoardFiducial) {
    CheckBothKinds({
        {"BoardFiducialTwoRefs", {.coordinate = BoardFiducialCoordinate({"FID1", "FID2"})}, 1,
         "Error : 8000213F\nFiducial mark allocation error\n    SubError : 00000015\n"},
        {"BoardFiducialThreeRefs", {.coordinate = BoardFiducialCoordinate({"FID1", "FID2", "FID3"})}, 0, "OK\n"},
    });
}

}  // namespace
