// A label mark (panel-ID mark of class 5) on a board in the builds for releases 0160 to 0162:
// 0x5E37 with its reference and board, through a lane's download in both job-access modes; a
// label mark of the panel, and the other builds, give none.
#include "MarkSeqJob.h"
#include "TestRelease.h"

#include <string>
#include <vector>

namespace {

using namespace marktest;

class PanelIdBoard : public MarkSeq {};

INSTANTIATE_TEST_SUITE_P(BothModes, PanelIdBoard, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         jobtest::ModeName);

TEST_P(PanelIdBoard, LabelMarkOnABoard) {
    const Line fiducial{"1", "1", "F1", "F", "5", "5", "FM", "2", "", ""};
    Line onBoard{"2", "1", "LBL", "L", "8", "8", "LM", "5", "", ""};
    onBoard.refList = "9001";  // the placement naming F1, on board 1
    Line onPanel = onBoard;
    onPanel.board = "0";
    const std::vector<std::vector<std::string>> reported = {{"Panel ID", "Label", "LBL", "1"}}, none = {};
    struct Case {
        wox::ReleaseId release;
        Line label;
        std::vector<std::vector<std::string>> texts;
    };
    const Case cases[] = {
        {{160, false}, onBoard, reported}, {{162, false}, onBoard, reported}, {{160, false}, onPanel, none},
        {{150, false}, onBoard, none},     {{200, false}, onBoard, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.number << " board " << c.label.board);
        woxtest::ScopedRelease release(c.release);
        ASSERT_EQ(Run(Marks({{"1", "1"}, {"2", "2"}}, {fiducial, c.label})), 1);
        std::vector<std::vector<std::string>> texts;
        for (const auto& f : findings)
            if (f.code == 0x5E37) texts.push_back(f.texts);
        EXPECT_EQ(texts, c.texts);
    }
}

}  // namespace
