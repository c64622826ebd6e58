// The vision and mark steps of a lane's download and the vision checks of its data check, in both
// job-access modes: the 2D codes of the parts, the edge marks on the panel, the reference fiducials
// of the placements, the protrusion of the placed parts, the bottom and package 2D codes, and the
// part sizes that the module's camera can take.
#include "SeqUnitJob.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Line;
using seqjob::Mode;

// The road job's shape file under another name, with further sections in its PROCESS block.
std::string ShapeFile(const std::string& name, const std::string& process = "") {
    std::string t = roadjobs::kPartShapes;
    t = t.substr(std::string("group 5 {\n").size());
    t.resize(t.size() - std::string("}\n").size());
    const std::string file = "file 5 \"R0603\"";
    t.replace(t.find(file), file.size(), "file 5 \"" + name + "\"");
    const std::string mark = "BLOCK 3 \"MARK\"";
    return t.insert(t.find(mark), process);
}

// A 2D code read by the mark camera on top of the part.
const std::string kTop2DCode =
    "BLOCK 3 \"2DCODECHK\" {\nitem \"2DDoCheck\" \"1\"\nitem \"CheckType\" \"1\"\nitem \"Side\" \"0\"\n"
    "item \"2DType\" \"0\"\n}\n";

// The road job's feeders as those of module 0, the module being checked outside a check run.
std::string ModuleZeroFeeders() {
    std::string t = roadjobs::kFeederSetup;
    for (const char* id : {"11001", "11101"}) t.replace(t.find(id), 5, std::string(id).substr(1));
    return t;
}

// The tape feeder's AVL of the part numbers P01 to Pn, each of its own shape S01 to Sn with the
// process sections given; the tray feeder's part keeps its shape R0603 (with `ownProcess`).
JobParts ManyShapes(int n, const std::string& process, const std::string& ownProcess) {
    JobParts p;
    p.feederSetup = ModuleZeroFeeders();
    std::string info = "Flag,PartNumber\\x0A";
    std::string numbers = roadjobs::PartNumberFile("R-10K-0603"), shapes = ShapeFile("R0603", ownProcess);
    for (int i = 1; i <= n; ++i) {
        const std::string k = (i < 10 ? "0" : "") + std::to_string(i);
        info += (i == 1 ? "1,\\\"P" : "0,,\\\"P") + k + "\\\"\\x0A";
        numbers += roadjobs::PartNumberFile("P" + k, "S" + k);
        shapes += ShapeFile("S" + k, process);
    }
    p.avls = "group 11 {\nfile 11 \"AVL-R10K\" {\nBLOCK 0 \"AVL\" {\nBLOCK 1 \"INFORMATION\" {\nitem \"AvlInfo\" \"" +
             info + "\"\n}\n}\n}\n}\n";
    p.partNumbers = "group 4 {\n" + numbers + "}\n";
    p.shapes = "group 5 {\n" + shapes + "}\n";
    return p;
}

class VisionSteps : public seqjob::Fixture {
protected:
    using Fixture::Run;
    // The findings of one code.
    std::vector<unittest::Finding> Of(std::uint32_t code) const {
        std::vector<unittest::Finding> out;
        for (const auto& f : findings)
            if (f.code == code) out.push_back(f);
        return out;
    }
    long Count(const std::string& line) const {
        const std::vector<std::string> lines = Lines();
        return std::count(lines.begin(), lines.end(), line);
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, VisionSteps, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

// The mark camera reads the 2D codes of at most ten shapes: the first ten are traced, more are
// one finding with their number, and the download goes on.
TEST_P(VisionSteps, TopTwoDCodesOfAtMostTenShapes) {
    EXPECT_EQ(Run(ManyShapes(10, kTop2DCode, kTop2DCode)), 1);
    EXPECT_EQ(Count("===== TopParts2DInfo ====="), 10);
    ASSERT_EQ(Of(0x59AB).size(), 1u);
    EXPECT_EQ(Of(0x59AB)[0].texts, std::vector<std::string>{"11"});
    EXPECT_EQ(Run(ManyShapes(10, kTop2DCode, "")), 1);
    EXPECT_EQ(Count("===== TopParts2DInfo ====="), 10);
    EXPECT_TRUE(Of(0x59AB).empty());
}

}  // namespace
