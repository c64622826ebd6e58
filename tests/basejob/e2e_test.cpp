// A job checked through the virtual base and through the host's job reader: the host loads the
// checker library, which starts the launcher for the lane of kind 2; the base logs on to the
// stand-in job server, downloads the job and serves it to the checker's virtual module.
#include "CheckerHost.h"
#include "JobServer.h"
#include "jobimage/JobText.h"

#include <gtest/gtest.h>

namespace basejob {
namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST(BaseJobEndToEnd, ThreeChecksThroughTheBaseGiveTheLinesOfTheHostReader) {
    woxtest::TestRoot root;
    InstallChecker(root);
    const std::string text = SampleJobText();
    ASSERT_FALSE(text.empty());
    root.write_file("C:\\Jobs\\SampleJob.txt", text);
    JobServer server(root, root.host("C:\\Jobs"));
    ASSERT_TRUE(server.Running());
    std::vector<std::uint8_t> image;
    std::string error;
    ASSERT_TRUE(jobtext::TextToImage(text, image, error)) << error;

    CheckerHost host(image);
    ASSERT_TRUE(host.Loaded());
    const CheckResult byHost = host.Check("SampleJob", 1);
    ASSERT_NE(byHost.answer, -1);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const CheckResult byBase = host.Check("SampleJob", 2);
        EXPECT_EQ(byBase.answer, byHost.answer);
        EXPECT_EQ(Join(byBase.lines), Join(byHost.lines));
    }
    // Every run opened, read and closed the job on the server.
    int opens = 0, closes = 0;
    for (const std::string& f : server.Frames("job")) {
        opens += f.rfind("11", 0) == 0;
        closes += f.rfind("12", 0) == 0;
    }
    EXPECT_GE(opens, 3);
    EXPECT_EQ(opens, closes);
}

}  // namespace
}  // namespace basejob
