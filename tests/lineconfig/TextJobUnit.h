#pragma once
// Fixture of the unit tests on text jobs: the job (a fixture file or an inline text) served by
// a fake base, opened in the job-image mode for job area 0, with local data per block; the
// program pool of core index 0; findings and trace lines from the unit-test support.
#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobCache.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "TextJob.h"
#include "UnitTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace unittest {

class TextJobUnit : public UnitFixture {
protected:
    void TearDown() override {
        CloseJob();
        UnitFixture::TearDown();
    }
    // Serves and opens the job text (a previous job is closed first).
    void OpenJob(const std::string& text) {
        CloseJob();
        ERROR_INFO s{0, 0};
        CPrgAlloc::GetInstance(0)->CreatePool(&s);
        DropJobCache();
        base_.jobs["JOB"] = jobtest::Image(text);
        jobaccess::SetContext(0, 2, nullptr, &units_);
        ASSERT_EQ(JobOpenByMode(nullptr, 2, 0, "JOB", "", 0, nullptr, &job_, &s, 0), 1) << s.ErrCode;
        Mark();
    }
    // Local data of a block (0 when the block is not in the job).
    std::uint32_t Local(std::int32_t kind, const char* file, const char* block) {
        ERROR_INFO s{0, 0};
        std::uint32_t handle = 0, local = 0;
        if (!JobReadBlockByMode(job_, kind, file, block, &handle, &s)) return 0;
        if (!JobLocalCreateDataByMode(handle, &local, &s)) return 0;
        locals_.push_back(local);
        return local;
    }
    static std::string Fixture(const char* name) {
        return jobtest::ReadFile(std::string(WOX_UNIT_FIXTURES) + "/" + name);
    }
    // The findings' codes in report order.
    std::vector<std::uint32_t> Codes() const {
        std::vector<std::uint32_t> out;
        for (const Finding& f : findings) out.push_back(f.code);
        return out;
    }

private:
    void CloseJob() {
        ERROR_INFO s{0, 0};
        // Every section a unit opened is closed again, so each local data closes.
        for (std::uint32_t l : locals_) EXPECT_EQ(JobLocalCloseDataByMode(l, &s), 1) << s.ErrCode;
        locals_.clear();
        if (job_ != 0) JobCloseByMode(job_, &s);
        job_ = 0;
        DropJobCache();
        jobaccess::SetContext(0, 0, nullptr, nullptr);
    }
    jobtest::FakeBase base_;
    jobtest::FakeUnits units_;
    std::uint32_t job_ = 0;
    std::vector<std::uint32_t> locals_;
};

}  // namespace unittest
