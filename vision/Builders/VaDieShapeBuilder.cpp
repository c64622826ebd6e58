/*
 * Gathers the vision data of one die from two readers, a generic one and then an override one, and
 * settles the values the caller gets for lighting, shutter and image positions. Build drives it
 * all: it resets the object, sets up the memory pool, runs ReadGeneric and ReadOverride in that
 * order, fixes defaults and then runs one of two checks unless checking is switched off. Both
 * readers pass through ReadCommon into the same fields, so the order decides which value wins.
 * Elements and position records live in the pool, which DeletePool releases, so it must come after
 * the last use of them.
 */
#include "Builders/VaDieShapeBuilder.h"

#include "Adapters/ServiceAdapters.h"
#include "Builders/VaPartShapeBuilder.h"
#include "Builders/VaTemplateBuild.h"
#include "Checks/VaErrorCodes.h"
#include "MemoryAllocator/BAlloc.h"
#include "MemoryAllocator/CVaDRamAlloc.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

using D = BVaArchiveDieInfo;
using B = VaDieShapeBuilder;

// Recorded when either reader cannot be opened. For the generic reader this ends Build; for the
// override reader the generic values simply stand.
constexpr std::uint32_t kNoReader = 0x10010040;
constexpr std::uint32_t kShapeName = 0x10010041, kVisionType = 0x10010042, kElementCount = 0x10010045,
                        kElements = 0x1001005D, kLeadCheckArea = 0x1001005E, kLeadPitchLimit = 0x1001005F,
                        kVisionOffset = 0x10010061, kImagePartial = 0x10010063, kImagePositions = 0x10010064;
// Used when the shutter speed chosen from the two readers is 0.
constexpr std::uint32_t kDefaultShutter = 18000;
constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;  // a value the override reader left as it was

// The single values both readers give, in reading order: getter, field, code on failure.
template <class T>
struct ValueRow {
    // Pointers to members: Read calls this getter on the reader and has it write straight into the
    // named field of the builder. A new value needs only a new row, but its getter and field must
    // share the type T, which is why signed and unsigned values sit in separate tables.
    std::int32_t (D::*get)(T*, ERROR_INFO*);
    T B::*field;
    std::uint32_t code;
};
constexpr ValueRow<std::uint32_t> kPolarAndSegments[] = {
    {&D::GetBodyPolar, &B::m_bodyPolar, 0x10010043},
    {&D::GetMinNumSeg, &B::m_minNumSeg, 0x10010044},
};
constexpr ValueRow<std::uint32_t> kBody[] = {
    {&D::GetBodySizeX, &B::m_bodySizeX, 0x10010048},    {&D::GetBodySizeY, &B::m_bodySizeY, 0x10010049},
    {&D::GetBodySizeTolX, &B::m_bodyTolX, 0x1001004A},  {&D::GetBodySizeTolY, &B::m_bodyTolY, 0x1001004B},
};
constexpr ValueRow<std::int32_t> kPickup[] = {
    {&D::GetPickupX, &B::m_pickupX, 0x1001004C},
    {&D::GetPickupY, &B::m_pickupY, 0x1001004D},
};
constexpr ValueRow<std::uint32_t> kBrightness[] = {
    {&D::GetLeadBrightness, &B::m_leadBrightness, 0x1001004E},
};
// The maximum goes to the high field and the minimum to the low one. Build zeroes both when the
// solder paste check is off.
constexpr ValueRow<std::uint32_t> kHighLow[] = {
    {&D::GetLeadBrightnessMax, &B::m_highBrightness, 0x1001004F},
    {&D::GetLeadBrightnessMin, &B::m_lowBrightness, 0x10010050},
};
constexpr ValueRow<std::uint32_t> kModelTolerances[] = {
    {&D::GetModelSizeTolX, &B::m_modelTolX, 0x10010051},
    {&D::GetModelSizeTolY, &B::m_modelTolY, 0x10010052},
};
// The bad-mark values of a die read with its wafer map; the first failure ends them.
constexpr ValueRow<std::uint32_t> kBadMarkLevel = {&D::GetBadMarkReadLevel, &B::m_ccdLevel, 0x100500A1};
constexpr ValueRow<std::int32_t> kBadMark[] = {
    {&D::GetBadMarkPosX, &B::m_badMarkPosX, 0x10060048},      {&D::GetBadMarkPosY, &B::m_badMarkPosY, 0x10060049},
    {&D::GetBadMarkScanAreaX, &B::m_badMarkAreaX, 0x1006004A}, {&D::GetBadMarkScanAreaY, &B::m_badMarkAreaY, 0x1006004B},
};
constexpr ValueRow<std::uint32_t> kBadMarkColour = {&D::GetBadMarkColor, &B::m_badMarkColor, 0x1006004C};

// The vision types whose elements are dropped before the checks.
constexpr std::initializer_list<std::uint32_t> kNoElementTypes = {10, 11, 12, 13, 16, 18, 30, 60, 61, 62, 63,
                                                                  64, 65, 66, 71, 80, 249, 251, 253};

bool In(std::uint32_t v, std::initializer_list<std::uint32_t> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
// The range includes both ends, so 240, 241 and 242 count and 243 does not.
bool IsModelType(std::uint32_t visionType) { return visionType >= 240 && visionType <= 242; }
bool StatusClear(const ERROR_INFO* st) { return st->ErrCode == 0 && st->SubErrCode == 0; }

// One value: a failed read records its code; true when it was read.
template <class T>
bool Read(D& r, B& b, const ValueRow<T>& row, ERROR_INFO* st) {
    // Only the answer 1 counts as success. The getter writes into the field itself, so after a
    // failure the field holds whatever the getter left there.
    if ((r.*row.get)(&(b.*row.field), st) == 1) return true;
    VaSetErrorCode(row.code, st);
    return false;
}
template <class T, std::size_t N>
void ReadAll(D& r, B& b, const ValueRow<T> (&rows)[N], ERROR_INFO* st) {
    // Each row is tried even after a failure, unlike the bad-mark values in ReadCommon, which
    // stop.
    for (const ValueRow<T>& row : rows) Read(r, b, row, st);
}

// A flagged value: 0 when read, else 1 when the status was clear before the failure, 2 when not.
VaReadFlag ReadFlagged(std::int32_t answer, std::uint32_t code, ERROR_INFO* st) {
    if (answer == 1) return 0;
    // The status is examined before this failure's code is recorded, but after the getter has run,
    // so a code left by the getter itself also gives 2.
    const VaReadFlag flag = StatusClear(st) ? 1 : 2;
    VaSetErrorCode(code, st);
    return flag;
}

// The lambdas hold the reader by reference, so the returned calls must not outlive it. ReadGeneric
// uses them up within a single VaReadTemplate call.
VaTemplateCalls SurfacePatternCalls(D& r) {
    return {[&r](ERROR_INFO* st) { return r.GetTemplateLineNum(st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetHeaderLineNum(c, st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetPosLineNum(c, st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetChkLineNum(c, st); },
            [&r](VaModelRecord* m, std::uint32_t h, std::uint32_t p, std::uint32_t c, ERROR_INFO* st) {
                return r.GetTemplateLineInfo(m, h, p, c, st);
            }};
}

// Zero means "not given". For example (0, 3, 1) gives 3 and (0, 0, 1) gives 1.
std::uint32_t FirstNonZero(std::uint32_t a, std::uint32_t b, std::uint32_t otherwise) {
    return a != 0 ? a : b != 0 ? b : otherwise;
}

}  // namespace

// The position arrays are parameters in the order Y, then X; swapping them at a call would compile
// unnoticed, since both have the same type. Each needs room for kPositions entries, the most that
// ReadPositions keeps.
void VaDieShapeBuilder::Build(std::int32_t jobHandle, const char* shapeName, const char* overridePrefix,
                              std::uint32_t* shutterOut, std::uint32_t* colourOut, std::uint32_t* patternOut,
                              std::int32_t useWaferMap, std::uint32_t* imagePartialOut,
                              std::uint32_t* positionCountOut, std::uint32_t* positionsYOut,
                              std::uint32_t* positionsXOut, ERROR_INFO* status, std::int32_t* result) {
    *this = VaDieShapeBuilder{};
    // Flags start at 2, as for a failed read, and turn 0 only once a reader has delivered the
    // value.
    for (VaReadFlag& f : m_flags) f = 2;
    m_useWaferMap = useWaferMap;
    m_pcAlloc = CVaDRamAlloc::GetInstance();
    if (m_pcAlloc == nullptr || m_pcAlloc->CreatePool(status) != 1) {
        // Back to null so that DeletePool does nothing after a failed start.
        m_pcAlloc = nullptr;
        VaSetErrorCode(kVaPoolMissing, status);
        return;
    }
    // Lives outside the reader blocks because ReadGeneric loads the models into it and the check
    // at the end needs them.
    VaPartShapeBuilder shape{VaPartShapeBuilder::BorrowedPool{}};
    // Runs after each reader, so the outputs are already filled if the override reader fails to
    // open; the second run replaces them with the merged values.
    const auto handOut = [&]() {
        *imagePartialOut = m_imagePartial;
        *positionCountOut = m_positionCount;
        for (std::uint32_t i = 0; i < m_positionCount; ++i) {
            positionsXOut[i] = m_positionX[i];
            positionsYOut[i] = m_positionY[i];
        }
    };
    {
        // The block ends the generic reader's life before the override reader is opened.
        std::int32_t ok = 0;
        CVaArchiveDieInfo generic(shapeName, jobHandle, status, &ok);
        if (ok != 1) {
            VaSetErrorCode(kNoReader, status);
            *result = 0;
            return;
        }
        CopyText(m_shapeName, shapeName != nullptr ? shapeName : "");
        if (m_shapeName[0] == '\0') VaSetErrorCode(kShapeName, status);
        ReadGeneric(generic, shape, status);
        handOut();
    }
    {
        std::int32_t ok = 0;
        // Opened for the same shape and job, plus the prefix that tells it which override to look
        // for.
        CVaArchiveDieInfoOverride override(shapeName, jobHandle, overridePrefix, status, &ok);
        if (ok != 1) {
            VaSetErrorCode(kNoReader, status);
        } else {
            ReadOverride(override, status);
            handOut();
        }
    }
    TracePrintf("Original VisionType: %ld", static_cast<long>(m_visionType));
    // Tested on the merged type, so an override that changes the type also decides whether the
    // generic elements are kept.
    if (In(m_visionType, kNoElementTypes)) {
        m_elementCount = 0;
        m_elements = nullptr;
    }
    if (m_solderPasteCheck == 0) m_highBrightness = m_lowBrightness = 0;
    // The override wins, then the generic value, then the default. An override of 0 therefore
    // cannot cancel a generic value: override 0 with generic 3 gives 3.
    m_lightingColor = FirstNonZero(m_overrideColour, m_genericColour, 1);
    m_lightingPattern = FirstNonZero(m_overridePattern, m_genericPattern, 0);
    // Chosen by whether the override read succeeded, not by its value. With a generic speed of
    // 12000 and an override read as 0, the result is 18000, not 12000.
    m_shutterSpeed = m_overrideShutterRead ? m_overrideShutter : m_genericShutter;
    if (m_shutterSpeed == 0) m_shutterSpeed = kDefaultShutter;
    // 241 and 242 give class 2, 243 and 245 class 1; the neighbours 240 and 244 stay at 0.
    m_leadCheckClass = m_visionType == 241 || m_visionType == 242   ? 2
                       : m_visionType == 243 || m_visionType == 245 ? 1
                                                                    : 0;
    TracePrintf("New VisionType: %ld, LightingColor: %ld, LightingPattern: %ld, ShutterSp: %ld  \n",
                static_cast<long>(m_visionType), static_cast<long>(m_lightingColor),
                static_cast<long>(m_lightingPattern), static_cast<long>(m_shutterSpeed));
    *shutterOut = m_shutterSpeed;
    *colourOut = m_lightingColor;
    *patternOut = m_lightingPattern;
    *result = 1;
    // The result was set to 1 just above, so skipping the checks reports success.
    if (GetIgnoreVADataCheck() != 0) return;
    *result = wox::Profile().dieTopViewSection ? CheckDieData(status) : CheckDieByVisionType(shape, status);
}

// The values both readers give; the override keeps the generic value of an empty item.
void VaDieShapeBuilder::ReadCommon(BVaArchiveDieInfo& r, ERROR_INFO* st) {
    // If X fails, Y is not read at all, and one code covers both.
    if (r.GetVisionOffsetX(&m_visionOffsetX, st) != 1 || r.GetVisionOffsetY(&m_visionOffsetY, st) != 1)
        VaSetErrorCode(kVisionOffset, st);
    ReadAll(r, *this, kPolarAndSegments, st);
    ReadAll(r, *this, kBody, st);
    ReadAll(r, *this, kPickup, st);
    ReadAll(r, *this, kBrightness, st);
    // A failure here records no code, unlike the rows around it.
    r.GetSolderPasteCheck(&m_solderPasteCheck, st);
    ReadAll(r, *this, kHighLow, st);
    // Depends on m_visionType, so both callers must settle the type before they call ReadCommon.
    if (IsModelType(m_visionType)) ReadAll(r, *this, kModelTolerances, st);
    if (m_useWaferMap == 1 && Read(r, *this, kBadMarkLevel, st)) {
        bool read = true;
        // The && keeps further getters from being called after a failure: if the Y position fails,
        // both scan areas and the colour stay unread.
        for (const ValueRow<std::int32_t>& row : kBadMark) read = read && Read(r, *this, row, st);
        if (read) Read(r, *this, kBadMarkColour, st);
    }
    if (r.GetImagePartialFlag(&m_imagePartial, st) != 1) VaSetErrorCode(kImagePartial, st);
    // Positions matter only for type 18 with the partial flag at 1. As the override passes here
    // too, its flag or type can trigger a read that the generic pass skipped.
    if (m_imagePartial == 1 && m_visionType == 18) ReadPositions(r, st);
}

void VaDieShapeBuilder::ReadGeneric(BVaArchiveDieInfo& r, VaPartShapeBuilder& shape, ERROR_INFO* st) {
    *st = {};
    // The type comes first because the model, bad-size and position decisions further down depend
    // on it.
    m_flags[kFlagVisionType] = ReadFlagged(r.GetVisionType(&m_visionType, st), kVisionType, st);
    if (m_flags[kFlagVisionType] != 0) m_visionType = 0;
    ReadCommon(r, st);
    if (r.GetElementNum(&m_elementCount, st) != 1) VaSetErrorCode(kElementCount, st);
    if (IsModelType(m_visionType)) shape.ReadModels(r, st);
    // The last but one argument receives the line count that CheckDieByVisionType later hands on
    // with the template.
    m_template = VaReadTemplate(m_pcAlloc, SurfacePatternCalls(r), VaCountAnswer::Required, m_seekLines, st);
    if (r.GetLeadCheckArea(st) != 1) VaSetErrorCode(kLeadCheckArea, st);
    if (r.GetLeadPitchLimit(st) != 1) VaSetErrorCode(kLeadPitchLimit, st);
    // These two getters take no destination; the reader keeps the values, and they must be fetched
    // while it still exists.
    m_leadCheckArea = r.LeadCheckArea();
    m_leadPitchLimit = r.LeadPitchLimit();
    // A count of 0 skips the pool request and leaves no element records.
    if (m_elementCount != 0) ReadElements(r, st);
    r.GetSelectTopViewLightingColor(&m_genericColour, st);
    r.GetSelectTopViewLightingPattern(&m_genericPattern, st);
    *st = {};
    // The status was cleared just before, so a 2 can only come from a code this getter left
    // itself, not from an earlier failure.
    if (r.GetSelectShutterSpeed(&m_genericShutter, st) == 1) m_flags[kFlagShutter] = 0;
    else m_flags[kFlagShutter] = StatusClear(st) ? 1 : 2;
}

// Reads only the items an override may change. The element count, the elements, the template and
// the lead check limits are not read again and stay as ReadGeneric left them.
void VaDieShapeBuilder::ReadOverride(BVaArchiveDieInfo& r, ERROR_INFO* st) {
    // A marker the reader overwrites only if it has a type; 0 would not do, since it could not be
    // told from a type that was read as 0.
    std::uint32_t type = kAbsent;
    if (r.GetVisionType(&type, st) != 1) VaSetErrorCode(kVisionType, st);
    if (type != kAbsent) {
        m_visionType = type;
        // An override type counts as read even if the generic read of it had failed.
        m_flags[kFlagVisionType] = 0;
    }
    ReadCommon(r, st);
    // Kept apart from the generic colour and pattern so that Build can weigh the two against each
    // other.
    r.GetSelectTopViewLightingColor(&m_overrideColour, st);
    r.GetSelectTopViewLightingPattern(&m_overridePattern, st);
    m_overrideShutterRead = r.GetSelectShutterSpeed(&m_overrideShutter, st) == 1;
    if (m_overrideShutterRead) m_flags[kFlagShutter] = 0;
}

void VaDieShapeBuilder::ReadPositions(BVaArchiveDieInfo& r, ERROR_INFO* st) {
    std::uint32_t count = 0;
    // Leaving here keeps the positions of an earlier pass, as the count and arrays are changed
    // only after both reads have succeeded.
    if (r.GetImageAcqPosInfoNum(&count, st) != 1) {
        VaSetErrorCode(kImagePositions, st);
        return;
    }
    if (count > kPositions) TracePrintf("ImageAcqPosInfo count %lu: %lu kept", static_cast<unsigned long>(count),
                                        static_cast<unsigned long>(kPositions));
    // Sized for the full count, not for kPositions, because the reader fills all the records it
    // announced; the cut comes afterwards. The minimum of 1 avoids asking the pool for zero bytes.
    DieImageAcqPos* records = static_cast<DieImageAcqPos*>(
        PoolAlloc(static_cast<std::uint32_t>(std::max<std::uint32_t>(count, 1) * sizeof(DieImageAcqPos)), m_pcAlloc));
    if (records == nullptr) return;
    // Gives the raw pool memory defined contents before the reader sees it.
    for (std::uint32_t i = 0; i < count; ++i) records[i] = DieImageAcqPos{};
    if (r.GetImageAcqPosInfo(records, count, st) != 1) {
        VaSetErrorCode(kImagePositions, st);
        return;
    }
    // The bound that protects the fixed position arrays here and the caller's arrays in Build.
    // With two records more than kPositions, the last two are dropped.
    m_positionCount = std::min(count, kPositions);
    for (std::uint32_t i = 0; i < m_positionCount; ++i) {
        m_positionX[i] = records[i].x;
        m_positionY[i] = records[i].y;
    }
}

// Expects m_elementCount to be set and not 0, which ReadGeneric ensures.
void VaDieShapeBuilder::ReadElements(BVaArchiveDieInfo& r, ERROR_INFO* st) {
    auto* records = static_cast<VaShapeRecordF*>(
        PoolAlloc(static_cast<std::uint32_t>(m_elementCount * sizeof(VaShapeRecordF)), m_pcAlloc));
    if (records == nullptr) return;
    for (std::uint32_t i = 0; i < m_elementCount; ++i) records[i].Init();
    // Set before the read, so after a failed read the elements are still initialised records.
    m_elements = records;
    if (r.GetElementInfo(records, m_elementCount, st) != 1) VaSetErrorCode(kElements, st);
}

// Lends the die's settled values to the part shape and runs its check there. Elements and template
// are handed over without copying the records, so the pool must still exist.
std::int32_t VaDieShapeBuilder::CheckDieByVisionType(VaPartShapeBuilder& shape, ERROR_INFO* st) {
    // Every value the die gives counts as read but the two it keeps read flags of.
    for (VaReadFlag& word : shape.m_words) word = 0;
    // Restores the two real flags after the loop has zeroed them all; moved above the loop they
    // would be lost.
    shape.m_words[VaPartShapeValues::kWordVisionType] = m_flags[kFlagVisionType];
    shape.m_words[VaPartShapeValues::kWordShutter1] = m_flags[kFlagShutter];
    shape.m_visionType = static_cast<std::int32_t>(m_visionType);
    shape.m_minNumSeg = static_cast<std::int32_t>(m_minNumSeg);
    shape.m_elementCount = m_elementCount;
    shape.m_elements = m_elements;
    shape.m_bodySizeX = m_bodySizeX;
    shape.m_bodySizeY = m_bodySizeY;
    shape.m_bodyTolX = m_bodyTolX;
    shape.m_bodyTolY = m_bodyTolY;
    shape.m_leadBrightness = m_leadBrightness;
    // The speed after the default was applied, so a missing speed reaches the check as 18000,
    // while its flag still tells that it was not read.
    shape.m_shutter1 = m_shutterSpeed;
    shape.m_lighting1 = m_lightingColor;
    shape.m_modelTolX = m_modelTolX;
    shape.m_modelTolY = m_modelTolY;
    shape.m_template = m_template;
    shape.m_templatePosLineCount = m_seekLines;
    return shape.CheckDieShape(m_shapeName, st);
}

// A second call does nothing, because the pointer is cleared. Errors go to a local status, so the
// caller's status from Build is left alone.
void VaDieShapeBuilder::DeletePool() {
    if (m_pcAlloc == nullptr) return;
    ERROR_INFO ignored{};
    m_pcAlloc->DeletePool(&ignored);
    m_pcAlloc = nullptr;
}
