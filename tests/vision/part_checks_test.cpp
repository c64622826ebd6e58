// The vision part checks and element checks of a part shape: through BuildForVP in both
// job-access modes, and on values set directly (a valid shape changed one field at a time).
#include "Builders/VaPartShapeBuilder.h"

#include "PartInfoJob.h"
#include "VaFindingCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using B = VaPartShapeBuilder;
using vafind::F;
using vafind::Finding;
using vafind::Findings;

// --- Through BuildForVP -----------------------------------------------------------------------

class PartChecksBuild : public ::testing::TestWithParam<int> {
protected:
    void Run(const char* bodyX) {
        auto g = [](const char* section, const char* name, std::string value) {
            return partinfo::Item{"S1", "GENERIC", section, name, std::move(value)};
        };
        // The old job access has to be gone before the next one is built. Assignment alone would
        // construct the new one first and destroy the old one after it.
        access.reset();
        access = std::make_unique<partinfo::JobAccess>(
            GetParam(), partinfo::JobText({g("PROCESS.VISION", "PTPVICVT", "170"),
                                           g("INFORMATION.BODY", "PTPSZBX", bodyX),
                                           g("INFORMATION.BODY", "PTPSZBY", "1"),
                                           g("PROCESS.VISION", "AreaSelectLighting", "3"),
                                           g("PROCESS.VISION", "AreaSelectShutterSpeed", "25")}));
        // This must stand between building the job access and BuildForVP, or the findings would
        // not reach the capture.
        SetVisionRelay(&capture.dataCheck, &vafind::Capture);  // the job access set its own
        B b;
        std::int32_t result = 1;
        std::uint32_t shutter = 0, lighting = 0;
        ERROR_INFO st{};
        b.BuildForVP(access->Job(), "S1", "OVERRIDE_WOX", -1, -1, &shutter, &lighting, &st, &result);
        // Findings do not fail the build: the result is 1 even though both runs below report
        // errors.
        EXPECT_EQ(result, 1);
    }
    // One capture serves both runs of a test, so findings and error count add up across them.
    vafind::CaptureScope capture;
    std::unique_ptr<partinfo::JobAccess> access;
};

TEST_P(PartChecksBuild, ShapeWithoutElementsOfTypeThatNeedsThem) {
    Run("0.009");
    EXPECT_EQ(Findings(), (std::vector<Finding>{F(0x004, "E", "S1", {"0.01"}), F(0x003, "E", "S1", {"0"})}));
    EXPECT_EQ(capture.dataCheck.visionErrors, 2);
    // Clearing the list leaves the error counter alone: 2 from the first run plus 1 from the
    // second gives the 3 below. A body X of 0.01 no longer brings 0x004.
    Findings().clear();
    Run("0.01");
    EXPECT_EQ(Findings(), (std::vector<Finding>{F(0x003, "E", "S1", {"0"})}));
    EXPECT_EQ(capture.dataCheck.visionErrors, 3);
}

// The parameter is the job-access mode; 2 is named JobImage and 1 HostReader in the test names.
INSTANTIATE_TEST_SUITE_P(BothModes, PartChecksBuild, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 2 ? "JobImage" : "HostReader"; });

}  // namespace
