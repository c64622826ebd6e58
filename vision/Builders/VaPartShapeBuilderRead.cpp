// The reading tables of the part-shape builder: the generic section, then the override section.
#include "Builders/VaPartShapeBuilder.h"

#include "Builders/VaVisionTypes.h"
#include "Checks/VaErrorCodes.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace {

// Fills the builder's members from an archive reader in two passes. ReadGenericPartInfo gives many
// failed items a default and notes in m_words how the read went, while ReadOverridePartInfo runs
// the same getters over the values already held and mostly leaves them alone where the override
// has nothing. Both read the vision type first, because it later selects between a template, shape
// models or neither. Body sizes must be in place before the pin-check window, which can be derived
// from them, and the element count before the element records. Record arrays come from the
// builder's pool and are replaced by overwriting the pointer; the body image, special leads and
// special elements are allocated with new.
enum : std::uint32_t {
    kVisionType = 0x10010042,
    kBodyPolar = 0x10010043,
    kMinNumSeg = 0x10010044,
    kElementCount = 0x10010045,
    kBodySizeX = 0x10010048,
    kBodySizeY = 0x10010049,
    kBodyTolX = 0x1001004A,
    kBodyTolY = 0x1001004B,
    kPickupX = 0x1001004C,
    kPickupY = 0x1001004D,
    kLeadBrightness = 0x1001004E,
    kBrightnessMax = 0x1001004F,
    kBrightnessMin = 0x10010050,
    kModelTolX = 0x10010051,
    kModelTolY = 0x10010052,
    kModelNum = 0x10010053,
    kRectNum = 0x10010054,
    kPolyNum = 0x10010055,
    kArcNum = 0x10010056,
    kBumpNum = 0x10010057,
    kLmodels = 0x10010058,
    kRectmodels = 0x10010059,
    kPolymodels = 0x1001005A,
    kArcmodels = 0x1001005B,
    kBumpmodels = 0x1001005C,
    kElementsEx = 0x1001005D,
    kLeadCheckArea = 0x1001005E,
    kLeadPitchLimit = 0x1001005F,
    kVisionOffset = 0x10010061,
    kDontInspect = 0x10010065,
    kBrightChecks = 0x10010066,
    kVisionSequence = 0x10010067,
    kBodyImage = 0x10010068,
    kBridgeCheck = 0x10010069,
    kBridgeBrightness = 0x1001006A,
    kSolderAreaCount = 0x1001006A,
    kSolderPass = 0x1001006B,
    kPartLogicalLevel = 0x1001006C,
    kPinCheck = 0x100500A0,
    kCcdLevel = 0x100500A1,
    kUpperLeftX = 0x100500A2,
    kUpperLeftY = 0x100500A3,
    kLowerRightX = 0x100500A4,
    kLowerRightY = 0x100500A5,
    kAlgBottomMark = 0x100500A6,
    kAlgBump = 0x100500A7,
    kAlgMark = 0x100500A8,
    kAlgCcga = 0x100500A9,
    kPinWindow = 0x100500AB,
    kCode2DFlag = 0x100500B2,
    kCode2DWindow = 0x100500B3,
    kCode2DType = 0x100500B4,
    kCode2DShutter = 0x100500B5,
    kCode2DLighting = 0x100500B6,
    kCoplaEditor = 0x100500C1,
    kCoplaShutter = 0x100500C2,
    kCoplaTolerance = 0x100500C3,
    kCoplaCheckPoint = 0x100500C4,
    kCoplaCheckArea = 0x100500C5,
    kCoplaMode = 0x100500C6,
    kSpecial = 0x1006007F,
};

constexpr std::uint32_t kFailedValue = 0xFFFFFFFF;  // an override value the reader failed to give
constexpr std::int32_t kNoOverride = 0xFFFF;        // preset of the override's pin-check and 2D locals

void ClearStatus(ERROR_INFO* status) { status->ErrCode = status->SubErrCode = 0; }
// Both codes must be 0. An answer with ErrCode 0 and SubErrCode 3 does not count as clear, so a
// failed item with that status gets the read-status word 2 rather than 1.
bool StatusClear(const ERROR_INFO* status) { return status->ErrCode == 0 && status->SubErrCode == 0; }

// One item of the generic table: on success the read-status word (if any) becomes 0; on failure
// it becomes 1 while the status is still clear, else 2, and the code (if any) is recorded.
bool Item(std::int32_t answer, ERROR_INFO* status, std::uint32_t code, VaReadFlag* word = nullptr) {
    // Any non-zero answer is success here, while the calls that bypass Item and Over compare with
    // exactly 1.
    if (answer != 0) {
        if (word != nullptr) *word = 0;
        return true;
    }
    // The word has to be settled before VaSetErrorCode is handed the same status. A getter that
    // fails without touching a clear status gives 1; one that leaves an error in it gives 2. A
    // caller that needs this distinction must clear the status before the getter runs, or an
    // earlier failure also produces 2.
    if (word != nullptr) *word = StatusClear(status) ? 1 : 2;
    if (code != 0) VaSetErrorCode(code, status);
    return false;
}

// An item of the override reading; the code (if any) is recorded on failure.
bool Over(std::int32_t answer, ERROR_INFO* status, std::uint32_t code) {
    if (answer != 0) return true;
    if (code != 0) VaSetErrorCode(code, status);
    return false;
}

// An override item with a read-status word: the word becomes 0 only when the override gave the
// value (the reader answers success for an absent item too, leaving why in its own status).
template <class Call>
bool OverWord(Call call, ERROR_INFO* status, std::uint32_t code, VaReadFlag* word) {
    // The getter reports into its own zeroed status, so an error left in the caller's status by an
    // earlier item cannot be mistaken for this item's.
    ERROR_INFO local{};
    if (call(&local) != 0) {
        // Success with a non-clear local status means the item was absent: the word keeps the
        // state from the earlier reading, and the local status is dropped without reaching the
        // caller.
        if (StatusClear(&local)) *word = 0;
        return true;
    }
    // On a real failure the reader's status replaces the caller's before the item's code is
    // recorded. The word is left as it was.
    if (!StatusClear(&local)) *status = local;
    if (code != 0) VaSetErrorCode(code, status);
    return false;
}

}  // namespace

// Takes the items in a fixed order, since later steps branch on m_visionType, m_elementCount and
// m_pinCheckMode. Most failures record a code and reading goes on, so one bad item does not stop
// the rest. outputs[0] and [1] receive the lead check area and pitch limit, and [2] to [5] the two
// lighting and shutter pairs.
void VaPartShapeBuilder::ReadGenericPartInfo(BVaArchivePartInfo& r, std::int32_t cameraFilter,
                                             std::uint32_t outputs[6], ERROR_INFO* st) {
    VaReadFlag* w = m_words;
    ClearStatus(st);
    // On failure the type becomes -1, not 0, because 0 is a real type that would trigger the
    // sequence read and the type-zero extras further down.
    if (!Item(r.GetVisionType(&m_visionType, st), st, kVisionType, &w[kWordVisionType])) m_visionType = -1;
    if (m_visionType == 0) {
        ClearStatus(st);
        const char* sequence = nullptr;
        // A successful read of an empty or null text sets the sequence to null; a failed read
        // leaves the member as it was.
        if (Item(r.GetVisionSequence(&sequence, st), st, kVisionSequence, &w[kWordVisionSequence]))
            m_visionSequence = sequence != nullptr && *sequence != '\0' ? PoolText(sequence) : nullptr;
    }
    Item(r.GetVisionOffsetX(&m_visionOffsetX, st), st, kVisionOffset);
    Item(r.GetVisionOffsetY(&m_visionOffsetY, st), st, kVisionOffset);
    // Reset first, so a failed or empty read leaves null rather than an earlier text.
    m_pcCopla3D_Info = nullptr;
    const char* copla = nullptr;
    if (Item(r.GetCoplanarity3DEditor(&copla, st), st, kCoplaEditor) && copla != nullptr && *copla != '\0')
        m_pcCopla3D_Info = PoolText(copla);
    Item(r.GetCoplanarity3DShutterSp(&m_copla3DShutterSpeed, st), st, kCoplaShutter);
    Item(r.GetCoplanarity3DTolerance(&m_copla3DTolerance, st), st, kCoplaTolerance);
    Item(r.GetCoplanarity3DCheckPoint(&m_copla3DCheckPoint, st), st, kCoplaCheckPoint);
    Item(r.GetCoplanarity3DCheckArea(&m_copla3DCheckArea, st), st, kCoplaCheckArea);
    Item(r.GetCoplanarity3DMeasurementMode(&m_copla3DMeasurementMode, st), st, kCoplaMode);
    Item(r.GetCoplanarity3DTiltTolerance(&m_copla3DTiltTolerance, st), st, kCoplaTolerance);
    Item(r.GetBodyPolar(&m_bodyPolar, st), st, kBodyPolar);
    ClearStatus(st);
    if (!Item(r.GetMinNumSeg(&m_minNumSeg, st), st, kMinNumSeg, &w[kWordMinNumSeg])) m_minNumSeg = 0;
    // ReadElementCount writes the count on success alone, so the failure case has to be set to 0
    // here. A count of 0 then turns off the element reads below.
    if (ReadElementCount(r, &m_elementCount, st) != 1) m_elementCount = 0;
    // Lets the four body measures share one loop: the getter, the member it fills, the error code
    // and the read-status word.
    struct Size {
        std::int32_t (BVaArchivePartInfo::*get)(std::uint32_t*, ERROR_INFO*);
        std::uint32_t* into;
        std::uint32_t code;
        Word word;
    };
    for (const Size& s : {Size{&BVaArchivePartInfo::GetBodySizeX, &m_bodySizeX, kBodySizeX, kWordBodySizeX},
                          Size{&BVaArchivePartInfo::GetBodySizeY, &m_bodySizeY, kBodySizeY, kWordBodySizeY},
                          Size{&BVaArchivePartInfo::GetBodySizeTolX, &m_bodyTolX, kBodyTolX, kWordBodyTolX},
                          Size{&BVaArchivePartInfo::GetBodySizeTolY, &m_bodyTolY, kBodyTolY, kWordBodyTolY}}) {
        // Cleared for every measure, so that a failure of one does not turn the next one's word
        // from 1 into 2.
        ClearStatus(st);
        if (!Item((r.*s.get)(s.into, st), st, s.code, &w[s.word])) *s.into = 0;
    }
    Item(r.GetPickupX(&m_pickupX, st), st, kPickupX);
    Item(r.GetPickupY(&m_pickupY, st), st, kPickupY);
    ClearStatus(st);
    if (!Item(r.GetLeadBrightness(&m_leadBrightness, st), st, kLeadBrightness, &w[kWordLeadBrightness]))
        m_leadBrightness = 0;
    if (r.GetSolderPasteCheck(&m_solderPasteCheck, st) != 1) m_solderPasteCheck = 0;
    Item(r.GetLeadBrightnessMax(&m_leadBrightnessMax, st), st, kBrightnessMax);
    Item(r.GetLeadBrightnessMin(&m_leadBrightnessMin, st), st, kBrightnessMin);
    if (!Item(r.GetBridgeCheck(&m_bridgeCheck, st), st, kBridgeCheck, &w[kWordBridgeCheck])) m_bridgeCheck = 0;
    if (!Item(r.GetBridgeBrightness(&m_bridgeBrightness, st), st, kBridgeBrightness, &w[kWordBridgeBrightness]))
        m_bridgeBrightness = 0;
    std::uint32_t areas = 0;
    if (Item(r.GetSolderInfoNum(&areas, st), st, kSolderAreaCount, &w[kWordSolderAreaCount])) {
        m_solderAreaCount = areas;
        // Areas already held are kept. ReadSolderAreas may also fail to allocate, which leaves a
        // non-zero count beside a null array, so users of the areas must test the pointer too.
        if (areas != 0 && m_solderAreas == nullptr) ReadSolderAreas(r, areas, st);
    } else {
        m_solderAreaCount = 0;
    }
    if (!Item(r.GetPartLogicalLevel(&m_partLogicalLevel, st), st, kPartLogicalLevel, &w[kWordPartLogicalLevel]))
        m_partLogicalLevel = 0;

    // Models and templates by vision type.
    if (va_types::Template(m_visionType) || (m_visionType == 0 && SequenceHas("CoarseTypeMSA"))) {
        ReadTemplate(r, st);
        if (m_elementCount != 0) ReadElements(r, st);
        // ReadTemplate leaves m_template null when the pool gives no memory, hence the test. The
        // answer is ignored, so a missing mode records no code here.
        if (m_template != nullptr) r.GetEnhancedMode(&m_template->enhancedMode, st);
    } else if (va_types::Models(m_visionType)) {
        // A template from an earlier reading must not outlive the change to a type that works with
        // shape models.
        m_template = nullptr;
        ClearStatus(st);
        if (!Item(r.GetModelSizeTolX(&m_modelTolX, st), st, kModelTolX, &w[kWordModelTolX])) m_modelTolX = 0;
        ClearStatus(st);
        if (!Item(r.GetModelSizeTolY(&m_modelTolY, st), st, kModelTolY, &w[kWordModelTolY])) m_modelTolY = 0;
        if (m_elementCount != 0) ReadElements(r, st);
        ReadModels(r, st);
    } else {
        ClearModels();
    }
    if (m_visionType == 0) ReadVisionTypeZeroExtras(r, cameraFilter, st);

    ClearStatus(st);
    // Code 0 keeps Item from recording anything, so the next line still sees the status exactly as
    // the getter left it. The error code is recorded after the state has been worked out by the
    // same 0, 1, 2 scheme that Item uses.
    const bool area = Item(r.GetLeadCheckArea(st), st, 0);
    const VaReadFlag areaState = area ? 0 : (StatusClear(st) ? 1 : 2);
    if (!area) VaSetErrorCode(kLeadCheckArea, st);
    ClearStatus(st);
    const bool pitch = Item(r.GetLeadPitchLimit(st), st, 0);
    const VaReadFlag pitchState = pitch ? 0 : (StatusClear(st) ? 1 : 2);
    if (!pitch) VaSetErrorCode(kLeadPitchLimit, st);
    // The states go back into the reader, and this comes before the element records are read
    // below.
    r.SetLeadReadStates(areaState, pitchState);
    outputs[0] = r.LeadCheckArea();
    outputs[1] = r.LeadPitchLimit();
    // Catches types that took neither the template nor the models branch, as well as an earlier
    // allocation that failed. It calls ReadElementRecords directly because the lead items have
    // just been read, and ReadElements would read them again.
    if (m_elementCount != 0 && m_elements == nullptr) ReadElementRecords(r, st);

    Item(r.GetPinCheckMode(&m_pinCheckMode, st), st, kPinCheck);
    // Modes 5, 6 and 8 work with a window and mode 9 with a list of bright checks. The window read
    // relies on the body sizes and vision type taken above.
    if (m_pinCheckMode == 5 || m_pinCheckMode == 6 || m_pinCheckMode == 8) ReadPinCheckWindow(r, st);
    if (m_pinCheckMode == 9) ReadBrightChecks(r, st);
    Item(r.GetPinCheckSpLighting(&m_useSpecialLighting, st), st, kPinCheck);
    Item(r.GetPinCheckShutterSpeed(&m_pinCheckShutterSpeed, st), st, kPinCheck);
    Item(r.GetPinCheckLighting(&m_pinCheckLighting, st), st, kPinCheck);
    std::int32_t doCheck = 0;
    if (Item(r.GetBottom2DReadFlag(&doCheck, st), st, kCode2DFlag)) {
        m_bottom2D.doCheck = doCheck;
        if (doCheck != 0) ReadBottom2DCode(r, st);
    }

    // The lighting and shutter outputs (not the members).
    struct Light {
        std::int32_t (BVaArchivePartInfo::*get)(std::uint32_t*, ERROR_INFO*);
        std::uint32_t* out;
        Word word;
    };
    for (const Light& l : {Light{&BVaArchivePartInfo::GetSelectLighting, &outputs[2], kWordLighting1},
                           Light{&BVaArchivePartInfo::GetSelectShutterSpeed, &outputs[3], kWordShutter1},
                           Light{&BVaArchivePartInfo::GetSelectLightingSecond, &outputs[4], kWordLighting2},
                           Light{&BVaArchivePartInfo::GetSelectShutterSpeedSecond, &outputs[5], kWordShutter2}}) {
        // A failed value is handed out as 0 with no error code recorded; the word alone tells it
        // from a real 0. The override reading marks the same failure with kFailedValue instead.
        ClearStatus(st);
        std::uint32_t value = 0;
        *l.out = Item((r.*l.get)(&value, st), st, 0, &w[l.word]) ? value : 0;
    }
}

// Runs over members that already hold values, so the getters write straight into them and an item
// without an override is meant to keep what is there. Counts, modes and texts go through locals
// first, because taking them over also means replacing arrays or reading further items.
void VaPartShapeBuilder::ReadOverridePartInfo(BVaArchivePartInfo& r, const std::uint32_t inputs[2],
                                              std::uint32_t outputs[4], ERROR_INFO* st) {
    VaReadFlag* w = m_words;
    // Lighting and shutter: a value the reader fails to give travels as -1, an absent one stays.
    using Getter = std::int32_t (BVaArchivePartInfo::*)(std::uint32_t*, ERROR_INFO*);
    const Getter lights[4] = {&BVaArchivePartInfo::GetSelectLighting, &BVaArchivePartInfo::GetSelectShutterSpeed,
                              &BVaArchivePartInfo::GetSelectLightingSecond,
                              &BVaArchivePartInfo::GetSelectShutterSpeedSecond};
    // Anything other than 1 is overwritten with all bits set, which reads as -1 when taken as
    // signed.
    for (int i = 0; i < 4; ++i)
        if ((r.*lights[i])(&outputs[i], st) != 1) outputs[i] = kFailedValue;
    // Hands the caller's two limits to the reader before ReadElements asks it for the lead items.
    r.SetLeadLimits(inputs[0], inputs[1]);

    OverWord([&](ERROR_INFO* s) { return r.GetVisionType(&m_visionType, s); }, st, kVisionType, &w[kWordVisionType]);
    // Tests the type as it stands after the override: when the override names none, the type
    // already held decides whether a sequence is looked for.
    if (m_visionType == 0) {
        const char* sequence = nullptr;
        // An empty text keeps the sequence already held, where the generic reading would set it to
        // null.
        if (Over(r.GetVisionSequence(&sequence, st), st, kVisionSequence) && sequence != nullptr && *sequence != '\0') {
            m_visionSequence = PoolText(sequence);
            w[kWordVisionSequence] = 0;
        }
    }
    Over(r.GetVisionOffsetX(&m_visionOffsetX, st), st, kVisionOffset);
    Over(r.GetVisionOffsetY(&m_visionOffsetY, st), st, kVisionOffset);
    const char* copla = nullptr;
    if (Over(r.GetCoplanarity3DEditor(&copla, st), st, kCoplaEditor) && copla != nullptr && *copla != '\0')
        m_pcCopla3D_Info = PoolText(copla);
    Over(r.GetCoplanarity3DShutterSp(&m_copla3DShutterSpeed, st), st, kCoplaShutter);
    Over(r.GetCoplanarity3DTolerance(&m_copla3DTolerance, st), st, kCoplaTolerance);
    Over(r.GetCoplanarity3DCheckPoint(&m_copla3DCheckPoint, st), st, kCoplaCheckPoint);
    Over(r.GetCoplanarity3DCheckArea(&m_copla3DCheckArea, st), st, kCoplaCheckArea);
    Over(r.GetCoplanarity3DMeasurementMode(&m_copla3DMeasurementMode, st), st, kCoplaMode);
    Over(r.GetCoplanarity3DTiltTolerance(&m_copla3DTiltTolerance, st), st, kCoplaTolerance);
    Over(r.GetBodyPolar(&m_bodyPolar, st), st, kBodyPolar);
    OverWord([&](ERROR_INFO* s) { return r.GetMinNumSeg(&m_minNumSeg, s); }, st, kMinNumSeg, &w[kWordMinNumSeg]);
    // Stays 0 unless the override brings its own count. The branches at the end use it, not
    // m_elementCount, to decide whether elements must be read again.
    std::uint32_t overrideElements = 0;
    if (ReadElementCount(r, &overrideElements, st) == 1) {
        m_elementCount = overrideElements;
        // ReadElements loads records only while m_elements is null. Without this drop the old
        // array would stay in place beside the new count, and the two could differ in length.
        DropElements();
    }
    OverWord([&](ERROR_INFO* s) { return r.GetBodySizeX(&m_bodySizeX, s); }, st, kBodySizeX, &w[kWordBodySizeX]);
    OverWord([&](ERROR_INFO* s) { return r.GetBodySizeY(&m_bodySizeY, s); }, st, kBodySizeY, &w[kWordBodySizeY]);
    OverWord([&](ERROR_INFO* s) { return r.GetBodySizeTolX(&m_bodyTolX, s); }, st, kBodyTolX, &w[kWordBodyTolX]);
    OverWord([&](ERROR_INFO* s) { return r.GetBodySizeTolY(&m_bodyTolY, s); }, st, kBodyTolY, &w[kWordBodyTolY]);
    Over(r.GetPickupX(&m_pickupX, st), st, kPickupX);
    Over(r.GetPickupY(&m_pickupY, st), st, kPickupY);
    OverWord([&](ERROR_INFO* s) { return r.GetLeadBrightness(&m_leadBrightness, s); }, st, kLeadBrightness,
             &w[kWordLeadBrightness]);
    // An override that gives the paste check starts the solder areas afresh: the held ones go and
    // the word returns to 1. This must stay ahead of the area read below, which sets count, array
    // and word again when the override lists areas.
    if (r.GetSolderPasteCheck(&m_solderPasteCheck, st) == 1) {
        m_solderAreaCount = 0;
        m_solderAreas = nullptr;
        w[kWordSolderAreaCount] = 1;
    }
    Over(r.GetLeadBrightnessMax(&m_leadBrightnessMax, st), st, kBrightnessMax);
    Over(r.GetLeadBrightnessMin(&m_leadBrightnessMin, st), st, kBrightnessMin);
    // Comes after both limits have been read, so with the paste check off even limits just given
    // by the override end up as 0.
    if (m_solderPasteCheck == 0) m_leadBrightnessMax = m_leadBrightnessMin = 0;
    OverWord([&](ERROR_INFO* s) { return r.GetBridgeCheck(&m_bridgeCheck, s); }, st, kBridgeCheck,
             &w[kWordBridgeCheck]);
    OverWord([&](ERROR_INFO* s) { return r.GetBridgeBrightness(&m_bridgeBrightness, s); }, st, kBridgeBrightness,
             &w[kWordBridgeBrightness]);
    std::uint32_t areas = 0;
    if (Over(r.GetSolderInfoNum(&areas, st), st, kSolderAreaCount) && areas != 0) {
        // The override's areas replace the held ones as a whole; the two lists are not merged. A
        // count of 0 never gets here and leaves the present areas alone.
        m_solderAreas = nullptr;
        ReadSolderAreas(r, areas, st);
        m_solderAreaCount = areas;
        w[kWordSolderAreaCount] = 0;
    }
    Over(r.GetPartLogicalLevel(&m_partLogicalLevel, st), st, kPartLogicalLevel);
    // The preset is needed because 0 is itself a mode the override can ask for. If the reader
    // leaves 0xFFFF in place, neither branch below matches and the held mode stays.
    std::int32_t mode = kNoOverride;
    r.GetPinCheckMode(&mode, st);
    if (mode == 0 || mode == 5 || mode == 6 || mode == 8) {
        m_pinCheckMode = mode;
        // Mode 0 is stored without reading a window. For the other modes m_pinCheckMode has to be
        // set first, since DefaultPinCheckWindow tests it.
        if (mode != 0) ReadPinCheckWindow(r, st);
    } else if (mode == 9) {
        ReadBrightChecks(r, st);
    }
    Over(r.GetPinCheckSpLighting(&m_useSpecialLighting, st), st, kPinCheck);
    Over(r.GetPinCheckShutterSpeed(&m_pinCheckShutterSpeed, st), st, kPinCheck);
    Over(r.GetPinCheckLighting(&m_pinCheckLighting, st), st, kPinCheck);
    std::int32_t doCheck = kNoOverride;
    if (Over(r.GetBottom2DReadFlag(&doCheck, st), st, kCode2DFlag)) {
        m_bottom2D.doCheck = doCheck;
        if (doCheck == 1) ReadBottom2DCode(r, st);
    }

    if (va_types::Template(m_visionType) || (m_visionType == 0 && SequenceHas("CoarseTypeMSA"))) {
        ReadTemplate(r, st);
        // Without an override count the held records still match m_elementCount, so they are not
        // touched.
        if (overrideElements != 0) ReadElements(r, st);
        if (m_template != nullptr) r.GetEnhancedMode(&m_template->enhancedMode, st);
    } else if (va_types::Models(m_visionType)) {
        OverWord([&](ERROR_INFO* s) { return r.GetModelSizeTolX(&m_modelTolX, s); }, st, kModelTolX,
                 &w[kWordModelTolX]);
        OverWord([&](ERROR_INFO* s) { return r.GetModelSizeTolY(&m_modelTolY, s); }, st, kModelTolY,
                 &w[kWordModelTolY]);
        if (overrideElements != 0) ReadElements(r, st);
        ReadModels(r, st);
    } else {
        ClearModels();
        if (overrideElements != 0) {
            m_elementCount = overrideElements;
            ReadElements(r, st);
        }
    }
    // The length test asks for at least one character beyond the 15 of the prefix, so the bare
    // word is not enough: a text of 16 characters or more qualifies. This runs last because it
    // marks records in m_elements, which the branches above may have replaced.
    if (m_pcCopla3D_Info != nullptr && std::strlen(m_pcCopla3D_Info) > 15 &&
        std::strncmp(m_pcCopla3D_Info, "DontInspectList", 15) == 0 && m_elements != nullptr)
        ReadDontInspectList(r, st);
}

// Returns 1 on success and 0 on failure. On failure neither the count nor its read-status word
// changes, so the generic caller sets its own default and the override caller keeps its preset of
// 0.
std::int32_t VaPartShapeBuilder::ReadElementCount(BVaArchivePartInfo& r, std::uint32_t* count, ERROR_INFO* st) {
    std::uint32_t read = 0;
    if (r.GetElementNum(&read, st) != 1) {
        VaSetErrorCode(kElementCount, st);
        return 0;
    }
    *count = read;
    m_words[kWordElementCount] = 0;
    return 1;
}

// Reads the two lead items and passes their states to the reader before loading any records.
// Records already held are kept, so a caller that wants new ones must null m_elements first, as
// DropElements does.
void VaPartShapeBuilder::ReadElements(BVaArchivePartInfo& r, ERROR_INFO* st) {
    ClearStatus(st);
    const bool area = r.GetLeadCheckArea(st) == 1;
    // Worked out before the error code goes into the same status, as Item does for its words.
    const VaReadFlag areaState = area ? 0 : (StatusClear(st) ? 1 : 2);
    if (!area) VaSetErrorCode(kElementCount, st);
    ClearStatus(st);
    const bool pitch = r.GetLeadPitchLimit(st) == 1;
    const VaReadFlag pitchState = pitch ? 0 : (StatusClear(st) ? 1 : 2);
    if (!pitch) VaSetErrorCode(kLeadPitchLimit, st);
    r.SetLeadReadStates(areaState, pitchState);
    if (m_elements == nullptr) ReadElementRecords(r, st);
}

// Needs m_elementCount to be set already, as it sizes the array and both reads. If the pool gives
// no memory, m_elements keeps its value and the count stays non-zero, so the count alone does not
// prove that records exist.
void VaPartShapeBuilder::ReadElementRecords(BVaArchivePartInfo& r, ERROR_INFO* st) {
    VaShapeRecordF* records = PoolArray<VaShapeRecordF>(m_elementCount);
    if (records == nullptr) return;
    // Initialised before being published, so a read that fails or fills a part leaves defined
    // records behind.
    for (std::uint32_t i = 0; i < m_elementCount; ++i) records[i].Init();
    m_elements = records;
    r.GetElementInfo(records, m_elementCount, st);
    // Adds to the records that GetElementInfo has just filled, so the order matters. A failure
    // here is recorded, while the answer of the first call is not looked at.
    if (r.GetElementInfoEx(records, m_elementCount, st) != 1) VaSetErrorCode(kElementsEx, st);
}

void VaPartShapeBuilder::DropElements() { m_elements = nullptr; }

// Fills a new array in two steps over the same records. It does not set m_solderAreaCount; both
// callers do that themselves.
void VaPartShapeBuilder::ReadSolderAreas(BVaArchivePartInfo& r, std::uint32_t count, ERROR_INFO* st) {
    VaSolderCheckRecord* areas = PoolArray<VaSolderCheckRecord>(count);
    if (areas == nullptr) return;
    for (std::uint32_t i = 0; i < count; ++i) areas[i].Init();
    m_solderAreas = areas;
    r.GetSolderAreaBump(areas, count, st);
    if (r.GetSolderCheckInfo(areas, count, st) != 1) VaSetErrorCode(kSolderPass, st);
}

// Serves both readings. A missing template is created and cleared, and gets its line arrays even
// when the counts are 0; a held one is updated in place. With a held template, 0 alignment lines
// and 12 inspection lines, the alignment lines stay and the inspection lines are replaced by 12
// new ones.
void VaPartShapeBuilder::ReadTemplate(BVaArchivePartInfo& r, ERROR_INFO* st) {
    const bool existing = m_template != nullptr;
    if (!existing) {
        m_template = PoolArray<VaModelRecord>(1);
        if (m_template == nullptr) return;
        m_template->Clear();
        m_templateFlag = 1;
    }
    // On failure a newly created template stays in its cleared state and a held one is unchanged.
    if (r.GetTemplateLineNum(st) != 1) return;
    std::uint32_t header = 0, alignment = 0, inspection = 0;
    r.GetHeaderLineNum(&header, st);
    r.GetPosLineNum(&alignment, st);
    r.GetChkLineNum(&inspection, st);
    // An existing template takes new line arrays only where the override has lines.
    if (existing && header == 0 && alignment == 0 && inspection == 0) return;
    VaTemplateLine* positions = PoolArray<VaTemplateLine>(alignment);
    VaTemplateLine* checks = PoolArray<VaTemplateLine>(inspection);
    if (!existing || alignment != 0) {
        m_templatePosLineCount = alignment;
        m_template->alignmentLines = positions;
        // The template's own count falls to 0 when the allocation failed, so it never promises
        // lines behind a null pointer. m_templatePosLineCount keeps the number that was read.
        m_template->alignmentLineCount = positions != nullptr ? alignment : 0;
    }
    if (!existing || inspection != 0) {
        m_template->inspectionLines = checks;
        m_template->inspectionLineCount = checks != nullptr ? inspection : 0;
    }
    // The counts passed here follow the same rule, so the reader is not asked to fill an array
    // that could not be allocated.
    r.GetTemplateLine(m_template, header, positions != nullptr ? alignment : 0, checks != nullptr ? inspection : 0,
                      st);
}

// Reads the six model lists in turn and then links polygons to their points. A kind whose count
// fails or is 0 keeps its held records, so an override can replace one kind and leave the others.
void VaPartShapeBuilder::ReadModels(BVaArchivePartInfo& r, ERROR_INFO* st) {
    Item(r.GetModelNum(st), st, kModelNum);
    // These words are set to 0 whether or not the reads below succeed.
    for (Word word : {kWordLmodels, kWordRectmodels, kWordPolymodels, kWordPolyPoints, kWordArcmodels, kWordBumpmodels})
        m_words[word] = 0;
    // One model kind: its count, then (when not 0) its records, which replace those held.
    auto kind = [&](auto getCount, auto& records, std::uint32_t& count, std::uint32_t countCode, auto fill,
                    std::uint32_t fillCode) {
        std::uint32_t n = 0;
        if (!Item((r.*getCount)(&n, st), st, countCode) || n == 0) return;
        using Record = std::remove_reference_t<decltype(*records)>;
        Record* array = PoolArray<Record>(n);
        // Count and pointer change together, but the pointer may be null after a failed allocation
        // while the count is n. That is why the pointer is tested wherever the polygons are used
        // below.
        count = n;
        records = array;
        if (array == nullptr) return;
        for (std::uint32_t i = 0; i < n; ++i) array[i].Init();
        Item(fill(array, n), st, fillCode);
    };
    kind(&BVaArchivePartInfo::GetLmodelNum, m_lmodels, m_lmodelCount, kModelNum,
         [&](VaShapeRecordE* a, std::uint32_t n) { return r.GetLmodel(a, n, st); }, kLmodels);
    kind(&BVaArchivePartInfo::GetRectmodelNum, m_rectmodels, m_rectmodelCount, kRectNum,
         [&](VaShapeRecordD* a, std::uint32_t n) { return r.GetRectmodel(a, n, st); }, kRectmodels);
    kind(&BVaArchivePartInfo::GetPolymodelNum, m_polymodels, m_polymodelCount, kPolyNum,
         [&](VaShapeRecordB* a, std::uint32_t n) { return r.GetPolymodel(a, n, st); }, kPolymodels);
    // The points count to the polygons read just before them.
    kind(&BVaArchivePartInfo::GetPolyPointNum, m_polyPoints, m_polyPointCount, kPolyNum,
         [&](VaShapeRecordC* a, std::uint32_t n) {
             return r.GetPolyPoint(m_polymodels, m_polymodels != nullptr ? m_polymodelCount : 0, a, n, st);
         },
         kPolymodels);
    kind(&BVaArchivePartInfo::GetArcmodelNum, m_arcmodels, m_arcmodelCount, kArcNum,
         [&](VaShapeRecordA* a, std::uint32_t n) { return r.GetArcmodel(a, n, st); }, kArcmodels);
    kind(&BVaArchivePartInfo::GetBumpmodelNum, m_bumpmodels, m_bumpmodelCount, kBumpNum,
         [&](VaBumpRecord* a, std::uint32_t n) { return r.GetBumpmodel(a, n, st); }, kBumpmodels);
    // Polygon i's points follow those of the polygons before it.
    std::uint32_t first = 0;
    // Runs on every call, because replacing just the polygons or just the points would leave old
    // links. With point counts 4, 3 and 5 but 7 points held, the polygons start at 0 and 4, and
    // the third, at 7, gets null.
    for (std::uint32_t i = 0; m_polymodels != nullptr && i < m_polymodelCount; ++i) {
        VaShapeRecordB& polygon = m_polymodels[i];
        polygon.firstPoint = m_polyPoints != nullptr && first < m_polyPointCount ? m_polyPoints + first : nullptr;
        first += polygon.pointCount;
    }
}

// Used for types that take neither a template nor models. Pool arrays are simply forgotten, while
// the body image was allocated with new and must be released and deleted. It is spared when the
// type is 0 and the sequence contains CoarseTypePOC, the case in which ReadVisionTypeZeroExtras
// loads it.
void VaPartShapeBuilder::ClearModels() {
    m_modelTolX = m_modelTolY = 0;
    m_lmodelCount = m_rectmodelCount = m_polymodelCount = m_polyPointCount = m_arcmodelCount = m_bumpmodelCount = 0;
    m_lmodels = nullptr;
    m_rectmodels = nullptr;
    m_polymodels = nullptr;
    m_polyPoints = nullptr;
    m_arcmodels = nullptr;
    m_bumpmodels = nullptr;
    m_template = nullptr;
    if (!(m_visionType == 0 && SequenceHas("CoarseTypePOC")) && m_bodyImage != nullptr) {
        m_bodyImage->Release();
        delete m_bodyImage;
        m_bodyImage = nullptr;
    }
}

// Stops at the first item that fails, leaving the later members at their earlier values.
void VaPartShapeBuilder::ReadPinCheckWindow(BVaArchivePartInfo& r, ERROR_INFO* st) {
    if (!Item(r.GetPinCheckCcdLevel(&m_ccdLevel, st), st, kCcdLevel)) return;
    if (!Item(r.GetPinCheckUpperLeftX(&m_pinUpperLeftX, st), st, kUpperLeftX)) return;
    if (!Item(r.GetPinCheckUpperLeftY(&m_pinUpperLeftY, st), st, kUpperLeftY)) return;
    if (!Item(r.GetPinCheckLowerRightX(&m_pinLowerRightX, st), st, kLowerRightX)) return;
    if (!Item(r.GetPinCheckLowerRightY(&m_pinLowerRightY, st), st, kLowerRightY)) return;
    if (!Item(r.GetPinCheckIsBottomMark(&m_algBottomMark, st), st, kAlgBottomMark)) return;
    // Placed after the corners and the bottom-mark setting because it tests them all. A rejected
    // window also skips the three settings that follow.
    if (DefaultPinCheckWindow(st) != 1) return;
    if (!Item(r.GetPinCheckIsBump(&m_algBump, st), st, kAlgBump)) return;
    if (!Item(r.GetPinCheckIsMark(&m_algMark, st), st, kAlgMark)) return;
    Item(r.GetPinCheckIsCCGA(&m_algCcga, st), st, kAlgCcga);
}

// Returns 1 when the window may be used or the rules here do not apply, and 0 when it is rejected.
// It applies just to the listed vision types in mode 5 with a bottom-mark setting of 4; other
// cases pass untouched.
std::int32_t VaPartShapeBuilder::DefaultPinCheckWindow(ERROR_INFO* st) {
    if (!va_types::DefaultPinWindow(m_visionType) || m_pinCheckMode != 5 || m_algBottomMark != 4) return 1;
    // All four corners at 0 stand for no window given, so one centred on the origin is built. A
    // body of 800 by 1600 is tall, giving -200, 200 for the upper left and 200, -200 for the lower
    // right. A square body of 800 is not tall and gives -100, 200 and 100, -200.
    if (m_pinUpperLeftX == 0 && m_pinUpperLeftY == 0 && m_pinLowerRightX == 0 && m_pinLowerRightY == 0) {
        // Made signed before the negations below, which would wrap around on the unsigned body
        // sizes.
        const auto x = static_cast<std::int32_t>(m_bodySizeX);
        const auto y = static_cast<std::int32_t>(m_bodySizeY);
        const bool tall = y > x;
        m_pinUpperLeftX = -x / (tall ? 4 : 8);
        m_pinUpperLeftY = y / (tall ? 8 : 4);
        m_pinLowerRightX = x / (tall ? 4 : 8);
        m_pinLowerRightY = -y / (tall ? 8 : 4);
    }
    // Y grows upwards, so the upper edge needs the larger value. Integer division can make a tiny
    // body fail here: a width of 3 in a body that is not tall gives 3 / 8 = 0 for both X corners,
    // and the window is rejected.
    const bool valid = m_pinUpperLeftX != m_pinLowerRightX && m_pinUpperLeftY != m_pinLowerRightY &&
                       m_pinLowerRightX >= m_pinUpperLeftX && m_pinUpperLeftY >= m_pinLowerRightY;
    if (!valid) {
        VaSetErrorCode(kPinWindow, st);
        return 0;
    }
    // Levels from 1 to 255 are kept; 0 or, say, 300 becomes 190. A rejected window returns before
    // this and keeps its level.
    if (m_ccdLevel == 0 || m_ccdLevel > 255) m_ccdLevel = 190;
    return 1;
}

// The first list read wins: records already held are neither replaced nor extended. The count is
// reset to 0 only when no list is held, so it does not lose touch with an existing one.
void VaPartShapeBuilder::ReadBrightChecks(BVaArchivePartInfo& r, ERROR_INFO* st) {
    std::uint32_t count = 0;
    r.GetBrightCheckNum(&count, st);
    if (count == 0 || m_brightChecks != nullptr) {
        if (m_brightChecks == nullptr) m_brightCheckCount = 0;
        return;
    }
    VaBrightCheckRecord* records = PoolArray<VaBrightCheckRecord>(count);
    m_brightCheckCount = count;
    m_brightChecks = records;
    if (records != nullptr) Item(r.GetBrightCheckInfo(records, count, st), st, kBrightChecks);
}

// Fills m_bottom2D item by item and gives up at the first failure, so later fields keep what they
// had. The cell size comes last and its answer is not checked, so lacking one records no code
// here.
void VaPartShapeBuilder::ReadBottom2DCode(BVaArchivePartInfo& r, ERROR_INFO* st) {
    using Getter = std::int32_t (BVaArchivePartInfo::*)(VaBottom2DCodeRecord*, ERROR_INFO*);
    for (Getter g : {&BVaArchivePartInfo::GetBottom2DWindowXs, &BVaArchivePartInfo::GetBottom2DWindowYs,
                     &BVaArchivePartInfo::GetBottom2DWindowXe, &BVaArchivePartInfo::GetBottom2DWindowYe})
        if (!Item((r.*g)(&m_bottom2D, st), st, kCode2DWindow)) return;
    if (!Item(r.GetBottom2DCodeType(&m_bottom2D, st), st, kCode2DType)) return;
    if (!Item(r.GetBottom2DShutterSpeed(&m_bottom2D, st), st, kCode2DShutter)) return;
    if (!Item(r.GetBottom2DLighting(&m_bottom2D, st), st, kCode2DLighting)) return;
    r.GetBottom2DCellSize(&m_bottom2D, st);
}

// Loads the body image and the special leads and elements, depending on what the sequence
// contains. These arrays come from new rather than the pool, so they need their own release.
void VaPartShapeBuilder::ReadVisionTypeZeroExtras(BVaArchivePartInfo& r, std::int32_t cameraFilter,
                                                  ERROR_INFO* st) {
    if (SequenceHas("CoarseTypePOC")) {
        std::uint32_t count = 0;
        Item(r.GetBodyImageNum(&count, st), st, 0, &m_words[kWordBodyImageCount]);
        if (count != 0) {
            auto* image = new (std::nothrow) VaBodyImageRecord;
            // The new image must be allocated and initialised before the held one is given up, so
            // a failure at this point leaves the old image in use.
            if (image != nullptr && image->Init() == 1) {
                if (m_bodyImage != nullptr) {
                    m_bodyImage->Release();
                    delete m_bodyImage;
                }
                m_bodyImage = image;
                Item(r.GetBodyImageInfo(image, count, cameraFilter, st), st, kBodyImage);
            } else {
                // An image whose Init failed is still released before deletion, in case it had
                // taken something by then.
                if (image != nullptr) image->Release();
                delete image;
            }
        }
    }
    if (!SequenceHas("FineTypeSpecialLead")) return;
    std::uint32_t leads = 0;
    Item(r.GetSpecialLeadNum(&leads, st), st, 0, &m_words[kWordSpecialCount]);
    if (leads != 0 && m_specialLeads == nullptr) {
        m_specialLeads = new (std::nothrow) VaSpecialLeadRecord[leads];
        if (m_specialLeads != nullptr) {
            // The allocated length is kept apart from the count because the read below gets leads
            // by address and may change it. If 8 are allocated and 5 come back,
            // m_specialLeadAllocated is 8 and m_specialLeadCount is 5.
            m_specialLeadAllocated = leads;
            for (std::uint32_t i = 0; i < leads; ++i) m_specialLeads[i].Init();
            Item(r.GetSpecialLeadInfo(m_specialLeads, &leads, cameraFilter, st), st, kSpecial);
            m_specialLeadCount = leads;
        }
    }
    std::uint32_t elements = 0;
    r.GetSpecialElementNum(&elements, st);
    if (elements != 0 && m_specialElements == nullptr) {
        // The trailing parentheses value-initialise the records; unlike the leads, they get no
        // Init call.
        m_specialElements = new (std::nothrow) VaSpecialElementRecord[elements]();
        if (m_specialElements != nullptr) {
            Item(r.GetSpecialElementInfo(m_specialElements, &elements, cameraFilter, st), st, kSpecial);
            m_specialElementCount = elements;
        }
    }
}

// Looks up the list by the coplanarity text and turns off inspection for the elements it names. It
// needs m_elements to be final, since records loaded later would not carry the mark.
void VaPartShapeBuilder::ReadDontInspectList(BVaArchivePartInfo& r, ERROR_INFO* st) {
    std::uint32_t count = 0;
    if (!Item(r.GetCoplaDontInspNum(m_pcCopla3D_Info, &count, st), st, kDontInspect) || count == 0) return;
    VaDontInspectRecord* records = PoolArray<VaDontInspectRecord>(count);
    if (records == nullptr) return;
    m_dontInspect = records;
    m_dontInspectCount = count;
    if (!Item(r.GetCoplaDontInspInfo(count, m_pcCopla3D_Info, records, st), st, kDontInspect)) return;
    // A record that matches no element is skipped, so a list may name elements this part does not
    // have.
    for (std::uint32_t i = 0; i < count; ++i)
        if (VaShapeRecordF* element = FindElement(records[i])) element->inspect = 0;
}
