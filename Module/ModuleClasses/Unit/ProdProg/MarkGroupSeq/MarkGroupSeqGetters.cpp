// The getters of the mark groups: 1 with the value, or 0 with the status set (kMsg5E5E without
// records, kFault5E03 for a group beyond the records; a null output is an internal fault).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Shared/PanelTurn.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr std::uint32_t kNullObject = kFault5E01;
constexpr std::uint32_t kIndexRange = kFault5E03;
}  // namespace

int CUnitCoreMarkGroupSeq::PriChkParam(const char* func, std::uint16_t group, const void* out,
                                       ErrStatus* status) const {
    // Tested first because the checks below write their finding to the status. For the getters
    // that take an array by reference, only the status can be null here.
    if (out == nullptr || status == nullptr) {
        ReportNullError(kNullObject, ClassName(), func, __LINE__);
        return 0;
    }
    // Only leaves a trace; the finding for missing records is set by the check that follows.
    if (m_pRecords == nullptr) TracePrintf("CUnitCoreMarkGroupSeq %lu", static_cast<unsigned long>(__LINE__));
    return ChkRecordParam(func, m_pRecords, group, m_usGroupCount, kGroupData, kIndexRange, status);
}

int CUnitCoreMarkGroupSeq::GetMarkGroupProgRefList(std::uint16_t group, std::int32_t (&out)[kMarks],
                                                   ErrStatus* status) {
    if (!PriChkParam("GetMarkGroupProgRefList", group, out, status)) return 0;
    // All eight entries are copied, including those behind the end of the list. SetMarkGrUseFlag
    // treats the first -1 as the end, and a caller has to do the same.
    std::copy(std::begin(Rec(group)->RefList), std::end(Rec(group)->RefList), out);
    return 1;
}

int CUnitCoreMarkGroupSeq::GetProgMarkGroupSeqID(std::uint16_t group, std::int32_t* value, ErrStatus* status) {
    if (!PriChkParam("GetProgMarkGroupSeqID", group, value, status)) return 0;
    *value = Rec(group)->SeqID;
    return 1;
}

int CUnitCoreMarkGroupSeq::GetProgMarkGroupMarkIndex(std::uint16_t group, std::int16_t (&out)[kMarks],
                                                     ErrStatus* status) {
    if (!PriChkParam("GetProgMarkGroupMarkIndex", group, out, status)) return 0;
    // SetMarkGrUseFlag fills this list from the front with the used marks only, so a slot here
    // need not match the same slot of the reference list.
    std::copy(std::begin(Rec(group)->MarkIndex), std::end(Rec(group)->MarkIndex), out);
    return 1;
}

int CUnitCoreMarkGroupSeq::GetProgMarkGrRefMarkIndex(std::uint16_t group, std::int16_t (&out)[4], ErrStatus* status) {
    // The check is against all groups, not only the used ones. SetMarkGrRefMarkIndex fills the
    // indexes of used groups, with -1 for a name that was not given or not found.
    if (!PriChkParam("GetProgMarkGrRefMarkIndex", group, out, status)) return 0;
    std::copy(std::begin(Rec(group)->RefMarkIndex), std::end(Rec(group)->RefMarkIndex), out);
    return 1;
}

int CUnitCoreMarkGroupSeq::GetProgMarkGroupPosX(std::uint16_t group, double* value, ErrStatus* status) {
    return PriGetGroupPos("GetProgMarkGroupPosX", group, false, value, status);
}

int CUnitCoreMarkGroupSeq::GetProgMarkGroupPosY(std::uint16_t group, double* value, ErrStatus* status) {
    return PriGetGroupPos("GetProgMarkGroupPosY", group, true, value, status);
}

// The group's position is one of the panel: turned by the side of the loaded program and the
// module's panel rotation within the ideal panel size.
int CUnitCoreMarkGroupSeq::PriGetGroupPos(const char* func, std::uint16_t group, bool y, double* value,
                                          ErrStatus* status) {
    // Runs before the other lookups because they hand on the status, which must not be null. On a
    // failure here or below, the output value is left as it was.
    if (!PriChkParam(func, group, value, status)) return 0;
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t side = 0, rotation = 0;
    double sx = 0.0, sy = 0.0;
    if (board == nullptr || module == nullptr || !GetCurrentProgSide(&side, status) ||
        !board->GetProgIdealPanelSizeX(&sx, status) || !board->GetProgIdealPanelSizeY(&sy, status) ||
        !module->GetProgPnlRotation(&rotation, status))
        return 0;
    // The turn is defined for side 0 or 1 and rotation 0 to 3; other values are stopped here as an
    // internal fault instead of giving a wrong position.
    if (side < 0 || side > 1 || rotation < 0 || rotation > 3) {
        SetErrorWithText(func, __LINE__, kNullObject, "impossible value", status);
        return 0;
    }
    const MarkGroupSeqRecord& r = *Rec(group);
    // A turn can exchange the axes, so both coordinates and both panel sizes go in even though one
    // coordinate is wanted. The stored position stays unturned, so a getter can be called
    // repeatedly.
    const PanelPos turned = TurnPanelPos(side, rotation, r.GroupPosX, r.GroupPosY, sx, sy);
    *value = y ? turned.y : turned.x;
    return 1;
}
