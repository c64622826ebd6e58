// The check of radial tape feeders (recognition code 177 with a "Radial" package) against module,
// head, feed pitch and part size.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <strings.h>

namespace {

// Walks the feeders and tests each radial one in a fixed order: agreement of recognition code and
// package type, module revision, head, feed pitch, part size. The first finding is reported
// through PriReportRadial and ends the tests of that feeder, so a feeder gives at most one
// message. Data are read with a local status, which keeps failed reads out of the caller's status;
// that one is written for findings. CheckRadialFeeder returns 1 whatever it finds.
constexpr std::uint32_t kRadialMismatch = kMsg573F;
constexpr std::uint32_t kRadialModule = kMsg573D;
constexpr std::uint32_t kRadialHead = kMsg573E;
constexpr std::uint32_t kRadialPitch = kMsg5736;
constexpr std::uint32_t kRadialPartSize = kMsg5741;
constexpr std::int32_t kRecogRadial = 177;
constexpr double kRadialSpan = 13.0;  // mm across the tape

bool In(std::int32_t value, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// The feed pitches (mm) of a radial feeder by the first five characters of its name; null for
// a name of no radial kind.
const std::initializer_list<std::int32_t>* RadialPitches(const char* feederName) {
    // Static, because the rows below and the returned pointer refer to these lists after the call
    // has ended.
    static const std::initializer_list<std::int32_t> kNarrow = {13, 15}, kWide = {26, 30};
    struct Row {
        const char* prefix;
        const std::initializer_list<std::int32_t>* pitches;
    };
    static const Row kRows[] = {{"PUVOC", &kNarrow}, {"PUVOD", &kNarrow}, {"PUVOE", &kWide}, {"PUVOF", &kWide}};
    // The comparison is case-sensitive and ignores what follows the prefix: a name starting with
    // PUVOE gets 26 and 30.
    for (const Row& r : kRows)
        if (std::strncmp(feederName, r.prefix, 5) == 0) return r.pitches;
    return nullptr;
}

void TraceCode(std::uint32_t code) {
    char text[40] = {};
    std::snprintf(text, sizeof text, "!!!CheckRadialFeeder:%X", code);
    Trace(text);
}

}  // namespace

// The status must carry the code before ReportCheckError is called, since that call receives the
// status and no separate code.
int CUnitCoreFeederData::PriReportRadial(std::uint32_t code, int count, const char* const* args, ErrStatus* status) {
    TraceCode(code);
    *status = {code, 0};
    return ReportCheckError(count, args, status);
}

int CUnitCoreFeederData::CheckRadialFeeder(ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    for (std::int16_t i = 0; i < m_sFeederCount; ++i) {
        const FeederRecord& r = m_pRecords[i];
        char type[kFeederTextSize] = {}, slot[kFeederSlotTextSize] = {}, package[kFeederTextSize] = {};
        ErrStatus own{0, 0};
        // A feeder without a package type is passed over before its recognition code is looked at.
        if (!GetProgPackType(i, type, &own) || type[0] == '\0') continue;
        GetSlotNoText(i, slot, &own);
        GetProgPackageName(r.UnitPosID, r.FeederID, r.SubSlot, package, &own);
        const bool style = r.RecogCode == kRecogRadial, radial = strcasecmp(type, "Radial") == 0;
        // Code 177 and the package type "Radial", in any letter case, must come together; one
        // without the other is the mismatch.
        if (style != radial) {
            const char* args[] = {slot, r.FeederName, package, type};
            PriReportRadial(kRadialMismatch, 4, args, status);
            continue;
        }
        // Both flags are equal here, so this leaves out the feeders that are not radial at all.
        if (!style) continue;
        std::int16_t revision = 0, moduleType = 0, head = 0;
        if (module == nullptr || !module->GetProgModuleRevision(&revision, &own)) Trace("!!!ChkRadialFdr_Mod:GetMod");
        // A null module leaves revision 0, which is not in the set. Such a feeder is reported and
        // left here, so the head test below can use module without a null test. Adding 0 to the
        // set would break that.
        if (!In(revision, {2, 4, 3, 5, 6, 49, 7})) {
            // The type is read only for the name in the message; the test itself rests on the
            // revision.
            if (module != nullptr) module->GetProgModuleType(&moduleType, &own);
            char name[DISPLAY_NAME_MAX] = {};
            GetModuleTypeName(static_cast<std::uint16_t>(moduleType), static_cast<std::uint16_t>(revision), name);
            const char* args[] = {name, slot};
            PriReportRadial(kRadialModule, 2, args, status);
            continue;
        }
        if (!module->GetProgHeadType1(&head, &own)) Trace("!!!ChkRadialFdr_Head:GetHead");
        if (!In(head, {4, 27, 8, 17, 6})) {
            char name[DISPLAY_NAME_MAX] = {};
            GetHeadTypeName(static_cast<std::uint16_t>(head), name);
            const char* args[] = {name, slot};
            PriReportRadial(kRadialHead, 2, args, status);
            continue;
        }
        const std::initializer_list<std::int32_t>* pitches = RadialPitches(r.FeederName);
        std::int16_t pitch = 0;
        const bool pitchRead = GetProgFeedPitch(r.UnitPosID, r.FeederID, r.SubSlot, &pitch, &own) != 0;
        if (pitches == nullptr) Trace("!!!ChkRadialFdr_Pch:FeederName");
        // An unknown feeder name, an unreadable pitch and a pitch outside the list share one
        // message. A PUVOC feeder passes with 15 and is reported with 26. The null test must stay
        // first, as the list is dereferenced last.
        if (pitches == nullptr || !pitchRead || !In(pitch, *pitches)) {
            if (pitches != nullptr) Trace("!!!ChkRadialFdr_Pch:OutOfRange");
            char pitchText[16] = {};
            std::snprintf(pitchText, sizeof pitchText, "%dmm", pitch);
            const char* args[] = {slot, package, pitchText};
            PriReportRadial(kRadialPitch, 3, args, status);
            continue;
        }
        PriCheckRadialPartSize(r, pitch, status);
    }
    return 1;
}

// Data that cannot be read count as a part that does not fit, and are reported with the values
// read so far.
void CUnitCoreFeederData::PriCheckRadialPartSize(const FeederRecord& r, std::int16_t pitch, ErrStatus* status) {
    std::int16_t shape = -1, direction = 0;
    double length = 0, width = 0;
    char shapeName[kFeederTextSize] = {};
    ErrStatus own{0, 0};
    // The null test of m_pPartShape has to stand before the two size reads, which go through that
    // pointer.
    bool fits = GetFdrPartShapeIdx(r.UnitPosID, r.FeederID, r.SubSlot, &shape, &own) && m_pPartShape != nullptr &&
                GetProgDirection(r.UnitPosID, r.FeederID, r.SubSlot, &direction, &own) &&
                m_pPartShape->GetProgLength(shape, &length, &own) && m_pPartShape->GetProgWidth(shape, &width, &own);
    if (!fits) Trace("!!!ChkRadialFdr_Psz:GetFdrPrtN");
    if (fits) {
        // Across the tape the part may span the pitch along X at directions 0 and 2, along Y at 1 and 3.
        const bool turned = direction == 1 || direction == 3;
        // With pitch 15, direction 0 allows width 15 and length 13, and direction 1 allows width
        // 13 and length 15. A part of width 14 and length 12 fits the first and not the second.
        const double widthLimit = turned ? kRadialSpan : pitch, lengthLimit = turned ? pitch : kRadialSpan;
        if (width > widthLimit) Trace("!!!ChkRadialFdr_Psz:OutRangeX");
        if (length > lengthLimit) Trace("!!!ChkRadialFdr_Psz:OutRangeY");
        // A size equal to its limit still fits.
        fits = width <= widthLimit && length <= lengthLimit;
    }
    if (fits) return;
    // shape is still -1 if no index was found; the name then stays empty in the message.
    if (m_pPartShape != nullptr && shape >= 0) m_pPartShape->GetProgShapeName(shape, shapeName, &own);
    char lengthText[24] = {}, widthText[24] = {};
    std::snprintf(lengthText, sizeof lengthText, "%.3f", length);
    std::snprintf(widthText, sizeof widthText, "%.3f", width);
    const char* args[] = {shapeName, lengthText, widthText};
    PriReportRadial(kRadialPartSize, 3, args, status);
}
