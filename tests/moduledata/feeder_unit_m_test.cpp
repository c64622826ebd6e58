// The tape of a unit-M feeder (recognition codes 208 and 209) against its unit: 8 mm for 208 and
// 12 mm for 209 (0x574A), on the tests' whole valid job with its tape feeder made a unit-M feeder
// of a ZAN head's module of revision 8, in both job-access modes.
#include "FeederPartsLoad.h"
#include "RoadJobs.h"
#include "TextEdits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;
using textedit::ReplacedAll;

class UnitMFeeders : public ::testing::TestWithParam<Mode> {};

INSTANTIATE_TEST_SUITE_P(BothModes, UnitMFeeders, ::testing::Values(Mode::HostReader, Mode::JobImage));

TEST_P(UnitMFeeders, TapeWidthOfTheUnit) {
    struct Case {
        const char* recog;  // the number after the underscore in hexadecimal
        const char* width;
        std::vector<Finding> found;
    };
    const Case cases[] = {
        {"UM_D0", "8mm", {}},
        {"UM_D0", "12mm", {{0x574A, {"1", "PKG-T8", "12mm"}}}},
        {"UM_D1", "12mm", {}},
        {"UM_D1", "8mm", {{0x574A, {"1", "PKG-T8", "8mm"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.recog) + " " + c.width);
        roadjobs::JobParts p;
        p.moduleType = 1201;  // revision 8
        p.headType = 15;
        p.moduleGeneral = "item \"OperationType\" \"1\"\n";
        std::string job = ReplacedAll(roadjobs::Job(p), "cell \"TAPE_8\"", std::string("cell \"") + c.recog + "\"");
        job = ReplacedAll(job, "item \"TAPEWIDTH\" \"8mm\"", std::string("item \"TAPEWIDTH\" \"") + c.width + "\"");
        job = ReplacedAll(job, "item \"UpSideDownChk\" \"0\"", "item \"UpSideDownChk\" \"0\"\nitem \"UseFeederTypeM\" \"1\"");
        const auto r = moduledata::CheckFeeders(GetParam(), job, &CUnitCoreFeederData::CheckUnitMFeeders);
        EXPECT_EQ(r.answer, 1);
        std::vector<Finding> found;
        for (const Finding& f : r.findings)
            if (f.code == 0x574A) found.push_back(f);
        EXPECT_EQ(found, c.found);
    }
}

}  // namespace
