// The getters that read a record's mono record (its vision items) and the mark position on the
// panel as the module sees it. Getters never report: a failed check leaves its code in the
// status and answers 0.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Shared/PanelTurn.h"
#include "platform/Trace.h"

#include <cstring>

namespace {

// Reads fields of a mark's vision record and works out where the mark lies on the panel. Macros
// make the field getters: a getter hands its own name to a ChkParam helper, which checks the
// arguments, the record's type letter and the index into that type's array before a value is
// copied out. The tray getters go through PriTrayMono instead, and the two position getters share
// PriGetMarkPos, which combines the record with board and module data. When a check fails, the
// output is left untouched.
constexpr std::uint32_t kImpossible = kFault5C01;

// The mono record of `mono` in an array of `names` records, or null.
template <class Mono>
const Mono* MonoAt(const Mono* array, std::int16_t names, std::int16_t mono) {
    // The index must lie from 0 to names - 1: with three names, both 3 and -1 give null. The
    // result points into the array and is good only as long as the array stays in place.
    return array != nullptr && mono >= 0 && mono < names ? &array[mono] : nullptr;
}

// These two only choose which check a getter runs, and they take either case. The check then tests
// the record's own letter in upper case, so asking with 'l' for a record of type 'F' ends in
// kFault5E1B and not in the F values. A letter the getter does not test for goes to ChkParamFMark.
bool IsLMark(char kind) { return kind == 'L' || kind == 'l'; }
// In the light getters the B and L branches write only the first output and ignore second. The F
// branch needs both pointers and hands its check a null output when second is missing.
bool IsBSMark(char kind) { return kind == 'B' || kind == 'b'; }

}  // namespace

// --- Parameter checks of the mono getters ---------------------------------------------------------

const MarkMonoRecord* CUnitCoreMarkSeq::ChkParamBSMark(const char* func, std::int16_t index, const void* out,
                                                       ErrStatus* status) const {
    // Has to come first, because the lines below read Record(index) and write to the status.
    if (!ChkParam(func, __LINE__, index, out, status)) return nullptr;
    // The comma expression stores the code and returns null. Two codes keep the causes apart:
    // kFault5E14 for a record that is not B, kFault5E13 for a B record whose index finds no mono
    // record.
    if (Record(index)->MarkType[0] != 'B') return status->ErrCode = kFault5E14, nullptr;
    const MarkMonoRecord* mono = MonoAt(m_pMarkMono, m_sBSNameCount, Record(index)->MarkShapeInfoIndex);
    if (mono == nullptr) status->ErrCode = kFault5E13;
    return mono;
}

const FMarkMonoRecord* CUnitCoreMarkSeq::ChkParamFMark(const char* func, std::int16_t index, const void* out,
                                                       ErrStatus* status) const {
    if (!ChkParam(func, __LINE__, index, out, status)) return nullptr;
    const char kind = Record(index)->MarkType[0];
    // strchr also finds the closing zero of its string, so without the separate test an empty type
    // letter would pass as a valid kind.
    if (kind == '\0' || std::strchr("FNY", kind) == nullptr) return status->ErrCode = kFault5E25, nullptr;
    // F, N and Y marks share one array and are looked up by MarkMonoIndex, while the B and L
    // checks use MarkShapeInfoIndex.
    const FMarkMonoRecord* mono = MonoAt(m_pFMarkMono, m_sFNameCount, Record(index)->MarkMonoIndex);
    if (mono == nullptr) status->ErrCode = kFault5E26;
    return mono;
}

const LMarkMonoRecord* CUnitCoreMarkSeq::ChkParamLMark(const char* func, std::int16_t index, const void* out,
                                                       ErrStatus* status) const {
    if (!ChkParam(func, __LINE__, index, out, status)) return nullptr;
    if (Record(index)->MarkType[0] != 'L') return status->ErrCode = kFault5E1B, nullptr;
    // The array and the name count must belong together, as the count is the only upper bound that
    // MonoAt knows.
    const LMarkMonoRecord* mono = MonoAt(m_pLMarkMono, m_sLNameCount, Record(index)->MarkShapeInfoIndex);
    if (mono == nullptr) status->ErrCode = kFault5E1A;
    return mono;
}

// --- One field of the mono record -----------------------------------------------------------------

#define WOX_MONO_FIELD(name, check, type, field)                                       \
    int CUnitCoreMarkSeq::name(std::int16_t index, type* value, ErrStatus* status) {   \
        const auto* mono = check(#name, index, value, status);                         \
        if (mono == nullptr) return 0;                                                 \
        *value = static_cast<type>(mono->field);                                       \
        return 1;                                                                      \
    }

// The check in a line must fit the field, which is read through the pointer that the check
// returns. A mark of another type fails there: GetProgMarkColor on an L mark answers 0 with
// kFault5E14.
WOX_MONO_FIELD(GetProgMarkColor, ChkParamBSMark, std::int16_t, MarkColor)
WOX_MONO_FIELD(GetProgCCDReadLevel, ChkParamBSMark, std::uint16_t, MarkReadLevel)
WOX_MONO_FIELD(GetProgMarkLength, ChkParamBSMark, double, MarkLength)
WOX_MONO_FIELD(GetProgMarkWidth, ChkParamBSMark, double, MarkWidth)
WOX_MONO_FIELD(GetProg2DCodeType, ChkParamLMark, std::int32_t, CodeType2D)
WOX_MONO_FIELD(GetProgFiducialMarkType, ChkParamFMark, std::int16_t, FiducialMarkType)
WOX_MONO_FIELD(GetProgSolderInspectMethod, ChkParamFMark, std::int16_t, SolderInspectMethod)
WOX_MONO_FIELD(GetProgFMarkScanArea, ChkParamFMark, double, FMarkScanArea)
WOX_MONO_FIELD(GetProgSolderMarkType, ChkParamFMark, std::int32_t, FromSolderMark)

#undef WOX_MONO_FIELD

// --- Fields chosen by the kind letter ---------------------------------------------------------------

#define WOX_MONO_SCAN(name, field)                                                                    \
    int CUnitCoreMarkSeq::name(std::int16_t index, char kind, double* value, ErrStatus* status) {     \
        if (IsLMark(kind)) {                                                                          \
            const LMarkMonoRecord* mono = ChkParamLMark(#name, index, value, status);                 \
            return mono != nullptr ? (*value = mono->field, 1) : 0;                                   \
        }                                                                                             \
        const FMarkMonoRecord* mono = ChkParamFMark(#name, index, value, status);                     \
        return mono != nullptr ? (*value = mono->field, 1) : 0;                                       \
    }

WOX_MONO_SCAN(GetProgMarkScanAreaX, ScanAreaX)
WOX_MONO_SCAN(GetProgMarkScanAreaY, ScanAreaY)

#undef WOX_MONO_SCAN

#define WOX_MONO_LIGHT(name, bsField, field)                                                          \
    int CUnitCoreMarkSeq::name(std::int16_t index, char kind, std::int32_t* value, std::int32_t* second, \
                               ErrStatus* status) {                                                   \
        if (IsBSMark(kind)) {                                                                         \
            const MarkMonoRecord* mono = ChkParamBSMark(#name, index, value, status);                 \
            return mono != nullptr ? (*value = mono->bsField, 1) : 0;                                 \
        }                                                                                             \
        if (IsLMark(kind)) {                                                                          \
            const LMarkMonoRecord* mono = ChkParamLMark(#name, index, value, status);                 \
            return mono != nullptr ? (*value = mono->field, 1) : 0;                                   \
        }                                                                                             \
        const FMarkMonoRecord* mono = ChkParamFMark(#name, index, second != nullptr ? value : nullptr, status); \
        if (mono == nullptr) return 0;                                                                \
        *value = mono->field;                                                                         \
        *second = mono->field##2nd;                                                                   \
        return 1;                                                                                     \
    }

WOX_MONO_LIGHT(GetProgMarkShutterSpeed, MarkShutterSpeed, ShutterSpeed)
WOX_MONO_LIGHT(GetProgLightingColor, MarkLightingColor, LightingColor)
WOX_MONO_LIGHT(GetProgLightingPattern, MarkLightingPattern, LightingPattern)

#undef WOX_MONO_LIGHT

// --- Mark-on-tray names -----------------------------------------------------------------------------

int CUnitCoreMarkSeq::GetDiffMarkOnTrayName(std::int16_t index, char* value) const {
    // There is no status here, so a failure shows only as 0 and a trace. The count itself is out
    // of range: with two names, 0 and 1 are valid.
    if (value == nullptr || index < 0 || index >= m_sTrayNameCount) {
        Trace("GetDiffMarkOnTrayName NG1");
        return 0;
    }
    // Copies kNameSize bytes however short the name is, so the caller's buffer must have room for
    // that many.
    std::memcpy(value, m_szTrayName[index], kNameSize);
    return 1;
}

// The records behind the F names are made only for the F names themselves.
const FMarkMonoRecord* CUnitCoreMarkSeq::PriTrayMono(std::int16_t tray, const void* out, ErrStatus* status) const {
    // A null pointer is reported as an internal error, since the status that would hold the code
    // may be the one missing. A bad index does go into the status.
    if (out == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), "PriTrayMono", REPORT_NULL, __LINE__);
        return nullptr;
    }
    // A tray index is counted on from the F names, but the lookup is bounded by the F names: with
    // five of them, tray 0 asks for entry 5 of 0 to 4 and gets null and kIndexRange. The test for
    // tray >= 0 keeps -1 from landing on entry 4, which belongs to an F name.
    const FMarkMonoRecord* mono =
        tray >= 0 ? MonoAt(m_pFMarkMono, m_sFNameCount, static_cast<std::int16_t>(tray + m_sFNameCount)) : nullptr;
    if (mono == nullptr) status->ErrCode = kIndexRange;
    return mono;
}

#define WOX_TRAY_FIELD(name, type, field)                                                 \
    int CUnitCoreMarkSeq::name(std::int16_t tray, type* value, ErrStatus* status) const { \
        const FMarkMonoRecord* mono = PriTrayMono(tray, value, status);                   \
        return mono != nullptr ? (*value = mono->field, 1) : 0;                           \
    }
// A missing second is passed on as a null output, so either null pointer ends in the same report
// and no half of the pair is written. The ## joins the names, so ShutterSpeed is read together
// with ShutterSpeed2nd.
#define WOX_TRAY_PAIR(name, field)                                                                         \
    int CUnitCoreMarkSeq::name(std::int16_t tray, std::int32_t* value, std::int32_t* second, ErrStatus* status) \
        const {                                                                                            \
        const FMarkMonoRecord* mono = PriTrayMono(tray, second != nullptr ? value : nullptr, status);       \
        if (mono == nullptr) return 0;                                                                     \
        *value = mono->field;                                                                              \
        *second = mono->field##2nd;                                                                        \
        return 1;                                                                                          \
    }

WOX_TRAY_FIELD(GetProgMarkOnTrayScanAreaX, double, ScanAreaX)
WOX_TRAY_FIELD(GetProgMarkOnTrayScanAreaY, double, ScanAreaY)
WOX_TRAY_FIELD(GetProgMarkOnTrayFiducialMarkType, std::int16_t, FiducialMarkType)
WOX_TRAY_FIELD(GetProgMarkOnTraySolderInspectMethod, std::int16_t, SolderInspectMethod)
WOX_TRAY_PAIR(GetProgMarkOnTrayShutterSpeed, ShutterSpeed)
WOX_TRAY_PAIR(GetProgMarkOnTrayLightingColor, LightingColor)
WOX_TRAY_PAIR(GetProgMarkOnTrayLightingPattern, LightingPattern)

#undef WOX_TRAY_FIELD
#undef WOX_TRAY_PAIR

// --- Mark position ------------------------------------------------------------------------------------

int CUnitCoreMarkSeq::GetProgMarkPosX(std::int16_t index, double* value, ErrStatus* status) {
    // The flag picks the axis, false for X and true for Y. The rest of the work is shared, so both
    // getters depend on the same board and module data.
    return PriGetMarkPos("GetProgMarkPosX", index, false, value, status);
}

int CUnitCoreMarkSeq::GetProgMarkPosY(std::int16_t index, double* value, ErrStatus* status) {
    return PriGetMarkPos("GetProgMarkPosY", index, true, value, status);
}

// PriGetMarkPosBase gathers the side of the loaded program, the location of the record's board
// (none for panel level), the ideal panel size and the module's panel rotation; the position
// is the board-relative one turned by side and rotation.
int CUnitCoreMarkSeq::PriGetMarkPos(const char* func, std::int16_t index, bool y, double* value, ErrStatus* status) {
    if (!ChkParam(func, __LINE__, index, value, status)) return 0;
    const MarkSeqRecord& mark = *Record(index);
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t side = 0, rotation = 0;
    double bx = 0.0, by = 0.0, sx = 0.0, sy = 0.0;
    // The null tests stand first because the later terms call through both pointers, and the chain
    // stops at the first getter that fails. BoardNum 0 skips the board location, so bx and by stay
    // 0 and the record's position is taken as a panel position.
    if (board == nullptr || module == nullptr || !GetCurrentProgSide(&side, status) ||
        (mark.BoardNum != 0 && (!board->GetProgBoardLocX(mark.BoardNum, &bx, status) ||
                                !board->GetProgBoardLocY(mark.BoardNum, &by, status))) ||
        !board->GetProgIdealPanelSizeX(&sx, status) || !board->GetProgIdealPanelSizeY(&sy, status) ||
        !module->GetProgPnlRotation(&rotation, status))
        return 0;
    // Only side 0 or 1 and rotation 0 to 3 may reach the turn; other values set kImpossible and
    // answer 0.
    if (side < 0 || side > 1 || rotation < 0 || rotation > 3) {
        SetErrorWithText(func, __LINE__, kImpossible, "impossible value", status);
        return 0;
    }
    // The board location is added before the turn, because side and rotation apply to the whole
    // panel: a mark at 12.5 on a board at 100 goes in as 112.5. Both coordinates and both panel
    // sizes go in, though only one result is kept.
    const PanelPos turned = TurnPanelPos(side, rotation, mark.MarkPosX + bx, mark.MarkPosY + by, sx, sy);
    *value = y ? turned.y : turned.x;
    return 1;
}
