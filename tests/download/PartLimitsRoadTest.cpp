// The module's checks of the placed parts and their feeders on the road through the host program:
// the whole valid job with its module's head and parts camera, its part's shape or its feeder
// changed; each case names the messages of the checks' codes that the module block shows, exactly.
#include "HostRoad.h"
#include "RoadJobs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using roadjobs::JobParts;

using hostroad::Messages;
using hostroad::Replaced;

// The road job's shape with its body size, height and pickup offset Y.
std::string Shape(const std::string& x, const std::string& y, const std::string& height = "0.45",
                  const std::string& offsetY = "") {
    std::string t = roadjobs::kPartShapes;
    if (!offsetY.empty())
        t = Replaced(t, "item \"PTPCRAPO\" \"0\"\n", "item \"PTPCRAPO\" \"0\"\nitem \"PTPCRPUY\" \"" + offsetY + "\"\n");
    t = Replaced(t, "\"PTPSZBX\" \"1.6\"", "\"PTPSZBX\" \"" + x + "\"");
    t = Replaced(t, "\"PTPSZBY\" \"0.8\"", "\"PTPSZBY\" \"" + y + "\"");
    return Replaced(t, "\"PTPMNH\" \"0.45\"", "\"PTPMNH\" \"" + height + "\"");
}

std::string Camera(int type) { return "item \"CAMERATYPE\" \"" + std::to_string(type) + "\"\n"; }

std::string PartLimitMessages(const std::string& job) {
    return Messages(hostroad::Check(job, "--model WOX-M1").out,
                    {"7102", "7103", "7104", "7105", "7108", "54FF", "AB01", "5485", "545A", "545C"});
}

std::size_t Count(const std::string& messages) {
    std::size_t n = 0;
    for (std::size_t at = messages.find("Error : 8"); at != std::string::npos; at = messages.find("Error : 8", at + 1))
        ++n;
    return n;
}

// The first message of the messages.
std::string First(const std::string& messages) {
    const std::size_t next = messages.find("Error : 8", 1);
    return next == std::string::npos ? messages : messages.substr(0, next);
}

// The size finding of the first placement (board 1, R1).
std::string SizeLines(const std::string& x, const std::string& y, const std::string& permitted) {
    return "Error : 80007102\nTop\nCoordinate\n    Placement\n        Board : 1    Ref : R1\n"
           "            Part size in the X-direction : " + x + " [mm]\n"
           "            Part size in the Y-direction : " + y + " [mm]\n"
           "            This part size is unsupported\n \nPermitted part sizes\n" + permitted;
}
// The long and short limits, printed ten wide.
std::string LongShort(const std::string& longSide, const std::string& shortSide) {
    const auto wide = [](const std::string& v) { return std::string(10 - v.size(), ' ') + v; };
    return "    Permitted part size in the long direction  : " + wide(longSide) + " [mm]\n"
           "    Permitted part size in the short direction : " + wide(shortSide) + " [mm]\n";
}
std::string XY(const std::string& limit) {
    return "    Permitted part size in the X-direction : " + limit + " [mm]\n"
           "    Permitted part size in the Y-direction : " + limit + " [mm]\n";
}

// Each case: the module, the shape, and the part-limit messages of its three placements.
TEST(PartLimitsRoad, PartSizesPerCameraAndHeadAtTheirLimits) {
    struct Case {
        const char* name;
        JobParts parts;
        std::size_t count;  // messages of the three placements
        std::string first;  // the first message, exactly; empty: no message
    };
    const Case cases[] = {
        // Side-light camera (1): 150 x 35 mm in whole micrometres.
        {"side light, on the long limit", {.moduleGeneral = Camera(1), .shapes = Shape("150.0001", "20")}, 0, ""},
        {"side light, beyond the long limit", {.moduleGeneral = Camera(1), .shapes = Shape("150.001", "20")}, 3,
         SizeLines("150.001", "20.000", LongShort("150.000", "35.000"))},
        {"side light, beyond the short limit", {.moduleGeneral = Camera(1), .shapes = Shape("40", "35.001")}, 3,
         SizeLines("40.000", "35.001", LongShort("150.000", "35.000"))},
        // Camera type 24: the short limit from a long side above 50 mm.
        {"camera 24, long side on 50", {.moduleGeneral = Camera(24), .shapes = Shape("50", "40")}, 0, ""},
        {"camera 24, long side above 50", {.moduleGeneral = Camera(24), .shapes = Shape("50.001", "40")}, 3,
         SizeLines("50.001", "40.000", "Or\n" + LongShort("150.000", "35.000"))},
        {"camera 24, a 120 x 40 part", {.moduleGeneral = Camera(24), .shapes = Shape("120", "40")}, 3,
         SizeLines("120.000", "40.000", "Or\n" + LongShort("150.000", "35.000"))},
        // Standard camera with the ZOM head (nominal 74 mm): beyond it only a short side of 32 mm.
        {"standard, on the nominal limit", {.shapes = Shape("74", "33")}, 0, ""},
        {"standard, beyond the nominal limit", {.shapes = Shape("74.001", "33")}, 3,
         SizeLines("74.001", "33.000", XY("74.000") + "Or\n" + LongShort("180.000", "32.000"))},
        {"standard, beyond the nominal limit, short side on 32", {.shapes = Shape("74.001", "32")}, 0, ""},
        {"standard, beyond 180", {.shapes = Shape("180.001", "10")}, 3,
         SizeLines("180.001", "10.000", XY("74.000") + "Or\n" + LongShort("180.000", "32.000"))},
        // High-resolution camera (3) with the ZUP head: 15.3 mm on revision 1, 25 mm after; 57 x 7.
        {"high resolution, revision 1, 20 x 8", {.moduleType = 101, .headType = 4, .moduleGeneral = Camera(3), .shapes = Shape("20", "8")},
         3, SizeLines("20.000", "8.000", XY("15.300") + "Or\n" + LongShort("57.000", "7.000"))},
        {"high resolution, revision 2, 20 x 8", {.moduleType = 201, .headType = 4, .moduleGeneral = Camera(3), .shapes = Shape("20", "8")},
         0, ""},
        {"high resolution, revision 1, short side on 7", {.moduleType = 101, .headType = 4, .moduleGeneral = Camera(3), .shapes = Shape("20", "7")},
         0, ""},
        // A camera type that no size test knows refuses the part.
        {"unknown camera type", {.moduleGeneral = Camera(8)}, 3, SizeLines("1.600", "0.800", XY("74.000"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string messages = PartLimitMessages(roadjobs::Job(c.parts));
        EXPECT_EQ(Count(messages), c.count) << messages;
        EXPECT_EQ(First(messages), c.first);
    }
}

// Heights by head (the ZODD head's second limit, the ZOM head's own, the panel in the drawer),
// holder limits of the ZIV family, the ZOM head's reach and the high-resolution camera's length.
TEST(PartLimitsRoad, HeightsHoldersReachAtTheirLimits) {
    const std::string height =
        "Error : 80007103\nTop\n    Coordinate\n        Placement\n            Board : 1    Ref : R1\n"
        "                    Part height  :  %H [mm]\n                    This part height is unsupported.\n\n"
        "Permitted part height\n    Permitted part height: %L [mm]\n";
    const auto heightLines = [&](const std::string& h, const std::string& limit) {
        return Replaced(Replaced(height, "%H", h), "%L", limit);
    };
    std::string drawer = roadjobs::Job({.shapes = Shape("1.6", "0.8", "25.101")});
    drawer = Replaced(drawer, "\"GPBCOPLTH\" \"0.000\"", "\"GPBCOPLTH\" \"1.000\"");
    std::string drawerInside = roadjobs::Job({.shapes = Shape("1.6", "0.8", "25.1")});
    drawerInside = Replaced(drawerInside, "\"GPBCOPLTH\" \"0.000\"", "\"GPBCOPLTH\" \"1.000\"");
    struct Case {
        const char* name;
        std::string job;
        std::size_t count;
        std::string first;
    };
    const Case cases[] = {
        {"ZODD head on its second limit", roadjobs::Job({.headType = 21, .shapes = Shape("1.6", "0.8", "1.0")}), 0, ""},
        {"ZODD head beyond its second limit", roadjobs::Job({.headType = 21, .shapes = Shape("1.6", "0.8", "1.001")}), 3,
         heightLines("1.001", "1.000")},
        {"ZOM head on its limit", roadjobs::Job({.shapes = Shape("1.6", "0.8", "25.4")}), 0, ""},
        {"ZOM head beyond its limit", roadjobs::Job({.shapes = Shape("1.6", "0.8", "25.401")}), 3,
         heightLines("25.401", "25.400")},
        // Panel 1.6 mm in a 1.0 mm drawer: the limit 0.3 mm lower, shown with the drawer's half.
        {"panel in the drawer, on the lowered limit", drawerInside, 0, ""},
        {"panel in the drawer, beyond the lowered limit", drawer, 3,
         "Error : 80007105\nTop\n    Coordinate\n        Placement\n            Board : 1    Ref : R1\n"
         "                Part height  :  25.101 [mm]\nGeneral\n    Panel Information\n"
         "        Panel thickness    : 1.600 [mm]\n        Drawer thickness  : 1.000 [mm]\n"
         "            After taking into account the panel thickness of the panel in the drawer, the part height is "
         "now outside the supported range.\n\npart height After offset : 25.401 [mm]\n\nPermitted part height\n"
         "    Permitted part height: 25.400 [mm]\n"},
        // ZIVG head (26): 5 mm on the odd holder 1 (R1, R3), 7.5 on the even holder 2 (R2).
        {"ZIVG head, 6.5 mm on both holders", roadjobs::Job({.headType = 26, .shapes = Shape("6.5", "1")}), 2,
         SizeLines("6.500", "1.000", XY("5.000") + "Or\n    Diagonal size: 7.600 [mm], and longest side: 6.000 [mm]\n")},
        {"ZIVG head, 7.5 mm on both holders", roadjobs::Job({.headType = 26, .shapes = Shape("7.5", "1")}), 2,
         SizeLines("7.500", "1.000", XY("5.000") + "Or\n    Diagonal size: 7.600 [mm], and longest side: 6.000 [mm]\n")},
        {"ZIVG head, 7.501 mm on both holders", roadjobs::Job({.headType = 26, .shapes = Shape("7.501", "1")}), 3,
         SizeLines("7.501", "1.000", XY("5.000") + "Or\n    Diagonal size: 7.600 [mm], and longest side: 6.000 [mm]\n")},
        // The ZOM head reaches 182.83 mm with twice the pickup offset.
        {"ZOM head within its reach", roadjobs::Job({.shapes = Shape("180", "30", "0.45", "1.0")}), 0, ""},
        {"ZOM head beyond its reach", roadjobs::Job({.shapes = Shape("180", "30", "0.45", "1.05")}), 3,
         "Error : 800054FF\nShpe Data\n    Part Shape Name : R0603\n           Shape Information\n"
         "                  Body\n                        Length(X) : 180.000[mm]\n"
         "                        Width(Y)   : 30.000[mm]\n            Shape Process\n                 Process\n"
         "                    Pick\n                         Offset X :  0.00[mm]\n"
         "                         Offset Y :  1.05[mm]\n"
         "Based on the correction of the part size due to the pickup offset, the part size is outside "
         "specifications.\n"},
        // The high-resolution camera with a ZOM head: 10.000 mm at most.
        {"high resolution with ZOM, on 10 mm", roadjobs::Job({.moduleGeneral = Camera(3), .shapes = Shape("10", "1")}), 0, ""},
        {"high resolution with ZOM, beyond 10 mm", roadjobs::Job({.moduleGeneral = Camera(3), .shapes = Shape("10.001", "1")}),
         3,
         "Error : 80005485\nPart Number : R-10K-0603\n    Shape Data : R0603\nTop\n    \n        WOX-M1\n"
         "            Configuration\n                Modules\n                        The part exceeds the maximum "
         "size that can be used with a combination of the ZOM head and the high resolution camera.\n"
         "                        When using parts that exceed 10.0 x 10.0 mm with the high resolution camera, use a "
         "ZUP/ZUPF/ZUPV head.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string messages = PartLimitMessages(c.job);
        EXPECT_EQ(Count(messages), c.count) << messages;
        EXPECT_EQ(First(messages), c.first);
    }
}

// The part numbers with the feeder's part supplied in the direction code (PMADC: 4 to 7 are 45,
// 135, 225 and 315 degrees).
std::string Direction(int code) {
    return Replaced(roadjobs::kPartNumbers, "item \"PMADC\" \"0\"", "item \"PMADC\" \"" + std::to_string(code) + "\"");
}

// A part supplied diagonally: its size against the parts camera's limit for that supply (0xAB24),
// else, on a ZOM head of revisions 5 to 9, the pickup offset and half the part within 19 mm (0xAB25).
TEST(PartLimitsRoad, PartsSuppliedDiagonallyAtTheirLimits) {
    const std::string diagonal =
        "Error : 8000AB24\nPart Number : R-10K-0603\n    Direction : %A\nPart Shape : R0603\n"
        "    part size in the X-direction : %X [mm]\n    part size in the Y-direction : %Y [mm]\n"
        "Camera Type : %C\n    The maximum part size supported for the parts camera being used with a part "
        "supply direction (part data [Direction]) of 45, 135, 225, or 315 degrees is %L mm.\n"
        "    The maximum supported part size is exceeded.\n";
    const auto sizeLines = [&](const std::string& angle, const std::string& x, const std::string& y,
                               const std::string& camera, const std::string& limit) {
        return Replaced(Replaced(Replaced(Replaced(Replaced(diagonal, "%A", angle), "%X", x), "%Y", y), "%C", camera), "%L",
                        limit);
    };
    const std::string range =
        "Error : 8000AB25\nPart Number : R-10K-0603\n    Direction : 45\nPart Shape : R0603\n"
        "    part size in the X-direction : 1.600 [mm]\n    part size in the Y-direction : 0.800 [mm]\n"
        "    Pickup offset in the X-direction : 0.00 [mm]\n    Pickup offset in the Y-direction : 18.61 [mm]\n"
        "    Considering the part size and pickup offsets the specification range has been exceeded when using a "
        "part supply direction (part data [Direction]) of 45, 135, 225, or 315 degrees with an ZOM/ZOMF head.\n"
        "    The specification range is: [(X pickup offset + X part size/2) <= 19 mm] or [(Y pickup offset + Y "
        "part size/2) <= 19 mm].\n";
    struct Case {
        const char* name;
        JobParts parts;
        std::size_t count;
        std::string first;
    };
    const Case cases[] = {
        {"standard camera, 135 degrees, on 26.8 mm", {.shapes = Shape("26.8", "1"), .partNumbers = Direction(5)}, 0, ""},
        {"standard camera, 135 degrees, beyond 26.8 mm",
         {.shapes = Shape("26.801", "1"), .partNumbers = Direction(5)},
         3,
         sizeLines("135", "26.801", "1.000", "Standard", "26.800")},
        {"standard camera, 90 degrees, 30 mm", {.shapes = Shape("30", "1"), .partNumbers = Direction(1)}, 0, ""},
        {"high resolution camera, 315 degrees, on 6.3 mm",
         {.moduleGeneral = Camera(3), .shapes = Shape("6.3", "6.3"), .partNumbers = Direction(7)},
         0,
         ""},
        {"high resolution camera, 315 degrees, beyond 6.3 mm",
         {.moduleGeneral = Camera(3), .shapes = Shape("6.3", "6.301"), .partNumbers = Direction(7)},
         3,
         sizeLines("315", "6.300", "6.301", "High Resolution", "6.300")},
        // Revision 5 (601): the pickup offset Y and half the part's width along Y.
        {"ZOM head, 45 degrees, on 19 mm",
         {.moduleType = 601, .shapes = Shape("1.6", "0.8", "0.45", "18.6"), .partNumbers = Direction(4)},
         0,
         ""},
        {"ZOM head, 45 degrees, beyond 19 mm",
         {.moduleType = 601, .shapes = Shape("1.6", "0.8", "0.45", "18.61"), .partNumbers = Direction(4)},
         3,
         range},
        {"ZOM head of revision 1, 45 degrees, beyond 19 mm",
         {.shapes = Shape("1.6", "0.8", "0.45", "18.61"), .partNumbers = Direction(4)},
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string messages =
            Messages(hostroad::Check(roadjobs::Job(c.parts), "--model WOX-M1").out, {"AB24", "AB25"});
        EXPECT_EQ(Count(messages), c.count) << messages;
        EXPECT_EQ(First(messages), c.first);
    }
}

// The parts camera that a placed part's shape allows, and a feeder of unit type M (recognition
// code 0xD0) whose part does not ask for one on a module and head that have no such unit.
TEST(PartLimitsRoad, CameraOfThePlacedPartsAndUnitMFeeders) {
    const auto checked = [](const std::string& job) {
        return Messages(hostroad::Check(job, "--model WOX-M1").out, {"5447", "54A5", "5749", "574C", "574D", "574E"});
    };
    const std::string mask3 = "1\\x0AWOX,3,1";  // the shape seen by the high-resolution camera alone
    EXPECT_EQ(checked(Replaced(roadjobs::Job({.moduleGeneral = Camera(3)}), "2\\x0AWOX,0,1\\x0AWOX,3,1", mask3)), "");
    EXPECT_EQ(checked(Replaced(roadjobs::Job({.moduleGeneral = Camera(1)}), "2\\x0AWOX,0,1\\x0AWOX,3,1", mask3)),
              "Error : 80005447\nPartNumber:R-10K-0603\n    Shape Data:R0603\nTop\n    \n        WOX-M1\n"
              "            Coordinate\n                Modules\n                    1 - Camera Type : Side Light\n"
              "                        Please set side light camera (Sidelight) to the camera type\n"
              "                        when you use Pincheck parts. \n");
    EXPECT_EQ(checked(Replaced(roadjobs::Job({}), "\"TAPE_8\"", "\"TAPE_D0\"")),
              "Error : 80005749\nTop\n    Line name ()\n        Model name (WOX-M1)\n            Configuration\n"
              "                Feeder Setup\n                   Slot No : 1\n"
              "                       Part number name(R-10K-0603)\n                          Use Feeder Type M : FALSE\n"
              "                             Parts that cannot be loaded to the unit have been specified.\n"
              "Error : 8000574C\nTop\n  Line name ()\n      Model name (WOX-M1)\n            Configuration\n"
              "               Modules\n                  Module Type : JAV\n                     Feeder Setup\n"
              "                         Slot No : 1\n                           This module type is not supported by "
              "the unit.\n"
              "Error : 8000574D\nTop\n  Line name ()\n     Model name (WOX-M1)\n            Configuration\n"
              "                 Modules\n                    Head Type : ZOM\n                       Operation Type : "
              "Standard\n                          Feeder Setup\n                             Slot No : 1\n"
              "                                This head type is not supported by the unit.\n");
}

// Vibratory array feeders: the road job's package made a trough ("Trough"), its tape feeder one of
// recognition code 0xB4 without its AVL, on the JAV module and on a JEK module of revision 5 with
// the ZAN head (no option unit, a part picked up by TVR).
TEST(PartLimitsRoad, VibratoryArrayFeeders) {
    const auto checked = [](const std::string& job) {
        return Messages(hostroad::Check(job, "--model WOX-M1").out,
                        {"4013", "5750", "5751", "5752", "5753", "5754", "5755"});
    };
    const auto trough = [](const std::string& job) {
        return Replaced(job, "item \"FeederType\" \"Emboss\"", "item \"FeederType\" \"Trough\"");
    };
    const auto vaFeeder = [](const std::string& job) {
        return Replaced(Replaced(job, "\"TAPE_8\"", "\"TAPE_B4\""), "cell \"AVL-R10K\"", "cell \"\"");
    };
    const std::string member = "Error : 80004013\nAVL name (AVL-R10K)\n    Part Number (%P)\n"
                               "        Part Package Name (PKG-T8)\n"
                               "        A part with an unsupported package type is included in the AVL data.\n";
    const std::string trayFeeder =
        "Error : 80005750\nTop\n    Line name()\n        Model name(WOX-M1)\n            Configuration\n"
        "                Feeder Setup\n                    Slot No : \n                        Feeder Name : \n"
        "    Part Number (R-10K-0603)\n        Package Data\n            Part Package Name(PKG-T8)\n"
        "                Package Information\n                    Packaging Type : Trough\n"
        "    The package type and feeder name are not a vibratory array feeder combination.\n";
    const std::string module =
        "Error : 80005751\nTop\n    Line name()\n        Model name(WOX-M1)\n            Configuration\n"
        "                Modules\n                    Module Type : JAV\n                Feeder Setup\n"
        "                    Slot No : 1\n    Part Number (R-10K-0603)\n        Package Data\n"
        "            Part Package Name(PKG-T8)\n                Package Information\n"
        "                    Packaging Type : Trough\n    The module type does not support vibratory array feeders.\n";
    const std::string optionAndFunctions =
        "Error : 80005755\nTop\n    Line name()\n        Model name(WOX-M1)\n            Configuration\n"
        "                Feeder Setup\n                    Slot No : \n                    Feeder Name : TAPE8\n"
        "                    Vibratory array feeders cannot be used on this module.\n"
        "Error : 80005754\nPart Number : R-10K-0603\n    Shape name : R0603\n"
        "        Functions which cannot be used at the same time as vibratory array feeders are specified.\n"
        "        Pick Up Using TVR : Yes\n";
    EXPECT_EQ(checked(roadjobs::Job({})), "");
    EXPECT_EQ(checked(trough(roadjobs::Job({}))),
              Replaced(member, "%P", "R-10K-0603") + Replaced(member, "%P", "R-10K-0603-B") + trayFeeder);
    EXPECT_EQ(checked(vaFeeder(trough(roadjobs::Job({})))), module + trayFeeder);
    EXPECT_EQ(checked(vaFeeder(trough(roadjobs::Job({.moduleType = 602, .headType = 15})))),
              optionAndFunctions + trayFeeder);
}

}  // namespace
