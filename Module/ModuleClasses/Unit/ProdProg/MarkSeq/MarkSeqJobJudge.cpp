// The job-judge mark of the program: one panel-level F or B mark. The check ends at its first
// finding.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "platform/Trace.h"

#include <cstdio>

namespace {
// Looks at the records with a nonzero JobJudge and accepts the first that is of kind F or B with
// board number 0. The first one that breaks a rule decides the answer through ReportCheckError;
// without one it is 1.
constexpr std::uint32_t kSecondJudge = kMsg5E57;
constexpr std::uint32_t kJudgeKind = kMsg5E58;
constexpr std::uint32_t kJudgeOnBoard = kMsg5E59;
}  // namespace

int CUnitCoreMarkSeq::IsCheckReadMarkJobJudge(ErrStatus* status) {
    Trace("IsCheckReadMarkJobJudge");
    bool accepted = false;
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount; ++i) {
        const MarkSeqRecord& r = *Record(i);
        if (r.JobJudge == 0) continue;
        std::uint32_t code = 0;
        // The order of the tests picks the code: a second judge mark on board 2 gives
        // kJudgeOnBoard, and only one that is itself valid gives kSecondJudge.
        if (r.MarkType[0] != 'F' && r.MarkType[0] != 'B')
            code = kJudgeKind;
        else if (r.BoardNum != 0)
            code = kJudgeOnBoard;
        else if (accepted)
            code = kSecondJudge;
        if (code == 0) {
            accepted = true;
            continue;
        }
        char board[12];
        std::snprintf(board, sizeof board, "%d", static_cast<int>(r.BoardNum));
        const char* args[] = {board, r.Ref};
        *status = {code, 0};
        return ReportCheckError(2, args, status);
    }
    return 1;
}
