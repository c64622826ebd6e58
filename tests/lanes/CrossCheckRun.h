#pragma once
// The cross-check runs of the lane tests: check runs of the engine whose lanes download text jobs
// (each job area its own image, served by a fake base or read through the host's reader), the
// whole valid job with edits, and the findings and the lines of a run.
#include "BothModes.h"
#include "DownloadFixture.h"
#include "FakeBase.h"
#include "RoadJobs.h"
#include "TextJob.h"
#include "UnitTestSupport.h"
#include "test_engine.h"

#include "Engine/CDataCheckEngine.h"
#include "Library/LibraryWiring.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreMachineConfig.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/MachineConfigCheck/CCooMachineConfigCheck.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace unittest {

inline bool operator==(const Finding& a, const Finding& b) {
    return a.code == b.code && a.sub == b.sub && a.selector == b.selector && a.texts == b.texts;
}
inline void PrintTo(const Finding& f, std::ostream* os) {
    *os << std::hex << "0x" << f.code << "/" << f.sub << std::dec << " sel " << f.selector << " {";
    for (const auto& t : f.texts) *os << '"' << t << "\" ";
    *os << '}';
}

}  // namespace unittest

namespace crosscheck {

using unittest::Finding;

// The engine's program services answered by the real coordinators. The lanes of a run name one
// job; each job area reads its own image of the fake base ("JOB0" to "JOB2"), so that the test
// can give the lanes different data. In the host reader's mode the reader holds the image of the
// job area being downloaded.
class LaneUnits : public testengine::Units {
public:
    explicit LaneUnits(const jobtest::FakeBase& base) : base_(base) {}
    void InitCoordinator(int area) override { CCooProdProg::GetInstance(area)->InitPerJob(); }
    void ClearCurrentProg(int area) override {
        ERROR_INFO s{0, 0};
        CCooProdProg::GetInstance(area)->ClearCurrentProg(0, &s, 1);
    }
    int DownloadCurrentProg(int area, const DownloadArgs& a, ERROR_INFO* status) override {
        downloads.push_back(area);
        const std::string job = "JOB" + std::to_string(area);
        if (mode == jobtest::Mode::HostReader) {
            const std::vector<std::uint8_t>& image = base_.jobs.at(job);
            EXPECT_TRUE(jobreader::Load(image.data(), image.size()));
            hostmode::GetState() = hostmode::State{};
            jobaccess::SetContext(area, 1, &reader_, &lookup_);
        } else {
            jobaccess::SetContext(area, jobaccess::kImageMode, nullptr, nullptr);
        }
        *status = {0, 0};
        return CCooProdProg::GetInstance(area)->DownloadCurrentProg(1, job.c_str(), a.revision, 0, 0, "", "WOX-M1", 1,
                                                                     status);
    }
    int IsProgLoaded(int area) override {
        std::int32_t loaded = 0;
        ERROR_INFO s{0, 0};
        return CCooProdProg::GetInstance(area)->IsProgLoaded(&loaded, &s) && loaded != 0 ? 1 : 0;
    }

    jobtest::Mode mode = jobtest::Mode::JobImage;

private:
    const jobtest::FakeBase& base_;
    jobtest::LibraryHostReader reader_;
    downloadtest::LoadedUnits lookup_;
};

// The whole valid job of the tests with one text replaced.
inline std::string Edited(const std::string& from, const std::string& to) {
    std::string job = roadjobs::Job({});
    const std::size_t at = job.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) job.replace(at, from.size(), to);
    return job;
}
inline std::string WholeJob() { return roadjobs::Job({}); }
inline std::string WithItem(const std::string& item, const std::string& value) {
    const std::string at = "item \"" + item + "\" \"";
    std::string job = WholeJob();
    const std::size_t begin = job.find(at);
    EXPECT_NE(begin, std::string::npos) << item;
    if (begin == std::string::npos) return job;
    const std::size_t end = job.find('"', begin + at.size());
    return job.replace(begin + at.size(), end - begin - at.size(), value);
}
// The whole valid job with a ZIV head (type 1 or 7) as head type 1, on a nest that serves it; its
// parts are not picked up with TVR, which a ZIV head cannot do.
inline std::string WithZIVHead(const std::string& head) {
    std::string job = WithItem("HeadType1", head);
    const std::string nests = roadjobs::kNests;
    job.replace(job.find(nests), nests.size(), roadjobs::NestsOfHead("QOTA"));
    const std::string on = "item \"PnTvrPickUpUsing\" \"1\"", off = "item \"PnTvrPickUpUsing\" \"0\"";
    for (std::size_t at = job.find(on); at != std::string::npos; at = job.find(on, at)) job.replace(at, on.size(), off);
    return job;
}
inline std::string WithFamily(const std::string& family) {
    return Edited("item \"PnlClampTorque\" \"0\"\n", "item \"PnlClampTorque\" \"0\"\nitem \"ProdFamilyName\" \"" +
                                                        family + "\"\n");
}

// The whole valid job with the feeder set-up given: rows of (FeederId, part number, RefList).
struct Feeder {
    const char* feederId;
    const char* part;
    const char* refList;
};
inline std::string WithFeeders(std::initializer_list<Feeder> feeders) {
    std::string setup = roadjobs::FeederSetupColumns();
    for (const Feeder& f : feeders)
        setup += std::string("cell \"1\"\ncell \"") + f.feederId + "\"\ncell \"0\"\ncell \"0\"\ncell \"" + f.part +
                 "\"\ncell \"\"\ncell \"0\"\ncell \"TAPE8\"\ncell \"\"\ncell \"" + f.refList +
                 "\"\ncell \"\"\ncell \"0\"\nendrow\n";
    return roadjobs::Job({.feederSetup = setup + "}\n"});
}
// The job with its part number renamed wherever it is named.
inline std::string Renamed(std::string job, const std::string& from, const std::string& to) {
    for (std::size_t at = job.find(from); at != std::string::npos; at = job.find(from, at + to.size()))
        job.replace(at, from.size(), to);
    return job;
}

inline DtchkLaneEntry Lane(const char* job) {
    DtchkLaneEntry e = {};
    std::snprintf(e.jobName, sizeof e.jobName, "%s", job);
    std::snprintf(e.revision, sizeof e.revision, "1");
    std::snprintf(e.name4, sizeof e.name4, "WOX-M1");
    e.laneKind = 1;
    return e;
}

class CrossCheck : public unittest::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        setenv("WOX_JOB_OPEN_RETRY_MS", "0", 1);
        SetProgramServices(&units);
        engine = CDataCheckEngine::GetInstance();
        ERROR_INFO s{0, 0};
        ASSERT_EQ(engine->Init(&host, nullptr, &s), 1);
        check = CCooMachineConfigCheck::GetInstance();
        ASSERT_NE(check, nullptr);
    }
    void TearDown() override {
        for (int area = 0; area < 3; ++area) {
            units.ClearCurrentProg(area);
            jobaccess::SetContext(area, 0, nullptr, nullptr);
        }
        jobreader::Unload();
        DropJobCache();
        delete engine;
        WireCheckerLibrary();
        UnitFixture::TearDown();
    }

    // A two-lane run of the jobs (lane 1, lane 2): its answer; findings and lines are kept.
    int RunTwo(const std::string& job1, const std::string& job2) {
        Serve(job1, job2);
        DtchkStartRecord r{{Lane("JOB"), Lane("JOB")}};
        return Start([&](ERROR_INFO* s) { return engine->RunCheck(&r, s); });
    }
    // A multi-lane run of one job on three lanes.
    int RunThree(const std::string& job) {
        Serve(job, job);
        DtchkLaneEntry lanes[3] = {Lane("JOB"), Lane("JOB"), Lane("JOB")};
        DtchkMultiStartRecord r{lanes, 3};
        return Start([&](ERROR_INFO* s) { return engine->RunMultiCheck(&r, s); });
    }
    void Serve(const std::string& job1, const std::string& job2) {
        base.jobs.clear();
        base.jobs["JOB0"] = jobtest::Image(job1);
        base.jobs["JOB1"] = jobtest::Image(job2);
        base.jobs["JOB2"] = jobtest::Image(job2);
        DropJobCache();
    }
    template <class Run>
    int Start(Run run) {
        findings.clear();
        testhost::Reset();
        Mark();
        ERROR_INFO s{0, 0};
        return run(&s);
    }
    // The lines after the last lane's "OK" line that opens its cross-check.
    std::vector<std::string> CheckLines() const {
        const std::vector<std::string> all = testhost::Tagged();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == "L Dual Production Check" || all[i] == "L Triple Production Check")
                return {all.begin() + static_cast<long>(i), all.end()};
        return {};
    }
    // Job area 2's machine configuration loaded from the job without a download, and the three
    // lanes taken as loaded: the comparisons of a triple-production line.
    void LoadThirdLane(const std::string& job) {
        base.jobs["JOB2"] = jobtest::Image(job);
        DropJobCache();
        ERROR_INFO s{0, 0};
        CCooCoreProdProg::GetInstance(4)->ClearCurrentProg(0, &s, 1);
        jobaccess::SetContext(2, jobaccess::kImageMode, nullptr, nullptr);
        std::uint32_t handle = 0;
        ASSERT_EQ(JobOpenByMode(nullptr, 2, 0, "JOB2", "", 0, nullptr, &handle, &s, 4), 1);
        EXPECT_EQ(CCooCoreCreMachineConfig::GetInstance(4)->CreateMachineConfig(0, handle, 0, "WOX-M1", &s),
                  CCooCoreCreMachineConfig::kLoaded);
        JobCloseByMode(handle, &s);
        check->BindJobAreas();
        check->Lanes().loaded[0] = check->Lanes().loaded[1] = check->Lanes().loaded[2] = true;
        findings.clear();
        testhost::Reset();
    }

    jobtest::FakeBase base;
    LaneUnits units{base};
    testengine::InterfaceObject host;
    CDataCheckEngine* engine = nullptr;
    CCooMachineConfigCheck* check = nullptr;
};

}  // namespace crosscheck
