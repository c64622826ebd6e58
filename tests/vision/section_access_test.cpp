// The vision readers' section access over a small text job, read through the host's simple-item
// reader and through the job image; and the vision data pool.
#include "Readers/VaSectionAccess.h"

#include "Interface/LibraryContext.h"
#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobCache.h"
#include "JobReader.h"
#include "MemoryAllocator/CVaDRamAlloc.h"
#include "TextJob.h"
#include "test_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One part shape whose body length is "1.6" (three characters); every level has a sibling, so
// a missing name is not taken for the only child.
const char kShapeJob[] = R"(NC
group 5 {
  file 5 "R0603" {
    BLOCK 0 "PARTSHAPE" {
      BLOCK 1 "GENERIC" {
        BLOCK 2 "INFORMATION" {
          BLOCK 3 "BODY" {
            item "PTPSZBX" "1.6"
          }
          BLOCK 3 "EXTRA" {
            item "X" "1"
          }
        }
        BLOCK 2 "PROCESS" {
          item "X" "1"
        }
      }
      BLOCK 1 "OVERRIDE_WOX" {
        item "X" "1"
      }
    }
  }
}
)";

// Runs the section calls in mode 1. Handles here are small negative markers, and the path they
// stand for is kept in the shared state that VaGetSectionAccessState shows.
class HostReaderAccess : public ::testing::Test {
protected:
    void SetUp() override {
        const auto image = jobtest::Image(kShapeJob);
        ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
        // The relay gets a pointer to a member of this fixture, so TearDown has to take it out
        // again before the fixture is destroyed.
        SetVisionRelay(&dataCheck, nullptr);
        VaSetAccessMode(1);
    }
    void TearDown() override {
        SetVisionRelay(nullptr, nullptr);
        jobreader::Unload();
    }
    // Opens section `index` of the shape "R0603" through a reader's calls.
    std::int32_t OpenBody(std::uint32_t index) {
        VaSetPartShapeBlock(5, "GENERIC", "R0603");
        std::int32_t block = 0, data = 0, section = 0;
        EXPECT_EQ(VaReadBlock(1, 5, "R0603", "PARTSHAPE.GENERIC", &block, &st), 1);
        EXPECT_EQ(VaCreateData(block, &data, &st), 1);
        EXPECT_EQ(VaOpenSection(data, "GENERIC.INFORMATION.BODY", &section, &st, 1, index), 1);
        // Block and data are -1 whatever the index; only the section handle tells the slots apart.
        EXPECT_EQ(block, -1);
        EXPECT_EQ(data, -1);
        return section;
    }
    testengine::InterfaceObject dataCheck;
    ERROR_INFO st{};
};

TEST_F(HostReaderAccess, ComposesTheItemPathAndBoundsTheValue) {
    const std::int32_t section = OpenBody(0);
    EXPECT_EQ(section, -1);
    // The first part of the section name, GENERIC, is dropped because the block path already ends
    // in it. What follows its first dot is appended.
    EXPECT_STREQ(VaGetSectionAccessState().sectionPaths[0], "PARTSHAPE.GENERIC.INFORMATION.BODY");
    EXPECT_EQ(VaGetSectionAccessState().recordKind, 5);

    char buffer[8] = "xxxxxxx";
    // Length goes in as the buffer's capacity and comes back as the value's length without the
    // terminator.
    std::uint32_t length = 4;  // capacity - 1 == 3 characters: delivered
    // An arbitrary marker to show that the type is not written.
    std::int32_t type = 77;
    ASSERT_EQ(VaGetItem(-1, section, "PTPSZBX", buffer, &length, &type, &st, 1, 0), 1);
    EXPECT_STREQ(buffer, "1.6");
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(type, 77);  // untouched in this mode

    std::strcpy(buffer, "keep");
    // Three characters fill the buffer and leave no room for the terminator, so the call fails and
    // the buffer keeps its old text.
    length = 3;  // capacity == length: refused with the value's length
    EXPECT_EQ(VaGetItem(-1, section, "PTPSZBX", buffer, &length, &type, &st, 1, 0), 0);
    EXPECT_EQ(st.ErrCode, 145u);
    EXPECT_EQ(length, 3u);
    EXPECT_STREQ(buffer, "keep");

    // Must be set again before each read, since the previous call overwrote the capacity with a
    // length.
    length = sizeof buffer;
    EXPECT_EQ(VaGetItem(-1, section, "PTPSZBY", buffer, &length, &type, &st, 1, 0), 0);
    EXPECT_EQ(st.ErrCode, 97u);
    // A path longer than 512 bytes is a missing item, never a cut path that names another item.
    const std::string longName(600, 'A');
    // The previous read already left 97; without clearing it, the check below would prove nothing.
    st = {};
    EXPECT_EQ(VaGetItem(-1, section, longName.c_str(), buffer, &length, &type, &st, 1, 0), 0);
    EXPECT_EQ(st.ErrCode, 97u);
    // Another naming flag reads nothing.
    EXPECT_EQ(VaGetItem(-1, section, "PTPSZBX", buffer, &length, &type, &st, 0, 0), 1);
}

// A handle is minus the slot index minus one: slot 0 gives -1, slot 3 gives -4. This keeps 0 free
// to mean no section.
TEST_F(HostReaderAccess, SectionHandlesLeadBackToTheirSlots) {
    EXPECT_EQ(OpenBody(0), -1);
    const std::int32_t section = OpenBody(3);
    EXPECT_EQ(section, -4);
    EXPECT_EQ(VaCloseSection(-1, section, &st, 0, 3), 1);
    // Closing empties only its own slot; the path in slot 0 is still there.
    EXPECT_EQ(VaGetSectionAccessState().sectionPaths[3][0], '\0');
    EXPECT_STREQ(VaGetSectionAccessState().sectionPaths[0], "PARTSHAPE.GENERIC.INFORMATION.BODY");
    // A section name without "." adds nothing to the block path.
    std::int32_t handle = 0;
    EXPECT_EQ(VaOpenSection(-1, "GENERIC", &handle, &st, 1, 5), 1);
    EXPECT_STREQ(VaGetSectionAccessState().sectionPaths[5], "PARTSHAPE.GENERIC");
    // An index (modulo 2^24) outside the twelve slots is refused; 2^24 + 2 is slot 2.
    EXPECT_EQ(VaOpenSection(-1, "GENERIC.X", &handle, &st, 1, 12), 0);
    EXPECT_EQ(st.ErrCode, 17u);
    // In this mode opening only composes a path. The job has no section X under GENERIC, yet the
    // call succeeds.
    EXPECT_EQ(VaOpenSection(-1, "GENERIC.X", &handle, &st, 1, 0x1000002), 1);
    EXPECT_EQ(handle, -3);
    EXPECT_STREQ(VaGetSectionAccessState().sectionPaths[2], "PARTSHAPE.GENERIC.X");
    EXPECT_EQ(VaCloseData(-1, &st), 1);
}

// A job handle of 0 runs through the whole chain: each call answers 1, hands out 0 and leaves the
// status clear, so a caller sees no error although nothing was read.
TEST_F(HostReaderAccess, JobHandleZeroGivesNoSection) {
    std::int32_t block = 0, data = 0, section = 0;
    EXPECT_EQ(VaReadBlock(0, 5, "R0603", "PARTSHAPE.GENERIC", &block, &st), 1);
    EXPECT_EQ(VaCreateData(block, &data, &st), 1);
    EXPECT_EQ(VaOpenSection(data, "GENERIC.INFORMATION.BODY", &section, &st, 1, 0), 1);
    EXPECT_EQ(block, 0);
    EXPECT_EQ(data, 0);
    EXPECT_EQ(section, 0);
    char buffer[8] = "same";
    std::uint32_t length = sizeof buffer;
    std::int32_t type = 0;
    // Success alone does not mean a value was delivered; the buffer still holds its old text.
    EXPECT_EQ(VaGetItem(data, section, "PTPSZBX", buffer, &length, &type, &st, 1, 0), 1);
    EXPECT_STREQ(buffer, "same");
    EXPECT_EQ(VaCloseSection(data, section, &st, 0, 0), 1);
    EXPECT_EQ(VaCloseData(data, &st), 1);
    EXPECT_EQ(st.ErrCode, 0u);
}

TEST_F(HostReaderAccess, PartNumberBlockAppendsNothing) {
    // Setting the block is enough to fill path, name and kind; no read has to follow.
    VaSetPartNoBlock(4, "PN-100");
    EXPECT_STREQ(VaGetSectionAccessState().blockPath, "PARTNO.");
    EXPECT_STREQ(VaGetSectionAccessState().recordName, "PN-100");
    EXPECT_EQ(VaGetSectionAccessState().recordKind, 4);
}

// Runs the same calls in mode 2, against a job opened from its image, so handles and error codes
// come from the local job API.
class ImageAccess : public ::testing::Test {
protected:
    void SetUp() override {
        // Empties the cache before and after each test, so no job opened by one test can answer
        // for another.
        DropJobCache();
        base.jobs["SHAPES"] = jobtest::Image(kShapeJob);
        // The context must be in place before the job is opened. It points to a member of the
        // fixture, which is why TearDown clears it.
        jobaccess::SetContext(0, 2, nullptr, &units);
        ASSERT_EQ(JobOpenByMode(nullptr, 2, 0, "SHAPES", "", 0, nullptr, &job, &st, 0), 1);
        VaSetAccessMode(2);
    }
    void TearDown() override {
        DropJobCache();
        jobaccess::SetContext(0, 0, nullptr, nullptr);
        // The access mode outlives the fixture, so the tests that follow get mode 1 back.
        VaSetAccessMode(1);
    }
    jobtest::FakeBase base;
    jobtest::FakeUnits units;
    ERROR_INFO st{};
    std::uint32_t job = 0;
};

TEST_F(ImageAccess, PassesTheLocalJobApiAnswersOn) {
    const auto jobHandle = static_cast<std::int32_t>(job);
    std::int32_t block = 0, data = 0, section = 0;
    // Here a missing name is refused at the level where it is missing: 193 for the block, 210 for
    // the section, 97 for the item.
    EXPECT_EQ(VaReadBlock(jobHandle, 5, "R0603", "PARTSHAPE.NOSUCH", &block, &st), 0);
    EXPECT_EQ(st.ErrCode, 193u);
    ASSERT_EQ(VaReadBlock(jobHandle, 5, "R0603", "PARTSHAPE.GENERIC", &block, &st), 1);
    ASSERT_EQ(VaCreateData(block, &data, &st), 1);
    EXPECT_EQ(VaOpenSection(data, "GENERIC.INFORMATION.LEAD", &section, &st, 1, 1), 0);
    EXPECT_EQ(st.ErrCode, 210u);
    ASSERT_EQ(VaOpenSection(data, "GENERIC.INFORMATION.BODY", &section, &st, 1, 0), 1);

    char buffer[8] = {};
    // Just enough for "1.6" and its terminator.
    std::uint32_t length = 4;
    std::int32_t type = 0;
    ASSERT_EQ(VaGetItem(data, section, "PTPSZBX", buffer, &length, &type, &st, 1, 0), 1);
    EXPECT_STREQ(buffer, "1.6");
    // Unlike the host reader, the job image fills in the type.
    EXPECT_EQ(type, 2);
    length = 3;  // the local job API answers the length plus one
    // The same short buffer as in the host reader test, but with its own code: 212 instead of 145.
    EXPECT_EQ(VaGetItem(data, section, "PTPSZBX", buffer, &length, &type, &st, 1, 0), 0);
    EXPECT_EQ(st.ErrCode, 212u);
    EXPECT_EQ(length, 4u);
    length = sizeof buffer;
    EXPECT_EQ(VaGetItem(data, section, "PTPSZBY", buffer, &length, &type, &st, 1, 0), 0);
    EXPECT_EQ(st.ErrCode, 97u);
    // Closed in reverse order of opening, the section before the data it came from.
    EXPECT_EQ(VaCloseSection(data, section, &st, 0, 0), 1);
    EXPECT_EQ(VaCloseData(data, &st), 1);
}

// The pool is a single shared object, so this test needs it without a pool at the start and leaves
// it that way at the end. Allocation works only between CreatePool and DeletePool.
TEST(VisionDataPool, OneInstanceWithItsLimits) {
    CVaDRamAlloc* pool = CVaDRamAlloc::GetInstance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(CVaDRamAlloc::GetInstance(), pool);
    EXPECT_EQ(pool->PoolId(), -1);
    EXPECT_EQ(pool->Alloc(16), nullptr);  // no pool yet
    ERROR_INFO st{};
    ASSERT_EQ(pool->CreatePool(&st), 1);
    void* block = pool->Alloc(64);
    EXPECT_NE(block, nullptr);
    pool->Free(block);
    // One byte more than the whole pool can never fit; the answer is null.
    EXPECT_EQ(pool->Alloc(CVaDRamAlloc::kPoolSize + 1), nullptr);
    EXPECT_EQ(pool->DeletePool(&st), 1);
    // Deleting the pool brings back the id -1 that it had before CreatePool.
    EXPECT_EQ(pool->PoolId(), -1);
}

}  // namespace
