// The module checks of the part numbers run by the data check of a lane's download, in both
// job-access modes: the shapes' soft pick-up and soft placing modes against the head.
#include "SeqUnitJob.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;

using seqjob::Replaced;

// The road job's shape with further items of its PROCESS.PROCESS block.
std::string ShapeWith(const std::string& items) {
    return Replaced(roadjobs::kPartShapes, "item \"PickPressure\" \"100\"\n", "item \"PickPressure\" \"100\"\n" + items);
}

class ModulePartChecks : public seqjob::Fixture {
protected:
    // The findings of the download: code and texts.
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> Taken() const {
        std::vector<std::pair<std::uint32_t, std::vector<std::string>>> seen;
        for (const auto& f : findings) seen.push_back({f.code, f.texts});
        return seen;
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, ModulePartChecks, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

TEST_P(ModulePartChecks, SoftModesAgainstTheHead) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    struct Case {
        const char* name;
        int head;
        std::string items;
        Seen seen;
    };
    const std::pair<std::uint32_t, std::vector<std::string>> pick{0xB013, {"R0603", "1"}}, place{0xB016, {"R0603", "2"}};
    const Case cases[] = {
        {"soft pick on a head that has it", 8, "item \"SoftPickMode\" \"1\"\n", {}},
        {"soft place on a head that has it", 8, "item \"SoftPlaceMode\" \"2\"\n", {}},
        // Once per part number: both of the road job's part numbers take the shape.
        {"soft pick on a head without it", 1, "item \"SoftPickMode\" \"1\"\n", {pick, pick}},
        {"soft place on a head without it", 1, "item \"SoftPlaceMode\" \"2\"\n", {place, place}},
        {"neither", 1, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(seqjob::OwnModule({.headType = c.head, .shapes = ShapeWith(c.items)})), 1);
        EXPECT_EQ(Taken(), c.seen);
    }
}

// The findings of the download with one of the codes.
std::vector<std::pair<std::uint32_t, std::vector<std::string>>> Only(
    const std::vector<unittest::Finding>& all, std::initializer_list<std::uint32_t> codes) {
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> seen;
    for (const auto& f : all)
        for (std::uint32_t c : codes)
            if (f.code == c) seen.push_back({f.code, f.texts});
    return seen;
}

// The module's ZAN operation type, part-side barcode reader, TVR stand and single-vibration
// stick feeders against its kind, revision, stages and heads (module type 1 of revision 0 with
// stage type 1 and head type 8).
TEST_P(ModulePartChecks, ConfigurationAgainstTheModule) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    const std::string vib = seqjob::Replaced(roadjobs::kFeederSetup, "cell \"TAPE8\"", "cell \"PUKRA-MOGT01\"");
    struct Case {
        const char* name;
        JobParts parts;
        Seen seen;
    };
    const Case cases[] = {
        {"ZAN operation type 2 on revision 0",
         {.headType = 15, .moduleGeneral = "item \"OperationType\" \"2\"\n"},
         {{0xAB7A, {"JAV", "ZAN", "TypeA"}}}},
        {"ZAN operation type 1", {.headType = 15, .moduleGeneral = "item \"OperationType\" \"1\"\n"}, {}},
        {"part-side barcode reader on the module and head",
         {.moduleGeneral = "item \"PartSideBarcodeReader\" \"1\"\n"},
         {{0xAB93, {"JAV", "GUMIX"}}, {0xAB95, {"ZOM", "GUMIX"}}}},
        {"TVR stand on module type 1 and stage type 1",
         {.moduleGeneral = "item \"TVRStand\" \"1\"\n"},
         {{0xAB2C, {"JAV", "Standard"}}, {0xAB2D, {"SOKA", "Standard"}}}},
        {"single-vibration stick feeder on head type 2", {.headType = 2, .feederSetup = vib},
         {{0x5483, {"1 - Head Type:ZOK", "NULL"}}}},
        {"single-vibration stick feeder on head type 8", {.feederSetup = vib}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(seqjob::OwnModule(c.parts)), 1);
        EXPECT_EQ(Only(findings, {0xAB7A, 0xAB93, 0xAB94, 0xAB95, 0xAB2C, 0xAB2D, 0x5483}), c.seen);
    }
}

// Part features of the road job's parts (shape R0603: the tape feeder's two AVL part numbers and
// the tray's part number, by feeder; two part numbers) against module type 1 of revision 0:
// transfer speed types by feeder part, slow dipping by part number.
TEST_P(ModulePartChecks, PartFeaturesAgainstTheHead) {
    using Seen = std::vector<std::pair<std::uint32_t, std::vector<std::string>>>;
    const std::string flux = "BLOCK 3 \"FLUX\" {\nitem \"PENFCFD\" \"1\"\nitem \"SqueegeeHeight\" \"0.5\"\n"
                             "item \"SlowDippingHeightMode\" \"1\"\n}\n";
    const std::string dipping = seqjob::Replaced(roadjobs::kPartShapes, "BLOCK 3 \"MARK\"", flux + "BLOCK 3 \"MARK\"");
    const std::pair<std::uint32_t, std::vector<std::string>> revision{0xB020, {"R0603", "1"}}, head{0xB021, {"R0603", "1"}},
        slow{0xB02B, {"R0603", "1"}};
    struct Case {
        const char* name;
        int head;
        std::string shapes;
        Seen seen;
    };
    const Case cases[] = {
        {"transfer speed type off a late revision, on a head that has it", 8,
         ShapeWith("item \"TRANSSPEEDTYP\" \"1\"\n"), {revision, revision, revision}},
        {"transfer speed type on a head without it", 2, ShapeWith("item \"TRANSSPEEDTYP\" \"1\"\n"),
         {revision, head, revision, head, revision, head}},
        {"slow dipping on a head without it", 8, dipping, {slow, slow}},
        {"slow dipping on a head that has it", 10, dipping, {}},
        {"slow dipping on a ZAN head", 15, dipping, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(seqjob::OwnModule({.headType = c.head, .shapes = c.shapes})), 1);
        EXPECT_EQ(Only(findings, {0xB020, 0xB021, 0xB02B}), c.seen);
    }
}

}  // namespace
