// The vision-setting checks of the data check: the 2D codes that the part camera reads on the
// bottom of the parts (head, code and part size by camera), the top 2D codes, the side code
// reader, the shape marks, the pin-check modes against the part size and camera, and the pin
// checks of the ZOD heads. Each reports its findings and goes on; 0 only when a read fails.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleConfigChecks.h"
#include "ModuleClasses/Coordinator/ProdProg/CheckFinding.h"
#include "ModuleClasses/Coordinator/ProdProg/FeederPartList.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kBottom2DCodeEmpty = kMsg5815;
constexpr std::uint32_t kBottom2DHead = kMsg5488;
constexpr std::uint32_t kBottom2DSize = kMsg5489;
constexpr std::uint32_t kBottom2DTraceHead = kMsgAB76;
constexpr std::uint32_t kTooMany2DParts = kMsg59AB;
constexpr std::uint32_t kPolarityModule = kMsg54B8;
constexpr std::uint32_t kPolarityMultiImage = kMsg599E;
constexpr std::uint32_t kPolarityOffsetQ = kMsg599D;
constexpr std::uint32_t kPinCheckMultiImage = kMsg5994;
constexpr std::uint32_t kZodBump = kMsg599A;
constexpr std::uint32_t kZodTwoImages = kMsg599B;
// Ten traced shapes pass and the eleventh brings the finding, because ChkBottom2DTrace compares
// with a plain greater-than.
constexpr int kMax2DParts = 10;

bool In(std::int16_t value, std::initializer_list<std::int16_t> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The heads whose part camera reads bottom 2D codes without a finding of the head.
bool IsBottom2DHead(std::int16_t head) { return In(head, {4, 8, 16, 17, 27}); }

// Micrometres of a pick offset in mm, truncated.
std::uint32_t OffsetUm(double mm) { return TruncToUInt(std::fabs(mm) * 1000.0); }

// The part size that the part camera can read a bottom 2D code on, by camera type (micrometres,
// long and short side), and the limits shown in mm.
struct Bottom2DCamera {
    // Tells whether the row applies to this camera and head. The rows are tried in order and the
    // first that applies decides, so a new row must not overlap an earlier one unless the earlier
    // one is meant to win.
    bool (*holds)(std::int16_t camera, std::int16_t head);
    std::uint32_t longMax;
    std::uint32_t shortMax;
    const char* trace;
};
// The limits are whole millimetres, which PriChkPartSizeByCamera relies on when it divides them by
// 1000 as integers for the message. A camera that matches no row has no limit at all.
constexpr Bottom2DCamera kBottom2DCameras[] = {
    {[](std::int16_t c, std::int16_t h) {
         // Cameras 5 and 23 fall under this row only together with one of the listed heads. With
         // another head they match no row, and the part size then goes unchecked.
         return In(c, {0, 9, 19, 26}) || (In(c, {5, 23}) && In(h, {4, 6, 8, 16, 17, 27}));
     }, 45000, 38000, "TooBigParts:Standard"},
    {[](std::int16_t c, std::int16_t) { return In(c, {1, 24}); }, 35000, 35000, "TooBigParts:Sidelight"},
    {[](std::int16_t c, std::int16_t) { return c == 3; }, 10000, 10000, "TooBigParts:HighResolution"},
};

// The part size that a pin check of mode 5 or 8 can handle in one image, by camera type.
bool IsTooBigForPinCheck(std::int16_t camera, std::uint32_t big, std::uint32_t small) {
    // The limits themselves still fit: for camera 0 a part of 45000 by 38000 is accepted and one
    // of 45001 by 38000 is too big. Camera 3 stops at 9000 here, against 10000 in the bottom 2D
    // code table, so the two sets of limits can't be merged.
    if (In(camera, {0, 5, 9, 19, 23, 26})) return small > 38000 || big > 45000;
    if (In(camera, {1, 24})) return small > 35000 || big > 35000;
    if (camera == 3) return small > 9000 || big > 9000;
    return false;
}

// Returns string literals, so the caller frees nothing and may keep the pointer. Mode 7 has no
// case and comes out as "Unknown".
const char* PinCheckName(std::int16_t mode) {
    switch (mode) {
    case 0: return "No Check";
    case 1: return "Mark";
    case 2: return "Cut [Area]";
    case 3: return "Mark 1st";
    case 4: return "Mark 180";
    case 5: return "Bottom Mark";
    case 6: return "Bump";
    case 8: return "Polarity";
    default: return "Unknown";
    }
}

std::string Format(const char* format, double value) {
    // Holds 31 characters and the terminator; snprintf cuts a longer result instead of writing
    // past the end.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// Enlarges the part by its pick offset, sorts the two sides and compares them with the first
// camera row that applies. A part that is too big is reported and still answers 1, so the callers
// can take 0 as a failed read and stop.
int CCooCoreProdProg::PriChkPartSizeByCamera(std::int16_t part, std::int16_t shape, ErrStatus* status) {
    std::int32_t x = 0, y = 0;
    std::int16_t head = 0, camera = 0;
    if (!PriBindUnits() || !m_pPartNum->GetProgVAPartSizeXY(part, &x, &y, status) ||
        !m_pModule->GetProgHeadType1(&head, status))
        return 0;
    double offsetX = 0.0, offsetY = 0.0;
    // For these heads the offsets are not read and stay 0, so the bare part size is compared. This
    // list also holds head 13, which the camera table doesn't, so the two lists are not
    // interchangeable.
    if (!In(head, {4, 6, 8, 13, 16, 17, 27})) {
        if (!m_pPartShape->GetProgPickOffsetX(shape, &offsetX, status)) return Trace("GetProgPickOffsetX Err"), 0;
        if (!m_pPartShape->GetProgPickOffsetY(shape, &offsetY, status)) return Trace("GetProgPickOffsetY Err"), 0;
    }
    // The offset counts on both sides of the part, hence the factor 2, and its sign is dropped.
    // With x = 34000 and an offset of -0.75 mm the size is 34000 + 2 * 750 = 35500, which is over
    // the 35000 of camera 1, although the part alone would fit.
    const std::uint32_t sizeX = static_cast<std::uint32_t>(x) + 2 * OffsetUm(offsetX);
    const std::uint32_t sizeY = static_cast<std::uint32_t>(y) + 2 * OffsetUm(offsetY);
    // Sorting the sides makes the result independent of how the part is turned: 30000 by 44000 is
    // compared as 44000 long and 30000 short.
    const std::uint32_t l = std::max(sizeX, sizeY), s = std::min(sizeX, sizeY);
    if (!m_pModule->GetProgCameraType1(&camera, status)) return Trace("GetProgCameraType Err"), 0;
    // The loop ends at the first row that applies, whether the part fits or not, so a part gets at
    // most one size finding per call.
    for (const Bottom2DCamera& row : kBottom2DCameras) {
        if (!row.holds(camera, head)) continue;
        if (l <= row.longMax && s <= row.shortMax) return 1;
        Trace(row.trace);
        char partNum[64] = {}, shapeName[64] = {}, cameraName[DISPLAY_NAME_MAX] = {};
        // The names serve only the message. Their reads go to a local status and the results are
        // dropped, so a failure there neither suppresses the finding nor changes the caller's
        // status.
        ErrStatus own{0, 0};
        m_pPartNum->GetProgPartNum(part, partNum, &own);
        m_pPartNum->GetProgShapName(part, shapeName, &own);
        GetCameraTypeName(camera, cameraName);
        // These are the enlarged sizes, not the stored ones, so the message can show 35.50 for a
        // part that is entered as 34 mm.
        const std::string lText = Format("%.2f", l / 1000.0), sText = Format("%.2f", s / 1000.0);
        const std::string shortText = std::to_string(row.shortMax / 1000);
        const std::string longText = std::to_string(row.longMax / 1000);
        ReportCheckFinding(kBottom2DSize, 0,
                           {partNum, shapeName, lText.c_str(), sText.c_str(), cameraName, shortText.c_str(),
                            longText.c_str()},
                           status);
        return 1;
    }
    return 1;
}

// Walks the parts of each feeder, so a part number that is on no feeder is not looked at here.
// Nothing filters duplicates: a part listed on two feeders is checked twice and can be reported
// twice.
int CCooCoreProdProg::ChkBottom2DData(ErrStatus* status) {
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(Index());
    std::uint16_t count = 0;
    if (!PriBindUnits() || feeders == nullptr || !feeders->GetProgFeederCnt(&count, status)) return 0;
    for (std::int16_t f = 0; f < static_cast<std::int16_t>(count); ++f) {
        FeederPartList list;
        if (!PriGetFeederParts(f, "ChkBottom2DData", &list, status)) return 0;
        for (const FeederPart& p : list.parts) {
            std::int32_t flag = 0;
            if (!m_pPartShape->GetProgDoBottom2DCheck(p.shape, &flag, status)) return 0;
            if (flag == 0) continue;
            char code[256] = {};
            if (!m_pPartNum->GetProgBottom2DCode(p.part, code, status)) return 0;
            // An empty code is reported but doesn't end the checks of this part; the head and the
            // size are still examined, so one part can bring three findings.
            if (code[0] == '\0') {
                Trace("ChkBottom2DData PrgNG1");
                ReportCheckFinding(kBottom2DCodeEmpty, 0, {p.partNum}, status);
            }
            std::int16_t head = 0;
            if (!m_pModule->GetProgHeadType1(&head, status)) return Trace("GetProgHeadType1 Err"), 0;
            // These two heads skip both the head finding and the size check. The test stands after
            // the one for the empty code, which therefore applies to them as well.
            if (head == 10 || head == 19) continue;
            if (!IsBottom2DHead(head)) {
                Trace("ChkBottom2DData PrgNG2");
                char headName[DISPLAY_NAME_MAX] = {};
                GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
                ReportCheckFinding(kBottom2DHead, 0, {p.partNum, p.shapeName, headName}, status);
            }
            // A part that is too big answers 1 and the walk goes on; only a failed read gets to
            // this return.
            if (!PriChkPartSizeByCamera(p.part, p.shape, status)) return Trace("ChkBottom2DData PrgNG3"), 0;
        }
    }
    return 1;
}

// Works in two passes: first the head and size checks for each part number, then a count over the
// shapes. It starts from the part numbers and not from the feeders, so parts without a feeder are
// checked too.
int CCooCoreProdProg::ChkBottom2DTrace(ErrStatus* status) {
    std::uint16_t parts = 0, shapes = 0;
    if (!PriBindUnits() || !m_pPartNum->GetProgTotalPartNum(&parts, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        std::int16_t shape = -1, head = 0;
        std::int32_t flag = 0;
        if (!m_pPartNum->GetProgPartShapeIdx(i, &shape, status) ||
            !m_pPartShape->GetProgDoBottom2DTrace(shape, &flag, status))
            return 0;
        if (flag == 0) continue;
        if (!m_pModule->GetProgHeadType1(&head, status)) return Trace("GetProgHeadType1 Err"), 0;
        // Heads 10 and 19 have no exemption here, unlike in ChkBottom2DData, so a traced part on
        // them is reported and its size is checked.
        if (!IsBottom2DHead(head)) {
            Trace("ChkBottom2DTrace PrgNG1");
            char partNum[64] = {}, shapeName[64] = {}, headName[DISPLAY_NAME_MAX] = {};
            if (!m_pPartNum->GetProgPartNum(i, partNum, status) || !m_pPartNum->GetProgShapName(i, shapeName, status))
                return 0;
            GetHeadTypeName(static_cast<std::uint16_t>(head), headName);
            ReportCheckFinding(kBottom2DTraceHead, 0, {partNum, shapeName, headName}, status);
        }
        if (!PriChkPartSizeByCamera(i, shape, status)) return Trace("ChkBottom2DTrace PrgNG2"), 0;
    }
    // The count goes over the shape records and not the part numbers: a shape shared by three part
    // numbers counts once, and one that no part number uses counts as well.
    if (!m_pPartNum->GetProgTotalPartShape(&shapes, status)) return 0;
    int traced = 0;
    for (std::int16_t j = 0; j < static_cast<std::int16_t>(shapes); ++j) {
        std::int32_t flag = 0;
        if (!m_pPartShape->GetProgDoBottom2DTrace(j, &flag, status)) return 0;
        if (flag != 0) ++traced;
    }
    if (traced > kMax2DParts) {
        const std::string text = std::to_string(traced);
        ReportCheckFinding(kTooMany2DParts, 0, {text.c_str()}, status);
    }
    return 1;
}

// The shape unit keeps every shape record readable, so its record-access check never has a code
// to report: only the check area of the top 2D code is checked.
int CCooCoreProdProg::PriCheckTop2DDSetting(ErrStatus* status) {
    std::uint16_t parts = 0;
    if (!PriBindUnits() || !m_pPartNum->GetProgTotalPartNum(&parts, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        std::int16_t shape = -1;
        // The shape index has to be read first, as the second call uses it; the short circuit
        // keeps the initial -1 from being passed on when that read fails. The first 0 ends the
        // walk, so later part numbers are not checked.
        if (!m_pPartNum->GetProgPartShapeIdx(i, &shape, status) || !m_pPartShape->Check2DCodeCheckArea(shape, status))
            return Trace("PriCheckTop2DDSetting NG"), 0;
    }
    return 1;
}

int CCooCoreProdProg::PriCheckSCRSetting(ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(Index());
    // The reader head is checked once, before the shapes. If that answers 0, no shape is checked.
    if (module == nullptr || !CheckPartSideBarcodeReaderHead(*module, status)) return 0;
    std::uint16_t parts = 0;
    if (!PriBindUnits() || !m_pPartNum->GetProgTotalPartNum(&parts, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        std::int16_t shape = -1;
        if (!m_pPartNum->GetProgPartShapeIdx(i, &shape, status) || !m_pPartShape->CheckSCRSetting(shape, status))
            return Trace("PriCheckSCRSetting NG"), 0;
    }
    return 1;
}

// The shape marks of every part number's shape within its body.
int CCooCoreProdProg::PriCheckOPMarkRange(ErrStatus* status) {
    std::uint16_t parts = 0;
    if (!PriBindUnits() || !m_pPartNum->GetProgTotalPartNum(&parts, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        std::int16_t shape = -1;
        // Going through the part numbers means that a shape without a part number is not checked,
        // while a shared one is checked once for each part number that uses it.
        if (!m_pPartNum->GetProgPartShapeIdx(i, &shape, status) ||
            !m_pPartShape->PriCheckShapeMarkPosRange(shape, status))
            return Trace("PriCheckOPMarkRange NG"), 0;
    }
    return 1;
}

// Narrows the part numbers down step by step: on a feeder with sequences, then pin-check mode 5 or
// 8, then not excused by vision type or image flag. Only what is left can bring a finding.
int CCooCoreProdProg::PriCheckPinCheckModePartSize(ErrStatus* status) {
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(Index());
    std::uint16_t parts = 0, count = 0;
    std::int16_t camera = 0, revision = 0;
    std::uint32_t kind = 0;
    // Camera, revision and kind belong to the module and not to a part, so they are read once and
    // used for each part number below.
    if (!PriBindUnits() || feeders == nullptr || !m_pPartNum->GetProgTotalPartNum(&parts, status) ||
        !feeders->GetProgFeederCnt(&count, status) || !m_pModule->GetProgCameraType1(&camera, status) ||
        !m_pModule->GetProgModuleRevision(&revision, status) || !m_pModule->GetProgModuleKind(&kind, status))
        return 0;
    // The part numbers of the feeders that have sequences.
    std::vector<std::string> used;
    for (std::int16_t f = 0; f < static_cast<std::int16_t>(count); ++f) {
        std::int16_t sequences = 0;
        char name[64] = {};
        if (!feeders->GetProgFdrSeqNum(f, &sequences, status) || !feeders->GetProgFdrPartNum(f, name, status))
            return 0;
        // The same name can enter more than once when several feeders carry the part. That does no
        // harm, as the list is only searched for a match.
        if (sequences != 0) used.emplace_back(name);
    }
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(parts); ++i) {
        char partNum[64] = {}, shapeName[64] = {};
        std::int16_t shape = -1, pin = 0, vision = 0;
        if (!m_pPartNum->GetProgPartNum(i, partNum, status)) return 0;
        if (std::none_of(used.begin(), used.end(),
                         [&](const std::string& n) { return StrCmpNoCase(n.c_str(), partNum) == 0; }))
            continue;
        if (!m_pPartNum->GetProgPartShapeIdx(i, &shape, status) ||
            !m_pPartShape->GetProgPinCheckMode(shape, &pin, status))
            return 0;
        if (pin != 5 && pin != 8) continue;
        std::int32_t x = 0, y = 0, multi = 0;
        if (!m_pPartNum->GetProgVAPartSizeXY(i, &x, &y, status) ||
            !m_pPartNum->GetProgVAMultiImageFlag(i, &multi, status) ||
            !m_pPartShape->GetProgVisionType(shape, &vision, status) ||
            !m_pPartNum->GetProgShapName(i, shapeName, status))
            return 0;
        // The bare part size is used here, without the pick offsets that PriChkPartSizeByCamera
        // adds.
        const auto big = static_cast<std::uint32_t>(std::max(x, y)), small = static_cast<std::uint32_t>(std::min(x, y));
        const bool tooBig = IsTooBigForPinCheck(camera, big, small);
        // Mode 5 matters only for a part that doesn't fit one image. Mode 8 goes on at any size,
        // because its module and offset checks don't depend on the size.
        if (pin == 5 && !tooBig) continue;
        // Either condition excuses the part from all the findings below, including the module and
        // offset ones of mode 8.
        if (vision == 253 || multi == 1) continue;
        if (pin == 8) {
            const std::string pinText = std::to_string(pin);
            if (IsModuleRevision01(revision)) {
                char moduleName[DISPLAY_NAME_MAX] = {};
                GetModuleTypeName(static_cast<std::uint16_t>(kind), static_cast<std::uint16_t>(revision), moduleName);
                ReportCheckFinding(kPolarityModule, 0, {partNum, shapeName, moduleName}, status);
            }
            // For camera 3 a part of 9500 by 4000 is too big through its long side alone, and the
            // message shows 9.500 and 4.000.
            if (tooBig) {
                const std::string d = Format("%.3f", big / 1000.0), s = Format("%.3f", small / 1000.0);
                ReportCheckFinding(kPolarityMultiImage, 0, {shapeName, d.c_str(), s.c_str(), pinText.c_str()}, status);
            }
            double q = 0.0;
            if (!m_pPartShape->GetProgPickOffsetQ(shape, &q, status)) return 0;
            // Compared with exact zero, so the smallest offset counts: 0.004 is reported although
            // the message shows it as 0.00.
            if (q != 0.0) {
                const std::string qText = Format("%5.2f", q);
                ReportCheckFinding(kPolarityOffsetQ, 0, {shapeName, pinText.c_str(), qText.c_str()}, status);
            }
        }
        // Mode 5 gets here only with a part that is too big, mode 8 with any size. Flags 2 and 5
        // pass; 1 has already left the loop body above.
        if ((vision == 240 || vision == 241 || vision == 242) && multi != 2 && multi != 5) {
            ReportCheckFinding(kPinCheckMultiImage, 0, {shapeName}, status);
            return 1;  // one finding for the job
        }
    }
    return 1;
}

int CCooCoreProdProg::PriCheckZODSetting(ErrStatus* status) {
    std::int16_t head = 0;
    if (!PriBindUnits() || !m_pModule->GetProgHeadType1(&head, status)) return Trace("GetProgHeadType1 Err"), 0;
    // Other heads pass before the feeder unit is fetched, so a missing feeder unit is a failure
    // for these two heads only.
    if (head != 12 && head != 21) return 1;
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(Index());
    std::uint16_t count = 0;
    if (feeders == nullptr || !feeders->GetProgFeederCnt(&count, status)) return 0;
    for (std::int16_t f = 0; f < static_cast<std::int16_t>(count); ++f) {
        FeederPartList list;
        if (!PriGetFeederParts(f, "PriCheckZODSetting", &list, status)) return 0;
        for (const FeederPart& p : list.parts)
            if (!PriReportPinCheckMode(p.part, p.shape, list.Avl(), p.partNum, p.shapeName, status)) return 0;
    }
    return 1;
}

// The two tests are independent: a part with mode 6 and two acquisitions gets both findings, the
// second with the name "Bump". The answer is 1 in each case.
int CCooCoreProdProg::PriReportPinCheckMode(std::int16_t part, std::int16_t shape, const char* avl,
                                            const char* partNum, const char* shapeName, ErrStatus* status) {
    std::int16_t pin = 0;
    std::int32_t acquisitions = 0;
    // Failed reads end in this local status and don't stop the check. The starting values of 0
    // match neither test, so a value that was not filled in brings no finding.
    ErrStatus own{0, 0};
    m_pPartShape->GetProgPinCheckMode(shape, &pin, &own);
    m_pPartNum->GetProgVADirCheckAcqTimes(part, &acquisitions, &own);
    if (pin == 6) ReportCheckFinding(kZodBump, 0, {avl, partNum, shapeName}, status);
    if (acquisitions == 2) ReportCheckFinding(kZodTwoImages, 0, {avl, partNum, shapeName, PinCheckName(pin)}, status);
    return 1;
}
