#pragma once
// The road job with one wafer part: part number P1 of package PKG1 (packaging type "Wafer") and
// shape SH1 with its die section and top view, on the tape feeder alone.
#include "RoadJobs.h"
#include "TextEdits.h"

#include <string>

namespace diejob {

struct Die {
    std::string pattern = "0", flip = "0", shuttle = "0";  // VisionProcessPattern, DoFlipSide, UseShuttle
    std::string height = "0.45";                           // the body height (mm)
    std::string useWaferMap = "1";
    std::string topView;  // items of the shape's GENERIC.PROCESS.TVR section
    std::string overrideTopView;  // items of its OVERRIDE_WOX.PROCESS.TVR section, none when empty
    std::string packType = "Wafer";
    std::string dieItems;    // further items of its GENERIC.PROCESS.DIE section
    std::string moreBlocks;  // further sections of its GENERIC.PROCESS block
};

// Pattern 3, flip 1, no shuttle, 1.01 mm high, vision type 18 with a shutter speed of 1001 ms and
// no seek lines, no wafer map.
inline const Die kDoneWhen{"3", "1", "0", "1.01", "0",
                           "item \"TvrVisionType2\" \"18\"\nitem \"TvrShutterSpeed2\" \"1001\"\n", "", "Wafer", "", ""};

using textedit::ReplacedAll;

// The road job's parts with the feeders given (the road's tape feeder alone, without its AVL, by
// default).
inline std::string Job(const Die& die, roadjobs::JobParts parts = {}) {
    if (parts.feederSetup == roadjobs::kFeederSetup) {
        std::string setup = parts.feederSetup;
        const std::size_t tray = setup.find("cell \"1\"\ncell \"11101\"");
        setup.erase(tray, setup.find("endrow\n", tray) + 7 - tray);
        parts.feederSetup = ReplacedAll(ReplacedAll(setup, "cell \"AVL-R10K\"", "cell \"\""), "cell \"1\\x092\"",
                                        "cell \"1\\x092\\x093\"");
    }
    std::string t = roadjobs::Job(parts);
    t = ReplacedAll(t, "\"FeederType\" \"Emboss\"",
                    "\"FeederType\" \"" + die.packType +
                        "\"\nitem \"Diameter\" \"0\"\nitem \"MaxColumn\" \"10\"\nitem \"MaxRow\" \"10\"\n"
                        "item \"PickupPattern\" \"0\"");
    t = ReplacedAll(t, "LEVEL2 1 \"PROCESS\" {\nitem \"TapeDoAdvancedVacuum\"",
                    "LEVEL2 1 \"PROCESS\" {\nitem \"UseWaferMap\" \"" + die.useWaferMap + "\"\nitem \"TapeDoAdvancedVacuum\"");
    t = ReplacedAll(t, "\"PTPMNH\" \"0.45\"", "\"PTPMNH\" \"" + die.height + "\"");
    t = ReplacedAll(t,
                    "item \"UseShuttle\" \"0\"\nitem \"DoFlipSide\" \"0\"\nitem \"VisionProcessPattern\" \"0\"\n",
                    "item \"UseShuttle\" \"" + die.shuttle + "\"\nitem \"DoFlipSide\" \"" + die.flip +
                        "\"\nitem \"VisionProcessPattern\" \"" + die.pattern + "\"\n" + die.dieItems);
    t = ReplacedAll(t, "BLOCK 3 \"MARK\" {\nitem \"MarkInfo\"",
                    "BLOCK 3 \"TVR\" {\n" + die.topView + "}\n" + die.moreBlocks + "BLOCK 3 \"MARK\" {\nitem \"MarkInfo\"");
    if (!die.overrideTopView.empty())
        t = ReplacedAll(t, "BLOCK 3 \"VISION\" {\nitem \"PTPVINOX\" \"0.000\"\n}\n",
                        "BLOCK 3 \"VISION\" {\nitem \"PTPVINOX\" \"0.000\"\n}\nBLOCK 3 \"TVR\" {\n" + die.overrideTopView +
                            "}\n");
    t = ReplacedAll(t, "R-10K-0603-B", "P2");
    t = ReplacedAll(t, "R-10K-0603", "P1");
    t = ReplacedAll(t, "R0603", "SH1");
    return ReplacedAll(t, "PKG-T8", "PKG1");
}

}  // namespace diejob
