// The board data checks that need more than one item or the data of other units: panel size
// against the conveyor limits, panel height for the height sensor, the board-number limit,
// skipped boards with sequences, and jobs with copied boards without coordinate data.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"
#include "Settings/CUnitControlDataCheck.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

// Board-number limit of the process: the check sets it while IgnoreWOX4000SeqDataCheck is off.
std::int16_t g_boardNumLimit = 7500;

// ChkBoardNumLimit copies one of these two into g_boardNumLimit, the larger one for the module
// revisions that IsModuleRevision56789 accepts.
constexpr std::int16_t kBoardNumLimit = 2000;
constexpr std::int16_t kBoardNumLimit56789 = 6000;
constexpr std::uint32_t kDupSeqTotalMax = 32000;
constexpr std::int32_t kHeightLimitUm = 2000;

// One axis of the panel-size check.
struct PanelAxis {
    const char* ng4;        // trace of a module type that has no limits
    const char* overTrace;  // trace of a value out of its limits
    const char* valuesTrace;
    // Message code for a size out of its limits; the format below sets the decimals of all three
    // numbers in that message.
    std::uint32_t code;
    const char* format;
    // The getter and the limit function are member pointers, so PriChkPanelSize needs no branch
    // per axis. The limit function returns 0 for a size out of range and 1 otherwise.
    int (CUnitCoreBoardData::*size)(double*, ErrStatus*);
    int (CUnitCoreBoardData::*limit)(std::int32_t, double, double*, double*, ErrStatus*);
};
constexpr PanelAxis kAxisX{"ChkPanelSizeX NG4", "!!!!! PanelX LimitOver", "Min,X,Max", kMsg530E, "%3.3f",
                           &CUnitCoreBoardData::GetProgPanelSizeX, &CUnitCoreBoardData::PriChkPanelXLimit};
constexpr PanelAxis kAxisY{"ChkPanelSizeY NG4", "!!!!! PanelY LimitOver", "Min,Y,Max", kMsg530F, "%5.2f",
                           &CUnitCoreBoardData::GetProgPanelSizeY, &CUnitCoreBoardData::PriChkPanelYLimit};

// The four extreme boards of a copied-board job (largest X, smallest X, largest Y, smallest Y).
struct BoardExtremes {
    double value[4] = {};
    // A board number of -1 in the first entry marks that no board has been taken yet;
    // PriUpdateBoardExtremes relies on it.
    std::int16_t board[4] = {-1, -1, -1, -1};
};

// The first board sets all four; among equal values the later board wins.
void PriUpdateBoardExtremes(const BoardRecord& b, BoardExtremes& e) {
    const bool first = e.board[0] < 0;
    // The order has to match BoardExtremes: even entries look for the largest value, odd ones for
    // the smallest.
    const double v[4] = {b.x, b.x, b.y, b.y};
    for (int i = 0; i < 4; ++i) {
        const bool larger = i % 2 == 0;
        // With boards 2, 3 and 4 at X 10, 50 and 50, the largest X ends on board 4 and the
        // smallest on board 2.
        if (first || (larger ? v[i] >= e.value[i] : v[i] <= e.value[i])) {
            e.value[i] = v[i];
            e.board[i] = b.boardNum;
        }
    }
}

// Compares angles in whole hundredths so that tiny differences do not count: 90.004 and 90.0 both
// give 9000, while 90.25 gives 9025.
std::int32_t Angle100(double q) { return TruncToInt(q * 100.0); }

}  // namespace

// --- Panel size ---------------------------------------------------------------------------------

int CUnitCoreBoardData::PriChkPanelXLimit(std::int32_t kind, double value, double* min, double* max, ErrStatus*) {
    // Sets the X range for the kind worked out by PriChkPanelSize and tests the value against it.
    // An unpaired module of kind 1 takes up to 305 mm; paired with revision 4 it takes up to 462
    // mm, so 470 mm returns 0.
    CUnitCoreModuleData* module = PriModule();
    *min = 0.0;
    const bool paired = ModuleValue(module, &CUnitCoreModuleData::GetProgPairedModuleProduction) != 0;
    const std::int16_t revision =
        static_cast<std::int16_t>(ModuleValue(module, &CUnitCoreModuleData::GetProgModuleRevision));
    switch (kind) {
        case 1:
            // Paired production on revisions 4 and 6 takes its own limit of 462 mm.
            *max = !paired ? 305.0 : IsModuleRevision8(revision) ? 440.0 : IsModuleRevision46(revision) ? 462.0 : 534.0;
            break;
        case 2: {
            // The conveyor type matters only for unpaired production, since pairing is tested
            // first and gives 1100 mm whatever the conveyor is.
            const bool extended = ModuleValue(module, &CUnitCoreModuleData::GetProgConveyorType) == 2;
            *max = paired ? 1100.0 : extended ? 800.0 : 610.0;
            break;
        }
        case 6:
        case 7: *max = 600.0; break;
        // An unknown kind has no limit to hold the value against, so it passes and *max is left as
        // the caller set it.
        default: Trace("!!!!! ModuleKind GetFail"); return 1;
    }
    // Both bounds are inclusive: a panel of exactly the maximum size passes.
    return value < *min || value > *max ? 0 : 1;
}

int CUnitCoreBoardData::PriChkPanelYLimit(std::int32_t kind, double value, double* min, double* max, ErrStatus*) {
    CUnitCoreModuleData* module = PriModule();
    *min = 0.0;
    switch (kind) {
        case 1:
        case 2: {
            // Mode 3 is tested before the revision, so its 171 mm holds for every revision.
            const std::int32_t mode = ModuleValue(module, &CUnitCoreModuleData::GetProgConveyorMode);
            const std::int16_t revision =
                static_cast<std::int16_t>(ModuleValue(module, &CUnitCoreModuleData::GetProgModuleRevision));
            *max = mode == 3 ? 171.0 : IsModuleRevision46(revision) ? 380.0 : 610.0;
            break;
        }
        case 6:
        case 7: *max = 356.0; break;
        default: return 1;
    }
    return value < *min || value > *max ? 0 : 1;
}

// Common body of the X and Y checks. Every path returns 1: a size out of range is made known
// through ReportCheckError and *status, not through the return value.
int CUnitCoreBoardData::PriChkPanelSize(bool axisX, ErrStatus* status) {
    const PanelAxis& axis = axisX ? kAxisX : kAxisY;
    ErrStatus scratch{0, 0};
    // The caller may pass no status; the scratch one lets the calls below write without testing
    // for null each time.
    ErrStatus* st = status != nullptr ? status : &scratch;
    CUnitCoreModuleData* module = PriModule();
    std::int32_t kind = ModuleValue(module, &CUnitCoreModuleData::GetProgModuleKind);
    bool typeRead = false;
    const std::int32_t type = ModuleValue(module, &CUnitCoreModuleData::GetProgModuleType, &typeRead);
    if (!typeRead) {
        Trace("CheckPlaceSeqLimit ERR");
        return 1;
    }
    // For kinds 1 and 2 the module type takes the place of the kind, so cases 1 and 2 of the limit
    // functions mean types. A module of kind 2 with type 1 is thus held against the limits of case
    // 1. Other kinds go through unchanged.
    if (kind == 1 || kind == 2) {
        if (type != 1 && type != 2) {
            Trace(axis.ng4);
            return 1;
        }
        kind = type;
    }
    double value = 0.0;
    if (!(this->*axis.size)(&value, st)) value = 0.0;
    double min = 0.0, max = 0.0;
    // The limit function also fills min and max, which the trace and the message below need.
    if ((this->*axis.limit)(kind, value, &min, &max, st) != 0) return 1;
    unittrace::Line(0, "%s %ld", axis.overTrace, static_cast<long>(kind));
    unittrace::Line(0, "%s %lf %lf %lf", axis.valuesTrace, min, value, max);
    char texts[3][32];
    // The message wants the value first and then its bounds, unlike the trace above, which puts
    // the value between them.
    const double values[3] = {value, min, max};
    for (int i = 0; i < 3; ++i) std::snprintf(texts[i], sizeof texts[i], axis.format, values[i]);
    const char* args[] = {texts[0], texts[1], texts[2]};
    *st = {axis.code, 0};
    ReportCheckError(3, args, st);
    return 1;
}

int CUnitCoreBoardData::ChkPanelSizeX(ErrStatus* status) { return PriChkPanelSize(true, status); }

int CUnitCoreBoardData::ChkPanelSizeY(ErrStatus* status) { return PriChkPanelSize(false, status); }

// --- Panel height ---------------------------------------------------------------------------------

int CUnitCoreBoardData::ChkPanelHeightForSensor(ErrStatus* status) {
    CUnitCoreModuleData* module = PriModule();
    if (module == nullptr || m_pPanel == nullptr) return 1;
    if (ModuleValue(module, &CUnitCoreModuleData::GetProgPanelHeightSensor) == 0) return 1;
    const CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(CoreIndex());
    if (marks == nullptr || marks->GetHMarkCount1() + marks->GetHMarkCount2() == 0) return 1;
    if (module->IsSupports1_5inch() != 0) return 1;
    const std::int32_t retainer = module->GetPanelRetainerThickness();
    double height = 0.0;
    bool pass = false;
    if (m_pPanel->paletteThickness > 0.0) {
        // The retainer thickness is in micrometres and the other two in millimetres, hence the
        // division. A thickness of 5 mm with a pallet of 2 mm and a retainer of 500 leaves 2.5 mm,
        // which is over the limit of 2 mm.
        height = m_pPanel->thickness - m_pPanel->paletteThickness - retainer / 1000.0;
        // Adding 0.5 before the cut rounds a positive height to the nearest micrometre, so 2000.4
        // still passes and 2000.6 becomes 2001 and fails.
        const auto um = TruncToInt(height * 1000.0 + 0.5);
        pass = um >= -kHeightLimitUm && um <= kHeightLimitUm;
    } else {
        // Without a pallet only the retainer thickness is held against the limit.
        pass = retainer <= kHeightLimitUm;
    }
    if (pass) return 1;
    char text[32];
    std::snprintf(text, sizeof text, "%5.2f", height);
    const char* args[] = {text};
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {kMsg5316, 0};
    ReportCheckError(1, args, st);
    return 1;
}

// --- Board numbers ----------------------------------------------------------------------------------

int CUnitCoreBoardData::ChkBoardNumLimit(ErrStatus* status) {
    std::uint32_t code = kMsg5317;
    // While the setting is off, the limit is refreshed from the module revision on each call and
    // the message code changes with it. While it is on, the limit stays at what an earlier call
    // left, or at 7500 if none has set it.
    if (IgnoreWOX4000SeqDataCheck() == 0) {
        const auto revision =
            static_cast<std::int16_t>(ModuleValue(PriModule(), &CUnitCoreModuleData::GetProgModuleRevision));
        g_boardNumLimit = IsModuleRevision56789(revision) ? kBoardNumLimit56789 : kBoardNumLimit;
        code = kMsg530B;
    }
    // The limit itself is allowed: with 2000, board number 2000 passes and 2001 is reported.
    if (m_sMaxBoardNum <= g_boardNumLimit) return 1;
    const char* args[] = {m_szMaxBoardNumText};
    ReportValueRangeError("PriSetBoardNum", __LINE__, code, 1, args, status);
    return 1;
}

// Reports every skipped board that still has place sequences. The return value is 0 on every path,
// so the findings are visible only through the reports and *status.
int CUnitCoreBoardData::AreThereAnySeqSkip(ErrStatus* status) {
    if (m_pBoards == nullptr || m_sBoardCount == 0) {
        Trace("Brd AreThereAnySeqSkip Brd0");
        return 0;
    }
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    for (std::int32_t i = 0; i < m_sBoardCount; ++i) {
        const BoardRecord& b = m_pBoards[i];
        if (b.skip != 1 || b.placeSeqCount < 1) continue;
        char num[16];
        std::snprintf(num, sizeof num, "%d", b.boardNum);
        const char* args[] = {num};
        *st = {kMsg5313, 0};
        ReportCheckError(1, args, st);
    }
    Trace("Brd AreThereAnySeqSkip_FALSE");
    return 0;
}

// --- Copied boards without coordinate data -------------------------------------------------------------

int CUnitCoreBoardData::CheckDuplicateSeq(std::int32_t* result, ErrStatus* status) {
    if (result == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kUnitCode, "CUnitCoreBoardData", "CheckDuplicateSeq", REPORT_NULL,
                            __LINE__);
        return 0;
    }
    // A job with the duplicateSequence flag set, or with fewer than two boards, is not of this
    // kind and needs none of the checks below.
    if (m_pPanel == nullptr || m_pBoards == nullptr || m_pPanel->duplicateSequence != 0 || m_sBoardCount < 2) {
        *result = kDupSeqNone;
        return 1;
    }
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    CDupSeqBoardInfo* info = CDupSeqBoardInfo::GetInstance();
    // The type number selects the message code through CDupSeqBoardInfo, so *status must be filled
    // before the report is sent.
    auto report = [&](int type, int count, const char* const* args) {
        if (info != nullptr) info->GetErrorCode(type, st);
        ReportCheckError(count, args, st);
    };
    // The angle of the first record is the reference, whatever board number that record has.
    const std::int32_t reference = Angle100(m_pBoards[0].q);
    bool board1 = false, board1Seqs = false, angleDiffers = false;
    std::uint16_t counted = 0, board1Count = 0;
    BoardExtremes extremes;
    for (std::int32_t i = 0; i < m_sBoardCount; ++i) {
        const BoardRecord& b = m_pBoards[i];
        // Board 1 is the one whose sequences the others repeat. It is handled apart and leaves by
        // the continue below, so it enters neither the extremes nor the angle comparison.
        if (b.boardNum == 1) {
            board1 = true;
            if (b.placeSeqCount > 0) {
                board1Seqs = true;
                board1Count = b.placeSeqCount;
            }
            if (b.skip == 1) {
                Trace("!!!DuplicateSeq NG:Board1Skip");
                report(3, 0, nullptr);
            } else {
                // Counts the boards that are not skipped, board 1 included; the total after the
                // loop is built on it.
                ++counted;
            }
            continue;
        }
        // Tested before the skip flag, so a board with sequences of its own is reported even when
        // it is skipped.
        if (b.placeSeqCount > 0) {
            unittrace::Line(0, "!!!DuplicateSeq NG:SeqExist %d", b.boardNum);
            char num[16];
            std::snprintf(num, sizeof num, "%d", b.boardNum);
            const char* args[] = {num};
            report(2, 1, args);
        }
        if (b.skip != 0) continue;
        ++counted;
        // Each differing board gets a trace line, but the flag leads to one report after the loop.
        if (Angle100(b.q) != reference) {
            angleDiffers = true;
            unittrace::Line(0, "!!!DuplicateSeq NG:BoardLocQ %d", b.boardNum);
        }
        PriUpdateBoardExtremes(b, extremes);
    }
    if (!board1) {
        Trace("!!!DuplicateSeq NG:Board1None");
        report(1, 0, nullptr);
    }
    if (angleDiffers) report(6, 0, nullptr);
    // Widened to 32 bits before multiplying, where the product of two 16-bit counts always fits.
    // 80 boards with 400 sequences make 32000 and pass; 100 boards make 40000 and are reported.
    const std::uint32_t total = std::uint32_t{counted} * std::uint32_t{board1Count};
    if (total > kDupSeqTotalMax) {
        Trace("!!!DuplicateSeq NG:TotalSeqCnt");
        char totalText[16], maxText[16];
        std::snprintf(totalText, sizeof totalText, "%ld", static_cast<long>(total));
        std::snprintf(maxText, sizeof maxText, "%d", static_cast<int>(kDupSeqTotalMax));
        const char* args[] = {totalText, maxText};
        report(4, 2, args);
    }
    // Without sequences on board 1 there is nothing to copy, so the job gets its own result and
    // the extreme boards are not handed on.
    if (!board1Seqs) {
        Trace("!!!DuplicateSeq:PassJob");
        *result = kDupSeqNoSeqs;
        return 1;
    }
    // Hands the extreme boards to the shared object in the order of BoardExtremes. An entry is -1
    // if every board other than board 1 was skipped.
    if (info != nullptr)
        info->SetBoardNums(extremes.board[0], extremes.board[1], extremes.board[2], extremes.board[3]);
    Trace("***** BoardData DuplicateSeqOK");
    *result = kDupSeqJob;
    return 1;
}
