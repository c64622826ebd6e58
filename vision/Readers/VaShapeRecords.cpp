/*
 * Puts the vision readers' plain records into their starting state and derives the values that a
 * column leaves open. An Init wipes the record and then sets its read flags to kVaNotRead, because
 * a zeroed flag would mean that the column was read. The element setters compute defaults from
 * fields stored earlier, so sizes, pitch and option bits have to be in place before them. Records
 * that carry heap or pool memory pair Init or Clear with a Release that follows the owner flag.
 */
#include "Readers/VaShapeRecords.h"

#include "MemoryAllocator/CVaDRamAlloc.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

void SetFlags(VaReadFlag* flags, int count) { std::fill(flags, flags + count, kVaNotRead); }

// 30 % of a length, rounded, at least 100 (the default width and length tolerance).
std::int32_t DefaultTolerance(std::int32_t length) {
    auto value = TruncToInt(length * 0.3 + 0.5);
    return std::max(value, 100);
}

// 30 % of a size, cut towards zero (in 64 bits: a size from the job may be any 32-bit value).
std::int32_t ThirtyPercent(std::int32_t size) { return static_cast<std::int32_t>(std::int64_t{size} * 30 / 100); }

}  // namespace

void VaShapeRecordE::Init() {
    *this = {};
    cornerRadiusFlag = kVaNotRead;
}

void VaShapeRecordD::Init() {
    *this = {};
    xFlag = yFlag = widthFlag = heightFlag = cornerRadiusFlag = kVaNotRead;
}

void VaShapeRecordB::Init() {
    // Saved before the wipe, which would otherwise lose the link to the polygon's points.
    VaShapeRecordC* keep = firstPoint;
    *this = {};
    firstPoint = keep;
    pointsFlag = kVaNotRead;
}

void VaShapeRecordC::Init() {
    *this = {};
    xFlag = yFlag = kVaNotRead;
}

void VaShapeRecordA::Init() {
    *this = {};
    centreXFlag = centreYFlag = arcRadiusFlag = kVaNotRead;
}

void VaBumpRecord::Init() {
    *this = {};
    SetFlags(flags, kFlagCount);
}

void VaShapeRecordF::Init() {
    *this = {};
    inspect = 1;
    SetFlags(flags, kFlagCount);
}

void VaShapeRecordF::SetSideCode(std::uint32_t code) {
    static constexpr std::uint32_t kAngles[] = {180000, 270000, 0, 90000};
    if (code < 4) sideAngle = kAngles[code];
    flags[kSide] = 0;
}

void VaShapeRecordF::SetWidthTolerance(std::int32_t value) {
    // Uses the width as it stands now, so the width must be stored first: 1000 gives 300, while
    // 200 gives 60 and is raised to 100.
    widthTolerance = value != 0 ? value : DefaultTolerance(width);
    flags[kWidthTol] = 0;
}

void VaShapeRecordF::SetLengthTolerance(std::int32_t value) {
    lengthTolerance = value != 0 ? value : DefaultTolerance(length);
    flags[kLengthTol] = 0;
}

void VaShapeRecordF::SetCentreTolerance(std::int32_t value) {
    // No lower limit here, unlike the width and length tolerances: a width of 205 gives 61, and a
    // size of 0 gives 0.
    centreTolX = value != 0 ? value : ThirtyPercent(width);
    centreTolY = value != 0 ? value : ThirtyPercent(length);
    flags[kCentreTolX] = flags[kCentreTolY] = 0;
}

void VaShapeRecordF::SetExCentreTolerance(bool y, std::int32_t value) {
    // The option bits must be stored before this call; without the bit both the tolerance and its
    // read flag stay as they were. A value of 0 is stored as 0, with no 30 % default.
    if ((optionBits & kExCentreToleranceBit) == 0) return;
    (y ? centreTolY : centreTolX) = value;
    flags[y ? kCentreTolY : kCentreTolX] = 0;
}

void VaShapeRecordF::ApplyReaderLimits(std::uint32_t checkAreaPercent, std::uint32_t pitchLimitPercent) {
    leadCheckArea = checkAreaPercent;
    // Needs the pitch already stored: 30 % of a pitch of 650 is 195, plus 0.5 and cut gives 195.
    // The product is formed in double, so it cannot overflow 32 bits.
    pitchLimit = TruncToInt(static_cast<double>(pitchLimitPercent) * pitch / 100.0 + 0.5);
}

void VaShapeRecordF::GetDontInspectKeys(VaDontInspectRecord& out) const {
    // Filled by position: the order must match the member order of VaDontInspectRecord, and the
    // compiler would not notice two swapped fields of the same type.
    out = {sideAngle, leadQuantity, pPattern, optionBits, width, length, x, y, pitch};
}

int VaShapeRecordF::MatchesDontInspect(const VaDontInspectRecord& k) const {
    return sideAngle == k.sideAngle && leadQuantity == k.leadQuantity && pPattern == k.pPattern &&
                   optionBits == k.optionBits && width == k.width && length == k.length && x == k.x && y == k.y &&
                   pitch == k.pitch
               ? 1
               : 0;
}

void VaSolderCheckRecord::Init() {
    areaShape = 0;
    // The nested records need their own Init: a plain wipe would leave their read flags at 0 and
    // the element's inspect flag off.
    bumpArea.Init();
    elementArea.Init();
    highBrightness = lowBrightness = 0;
    doCheck = 0;
    areaFlag = highBrightnessFlag = lowBrightnessFlag = doCheckFlag = kVaNotRead;
}

void VaTemplateLine::Clear() { *this = {}; }

// Frees nothing and also drops the owner flag, so line arrays that the record owns must be
// released before this; a later Release returns at once.
void VaModelRecord::Clear() {
    *this = {};
    univf = kDefaultUnivf;
}

void VaModelRecord::Release() {
    if (!owner) return;
    BVaAlloc* pool = CVaDRamAlloc::GetInstance();
    PoolFree(alignmentLines, pool);
    PoolFree(inspectionLines, pool);
    alignmentLines = inspectionLines = nullptr;
    alignmentLineCount = inspectionLineCount = 0;
}

// Out-of-range counts are dropped, not held to the limit: 50 stays 50, 51 gives 0.
std::int32_t VaModelRecord::FailCount(std::int32_t value) { return value > 50 || value < 0 ? 0 : value; }

int VaBodyImageRecord::Init() {
    *this = {};
    cameraType = -1;
    owner = 1;
    // The non-throwing form turns a failed allocation into a return value of 0; the other fields
    // are set by then.
    lineBuffer = new (std::nothrow) char[kLineBufferSize];
    return lineBuffer != nullptr ? 1 : 0;
}

void VaBodyImageRecord::Release() {
    delete[] lineBuffer;
    lineBuffer = nullptr;
    // The owner flag covers only the image bytes, which must come from malloc or its relatives;
    // the line buffer above belongs to the record either way.
    if (owner) std::free(imageBytes);
    imageBytes = nullptr;
    imageByteCount = 0;
}

void VaSpecialLeadRecord::Init() {
    *this = {};
    cameraType = -1;
    owner = 1;
}

void VaSpecialLeadRecord::Release() {
    if (owner) std::free(imageBytes);
    imageBytes = nullptr;
    imageByteCount = 0;
}

// The read flags keep their values; wiping the whole record would mark the columns as read.
void VaBrightCheckRecord::Clear() {
    upperLeftX = upperLeftY = lowerRightX = lowerRightY = 0;
    polarity = ccdLevel = kind = 0;
}

void VaBottom2DCodeRecord::Clear() { *this = {}; }
