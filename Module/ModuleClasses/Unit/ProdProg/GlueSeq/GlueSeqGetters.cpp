// The getters of the glue unit: each checks its parameters first (ChkParam: a missing output
// is the internal fault with sub-code kFault5C2F, no records kFault5C30, an index outside the total
// kFault5C31).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"

#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

namespace {
constexpr std::uint32_t kNullObject = kFault5C2F;
constexpr std::uint32_t kNoRecords = kFault5C30;
constexpr std::uint32_t kIndexRange = kFault5C31;
constexpr std::int32_t kLineType = 3;

}  // namespace

// A missing output or status is only reported, with the status left alone, because there may be
// none to write to. The getters rely on a 0 from here to return before they call Rec(index).
int CUnitCoreGlueSeq::PriChkParam(const char* func, std::int16_t index, const void* out, ErrStatus* status) const {
    if (out == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), func, REPORT_NULL, __LINE__);
        return 0;
    }
    return ChkRecordParam(func, m_pRecords, index, m_usTotal, kNoRecords, kIndexRange, status);
}

// Skips PriChkParam, as it takes no index, and so gives the count even when no records are loaded.
int CUnitCoreGlueSeq::GetProgTotalGlueSeq(std::int16_t* value, ErrStatus* status) {
    if (value == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), "GetProgTotalGlueSeq", REPORT_NULL, __LINE__);
        return 0;
    }
    *value = static_cast<std::int16_t>(m_usTotal);
    return 1;
}

// Makes one getter for a field: #name puts the getter's own name into the reports, and expr reads
// the checked record through r. GetProgGlueTime, for one, turns a GlueTime of 25 into 250. A
// failed check leaves the output unwritten.
#define WOX_GLUE_FIELD(name, type, expr)                                     \
    int CUnitCoreGlueSeq::name(std::int16_t index, type* value, ErrStatus* status) { \
        if (!PriChkParam(#name, index, value, status)) return 0;             \
        const GlueSeqRecord& r = *Rec(index);                                \
        *value = expr;                                                       \
        return 1;                                                            \
    }
WOX_GLUE_FIELD(GetProgBoardNum, std::int16_t, r.BoardNum)
WOX_GLUE_FIELD(GetProgHeightOffset, double, r.HeightOffset)
WOX_GLUE_FIELD(GetProgOffsetZ, double, r.OffsetZ)
WOX_GLUE_FIELD(GetProgGlueSeqType, std::int32_t, r.GlueSeqType)
WOX_GLUE_FIELD(GetProgGlueTime, std::int32_t, static_cast<std::int32_t>(r.GlueTime) * 10)
WOX_GLUE_FIELD(GetProgApplyCheck, std::int16_t, r.ApplyCheck)
WOX_GLUE_FIELD(GetProgHolderNum, std::int16_t, r.HolderNum)
WOX_GLUE_FIELD(GetProgApplyParamNumber, std::int32_t, r.ApplyParamNumber)
#undef WOX_GLUE_FIELD

int CUnitCoreGlueSeq::GetProgRef(std::int16_t index, char* value, ErrStatus* status) {
    if (!PriChkParam("GetProgRef", index, value, status)) return 0;
    // The bound is the constant 32, not the caller's real buffer size, so the caller must give at
    // least 32 characters of room.
    CopyText(value, CUnitCoreGlueSeq::kNameSize, Rec(index)->Ref);
    return 1;
}

int CUnitCoreGlueSeq::GetProgGluePosX(std::int16_t index, double* value, ErrStatus* status) {
    if (!PriChkParam("GetProgGluePosX", index, value, status)) return 0;
    const GlueSeqRecord& r = *Rec(index);
    // A panel rotation can mix the axes, so PriRotatedPos takes X and Y together and gives both
    // back; the Y is dropped here.
    double y = 0.0;
    return PriRotatedPos("CalcRotatedPosX", r.GluePosX, r.GluePosY, r.BoardNum, value, &y, status);
}

int CUnitCoreGlueSeq::GetProgGluePosY(std::int16_t index, double* value, ErrStatus* status) {
    if (!PriChkParam("GetProgGluePosY", index, value, status)) return 0;
    const GlueSeqRecord& r = *Rec(index);
    double x = 0.0;
    return PriRotatedPos("GetProgPlacePosY", r.GluePosX, r.GluePosY, r.BoardNum, &x, value, status);
}

// Rec(index) is used straight away, so the caller must know that records are loaded and the index
// is below the total.
double CUnitCoreGlueSeq::GetProgGluePosZ(std::int16_t index) const { return Rec(index)->GluePosZ; }

int CUnitCoreGlueSeq::GetProgLineLength(std::int16_t index, double* value, ErrStatus* status) {
    if (!PriChkParam("GetProgLineLength", index, value, status)) return 0;
    // Other sequence types answer 0 with kFault5C31, the same code as an index outside the total,
    // so a caller cannot tell the two apart by the code alone.
    if (Rec(index)->GlueSeqType != kLineType) {
        TracePrintf("%u is not GlueLine Seq", static_cast<unsigned>(index));
        *status = {kIndexRange, 0};
        return 0;
    }
    *value = Rec(index)->LineLength;
    return 1;
}

int CUnitCoreGlueSeq::GetProgLineDirection(std::int16_t index, double* value, ErrStatus* status) {
    if (!PriChkParam("GetProgLineDirection", index, value, status)) return 0;
    if (Rec(index)->GlueSeqType != kLineType) {
        TracePrintf("%u is not GlueLine Seq", static_cast<unsigned>(index));
        *status = {kIndexRange, 0};
        return 0;
    }
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t rotation = 0;
    if (module == nullptr || !module->GetProgPnlRotation(&rotation, status)) return 0;
    // The rotation counts quarter turns, 0 to 3; any other value would turn the direction by a
    // meaningless angle, so it is an error.
    if (rotation < 0 || rotation > 3) {
        SetErrorWithText("GetProgLineDirection", __LINE__, kFault5C01, "impossible value", status);
        return 0;
    }
    // One subtraction is enough for a LineDirection below 360, as the sum then stays below 630.
    // Direction 300 with rotation 2 gives 480 and so 120.
    double direction = Rec(index)->LineDirection + 90.0 * rotation;
    if (direction >= 360.0) direction -= 360.0;
    *value = direction;
    return 1;
}

int CUnitCoreGlueSeq::GetProgCarryingHeight(std::int16_t index, double* value, ErrStatus* status) {
    if (!PriChkParam("GetProgCarryingHeight", index, value, status)) return 0;
    // The setting is the index into this table, and the test for 1 to 3 keeps it inside the four
    // entries. Setting 2 gives 8.0; 0 and 7 both give 4.0.
    static constexpr double kHeightBySetting[] = {4.0, 6.0, 8.0, 12.0};
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    const std::int16_t needle = Rec(index)->HolderNum == 201 ? 1 : 0;
    std::int16_t setting = 0;
    if (module == nullptr || !module->GetProgStrokeHeight(needle, &setting, status)) {
        Trace("GetProgCarryingHeight ERR0");
        return 0;
    }
    *value = setting >= 1 && setting <= 3 ? kHeightBySetting[setting] : kHeightBySetting[0];
    return 1;
}

int CUnitCoreGlueSeq::GetProgGlueCheckMarkNameIndex(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    if (!PriChkParam("GetProgGlueCheckMarkNameIndex", index, value, status)) return 0;
    bool check = false;
    // The answer depends on the head type too, so asking can fail; that also gives 0, with the
    // status as IsGlueCheckSeq left it.
    if (!IsGlueCheckSeq(index, &check, status)) return 0;
    if (!check) {
        TracePrintf("%u is not GlueCheck Seq", static_cast<unsigned>(index));
        *status = {kIndexRange, 0};
        return 0;
    }
    *value = Rec(index)->GlueCheckMarkIndex;
    return 1;
}

int CUnitCoreGlueSeq::GetProgRefMarkIndex(std::int16_t index, std::int16_t* main, std::int16_t* sub,
                                          std::int16_t* sub1, std::int16_t* sub2, ErrStatus* status) {
    // PriChkParam takes one pointer, so the four are folded into one that is null as soon as one
    // of them is. This stops a half-filled result.
    const void* out = main != nullptr && sub != nullptr && sub1 != nullptr ? static_cast<const void*>(sub2) : nullptr;
    if (!PriChkParam("GetProgRefMarkIndex", index, out, status)) return 0;
    const std::int16_t (&marks)[4] = Rec(index)->RefMarkIndex;
    *main = marks[0];
    *sub = marks[1];
    *sub1 = marks[2];
    *sub2 = marks[3];
    return 1;
}

int CUnitCoreGlueSeq::GetProgRefMarkBoardNum(std::int16_t index, char* main, char* sub, char* sub1, char* sub2,
                                             std::int16_t* board, ErrStatus* status) {
    const bool given = main != nullptr && sub != nullptr && sub1 != nullptr && sub2 != nullptr;
    // board stands for all five outputs: it is passed as null if a name buffer is missing. Each
    // name buffer must hold 32 characters.
    if (!PriChkParam("GetProgRefMarkBoardNum", index, given ? board : nullptr, status)) return 0;
    const GlueSeqRecord& r = *Rec(index);
    CopyText(main, CUnitCoreGlueSeq::kNameSize, r.MainMark);
    CopyText(sub, CUnitCoreGlueSeq::kNameSize, r.SubMark);
    CopyText(sub1, CUnitCoreGlueSeq::kNameSize, r.SubMark1);
    CopyText(sub2, CUnitCoreGlueSeq::kNameSize, r.SubMark2);
    *board = r.BoardNum;
    return 1;
}
