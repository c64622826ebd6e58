// Shared unit services: module type codes, duplicated-sequence bookkeeping, the duplicated
// mark list, group-device counts, slot centres, the release text and the job areas.
#include "JobArea/CJobAreaManager.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CGrpDevCountTable.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CUnitDynamicPlaceSeqData.h"
#include "ModuleClasses/Unit/ProdProg/Shared/ModuleTypeCodes.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotCenterPos.h"
#include "UnitTestSupport.h"

#include <memory>

namespace {

using Shared = unittest::UnitFixture;

TEST_F(Shared, ModuleTypeCodes) {
    // The second digit group is not a plain split of the code: 301 gives kind 1 and revision 3,
    // but 902 gives revision 7, 1301 gives 9 and 232 gives 49. Arithmetic on the digits cannot
    // replace the mapping.
    const struct {
        std::int16_t code, kind, revision;
    } cases[] = {{232, 2, 49}, {301, 1, 3}, {101, 1, 1}, {402, 2, 4}, {501, 1, 4}, {902, 2, 7}, {1301, 1, 9}};
    for (const auto& c : cases) {
        std::int16_t kind = 0, revision = 0;
        EXPECT_EQ(ConvertModuleTypeTamloToMachine(c.code, &kind, &revision), 1);
        EXPECT_EQ(kind, c.kind) << c.code;
        EXPECT_EQ(revision, c.revision) << c.code;
    }
    std::int16_t kind = 0;
    // Both outputs are required; a null revision makes the conversion answer 0.
    EXPECT_EQ(ConvertModuleTypeTamloToMachine(232, &kind, nullptr), 0);
    EXPECT_EQ(IsInspectionHeadB(303), 1);
    EXPECT_EQ(IsInspectionHeadB(305), 0);
    EXPECT_TRUE(IsInspectionHeadA(305));
    EXPECT_EQ(IsModuleRevision49(49), 1);
    // Revision 49 counts as one of this group although 4 does not.
    EXPECT_EQ(IsModuleRevision56789(49), 1);
    EXPECT_EQ(IsModuleRevision56789(4), 0);
    // Filled with x up to its last byte, so that the copy has to write its own NUL: without it the
    // text would read "0540xxx".
    char version[8] = "xxxxxxx";
    CopyVersionText(version);
    EXPECT_STREQ(version, "0540");
}

TEST_F(Shared, DupSeqBoardInfo) {
    CDupSeqBoardInfo* info = CDupSeqBoardInfo::GetInstance();
    ASSERT_NE(info, nullptr);
    // The instance is shared by the whole process, so board numbers and errors set earlier must go
    // before the first look.
    info->Reset();
    EXPECT_EQ(info->GetBoardNum(0), -1);
    info->SetBoardNums(3, 5, 7, 9);
    // Index 1 is board 5 in the list just set. The lookup below uses 0x531B, the low 16 bits of
    // this code, and must still match.
    info->SetReportedErr(1, 0x1234531B);
    st = {0x531B, 0};
    EXPECT_EQ(info->IsReported(0, 5, &st), 1);
    EXPECT_EQ(info->IsReported(2, 5, &st), 1);
    EXPECT_EQ(info->IsReported(0, 3, &st), 0);
    // Drops the reported errors but keeps the board numbers, as the next three checks show.
    info->ClearSeqs();
    EXPECT_EQ(info->IsReported(0, 5, &st), 0);
    EXPECT_EQ(info->GetBoardNum(1), 5);
    // Four boards are set, so index 4 is the first one past them: it answers -1 and leaves a trace
    // line.
    EXPECT_EQ(info->GetBoardNum(4), -1);
    EXPECT_TRUE(Traced("Err:GetBoardNum 4"));
    EXPECT_EQ(info->GetSeqIndex(-1), 0);
    EXPECT_EQ(info->GetCount(), 0);
    EXPECT_EQ(CDupSeqBoardInfo::GetEntryCount(2), 2);
    EXPECT_EQ(CDupSeqBoardInfo::GetEntryCount(3), 0);

    const std::pair<int, std::uint32_t> codes[] = {{1, 0x531B}, {5, 0x5D23}, {11, 0x2101}, {19, 0x5325}};
    for (const auto& [type, code] : codes) {
        // A known type replaces the error code and leaves the sub code alone; 0x77 is there to
        // show it.
        st = {0, 0x77};
        EXPECT_EQ(info->GetErrorCode(type, &st), 1);
        EXPECT_EQ(st.ErrCode, code);
        EXPECT_EQ(st.SubErrCode, 0x77u);
    }
    // Type 20 still writes 0x2101, the code type 11 gives, and zeroes the sub code. Only the
    // return value tells the two apart.
    EXPECT_EQ(info->GetErrorCode(20, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x2101u);
    EXPECT_EQ(st.SubErrCode, 0u);
}

TEST_F(Shared, DupMarkSeqIdListHoldsAThousandIds) {
    auto list = std::make_unique<DupMarkSeqIdList>();
    InitDupMarkSeqIdList(list.get());
    EXPECT_EQ(list->passFlag, 1);
    EXPECT_EQ(list->ids[999], -1);
    for (int i = 0; i < 999; ++i) ASSERT_EQ(AddDupMarkSeqId(list.get(), i), 1);
    // This id takes the last free slot, index 999, and is stored although the answer is 0. The
    // next one also answers 0 but is dropped, so callers cannot read 0 as "not stored".
    EXPECT_EQ(AddDupMarkSeqId(list.get(), 5000), 0);
    EXPECT_EQ(AddDupMarkSeqId(list.get(), 6000), 0);
    EXPECT_EQ(list->count, 1000);
    EXPECT_EQ(HasDupMarkSeqId(list.get(), 5000), 1);
    EXPECT_EQ(HasDupMarkSeqId(list.get(), 6000), 0);
    // Emptying the ids for the next pass keeps where the passes stand.
    list->resumeIndex = 1000;
    list->matchedCount = 7;
    // Differs from the 1 that initialising sets, so a clear that initialised the whole list again
    // would fail below.
    list->passFlag = 0;
    ClearDupMarkSeqIdList(list.get());
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(HasDupMarkSeqId(list.get(), 5000), 0);
    EXPECT_EQ(list->ids[0], -1);
    EXPECT_EQ(list->resumeIndex, 1000);
    EXPECT_EQ(list->matchedCount, 7);
    EXPECT_EQ(list->passFlag, 0);
}

TEST_F(Shared, GroupDeviceCounts) {
    CGrpDevCountTable* table = CGrpDevCountTable::GetInstance(0, 7500);
    ASSERT_NE(table, nullptr);
    // 7500 is the last index that has a table.
    EXPECT_EQ(CGrpDevCountTable::GetInstance(0, 7501), nullptr);
    CGrpDevCountTable::Clear(table);
    EXPECT_EQ(SetGroupDeviceCount(table, 2, 11, 0, &st), 0);
    EXPECT_TRUE(Traced("SetGroupDeviceCount AreaErr!!"));
    // Five calls but four different devices: 11 comes twice, which raises its count to 2 in the
    // trace line, and the row of devices is then full.
    for (std::int16_t device : {11, 12, 11, 13, 14}) EXPECT_EQ(SetGroupDeviceCount(table, 1, device, 0, &st), 1);
    EXPECT_TRUE(Traced("SetGroupDeviceCount 1 11 0 2"));
    EXPECT_EQ(SetGroupDeviceCount(table, 1, 15, 0, &st), 0);  // a fifth device
    EXPECT_EQ(SetGroupDeviceCount(table, 2, 11, 1, &st), 1);
    // Device 11 was counted twice with 0 as fourth argument and once with 1. The 1 here shows that
    // the two counts are kept apart; a shared one would be 3.
    EXPECT_EQ(table->m_row[0].count[1], 1);

    CUnitDynamicPlaceSeqData* dyn = CUnitDynamicPlaceSeqData::GetInstance(2, 999);
    ASSERT_NE(dyn, nullptr);
    EXPECT_EQ(dyn->m_lFeederIndex, 0);
    // Indexes run up to 999, so 1000 has no record.
    EXPECT_EQ(CUnitDynamicPlaceSeqData::GetInstance(2, 1000), nullptr);
}

TEST_F(Shared, SlotCentres) {
    const struct {
        bool vad;
        std::uint32_t type;
        int rev, pos;
        double x, y;
    } cases[] = {
        {false, 1, 0, 0, -115250, -265000},
        {false, 1, 4, 5, 0, -192000},
        {false, 1, 3, 0, 0, 0},
        {false, 2, 7, 10, -227000, -25000},
        {false, 3, 1, 16, -136250, -29000},
        {false, 3, 2, 0, 0, 0},
        {false, 2, 8, 0, 0, 0},
        {true, 1, 4, 0, -114000, -175000},
        {true, 1, 4, 6, 0, -102000},
        {true, 1, 6, 0, -114000, -265000},
    };
    for (const auto& c : cases) {
        // Starting from 1 shows that the rows expecting 0, 0 really have zeros written, with the
        // lookup still answering 1.
        double x = 1, y = 1;
        EXPECT_EQ((c.vad ? GetSlotCenterPos_VAd : GetSlotCenterPos)(c.type, c.rev, c.pos, &x, &y), 1);
        // Compared exactly: whole numbers of this size have no rounding in a double.
        EXPECT_EQ(x, c.x) << c.type << "/" << c.rev << "/" << c.pos;
        EXPECT_EQ(y, c.y) << c.type << "/" << c.rev << "/" << c.pos;
    }
    double x = 1, y = 1;
    // One bad argument per call: type 4, revision 10, then position 17, one past the 16 accepted
    // above. Each is refused with a trace line naming the value, and x keeps its 1.
    EXPECT_EQ(GetSlotCenterPos(4, 0, 0, &x, &y), 0);
    EXPECT_EQ(GetSlotCenterPos_VAd(0, 10, 0, &x, &y), 0);
    EXPECT_EQ(GetSlotCenterPos(0, 0, 17, &x, &y), 0);
    EXPECT_EQ(x, 1);
    EXPECT_TRUE(Traced("!!!!!GetSlotCenterPos MachineType 4"));
    EXPECT_TRUE(Traced("!!!!!GetSlotCenterPos_VAd ModuleRev 10"));
    EXPECT_TRUE(Traced("!!!!!GetSlotCenterPos UnitPosID 17"));
}

TEST_F(Shared, JobAreasAndRecordDefaults) {
    CJobAreaManager* areas = CJobAreaManager::GetInstance();
    ASSERT_NE(areas, nullptr);
    EXPECT_EQ(areas->GetAreaCount(), 3);
    EXPECT_EQ(areas->GetArea(2), 2);
    // Three areas make 0 to 2 valid, so 3 and -1 fall just outside.
    EXPECT_TRUE(IsValidJobArea(2));
    EXPECT_FALSE(IsValidJobArea(3));
    EXPECT_FALSE(IsValidJobArea(-1));
    EXPECT_TRUE(IsValidJobArea(0x10001));  // taken as 16 bits

    MarkGroupSeqRecord group;
    InitMarkGroupSeqRecord(&group);
    // The index lists start at -1 while InsertOrder starts at 0, so filling the record with one
    // byte value would not do.
    EXPECT_EQ(group.RefList[7], -1);
    EXPECT_EQ(group.MarkIndex[7], -1);
    EXPECT_EQ(group.RefMarkIndex[3], -1);
    EXPECT_EQ(group.InsertOrder, 0);
    PaintDiameterRecord paint;
    InitPaintDiameterRecord(&paint);
    EXPECT_EQ(paint.Number, 300);
    EXPECT_EQ(paint.GlueMark, -1);
    EXPECT_EQ(paint.RodStroke, 0.0);
}

}  // namespace
