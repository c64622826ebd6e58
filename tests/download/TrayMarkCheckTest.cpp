// The marks on the trays of the used feeders in the data check, in both job-access modes: the
// parts of a feeder with placements (its AVL's members, or its own part number) have the marks of
// their package checked at the feeder's tray direction.
#include "SeqUnitJob.h"

#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;
using seqjob::Replaced;

using Texts = std::vector<std::vector<std::string>>;

// A tray 136.15 long and 322.85 wide with two marks of the road job's fiducial name: the first
// 20 mm from the tray's edge at 180 degrees, 302.85 mm from the edge at 0 degrees.
std::string TrayPackage() {
    std::string t = roadjobs::kPackages;
    const std::string group = "group 6 {\n";
    t = Replaced(t.substr(group.size(), t.size() - group.size() - 2), "\"PKG-T8\"", "\"PKG-TRAY\"");
    t = Replaced(t, "item \"MarkOnTray\" \"\"",
                 "item \"MarkOnTray\" \"No,Name,X,Y\\x0D1,GFM,-10.0,20.0\\x0D2,GFM,-100.0,200.0\"");
    t = Replaced(t, "item \"PPCMNPT\" \"0\"\n", "item \"PPCMNPT\" \"0\"\nitem \"PPCMNTT\" \"4\"\n");
    return Replaced(t, "item \"FeederType\" \"Emboss\"\n",
                    "item \"FeederType\" \"Tray\"\nitem \"PPCTRDX\" \"136.15\"\nitem \"PPCTRDY\" \"322.85\"\n"
                    "item \"PPCTRCPX\" \"12.0\"\nitem \"PPCTRCPY\" \"10.0\"\nitem \"PPCTRCX\" \"10\"\n"
                    "item \"PPCTRCY\" \"5\"\nitem \"PPCTRTHN\" \"5.0\"\nitem \"PPCTRFPX\" \"-10.0\"\n"
                    "item \"PPCTRFPY\" \"10.0\"\nitem \"PPCTRTPX\" \"-60.5\"\nitem \"PPCTRTPY\" \"100.25\"\n"
                    "item \"PPCTRTPZ\" \"-12.8\"\n");
}

// The road job's AVL and one of the tape part alone.
std::string Avls() {
    std::string t = roadjobs::kAVLs;
    const std::string group = "group 11 {\n";
    const std::string avl = t.substr(group.size(), t.size() - group.size() - 2);
    std::string alone = Replaced(avl, "\"AVL-R10K\"", "\"AVL-T8\"");
    alone = Replaced(alone, "0,,\\\"R-10K-0603-B\\\"\\x0A", "");
    return group + avl + alone + "}\n";
}

// The feeder rows of module 0: a tape feeder at slot 1 and a tray at tray-unit position 101.
struct Feeders {
    std::string tapeRefs = "1\\x092";
    std::string trayPart = "R-10K-0603-B";
    std::string trayAvl{};
    std::string direction = "0";
    std::string trayRefs = "3";
};

// The road job on a TUKZ stage whose part R-10K-0603-B comes on the tray package; the small part
// is rejected into the box, as the tray unit's conveyor cannot take it.
std::string Job(const Feeders& f) {
    JobParts parts = seqjob::OwnModule({.moduleType = 2, .stageType = 6});
    parts.shapes = Replaced(roadjobs::kPartShapes, "item \"PTPCRRPT\" \"0\"", "item \"PTPCRRPT\" \"1\"");
    parts.feederSetup = roadjobs::FeederSetupColumns() +
                        "cell \"1\"\ncell \"1001\"\ncell \"0\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"\"\ncell \"0\"\n"
                        "cell \"TAPE8\"\ncell \"\"\ncell \"" + f.tapeRefs + "\"\ncell \"\"\ncell \"0\"\nendrow\n"
                        "cell \"1\"\ncell \"1101\"\ncell \"1\"\ncell \"0\"\ncell \"" + f.trayPart + "\"\ncell \"" +
                        f.trayAvl + "\"\ncell \"0\"\ncell \"\"\ncell \"" + f.direction + "\"\ncell \"" + f.trayRefs +
                        "\"\ncell \"\"\ncell \"1\"\nendrow\n}\n";
    parts.avls = Avls();
    parts.partNumbers = "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603") +
                        Replaced(roadjobs::PartNumberFile("R-10K-0603-B"), "\"PKG-T8\"", "\"PKG-TRAY\"") + "}\n";
    const std::string packages = roadjobs::kPackages;
    return Replaced(roadjobs::Job(parts), packages,
                    packages.substr(0, packages.size() - 2) + TrayPackage() + "}\n");
}

class TrayMarkCheck : public seqjob::Fixture {};

INSTANTIATE_TEST_SUITE_P(BothModes, TrayMarkCheck, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

TEST_P(TrayMarkCheck, MarksOfTheUsedFeedersPartsAtTheTrayDirection) {
    const Texts offTray = {{"PKG-TRAY", "-10.000", "20.000"}};
    struct Case {
        const char* label;
        Feeders feeders;
        Texts expected;
    };
    const Case cases[] = {
        {"the tray part at 0 degrees", {}, offTray},
        {"the tray part at 180 degrees", {.direction = "2"}, {}},
        {"a tray without placements", {.tapeRefs = "1\\x092\\x093", .trayRefs = ""}, {}},
        // An AVL feeder: its members, not its own part number.
        {"the tray part a member of the AVL", {.trayPart = "R-10K-0603", .trayAvl = "AVL-R10K"}, offTray},
        {"the tray part the own part number beside an AVL", {.trayAvl = "AVL-T8"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RunText(Job(c.feeders)), 1);
        EXPECT_EQ(TextsOf(0x5A43), c.expected);
        EXPECT_EQ(findings.size(), c.expected.size());  // the job has no other finding
    }
}

TEST_P(TrayMarkCheck, TheWholeValidJobHasNoFinding) {
    EXPECT_EQ(Run(seqjob::OwnModule({})), 1);
    EXPECT_EQ(findings.size(), 0u);
}

}  // namespace
