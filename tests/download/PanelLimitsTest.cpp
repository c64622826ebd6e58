// The panel against the module it is checked on, through a download in both job-access modes: its
// size against the conveyor's limits by module type, pairing, revision, conveyor and the panel's
// rotation (0x530E, 0x530F), and its height above the retainer where the panel height sensor
// measures it (0x5316).
#include "SeqUnitJob.h"

#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;
using Texts = std::vector<std::vector<std::string>>;

class PanelLimits : public seqjob::Fixture {};

INSTANTIATE_TEST_SUITE_P(BothModes, PanelLimits, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

// A panel of X by Y mm on the module of the type code given (kind + 100 x revision), with its
// pairing, conveyor mode and further items of the module's general section.
struct Panel {
    const char* x = "250.000";
    const char* y = "180.000";
    int moduleType = 1;
    int paired = 0;
    int conveyorMode = 0;
    int rotation = 0;
    const char* moduleGeneral = "";
};

JobParts PanelJob(const Panel& p) {
    JobParts parts;
    parts.panelX = p.x;
    parts.panelY = p.y;
    parts.moduleType = p.moduleType;
    parts.paired = p.paired;
    parts.conveyorMode = p.conveyorMode;
    parts.panelRotation = p.rotation;
    parts.moduleGeneral = p.moduleGeneral;
    return seqjob::OwnModule(parts);
}

TEST_P(PanelLimits, PanelSizeAgainstTheConveyor) {
    const char* const extended = "item \"ConveyorType\" \"2\"\n";
    struct Case {
        const char* name;
        Panel panel;
        Texts x, y;  // the findings of 0x530E and 0x530F
    };
    const Case cases[] = {
        {"JAV alone at 305 mm", {.x = "305.000"}, {}, {}},
        {"JAV alone beyond", {.x = "305.001"}, {{"305.001", "0.000", "305.000"}}, {}},
        {"JAV paired at 534 mm", {.x = "534.000", .paired = 1}, {}, {}},
        {"JAV paired beyond", {.x = "534.001", .paired = 1}, {{"534.001", "0.000", "534.000"}}, {}},
        {"JAV of revision 8 paired", {.x = "440.001", .moduleType = 1201, .paired = 1},
         {{"440.001", "0.000", "440.000"}}, {}},
        {"JAV of revision 4 paired", {.x = "462.001", .moduleType = 501, .paired = 1},
         {{"462.001", "0.000", "462.000"}}, {}},
        {"JEK paired at 1100 mm", {.x = "1100.000", .moduleType = 2, .paired = 1}, {}, {}},
        {"JEK paired beyond", {.x = "1100.001", .moduleType = 2, .paired = 1}, {{"1100.001", "0.000", "1100.000"}}, {}},
        {"JEK alone", {.x = "610.001", .moduleType = 2}, {{"610.001", "0.000", "610.000"}}, {}},
        {"JEK alone on the extended conveyor", {.x = "800.000", .moduleType = 202, .moduleGeneral = extended}, {}, {}},
        {"JEK alone beyond the extended conveyor", {.x = "800.001", .moduleType = 202, .moduleGeneral = extended},
         {{"800.001", "0.000", "800.000"}}, {}},
        {"a turned panel is checked with its Y size", {.x = "250.000", .y = "305.001", .rotation = 1},
         {{"305.001", "0.000", "305.000"}}, {}},
        {"Y at 610 mm", {.y = "610.000"}, {}, {}},
        {"Y beyond", {.y = "610.010"}, {}, {{"610.01", " 0.00", "610.00"}}},
        {"Y on conveyor mode 3", {.y = "171.010", .conveyorMode = 3}, {}, {{"171.01", " 0.00", "171.00"}}},
        {"Y on revision 4", {.y = "380.010", .moduleType = 501}, {}, {{"380.01", " 0.00", "380.00"}}},
        {"Y at 380 mm on revision 4", {.y = "380.000", .moduleType = 501}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(PanelJob(c.panel));
        EXPECT_EQ(TextsOf(0x530E), c.x);
        EXPECT_EQ(TextsOf(0x530F), c.y);
    }
}

// The job with a panel height sensor, a height mark on the panel unless told otherwise, the
// palette thickness and further items of the module's general section (the retainer).
JobParts HeightJob(const char* sensor, const char* palette, const std::string& module, bool heightMark = true) {
    JobParts parts = seqjob::OwnModule({});
    parts.palette = palette;
    parts.moduleGeneral = std::string("item \"PanelHeightSensor\" \"") + sensor + "\"\n" + module;
    if (heightMark) {
        parts.coordinate = seqjob::Replaced(parts.coordinate, "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\n}\n",
                                            "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\ncell \"3\"\ncell \"0\"\n"
                                            "cell \"H1\"\ncell \"0\"\ncell \"H\"\ncell \"50.000\"\ncell \"50.000\"\n"
                                            "cell \"\"\ncell \"3\"\ncell \"\"\nendrow\n}\n");
        parts.coordinate = seqjob::Replaced(parts.coordinate, "cell \"2\"\ncell \"2\"\nendrow\n}\n",
                                            "cell \"2\"\ncell \"2\"\nendrow\ncell \"3\"\ncell \"3\"\nendrow\n}\n");
    }
    return parts;
}

TEST_P(PanelLimits, PanelHeightAboveTheRetainer) {
    // The panel is 1.6 mm thick.
    const auto custom = [](const char* mm) {
        return std::string("item \"PanelRetainerType\" \"2\"\nitem \"CustomRetainerThickness\" \"") + mm + "\"\n";
    };
    const std::string standard = "item \"PanelRetainerType\" \"1\"\n";  // 2 mm
    struct Case {
        const char* name;
        JobParts parts;
        Texts found;
    };
    const Case cases[] = {
        {"on a 0.5 mm palette under the standard retainer", HeightJob("2", "0.500", standard), {}},
        // 1.1 mm of panel above the palette under a retainer of 3.101 mm: -2001 um, rounded up
        // to -2000; 3.102 mm: -2001.5 um.
        {"on a 0.5 mm palette 2.001 mm below the retainer", HeightJob("2", "0.500", custom("3.101")), {}},
        {"2.002 mm below it", HeightJob("2", "0.500", custom("3.102")), {{"-2.00"}}},
        {"no palette under the standard retainer", HeightJob("2", "0.000", standard), {}},
        {"no palette under a 2.5 mm retainer", HeightJob("2", "0.000", custom("2.500")), {{" 0.00"}}},
        {"the LED sensor", HeightJob("1", "0.000", custom("2.500")), {{" 0.00"}}},
        {"without a sensor", HeightJob("0", "0.000", custom("2.500")), {}},
        {"without a height mark", HeightJob("2", "0.000", custom("2.500"), false), {}},
        {"with 1.5-inch support", HeightJob("2", "0.000", custom("2.500") + "item \"Supports1_5inchParts\" \"1\"\n"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.parts);
        EXPECT_EQ(TextsOf(0x5316), c.found);
    }
}

}  // namespace
