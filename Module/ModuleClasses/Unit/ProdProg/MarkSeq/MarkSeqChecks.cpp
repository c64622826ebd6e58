// The item checks of the marks in use: the setters only store what a line gives, the ranges are
// checked here once the used marks are known. Every finding is reported and the checks go on.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "platform/TextCopy.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::int16_t kRefMax = 29;
constexpr std::int16_t kNameMax = 30;
constexpr double kPosLimit = 2000.0;

}  // namespace

// Walks the loaded records and then the reserve behind them. Copies (DupSeqFlag 1) are passed
// over, as they repeat the items of a board-1 record that is checked itself. PriChkMarkItems
// answers 1 even after findings, so a finding doesn't end the walk.
int CUnitCoreMarkSeq::CheckUsedMarkItems(ErrStatus* status) {
    if (m_pMarkSeqRecords == nullptr) return 1;
    const std::int32_t records = m_sLoadedCount + m_sDupSeqReserved;
    for (std::int32_t i = 0; i < records; ++i) {
        const MarkSeqRecord& mark = *Record(i);
        if (mark.UseFlag != 0 && mark.DupSeqFlag != 1 && !PriChkMarkItems(static_cast<std::int16_t>(i), status))
            return 0;
    }
    return 1;
}

int CUnitCoreMarkSeq::PriChkMarkItems(std::int16_t index, ErrStatus* status) {
    const MarkSeqRecord& r = *Record(index);
    char board[12];
    std::snprintf(board, sizeof board, "%d", static_cast<int>(r.BoardNum));
    // `count` says how many of the three arguments the message takes, which is why `value` may be
    // null where count is 1 or 2.
    const auto range = [&](const char* func, std::uint32_t code, int count, const char* value) {
        const char* args[] = {board, r.Ref, value};
        ReportValueRangeError(func, __LINE__, code, count, args, status);
    };
    const auto missing = [&](const char* func, std::uint32_t code, int count, const char* const* args) {
        // The record index goes into SubErrCode before the report is made from the same status.
        if (status != nullptr) status->SubErrCode = static_cast<std::uint32_t>(index);
        ReportEssentialDataError(func, __LINE__, code, count, args, status);
    };
    std::int32_t outside = 0;
    char value[32];

    // All checks below share `outside`, so each result has to be tested before the next check
    // runs.
    RangeCheckLong(r.BoardNum, 0, 7500, 0, &outside);
    if (outside != 0) range("PriChkBoardNum", kMsg5D10, 1, nullptr);

    // An empty text is reported as missing. Otherwise the comma expression runs the length check
    // first and then tests its result, so one Ref gives at most one finding.
    if (r.Ref[0] == '\0') {
        const char* args[] = {board, r.Ref};
        missing("PriChkRef", kMsg5D0C, 2, args);
    } else if (RangeCheckStrLen(r.Ref, 0, kRefMax, &outside), outside != 0) {
        range("PriChkRef", kMsg5D0C, 2, nullptr);
    }

    if (r.MarkType[0] == '\0') {
        const char* args[] = {board, r.Ref, r.MarkType};
        missing("PriSetType", kMsg5D11, 3, args);
    } else if (RangeCheckStrList(r.MarkType, kKinds, &outside), outside != 0) {
        range("PriSetType", kMsg5D11, 3, r.MarkType);
    }

    // The message shows two decimals, so a position of 2000.456 is reported as 2000.46.
    RangeCheckDouble(r.MarkPosX, -kPosLimit, kPosLimit, 0, &outside);
    if (outside != 0) {
        std::snprintf(value, sizeof value, "%.2f", r.MarkPosX);
        range("PriChkMarkPosX", kMsg5D0D, 3, value);
    }
    RangeCheckDouble(r.MarkPosY, -kPosLimit, kPosLimit, 0, &outside);
    if (outside != 0) {
        std::snprintf(value, sizeof value, "%.2f", r.MarkPosY);
        range("PriChkMarkPosY", kMsg5D0E, 3, value);
    }
    RangeCheckLong(r.SeqSkip, 0, 1, 0, &outside);
    if (outside != 0) {
        std::snprintf(value, sizeof value, "%ld", static_cast<long>(r.SeqSkip));
        range("PriChkSeqSkip", kMsg5D0F, 3, value);
    }

    // The reference marks: each differs from those before it (always tested) and is at most 29
    // characters long.
    struct RefMark {
        const char* text;
        std::uint32_t code;
        const char* check;
        // The name a too long text is reported under, which for the three sub marks differs from
        // the one used for a repeated text.
        const char* lengthLabel;
    };
    const RefMark refMarks[] = {{r.MainMark, kMsg5D1A, "PriChkMainMark", "PriChkMainMark"},
                                {r.SubMark, kMsg5D1B, "PriChkSubMark", "PriSetSubMark"},
                                {r.SubMark1, kMsg5D1C, "PriChkSubMark1", "PriSetSubMark1"},
                                {r.SubMark2, kMsg5D1D, "PriChkSubMark2", "PriSetSubMark2"}};
    if (r.MarkType[0] != 'E') {
        for (int m = 0; m < 4; ++m) {
            const RefMark& mark = refMarks[m];
            // Empty slots are left out here, so two unused sub marks don't count as a repeat.
            if (mark.text[0] == '\0') continue;
            bool repeated = false;
            // With MainMark "A1", SubMark empty and SubMark1 "A1", m = 2 matches entry 0: the
            // repeat is reported with kMsg5D1C and the length check is skipped for that text.
            for (int earlier = 0; earlier < m; ++earlier) repeated = repeated || SameTextNoCase(mark.text, refMarks[earlier].text);
            if (repeated) {
                range(mark.check, mark.code, 3, mark.text);
                continue;
            }
            RangeCheckStrLen(mark.text, 0, kRefMax, &outside);
            if (outside != 0) range(mark.lengthLabel, mark.code, 3, mark.text);
        }
    }

    // An empty MarkType also comes in here, so such a record can be reported for its type and for
    // its name.
    if (r.MarkType[0] != 'E' && r.MarkType[0] != 'H') {
        const char* args[] = {r.MarkName};
        if (r.MarkName[0] == '\0') {
            missing("PriChkMarkName", kMsg5D04, 1, args);
        } else if (RangeCheckStrLen(r.MarkName, 0, kNameMax, &outside), outside != 0) {
            // Reported without the `range` helper because the name is the first argument of this
            // message, where the helper puts the board.
            ReportValueRangeError("PriChkMarkName", __LINE__, kMsg5D04, 1, args, status);
        }
    }

    // strchr also finds the terminating zero of "BFHY", so an empty MarkType would pass without
    // the second test.
    if (std::strchr("BFHY", r.MarkType[0]) != nullptr && r.MarkType[0] != '\0') {
        RangeCheckShort(r.MarkClass, 1, 4, 0, &outside);
        if (outside != 0) {
            std::snprintf(value, sizeof value, "%d", static_cast<int>(r.MarkClass));
            range("PriChkClass", kMsg5D13, 3, value);
        }
    }
    // The answer stays 1 whatever was found; the findings are known from the reports alone.
    return 1;
}
