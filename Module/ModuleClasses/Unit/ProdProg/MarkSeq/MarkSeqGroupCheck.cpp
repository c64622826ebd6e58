// Board fiducials read through a mark group: every F mark of a board belongs to one.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include <cctype>
#include <string>

namespace {
// Walks all records and reports each board-level F mark whose group index is -1; one finding turns
// the answer to 0 but does not end the walk.
constexpr std::uint32_t kNoMarkGroup = kMsg5E5C;
}  // namespace

int CUnitCoreMarkSeq::CheckBoardFMarkGroup(ErrStatus* status) {
    int result = 1;
    for (std::int16_t i = 0; m_pMarkSeqRecords != nullptr && i < m_sMarkSeqCount; ++i) {
        ErrStatus own{0, 0};
        char kind[4] = {};
        std::int16_t board = 0, group = -1;
        if (!GetProgMarkType(i, kind, &own) || !GetProgBoardNum(i, &board, &own)) continue;
        if (std::toupper(static_cast<unsigned char>(kind[0])) != 'F' || board <= 0) continue;
        if (!GetMarkGroupIndex(i, &group, &own) || group != -1) continue;
        const std::string text = std::to_string(board);
        const char* args[] = {text.c_str(), Record(i)->Ref};
        *status = {kNoMarkGroup, 0};
        // The status carries the code only for this report and is cleared after it, so the caller
        // learns of a finding from the answer 0.
        ReportCheckError(2, args, status);
        *status = {0, 0};
        result = 0;
    }
    return result;
}
