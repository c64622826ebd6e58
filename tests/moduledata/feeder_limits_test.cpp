// The feeder checks whose limits follow a setting of the installation: the placement count with
// "IgnoreWOX4000SeqDataCheck" (0x572B) and the spread of the squeegee heights of the flux-dipping
// shapes, which only values beyond the part shape's own range can reach ("IgnoreRangeCheck",
// 0x5722); in both job-access modes.
#include "FeederPartsLoad.h"
#include "RoadJobs.h"
#include "TextEdits.h"

#include "Settings/CUnitControlDataCheck.h"
#include "test_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using textedit::Replaced;

// The texts of the findings of `code` among those of a check, each finding in braces.
std::string Of(const moduledata::LoadResult& r, std::uint32_t code) {
    std::string out;
    for (const Finding& f : r.findings) {
        if (f.code != code) continue;
        out += "{";
        for (const std::string& t : f.texts) out += "\"" + t + "\"";
        out += "}";
    }
    return out;
}

// The setting `ini` of the installation's data-check file, read as a check run does, for the
// life of the object; then the settings of an installation without the file again.
class Setting {
public:
    explicit Setting(const char* ini) {
        root_.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", ini);
        CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
    }
    ~Setting() {
        woxtest::TestRoot none;
        CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    woxtest::TestRoot root_;
};

class FeederLimits : public ::testing::TestWithParam<Mode> {};

INSTANTIATE_TEST_SUITE_P(BothModes, FeederLimits, ::testing::Values(Mode::HostReader, Mode::JobImage));

// The module's total placement sequences (the tape's RefList and the tray's one) on a WOX line:
// the setting raises the limit to 6500 on revisions 2 to 4 and to 4000 on the others below 5
// (0x572B); revisions 5 to 9 keep 6000 (0x571E).
TEST_P(FeederLimits, PlacementSequencesWithTheRaisedLimit) {
    struct Case {
        int moduleType;  // 1: revision 1, 201: revision 2, 602: revision 5
        int total;
        std::string found;  // 0x572B, then 0x571E
    };
    const Case cases[] = {
        {201, 6500, ""}, {201, 6501, "{}"}, {1, 4000, ""}, {1, 4001, "{}"}, {602, 6000, ""}, {602, 6001, "|{}"},
    };
    const Setting setting("[WOX4000SeqDataCheck]\nIgnoreWOX4000SeqDataCheck=Yes\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moduleType) + " " + std::to_string(c.total));
        std::string refList = "1";
        for (int n = 2; n < c.total; ++n) refList += "\\x09" + std::to_string(n);
        roadjobs::JobParts p;
        p.moduleType = c.moduleType;
        // A cell of a 16-bit length: the list is longer than 255 bytes.
        p.feederSetup = Replaced(roadjobs::kFeederSetup, "cell \"1\\x092\"", "cell:0x41 \"" + refList + "\"");
        const auto r =
            moduledata::CheckFeeders(GetParam(), roadjobs::Job(p), &CUnitCoreFeederData::CheckTotalPlaceSeqCount);
        EXPECT_EQ(Of(r, 0x572B) + (Of(r, 0x571E).empty() ? "" : "|" + Of(r, 0x571E)), c.found);
        EXPECT_EQ(r.answer, c.found.empty() ? 1 : 0);
    }
}

// Two part numbers of their own flux-dipping shapes, heights within their allowed range: a spread
// of their squeegee heights above 0.5 mm is reported with the smallest and the largest height
// (0x5722) either way; 0.5 mm itself passes, and a shape that does not dip is not looked at.
TEST_P(FeederLimits, SqueegeeHeightSpread) {
    struct Case {
        const char* second;  // the second shape's height (mm)
        const char* dips;    // the second shape's PENFCFD
        std::string found;
    };
    const Case cases[] = {
        {"1.500", "1", ""},
        {"1.501", "1", "{\"1.000\"\"1.501\"}"},
        {"0.500", "1", ""},
        {"0.499", "1", "{\"0.499\"\"1.000\"}"},
        {"0.030", "0", ""},
    };
    const auto shape = [](const std::string& name, const char* height, const char* dips) {
        std::string s = roadjobs::kPartShapes;
        s = Replaced(s, "group 5 {\n", "");
        s = s.substr(0, s.rfind("}\n"));  // the group's closing brace
        s = Replaced(s, "file 5 \"R0603\"", "file 5 \"" + name + "\"");
        return Replaced(s, "BLOCK 2 \"PROCESS\" {\n",
                        std::string("BLOCK 2 \"PROCESS\" {\nBLOCK 3 \"FLUX\" {\nitem \"PENFCFD\" \"") + dips +
                           "\"\nitem \"SqueegeeHeight\" \"" + height + "\"\n}\n");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.second) + " dips " + c.dips);
        roadjobs::JobParts p;
        p.partNumbers = "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603", "SA") +
                        roadjobs::PartNumberFile("R-10K-0603-B", "SB") + "}\n";
        p.shapes = "group 5 {\n" + shape("SA", "1.000", "1") + shape("SB", c.second, c.dips) + "}\n";
        const auto r =
            moduledata::CheckFeeders(GetParam(), roadjobs::Job(p), &CUnitCoreFeederData::CheckSqueegeeHeightReange);
        EXPECT_EQ(Of(r, 0x5722), c.found);
        EXPECT_EQ(r.answer, 1);
    }
}

}  // namespace
