// The module's steps on parts that the head's part sensor inspects after pickup: tombstone and
// height control of a shape, upside-down and skewed-pickup detection of a part number, and the
// TVR placement data of a part, and the reporter of a vision type the module cannot use. Each
// finding is reported and the status cleared; a step answers 1 unless the part data cannot be
// read (0).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Checks part and shape data against what the first head and its part sensor can handle. A part
// step loads its data with PriSensorPart, fetches further shape values through PriShapeValue with
// the shape index found there, and hands a finding to PriReportSensorPart; the tombstone and
// height steps start from a shape index and use PriReportShape instead. Lengths read in mm are
// mostly turned into whole micrometres before they are compared, the unit in which the part sizes
// already come. Read errors go to local status objects, so a failed lookup shows as an answer of 0
// and not as a code in the caller's status.
constexpr std::uint32_t kTombstoneTolerance = kMsg5454;
constexpr std::uint32_t kSensorPartHeight = kMsg5455;
constexpr std::uint32_t kTombstonePinLength = kMsg5456;
constexpr std::uint32_t kUpsideDownSize = kMsg546A;
constexpr std::uint32_t kSensorPartSize = kMsg54DD;
constexpr std::uint32_t kUpsideDownDirection = kMsgAB0F;
constexpr std::uint32_t kTvrPlaceUsePartData = kMsg5862;
constexpr std::uint32_t kVisionTypeHead = kMsg54BB;
constexpr std::uint32_t kVisionTypeCamera = kMsg54BC;

// Whole micrometres of a length in mm, rounded towards zero after a 0.1 slack away from it.
std::int32_t Um(double mm) { return TruncToInt(mm * 1000 + (mm < 0 ? -0.1 : 0.1)); }

// The smallest shape height (micrometres) that the tombstone check of a head takes.
std::int32_t TombstoneMinHeight(std::int16_t head) {
    struct Row {
        std::int16_t head;
        std::int32_t minimum;
    };
    // Heads with a lower minimum than the common one; a head without a row here gets the 120
    // below.
    static constexpr Row kRows[] = {{15, 70}, {26, 100}};
    for (const Row& r : kRows)
        if (r.head == head) return r.minimum;
    return 120;
}

// Indexed by the direction value: 0 to 3 are the right angles and 4 to 7 the diagonals, so the
// order is not ascending and must stay as it is. Direction 5, for example, reads "135". Callers
// check the range before they index.
const char* const kDirectionAngles[] = {"0", "90", "180", "270", "45", "135", "225", "315"};

}  // namespace

// --- Part data of the step ---------------------------------------------------------------------

int CUnitCoreModuleData::PriSensorPart(std::int16_t partNum, SensorPart* part) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    ErrStatus own{0, 0};
    // The module record is not read here but is required, because several steps use
    // m_pModuleRecord without a test of their own once this has answered 1. After an answer of 0
    // the part may be filled in part and must not be used.
    if (m_pModuleRecord == nullptr || parts == nullptr || !parts->GetProgPartNum(partNum, part->partNum, &own) ||
        !parts->GetProgShapName(partNum, part->shapeName, &own) ||
        !parts->GetProgPartShapeIdx(partNum, &part->shape, &own) ||
        !parts->GetProgVAPartSizeXY(partNum, &part->sizeX, &part->sizeY, &own) ||
        !parts->GetProgDirection(partNum, &part->direction, &own))
        return 0;
    return 1;
}

int CUnitCoreModuleData::PriReportSensorPart(std::uint32_t code, const SensorPart& part, const char* a3,
                                             const char* a4, ErrStatus* status) {
    const char* args[] = {part.partNum, part.shapeName, a3, a4};
    *status = {code, 0};
    // The number of texts follows from the first null: none given sends part and shape name, a3
    // alone makes three. An a4 passed with a null a3 would not be sent.
    return ReportCheckError(a3 == nullptr ? 2 : (a4 == nullptr ? 3 : 4), args, status);
}

int CUnitCoreModuleData::PriReportShape(std::uint32_t code, std::int16_t shape, ErrStatus* status) {
    char name[kPartTextSize] = {};
    ErrStatus own{0, 0};
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    // The name is fetched before status is touched, so a shape without a readable name answers 0
    // and leaves the caller's status as it was.
    if (shapes == nullptr || !shapes->GetProgShapeName(shape, name, &own)) return 0;
    const char* args[] = {name};
    *status = {code, 0};
    return ReportCheckError(1, args, status);
}

// --- Tombstone and height control ------------------------------------------------------------

template <typename T>
int CUnitCoreModuleData::PriShapeValue(std::int16_t shape, int (CUnitCorePartShape::*get)(std::int16_t, T*, ErrStatus*),
                                       T* value) {
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    ErrStatus own{0, 0};
    // One wrapper serves getters of different value types, since T follows from the getter passed
    // in. For a text getter T is char and value must point to a buffer large enough for the text.
    return shapes != nullptr && (shapes->*get)(shape, value, &own) ? 1 : 0;
}

int CUnitCoreModuleData::CheckTombstoneHeightTolerance(std::int16_t shape, ErrStatus* status) {
    std::int16_t tolerance = 0;
    // An unreadable tolerance answers 0 here and so is kept apart from a tolerance that was read
    // as zero, which is the finding.
    if (!PriShapeValue(shape, &CUnitCorePartShape::GetProgHeightTolerance, &tolerance)) return 0;
    return tolerance == 0 ? PriReportShape(kTombstoneTolerance, shape, status) : 1;
}

int CUnitCoreModuleData::CheckTombstonePartHeight(std::int16_t shape, ErrStatus* status) {
    double height = 0;
    if (m_pModuleRecord == nullptr || !PriShapeValue(shape, &CUnitCorePartShape::GetProgHeight, &height)) return 0;
    const std::int32_t um = Um(height);
    // Both limits are inclusive. A height of 0.07 mm becomes 70 and passes for head 15, while 0.1
    // mm becomes 100, enough for head 26 but below the 120 of a head without a row.
    const bool outside = um < TombstoneMinHeight(m_pModuleRecord->HeadType1) || um > 1200;
    return outside ? PriReportShape(kSensorPartHeight, shape, status) : 1;
}

int CUnitCoreModuleData::CheckSensorPartHeight(std::int16_t shape, ErrStatus* status) {
    if (m_pModuleRecord == nullptr) return 0;
    // With neither sensor fitted the step passes before the shape is read, so an unreadable shape
    // does not matter then.
    if (m_pModuleRecord->PartSensorType1 == 0 && m_pModuleRecord->PartSensorType2 == 0) return 1;
    double height = 0;
    if (!PriShapeValue(shape, &CUnitCorePartShape::GetProgHeight, &height)) return 0;
    const std::int32_t um = Um(height);
    // These limits do not depend on the head, unlike those of the tombstone step, although both
    // report the same code. 80 and 1500 themselves pass.
    return um < 80 || um > 1500 ? PriReportShape(kSensorPartHeight, shape, status) : 1;
}

int CUnitCoreModuleData::CheckTombstonePinLength(std::int16_t shape, ErrStatus* status) {
    double pin = 0;
    if (!PriShapeValue(shape, &CUnitCorePartShape::GetProgPinLength, &pin)) return 0;
    // A pin length other than exactly zero is reported.
    return pin != 0 ? PriReportShape(kTombstonePinLength, shape, status) : 1;
}

int CUnitCoreModuleData::CheckSensorPartSize(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    if (!PriSensorPart(partNum, &part)) return 0;
    // Each side is held to 3 mm by itself, so the orientation plays no part: 3200 x 1600 is
    // reported for its X size alone.
    if (part.sizeX <= 3000 && part.sizeY <= 3000) return 1;
    char x[16] = {}, y[16] = {};
    std::snprintf(x, sizeof x, "%7.3f", part.sizeX / 1000.0);
    std::snprintf(y, sizeof y, "%7.3f", part.sizeY / 1000.0);
    return PriReportSensorPart(kSensorPartSize, part, x, y, status);
}

// --- Upside-down detection -------------------------------------------------------------------

int CUnitCoreModuleData::IsGJVGHead() const {
    if (m_pModuleRecord == nullptr) return 0;
    const std::int16_t head = m_pModuleRecord->HeadType1;
    // Head 21 qualifies by its type; heads 15 and 26 do so only with PartSensor1 at 1 and a sensor
    // of type 2.
    if (head == 21) return 1;
    return (head == 15 || head == 26) && m_pModuleRecord->PartSensor1 == 1 && m_pModuleRecord->PartSensorType1 == 2
               ? 1
               : 0;
}

int CUnitCoreModuleData::CheckUpsideDownPartSize(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    double offset = 0;
    if (!PriSensorPart(partNum, &part)) return 0;
    // Directions 1 and 3 select the Y size together with the Y offset; the others, the diagonals
    // included, use X. Size and offset must come from the same axis.
    const bool alongY = part.direction == 1 || part.direction == 3;
    if (!PriShapeValue(part.shape, alongY ? &CUnitCorePartShape::GetProgPickOffsetY : &CUnitCorePartShape::GetProgPickOffsetX,
                       &offset))
        return 0;
    const std::int32_t size = alongY ? part.sizeY : part.sizeX;
    // The limits are in tenths of a micrometre, like reach: 550 micrometres for head 21 and 1650
    // for the others.
    const std::int32_t limit = m_pModuleRecord->HeadType1 == 21 ? 5500 : 16500;
    // Half the part plus the distance of the pick point from its centre line. Tenths keep the half
    // of an odd size exact: 1001 gives 5005. With size 1000 and an offset of 0.05 mm, 5000 + 500 =
    // 5500 just passes for head 21.
    const std::int64_t reach = static_cast<std::int64_t>(size) * 10 / 2 + std::abs(static_cast<std::int64_t>(Um(offset))) * 10;
    return reach <= limit ? 1 : PriReportSensorPart(kUpsideDownSize, part, nullptr, nullptr, status);
}

int CUnitCoreModuleData::CheckUpsideDownDirection(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    if (!PriSensorPart(partNum, &part)) return 0;
    // Only the diagonals are findings. The same test keeps the table index below in range, and a
    // direction outside 0 to 7 passes.
    if (part.direction < 4 || part.direction > 7) return 1;
    // Built here and not through PriReportSensorPart, which would put the shape name in second
    // place where this message has the angle.
    const char* args[] = {part.partNum, kDirectionAngles[part.direction]};
    *status = {kUpsideDownDirection, 0};
    return ReportCheckError(2, args, status);
}

// --- Skewed-pickup detection -----------------------------------------------------------------

int CUnitCoreModuleData::IsGJVPartSizeOk(std::int16_t partNum) {
    SensorPart part{};
    double dx = 0, dy = 0;
    // Unreadable data gives the same 0 as a part that is too large, and nothing is reported, so
    // the caller cannot tell the two apart.
    if (!PriSensorPart(partNum, &part) || !PriShapeValue(part.shape, &CUnitCorePartShape::GetProgPickOffsetX, &dx) ||
        !PriShapeValue(part.shape, &CUnitCorePartShape::GetProgPickOffsetY, &dy))
        return 0;
    // The offset counts twice, so the extent covers the part on both sides of the pick point: an
    // offset of 0.25 mm adds 500.
    const std::int64_t x = part.sizeX + TruncToInt64(2 * std::fabs(dx * 1000) + 0.1);
    const std::int64_t y = part.sizeY + TruncToInt64(2 * std::fabs(dy * 1000) + 0.1);
    // Either both extents are within 12 mm or the diagonal is within 16 mm, compared as squares to
    // avoid a root. 13000 x 9000 passes with 250000000, 13000 x 10000 fails with 269000000, and
    // 12000 x 12000 passes by the first rule although its diagonal is longer. The 64-bit operands
    // keep the squares from overflowing.
    return (x <= 12000 && y <= 12000) || x * x + y * y <= 256000000 ? 1 : 0;
}

int CUnitCoreModuleData::CheckSkewSensorType(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    if (!PriSensorPart(partNum, &part)) return 0;
    return m_pModuleRecord->PartSensorType1 == 0 ? PriReportSensorPart(kMsgAB67, part, "Sensor", nullptr, status) : 1;
}

int CUnitCoreModuleData::CheckSkewHeightCheck(std::int16_t partNum, std::int32_t value, ErrStatus* status) {
    SensorPart part{};
    // The part is read before the value is looked at, so an unreadable part answers 0 even where
    // the value would pass. The upside-down step below does the same.
    if (!PriSensorPart(partNum, &part)) return 0;
    return value != 1 ? PriReportSensorPart(kMsgAB68, part, "No", nullptr, status) : 1;
}

int CUnitCoreModuleData::CheckSkewUpsideDownCheck(std::int16_t partNum, std::int32_t value, ErrStatus* status) {
    SensorPart part{};
    if (!PriSensorPart(partNum, &part)) return 0;
    // The sense is the reverse of the height step: there 1 is the passing value, here it is 0.
    return value != 0 ? PriReportSensorPart(kMsgAB69, part, "Yes", nullptr, status) : 1;
}

int CUnitCoreModuleData::CheckSkewPartSize(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    if (!PriSensorPart(partNum, &part)) return 0;
    const std::int32_t x = part.sizeX, y = part.sizeY;
    // The limit is a 0.7 x 0.5 mm rectangle in either orientation: 600 x 400 and 400 x 600 pass,
    // 600 x 600 does not.
    if ((x <= 700 && y <= 500) || (y <= 700 && x <= 500)) return 1;
    char xt[16] = {}, yt[16] = {};
    std::snprintf(xt, sizeof xt, "%7.3f", x / 1000.0);
    std::snprintf(yt, sizeof yt, "%7.3f", y / 1000.0);
    return PriReportSensorPart(kMsgAB6A, part, xt, yt, status);
}

int CUnitCoreModuleData::CheckSkewPickupStance(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    if (!PriSensorPart(partNum, &part)) return 0;
    const std::int16_t d = part.direction;
    // The longer side has to lie along X for directions 0 and 2 and along Y for 1 and 3. A part of
    // 600 x 300 passes at direction 0 and is reported at 1; a square part passes at all four.
    // Diagonals are wrong whatever the size.
    const bool wrong = ((d == 0 || d == 2) && part.sizeX < part.sizeY) || ((d == 1 || d == 3) && part.sizeY < part.sizeX) ||
                       d > 3;
    if (!wrong) return 1;
    // A direction above 7 has no angle in the table and is reported with an empty text.
    return PriReportSensorPart(kMsgAB6B, part, d >= 0 && d <= 7 ? kDirectionAngles[d] : "", nullptr, status);
}

int CUnitCoreModuleData::CheckSkewPartHeight(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    double height = 0;
    if (!PriSensorPart(partNum, &part) || !PriShapeValue(part.shape, &CUnitCorePartShape::GetProgHeight, &height)) return 0;
    // 0.5 mm itself passes; the message shows the height as read, not the rounded value.
    if (Um(height) <= 500) return 1;
    char text[24] = {};
    std::snprintf(text, sizeof text, "%7.3f", height);
    return PriReportSensorPart(kMsgAB6C, part, text, nullptr, status);
}

int CUnitCoreModuleData::CheckSkewVisionType(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    std::int16_t type = 0;
    if (!PriSensorPart(partNum, &part) || !PriShapeValue(part.shape, &CUnitCorePartShape::GetProgVisionType, &type))
        return 0;
    if (type == 60 || type == 66 || type == 68) return 1;
    char text[12] = {};
    std::snprintf(text, sizeof text, "%d", type);
    return PriReportSensorPart(kMsgAB6D, part, text, nullptr, status);
}

int CUnitCoreModuleData::CheckSkewPickOffsetQ(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    double q = 0;
    if (!PriSensorPart(partNum, &part) || !PriShapeValue(part.shape, &CUnitCorePartShape::GetProgPickOffsetQ, &q)) return 0;
    // The comparison is exact, so a turn in either sense is reported however small it is.
    if (q == 0) return 1;
    char text[24] = {};
    std::snprintf(text, sizeof text, "%7.2f", q);
    return PriReportSensorPart(kMsgAB6E, part, text, nullptr, status);
}

int CUnitCoreModuleData::CheckSkewToleranceQ(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    double q = 0;
    if (!PriSensorPart(partNum, &part) || !PriShapeValue(part.shape, &CUnitCorePartShape::GetProgToleranceQ, &q)) return 0;
    // The limit of 30 itself passes.
    if (q <= 30) return 1;
    char text[24] = {};
    std::snprintf(text, sizeof text, "%2.0f", q);
    return PriReportSensorPart(kMsgAB6F, part, text, nullptr, status);
}

int CUnitCoreModuleData::CheckSkewHeadType(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    if (!PriSensorPart(partNum, &part)) return 0;
    const std::int16_t head = m_pModuleRecord->HeadType1;
    // A different set from that of IsGJVGHead: 9 and 12 pass here, while 21 and 26 do not.
    if (head == 15 || head == 9 || head == 12) return 1;
    char name[DISPLAY_NAME_MAX] = {};
    GetHeadTypeName(static_cast<std::uint16_t>(head), name);
    return PriReportSensorPart(kMsgAB70, part, name, nullptr, status);
}

int CUnitCoreModuleData::CheckSkewNozzleDiameter(std::int16_t partNum, ErrStatus* status) {
    SensorPart part{};
    char nozzle[kPartTextSize] = {};
    if (!PriSensorPart(partNum, &part)) return 0;
    // A shape without a nozzle name must still be read successfully here, as the empty name is
    // what leads to the maximum diameter below.
    if (!PriShapeValue(part.shape, &CUnitCorePartShape::GetProgNzlName, nozzle)) {
        Trace("!GetProgNzlName");
        return 0;
    }
    double diameter = 0;
    // A named nozzle takes its diameter from the nozzle data, and an unnamed one from the shape's
    // maximum. A named nozzle that cannot be looked up ends the step with 0 and does not fall back
    // to the maximum.
    if (nozzle[0] != '\0') {
        CUnitCoreNozzleSpecData* nozzles = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
        // x and y are there because the getter has to fill them; the check uses the diameter
        // alone.
        double x = 0, y = 0;
        ErrStatus own{0, 0};
        if (nozzles == nullptr || !nozzles->GetProgNzlDiameter(nozzle, &diameter, &x, &y, &own)) {
            Trace("!GetProgNzlDiameter");
            return 0;
        }
    } else if (!PriShapeValue(part.shape, &CUnitCorePartShape::GetProgNzlMaxDiameter, &diameter)) {
        return 0;
    }
    // The limit is strict: 0.6 passes and 0.7 is reported.
    if (diameter < 0.61) return 1;
    char text[24] = {};
    std::snprintf(text, sizeof text, "%7.3f", diameter);
    return PriReportSensorPart(kMsgAB71, part, text, nullptr, status);
}

int CUnitCoreModuleData::CheckTVRPlaceUsePartData(std::int16_t partNum, ErrStatus* status) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    char name[kPartTextSize] = {};
    std::int16_t use = 0;
    ErrStatus own{0, 0};
    // Reads the part data directly and not through PriSensorPart, so this step works without a
    // module record and does not need the shape.
    if (parts == nullptr || !parts->GetProgTVRDataToUse(partNum, &use, &own) ||
        !parts->GetProgPartNum(partNum, name, &own))
        return 0;
    if (use == 0) return 1;
    TraceStrU1("!!!TVRPlace_UsePD", kTvrPlaceUsePartData);
    const char* args[] = {name};
    *status = {kTvrPlaceUsePartData, 0};
    return ReportCheckError(1, args, status);
}

// The caller must already have put the finding's code in status: it is read here to choose the
// texts and is not set. Without a module record or module number the answer is 0 and nothing is
// reported.
int CUnitCoreModuleData::ReportPartVisionTypeModule(std::int16_t partNum, std::int16_t shape, ErrStatus* status) {
    std::int32_t module = 0;
    if (m_pModuleRecord == nullptr || !GetOwnModuleNumber(&module)) return 0;
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    char part[kPartTextSize + 1] = {}, shapeName[kPartTextSize + 1] = {}, number[16] = {};
    ErrStatus own{0, 0};
    // Missing part or shape data does not stop the report; the name concerned just stays empty.
    if (parts != nullptr) parts->GetProgPartNum(partNum, part, &own);
    if (shapes != nullptr) shapes->GetProgShapeName(shape, shapeName, &own);
    std::snprintf(number, sizeof number, "%d", module);
    // The head or camera type that cannot use the vision type, then an empty text.
    char name[DISPLAY_NAME_MAX] = {}, a4[DISPLAY_NAME_MAX + 24] = {};
    // Three texts name the part, the shape and the module. The two codes below raise the count to
    // 5, which adds a4 and the empty last text.
    int count = 3;
    // Only the low 16 bits of the code are compared, so whatever the upper bits hold does not
    // affect the choice of texts.
    if ((status->ErrCode & 0xFFFF) == kVisionTypeHead) {
        GetHeadTypeName(static_cast<std::uint16_t>(m_pModuleRecord->HeadType1), name);
        std::snprintf(a4, sizeof a4, "1 - Head Type:%s", name);
        count = 5;
    } else if ((status->ErrCode & 0xFFFF) == kVisionTypeCamera) {
        GetCameraTypeName(m_pModuleRecord->CameraType1, name);
        std::snprintf(a4, sizeof a4, "1 - Camera Type:%s", name);
        count = 5;
    }
    const char* args[] = {part, shapeName, number, a4, ""};
    return ReportCheckError(count, args, status);
}
