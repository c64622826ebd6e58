// The checks of the mark groups after loading: a group reads board fiducials only, with one set
// of imaging values, all within the camera's reading range around the group's position; and the
// solder mark that multi-mark reading cannot take.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"

#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

constexpr std::uint32_t kOutOfRange = kMsg5E5A;
constexpr std::uint32_t kVisionDiffers = kMsg5E5B;
constexpr std::uint32_t kNotBoardFiducial = kMsg5E5D;
constexpr std::uint32_t kNoScanAreaX = kMsg5E5F;
constexpr std::uint32_t kNoScanAreaY = kMsg5E60;
constexpr std::uint32_t kPairProduction = kMsgAB3F;
// Half of an 8 mm range, used when the module data give no reading range.
constexpr std::int32_t kHalfReadingRange = 4000;  // micrometres

// The first letter in upper case, so 'f' counts as 'F'. The cast comes first because toupper is
// undefined for negative char values.
char Kind(const char (&type)[4]) { return static_cast<char>(std::toupper(static_cast<unsigned char>(type[0]))); }

const char* KindLabel(char kind) {
    switch (kind) {
        case 'B': return "Skip";
        case 'L': return "Panel ID";
        case 'E': return "Panel Edge";
        case 'H': return "Panel Height";
        case 'Y': return "Solder";
        case 'N': return "On Part";
        case 'F': return "Fiducial";
        default: return "";
    }
}

// The lighting pattern's label; the report of a group's first mark names pattern 0 otherwise.
const char* PatternLabel(std::int32_t pattern, bool first) {
    // The index works as a sum of 1 for incident, 2 for sidelight and 4 for middle light: 5 is 1 +
    // 4, "Incident+Middle". Numbers outside 0 to 7 get an empty label.
    static const char* const kLabels[] = {"M/C default",      "Incident",        "Sidelight",
                                          "Incident+Sidelight", "Middle",        "Incident+Middle",
                                          "Middle+Sidelight", "Incident+Middle+Sidelight"};
    if (pattern == 0 && first) return "MC/default";
    return pattern >= 0 && pattern <= 7 ? kLabels[pattern] : "";
}

std::int32_t Micrometres(double mm) { return RoundToInt(mm * 1000.0); }

}  // namespace

// Findings go out through ReportCheckError and do not change the answer. As each of them leaves
// its code in the status, it is cleared before the final 1.
int CUnitCoreMarkGroupSeq::CheckMarkGroupVisionParam(ErrStatus* status) {
    if (m_usUsedGroupCount == 0) return 1;
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int32_t paired = 0;
    ErrStatus own{0, 0};
    // Paired production is reported once and no group is looked at. A getter that fails counts as
    // not paired, and its code stays in the local status.
    if (module != nullptr && module->GetProgPairedModuleProduction(&paired, &own) && paired != 0) {
        *status = {kPairProduction, 0};
        return ReportCheckError(0, nullptr, status);
    }
    for (std::uint16_t g = 0; g < m_usUsedGroupCount; ++g) PriCheckGroup(g, status);
    m_pMarks->CheckBoardFMarkGroup(status);
    *status = {0, 0};
    return 1;
}

// Checks one group in two walks over its marks: first kind and imaging values, then the distance
// from the group's position. A group whose marks or position cannot be had is left out without a
// report.
void CUnitCoreMarkGroupSeq::PriCheckGroup(std::uint16_t group, ErrStatus* status) {
    std::int16_t marks[kMarks] = {};
    double x = 0.0, y = 0.0;
    ErrStatus own{0, 0};
    if (!GetProgMarkGroupMarkIndex(group, marks, &own) || !GetProgMarkGroupPosX(group, &x, &own) ||
        !GetProgMarkGroupPosY(group, &y, &own))
        return;
    bool haveReference = false;
    std::int32_t reference[3] = {};
    for (const std::int16_t mark : marks) {
        // Slots of -1 are empty. A mark that is no board fiducial has been reported by the call
        // and takes no part in the comparison of values.
        if (mark == -1 || !PriCheckBoardFiducial(mark, status)) continue;
        std::int32_t values[3] = {};
        const bool read = PriVisionValues(mark, values) != 0;
        // With three marks, the first unreadable and the others at speeds 100 and 200, the first
        // is reported, the second becomes the reference and the third is reported against it.
        if (!haveReference) {
            // The first mark whose values can be read gives the group's values.
            if (!read) {
                PriReportVision(mark, values, true, status);
                continue;
            }
            haveReference = true;
            for (int i = 0; i < 3; ++i) reference[i] = values[i];
        }
        if (!read || values[0] != reference[0] || values[1] != reference[1] || values[2] != reference[2])
            PriReportVision(mark, values, false, status);
    }
    // This walk takes every mark of the group again, also those refused above as no board
    // fiducial.
    for (const std::int16_t mark : marks)
        if (mark != -1) PriCheckReadingRange(mark, x, y, status);
}

int CUnitCoreMarkGroupSeq::PriCheckBoardFiducial(std::int16_t mark, ErrStatus* status) {
    const MarkSeqRecord& r = m_pMarks->Records()[mark];
    const char kind = Kind(r.MarkType);
    // Both are needed: a fiducial with board number 0 is reported like a mark of another kind.
    if (kind == 'F' && r.BoardNum > 0) return 1;
    // The text is held in a local because args keeps only a pointer to it, which must stay valid
    // until the report is made.
    const std::string board = std::to_string(r.BoardNum);
    const char* args[] = {board.c_str(), r.Ref, KindLabel(kind)};
    *status = {kNotBoardFiducial, 0};
    ReportCheckError(3, args, status);
    return 0;
}

int CUnitCoreMarkGroupSeq::PriVisionValues(std::int16_t mark, std::int32_t (&values)[3]) {
    const char kind = m_pMarks->Records()[mark].MarkType[0];
    std::int32_t second = 0;
    ErrStatus own{0, 0};
    // The three getters run before their answers are joined, so a failure of one does not keep the
    // others' values out of the report. The second value they can give is not used here.
    const int speed = m_pMarks->GetProgMarkShutterSpeed(mark, kind, &values[0], &second, &own);
    const int pattern = m_pMarks->GetProgLightingPattern(mark, kind, &values[1], &second, &own);
    const int colour = m_pMarks->GetProgLightingColor(mark, kind, &values[2], &second, &own);
    return speed != 0 && pattern != 0 && colour != 0 ? 1 : 0;
}

void CUnitCoreMarkGroupSeq::PriReportVision(std::int16_t mark, const std::int32_t (&values)[3], bool first,
                                            ErrStatus* status) {
    const MarkSeqRecord& r = m_pMarks->Records()[mark];
    const std::string board = std::to_string(r.BoardNum);
    const std::string speed = std::to_string(values[0]);
    // Colour 2 is named Blue and any other value Red, including the 0 a mark starts with before
    // its values are read.
    const char* args[] = {board.c_str(), r.Ref, speed.c_str(), PatternLabel(values[1], first),
                          values[2] == 2 ? "Blue" : "Red"};
    *status = {kVisionDiffers, 0};
    ReportCheckError(5, args, status);
}

// In range when the mark's scan area, centred on the mark, lies within the half reading range
// around the group's position in both directions; whole micrometres.
void CUnitCoreMarkGroupSeq::PriCheckReadingRange(std::int16_t mark, double groupX, double groupY,
                                                 ErrStatus* status) {
    const MarkSeqRecord& r = m_pMarks->Records()[mark];
    ErrStatus own{0, 0};
    double markX = 0.0, markY = 0.0;
    // Without both coordinates there is no distance to judge, so the mark is passed over without a
    // report.
    if (!m_pMarks->GetProgMarkPosX(mark, &markX, &own) || !m_pMarks->GetProgMarkPosY(mark, &markY, &own)) return;
    double fiducialArea = 0.0;
    // The fallback for a direction without a scan area of its own; it stays 0 if the getter gives
    // nothing.
    m_pMarks->GetProgFMarkScanArea(mark, &fiducialArea, &own);
    double scan[2] = {};
    const std::uint32_t missing[2] = {kNoScanAreaX, kNoScanAreaY};
    for (int axis = 0; axis < 2; ++axis) {
        own = {0, 0};
        if (axis == 0)
            m_pMarks->GetProgMarkScanAreaX(mark, r.MarkType[0], &scan[axis], &own);
        else
            m_pMarks->GetProgMarkScanAreaY(mark, r.MarkType[0], &scan[axis], &own);
        if (scan[axis] == 0.0) scan[axis] = fiducialArea;
        // A direction with neither value is reported with its own code and ends the check, so a
        // mark lacking X is not examined for Y.
        if (scan[axis] != 0.0) continue;
        char name[CUnitCoreMarkSeq::kNameSize] = {};
        m_pMarks->GetProgSeqMarkName(mark, name, &own);
        const char* args[] = {name};
        *status = {missing[axis], 0};
        ReportCheckError(1, args, status);
        return;
    }
    // The module's range is a full width in millimetres: 9.5 gives 9.5 x 1000 x 0.5 = 4750
    // micrometres to each side.
    std::int32_t half = kHalfReadingRange;
    double range = 0.0;
    own = {0, 0};
    if (CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
        module != nullptr && module->GetProgMultiMarkReadingRange(&range, &own))
        half = TruncToInt(range * 1000.0 * 0.5);
    // In 64 bits: the clamped distances of values at the edges must not overflow.
    const auto within = [&](double group, double mark, double scanned) {
        // With half at 4000, a group at 100 mm and a mark at 103 mm are 3000 apart. A scan area of
        // 1.5 mm adds 750, and 3750 is in range; one of 2.5 mm adds 1250, and 4250 is not.
        const std::int64_t apart = std::int64_t{Micrometres(group)} - Micrometres(mark);
        return std::abs(apart) + Micrometres(scanned) / 2 <= half;
    };
    const bool inX = within(groupX, markX, scan[0]);
    const bool inY = within(groupY, markY, scan[1]);
    if (inX && inY) return;
    const std::string board = std::to_string(r.BoardNum);
    const char* args[] = {board.c_str(), r.Ref};
    *status = {kOutOfRange, 0};
    ReportCheckError(2, args, status);
}

// Gives the first solder mark on a board. The answer 0 with index -1 covers both no such mark and
// a total that could not be read.
int CUnitCoreMarkGroupSeq::GetSolderMarkIndex(std::int16_t* index, ErrStatus* status) {
    *index = -1;
    std::uint16_t total = 0;
    if (m_pMarks == nullptr || !m_pMarks->GetProgTotalMarkSeq(&total, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(total); ++i) {
        const MarkSeqRecord& r = m_pMarks->Records()[i];
        // Marks with board number 0 are not considered.
        if (r.BoardNum == 0) continue;
        std::int32_t fromSolder = 0;
        ErrStatus own{0, 0};
        // The second test also finds a solder mark that was changed into a fiducial, whose kind
        // letter alone would no longer show it. Its getter has a status of its own, as a failure
        // only means no match.
        if (r.MarkType[0] == 'Y' || (m_pMarks->GetProgSolderMarkType(i, &fromSolder, &own) && fromSolder == 1)) {
            TraceStrL1("MultiMarkReading:SolderMark", i);
            *index = i;
            return 1;
        }
    }
    return 0;
}
