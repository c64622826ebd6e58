// Reads by slot: an item's slot resolved once in an open section, then read on each record, answers
// as the read by name (the same answer, text cut to the buffer and status), and where slots are
// not offered the slot says to read by name.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "BothModes.h"
#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobAccess/HostReaderMode.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobCache.h"
#include "JobReader.h"
#include "TextJob.h"

namespace {

// Checks that an item read by a slot number gives exactly what the read by name gives. The fixture
// loads the job below into a host reader and reads its block; a test then opens a section,
// resolves the names to slots once, and keeps those slots while it moves through the records.
// Compare repeats the reads with several buffer lengths and matches return value, raw buffer and
// status. A slot belongs to the section it was resolved in, whose change the epoch makes visible,
// and some readers offer no slots, so that the name must be read.
const char* kJob = R"(NC
group 17 {
  file 17 "M1" {
    BLOCK 0 "MACHINECONFIG" {
      LEVEL1 2 "LIST" {
        column "Id"
        column "Note"
        column "Empty"
        cell "1"
        cell "a text longer than the small buffers, and longer than thirty-two bytes\x00 with more after its zero byte"
        cell ""
        endrow
        cell "2"
        cell "x"
        cell ""
        endrow
        cell "3"
        endrow
      }
      LEVEL1 2 "OTHER" {
        column "Note"
        column "Id"
        cell "n1"
        cell "9"
        endrow
      }
      LEVEL1 1 "ONE" {
        item "Name" "Single"
        item "name" "second of the name"
        item "Size" "12"
      }
    }
  }
}
)";

const char* const kNames[] = {"Id", "ID", "id", "Note", "NOTE", "Empty", "Nope", "", "Name", "Size"};
// The long text has 70 bytes before its zero byte, so the lengths up to 40 are too short for it
// and 72 is the first with room for it and a terminator. 32, 33 and 34 lie around the thirty-two
// byte mark.
constexpr std::uint32_t kLengths[] = {0, 1, 2, 5, 32, 33, 34, 40, 72, 100};

// One read's answer, its buffer and status.
std::string Answer(int answer, const char* buffer, std::size_t size, const ERROR_INFO& st) {
    // The whole buffer goes in, filler and zero bytes included, so two reads match only if they
    // leave the same bytes behind.
    return std::to_string(answer) + " [" + std::string(buffer, size) + "] " + std::to_string(st.ErrCode) + "/" +
           std::to_string(st.SubErrCode);
}

class SlotRead : public ::testing::Test {
protected:
    void SetUp() override {
        const auto image = jobtest::Image(kJob);
        ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
        jobaccess::SetContext(0, 1, &reader, &units);
        hostmode::GetState() = hostmode::State{};
        std::uint32_t block = 0;
        ASSERT_EQ(JobReadBlockByMode(kHostHandle, 17, "M1", "MACHINECONFIG", &block, &st), 1);
    }
    void TearDown() override {
        jobreader::Unload();
        // The context was given pointers to reader and units, members that go with the fixture, so
        // it must let go of them here.
        jobaccess::SetContext(0, 0, nullptr, nullptr);
    }
    // Every name and buffer length read by name, by its slot and, where the host offers it, by the
    // record-wide read of every slot at once, on the current record.
    void Compare(const std::vector<std::int32_t>& slots, const std::string& where) {
        // Only slots of zero or more go into the record-wide read. LIST gives 0, 0, 0, 1, 1, 2:
        // one entry for each name found, duplicates kept, and the four absent names left out.
        std::vector<std::int32_t> columns;
        for (const std::int32_t slot : slots)
            if (slot >= 0) columns.push_back(slot);
        std::vector<const char*> texts(columns.size(), "#");
        std::vector<std::size_t> lengths(columns.size(), 99);
        const bool wide = !columns.empty() && JobLocalSlotValuesByMode(columns.data(), static_cast<std::int32_t>(columns.size()),
                                                                       texts.data(), lengths.data());
        wideReads += wide ? 1 : 0;
        // i walks the names and column walks the texts of the record-wide read. They part at an
        // absent name, where i moves on and column stays, so column may advance only for a slot
        // that went into columns.
        for (std::size_t i = 0, column = 0; i < std::size(kNames); ++i) {
            for (const std::uint32_t size : kLengths) {
                SCOPED_TRACE(where + " " + kNames[i] + " " + std::to_string(size));
                char byName[104], bySlot[104];
                std::memset(byName, '#', sizeof byName);
                std::memset(bySlot, '#', sizeof bySlot);
                std::uint32_t nameLength = size, slotLength = size;
                std::int32_t type = 0;
                // The statuses start at 5/6, so a read that leaves its status alone differs from
                // one that clears it.
                ERROR_INFO nameStatus{5, 6}, slotStatus{5, 6};
                const int a = JobLocalGetItemValueByMode(kHostHandle, kHostHandle, kNames[i], byName, &nameLength,
                                                         &type, &nameStatus, 2);
                // An absent item is not read at all: bySlot keeps its filler and slotLength its
                // size. The comparison then demands that the read by name of a missing item
                // changes neither buffer nor length.
                const int b = slots[i] == kSlotAbsent
                                  ? JobLocalAbsentItem(&slotStatus)
                                  : JobLocalGetItemValueBySlotByMode(kHostHandle, kHostHandle, slots[i], bySlot,
                                                                     &slotLength, &slotStatus);
                EXPECT_EQ(Answer(b, bySlot, sizeof bySlot, slotStatus), Answer(a, byName, sizeof byName, nameStatus));
                EXPECT_EQ(slotLength, nameLength);
                if (wide && slots[i] >= 0) {
                    char byRecord[104];
                    std::memset(byRecord, '#', sizeof byRecord);
                    ERROR_INFO recordStatus{5, 6};
                    const int c = JobLocalSlotText(texts[column], lengths[column], byRecord, size, &recordStatus);
                    EXPECT_EQ(Answer(c, byRecord, sizeof byRecord, recordStatus),
                              Answer(a, byName, sizeof byName, nameStatus));
                }
            }
            if (slots[i] >= 0) ++column;
        }
    }
    std::vector<std::int32_t> Slots() {
        std::vector<std::int32_t> slots;
        for (const char* name : kNames) slots.push_back(JobLocalItemSlotByMode(kHostHandle, kHostHandle, name, 2));
        return slots;
    }
    jobtest::LibraryHostReader reader;
    jobtest::FakeUnits units;
    ERROR_INFO st{};
    int wideReads = 0;  // the records that Compare read at once too
};

TEST_F(SlotRead, ASlotReadsAsTheNameOnEveryRecordOfListsAndOfASingleRecord) {
    for (const char* section : {"MACHINECONFIG.LIST", "MACHINECONFIG.OTHER", "MACHINECONFIG.ONE"}) {
        std::uint32_t s = 0;
        ASSERT_EQ(JobLocalOpenSectionByMode(kHostHandle, section, &s, &st, 2), 1);
        // Resolved before the first move and not again, so a slot must depend on the section alone
        // and not on the current record.
        const std::vector<std::int32_t> slots = Slots();
        Compare(slots, std::string(section) + " before the first move");
        int record = 0;
        // The first move passes 1 and the following ones 3; the loop ends when a move returns 0.
        // In LIST the third record has one cell for three columns, so its Note and Empty slots
        // have no cell behind them.
        for (int moved = JobLocalMoveRecordByMode(kHostHandle, s, 1, 1, &st, 2); moved;
             moved = JobLocalMoveRecordByMode(kHostHandle, s, 3, 1, &st, 2))
            Compare(slots, std::string(section) + " record " + std::to_string(record++));
        Compare(slots, std::string(section) + " past the end");
        ASSERT_EQ(JobLocalCloseSectionByMode(kHostHandle, s, &st, 2), 1);
        // Closed: the slots read as the names do on no section.
        Compare(slots, std::string(section) + " closed");
    }
    // Without this the record-wide comparisons could all be skipped and the test still pass.
    EXPECT_GT(wideReads, 0);
    // The slots themselves: any case, the first of a name, absent where the section has none.
    std::uint32_t s = 0;
    ASSERT_EQ(JobLocalOpenSectionByMode(kHostHandle, "MACHINECONFIG.LIST", &s, &st, 2), 1);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{0, 0, 0, 1, 1, 2, kSlotAbsent, kSlotAbsent, kSlotAbsent,
                                                  kSlotAbsent}));
    JobLocalCloseSectionByMode(kHostHandle, s, &st, 2);
}

TEST_F(SlotRead, ASectionOpenedOrClosedChangesTheEpoch) {
    // A holder of slots can compare this number to learn that the open section changed, so both
    // opening and closing must move it.
    const std::uint32_t before = JobLocalSectionEpochByMode();
    std::uint32_t s = 0;
    ASSERT_EQ(JobLocalOpenSectionByMode(kHostHandle, "MACHINECONFIG.LIST", &s, &st, 2), 1);
    const std::uint32_t open = JobLocalSectionEpochByMode();
    EXPECT_NE(open, before);
    JobLocalCloseSectionByMode(kHostHandle, s, &st, 2);
    EXPECT_NE(JobLocalSectionEpochByMode(), open);
    // Reopened on a section of other columns: the same name has another slot.
    ASSERT_EQ(JobLocalOpenSectionByMode(kHostHandle, "MACHINECONFIG.OTHER", &s, &st, 2), 1);
    // Id is the second column here and the first in LIST. A slot 0 kept from there would now read
    // Note and return n1 in place of 9.
    EXPECT_EQ(JobLocalItemSlotByMode(kHostHandle, kHostHandle, "Id", 2), 1);
    JobLocalCloseSectionByMode(kHostHandle, s, &st, 2);
}

TEST_F(SlotRead, WithoutSlotsTheNameIsRead) {
    std::uint32_t s = 0;
    // Simple items, a host without column entries, no handle, the job image: by name.
    ASSERT_EQ(JobLocalOpenSectionByMode(kHostHandle, "MACHINECONFIG.ONE", &s, &st, 1), 1);
    EXPECT_EQ(JobLocalItemSlotByMode(kHostHandle, kHostHandle, "Name", 1), kSlotByName);
    // A host with column reads but not the record-wide one: slot by slot.
    const std::int32_t first = 0;
    const char* text = nullptr;
    std::size_t length = 0;
    reader.rowValues = false;
    ASSERT_EQ(JobLocalOpenSectionByMode(kHostHandle, "MACHINECONFIG.LIST", &s, &st, 2), 1);
    EXPECT_EQ(JobLocalItemSlotByMode(kHostHandle, kHostHandle, "Id", 2), 0);
    EXPECT_FALSE(JobLocalSlotValuesByMode(&first, 1, &text, &length));
    JobLocalCloseSectionByMode(kHostHandle, s, &st, 2);
    // The record-wide read is switched back on, so its refusal below comes from the missing column
    // reads alone.
    reader.rowValues = true;
    reader.columns = false;
    ASSERT_EQ(JobLocalOpenSectionByMode(kHostHandle, "MACHINECONFIG.LIST", &s, &st, 2), 1);
    EXPECT_EQ(JobLocalItemSlotByMode(kHostHandle, kHostHandle, "Id", 2), kSlotByName);
    EXPECT_EQ(JobLocalItemSlotByMode(0, kHostHandle, "Id", 2), kSlotByName);
    EXPECT_FALSE(JobLocalSlotValuesByMode(&first, 1, &text, &length));
    JobLocalCloseSectionByMode(kHostHandle, s, &st, 2);

    jobtest::FakeBase base;
    base.jobs["JOB"] = jobtest::Image(kJob);
    DropJobCache();
    jobaccess::SetContext(0, 2, nullptr, &units);
    std::uint32_t job = 0, block = 0, local = 0;
    // Each step needs the handle of the one before: job, block, local data, section. Section, data
    // and job are then closed in reverse order.
    ASSERT_EQ(JobOpenByMode(nullptr, 2, 0, "JOB", "", 0, nullptr, &job, &st, 0), 1);
    ASSERT_EQ(JobReadBlockByMode(job, 17, "M1", "MACHINECONFIG", &block, &st), 1);
    ASSERT_EQ(JobLocalCreateDataByMode(block, &local, &st), 1);
    ASSERT_EQ(JobLocalOpenSectionByMode(local, "MACHINECONFIG.LIST", &s, &st, 2), 1);
    EXPECT_EQ(JobLocalItemSlotByMode(local, s, "Id", 2), kSlotByName);
    JobLocalCloseSectionByMode(local, s, &st, 2);
    JobLocalCloseDataByMode(local, &st);
    JobCloseByMode(job, &st);
    DropJobCache();
}

}  // namespace
