#pragma once
// The fixture of the download tests: a text job downloaded into a job area in the test's
// job-access mode (the job image served by a fake base, or the host's reader over the text-job
// library).
#include "BothModes.h"
#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobReader.h"
#include "TextJob.h"
#include "UnitTestSupport.h"
#include "test_engine.h"

#include "Interface/LibraryContext.h"
#include "JobAccess/HostReaderMode.h"
#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/SeqIdLookup.h"
#include "Readers/VaSectionAccess.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace downloadtest {

// The loaded units as the job access asks them: the placements are those of the place-order
// table, as in a check run; the other sequences as the test sets them.
class LoadedUnits : public jobtest::FakeUnits {
public:
    bool HasSeqId(JobSeqKind kind, int core, long id) override { return HasSequenceId(kind, core, id); }
    bool SeqIds(JobSeqKind kind, int core, std::vector<std::int32_t>& out) override {
        return SequenceIds(kind, core, out);
    }
};

class DownloadFixture : public unittest::UnitFixture, public ::testing::WithParamInterface<jobtest::Mode> {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        setenv("WOX_JOB_OPEN_RETRY_MS", "0", 1);
        CCooProdProg::GetInstance(0)->InitPerJob();
        core = CCooCoreProdProg::GetInstance(0);
        SetVisionRelay(&visionHost, nullptr);  // the vision readers reach the job through the interface
    }
    void TearDown() override {
        SetVisionRelay(nullptr, nullptr);
        jobreader::Unload();
        jobaccess::SetContext(0, 0, nullptr, nullptr);
        DropJobCache();
        UnitFixture::TearDown();
    }
    // Downloads the job for `side` into job area `area` (its first core) in the test's mode: 1 or
    // 0 as the download answers.
    int RunText(const std::string& jobText, std::uint16_t side = 0, int area = 0) {
        const std::vector<std::uint8_t> image = jobtest::Image(jobText);
        DropJobCache();
        // The vision readers read the job as the lane does, as the check engine sets them in a run.
        VaSetAccessMode(GetParam() == jobtest::Mode::JobImage ? jobaccess::kImageMode : 1);
        if (GetParam() == jobtest::Mode::JobImage) {
            base.jobs["JOB"] = image;
            jobaccess::SetContext(area, jobaccess::kImageMode, nullptr, &units);
        } else {
            EXPECT_TRUE(jobreader::Load(image.data(), image.size()));
            hostmode::GetState() = hostmode::State{};
            jobaccess::SetContext(area, 1, &reader, &units);
        }
        findings.clear();
        Mark();
        st = {0, 0};
        return CCooCoreProdProg::GetInstance(area * 2)->DownloadCurrentProg(1, "JOB", "1", side, 0, "", "WOX-M1", 1,
                                                                            &st);
    }
    // Downloads the job of the last RunText again, as the next module of the same run does: the
    // job access keeps what it holds of the job.
    int RunAgain(std::uint16_t side = 0, int area = 0) {
        findings.clear();
        Mark();
        st = {0, 0};
        return CCooCoreProdProg::GetInstance(area * 2)->DownloadCurrentProg(1, "JOB", "1", side, 0, "", "WOX-M1", 1,
                                                                            &st);
    }
    // The texts of each finding of the code, in the order reported.
    std::vector<std::vector<std::string>> TextsOf(std::uint32_t code) const {
        std::vector<std::vector<std::string>> texts;
        for (const auto& f : findings)
            if (f.code == code) texts.push_back(f.texts);
        return texts;
    }

    testengine::InterfaceObject visionHost;
    jobtest::FakeBase base;
    LoadedUnits units;
    jobtest::LibraryHostReader reader;
    CCooCoreProdProg* core = nullptr;
};

// Downloads the job text for side 0 into job area 0 through the host's reader, outside a
// parameterised test (in a child process): 1 or 0 as the download answers, -1 when the job's
// image does not load.
inline int HostReaderDownload(const std::string& jobText, ERROR_INFO* st) {
    const std::vector<std::uint8_t> image = jobtest::Image(jobText);
    DropJobCache();
    if (!jobreader::Load(image.data(), image.size())) return -1;
    hostmode::GetState() = hostmode::State{};
    jobtest::LibraryHostReader reader;
    LoadedUnits units;
    jobaccess::SetContext(0, 1, &reader, &units);
    CCooProdProg::GetInstance(0)->InitPerJob();
    const int answer = CCooCoreProdProg::GetInstance(0)->DownloadCurrentProg(1, "JOB", "1", 0, 0, "", "WOX-M1", 1, st);
    jobaccess::SetContext(0, 0, nullptr, nullptr);
    jobreader::Unload();
    DropJobCache();
    return answer;
}

}  // namespace downloadtest
