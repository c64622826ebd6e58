// The reference fiducials of the placements: a placement that names no reference marks of its
// own is corrected by the fiducial records of its reference (and its board, or of every board).
// Such a single-mark correction needs a mark that allows angle correction (kMsg5C15), a plain
// fiducial mark type (kMsg5CA3) and a module that supports it (kMsg5C8E).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "Common/TextHelpers.h"
#include "VisionAdapters/VisionAdapters.h"
#include "ModuleClasses/Coordinator/ProdProg/CheckFinding.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "platform/Trace.h"

#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t kNotAngleCorrectable = kMsg5C15;
constexpr std::uint32_t kSolderFiducial = kMsg5CA3;
constexpr std::uint32_t kModuleWithoutSingleMark = kMsg5C8E;
constexpr std::int16_t kMarksPerArea = 32;  // mark-shape-info indexes of one job area

bool IsFiducial(char type) { return type != '\0' && std::strchr("FfNnY", type) != nullptr; }

int Fail(int label) {
    TracePrintf("NG%d:PlaceSeqFMarkSetting", label);
    return 0;
}

}  // namespace

int CCooCoreProdProg::PlaceSeqFMarkSetting(std::uint32_t job, ErrStatus* status) {
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(Index());
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(Index());
    std::int16_t revision = 0;
    std::uint32_t kind = 0;
    std::uint16_t placements = 0, records = 0;
    if (!m_pModule->GetProgModuleRevision(&revision, status) || !m_pModule->GetProgModuleKind(&kind, status))
        return Fail(0);
    if (places == nullptr || !places->GetProgTotalPlaceSeq(&placements, status)) return Fail(1);
    if (marks == nullptr || !marks->GetProgTotalMarkSeq(&records, status)) return Fail(2);
    char moduleName[DISPLAY_NAME_MAX] = {};
    GetModuleTypeName(static_cast<std::uint16_t>(kind), static_cast<std::uint16_t>(revision), moduleName);
    const PlaceSeqRecord* const placeRecords = places->Records();
    // Where every placement names a mark of its own (as the reference-mark pass found), none is
    // walked.
    if (placeRecords != nullptr && !places->MayHaveRecordWithoutMarks()) placements = 0;
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(placements); ++n) {
        // The getters answer for every index below the total (they copy whole fields); the
        // reference is wanted only for a placement without marks of its own, which its record shows.
        if (placeRecords != nullptr) {
            const PlaceSeqRecord& r = placeRecords[n];
            if (r.MainMark[0] != '\0' || r.SubMark[0] != '\0' || r.SubMark1[0] != '\0' || r.SubMark2[0] != '\0') continue;
        }
        char ref[32], main[32], sub[32], sub1[32], sub2[32];
        std::int16_t board = 0;
        if (!places->GetProgRefMarkBoardNum(n, main, sub, sub1, sub2, &board, status)) return Fail(5);
        if (main[0] != '\0' || sub[0] != '\0' || sub1[0] != '\0' || sub2[0] != '\0') continue;
        if (!places->GetProgRef(n, ref, status)) return Fail(5);
        const std::string boardText = std::to_string(board);
        const auto record = static_cast<std::uint32_t>(n);
        for (std::int16_t m = 0; m < static_cast<std::int16_t>(records); ++m) {
            char type[4] = {}, markRef[32] = {};
            std::int16_t markBoard = 0;
            if (!marks->GetProgMarkType(m, type, status)) return Fail(6);
            if (!IsFiducial(type[0])) continue;
            if (!marks->GetProgRef(m, markRef, status)) return Fail(7);
            if (!marks->GetProgBoardNum(m, &markBoard, status)) return Fail(8);
            if (StrCmpNoCase(markRef, ref) != 0 || (markBoard != board && markBoard != 0)) continue;
            std::int16_t info = -1, fiducial = 0;
            char name[32] = {};
            if (!marks->GetProgMarkShapeInfoIndex(m, &info, status) ||
                !marks->GetProgMarkName(static_cast<std::int16_t>(info - GetJobArea() * kMarksPerArea), name, status))
                return Fail(9);
            // A mark whose archive cannot be built was reported when the fiducials were read.
            std::int32_t correctable = 1;
            if (SetAngleCorrectable(static_cast<std::int32_t>(job), name, &correctable, status) && correctable == 0)
                ReportCheckFinding(kNotAngleCorrectable, record, {boardText.c_str(), ref, main}, status);
            *status = {0, 0};
            if (!marks->GetProgFiducialMarkType(m, &fiducial, status)) return Fail(11);
            if (fiducial != 0) {
                const std::string fiducialText = std::to_string(fiducial);
                ReportCheckFinding(kSolderFiducial, record, {boardText.c_str(), ref, main, name, fiducialText.c_str()},
                                   status);
            }
            if (IsModuleRevision01(revision))
                ReportCheckFinding(kModuleWithoutSingleMark, record, {boardText.c_str(), ref, main, moduleName},
                                   status);
        }
    }
    Trace("OK:PlaceSeqFMarkSetting");
    return 1;
}
