// The reference marks of the sequences: each record's four mark names looked up among the marks of
// the mark sequence, once both are loaded.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"
#include "platform/Trace.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t kRefMarkNotFound = kMsg5C08;

// The records' four mark fields (side by side in the record) and board are the same byte for byte,
// so they name the same marks; fields alike up to their ends that differ beyond them are searched
// again.
constexpr std::size_t kMarkFields = offsetof(PlaceSeqRecord, SubMark2) + sizeof PlaceSeqRecord::SubMark2 -
                                    offsetof(PlaceSeqRecord, MainMark);
static_assert(kMarkFields == 4 * sizeof PlaceSeqRecord::MainMark);

bool SameMarkFields(const PlaceSeqRecord& a, const PlaceSeqRecord& b) {
    const auto fields = [](const PlaceSeqRecord& r) {
        return reinterpret_cast<const unsigned char*>(&r) + offsetof(PlaceSeqRecord, MainMark);
    };
    return a.BoardNum == b.BoardNum && std::memcmp(fields(a), fields(b), kMarkFields) == 0;
}

}  // namespace

int CUnitCorePlaceSeq::SetRefMarkIndex(std::int32_t, ErrStatus* status) {
    if (m_usCount == 0) {
        Trace("SetRefMarkIndex NoSeq");
        Trace("SetRefMarkIndex PrgOK0");
        return 1;
    }
    const CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(CoreIndex());
    std::optional<CUnitCoreMarkSeq::RefMarkFinder> finder;
    if (marks != nullptr) finder.emplace(*marks);
    // A record with the mark fields of the last record whose marks were found, or of the last
    // such record of its board (the boards of a panel's placements take turns), takes its indexes.
    const PlaceSeqRecord* found = nullptr;
    std::vector<const PlaceSeqRecord*> foundOnBoard;
    bool withoutMarks = false;
    for (std::uint16_t i = 0; i < m_usCount; ++i) {
        PlaceSeqRecord& r = Record(i);
        if (r.MainMark[0] == '\0' && r.SubMark[0] == '\0' && r.SubMark1[0] == '\0' && r.SubMark2[0] == '\0')
            withoutMarks = true;
        const auto board = static_cast<std::size_t>(r.BoardNum);
        const PlaceSeqRecord* kept = found != nullptr && SameMarkFields(r, *found) ? found : nullptr;
        if (kept == nullptr && r.BoardNum >= 0 && board < foundOnBoard.size()) {
            const PlaceSeqRecord* onBoard = foundOnBoard[board];
            if (onBoard != nullptr && onBoard != found && SameMarkFields(r, *onBoard)) kept = onBoard;
        }
        if (kept != nullptr) {
            std::memcpy(r.RefMarkIndex, kept->RefMarkIndex, sizeof r.RefMarkIndex);
            continue;
        }
        const char* const names[4] = {r.MainMark, r.SubMark, r.SubMark1, r.SubMark2};
        ErrStatus own{0, 0};
        if (finder && finder->Find(names, r.BoardNum, r.RefMarkIndex, &own)) {
            found = &r;
            if (r.BoardNum < 0) continue;
            if (board >= foundOnBoard.size()) foundOnBoard.resize(board + 1, nullptr);
            foundOnBoard[board] = &r;
            continue;
        }
        Trace("SetRefMarkIndex PrgNG");
        PriReportSeq(kRefMarkNotFound, r, status);
    }
    m_withoutMarks = withoutMarks;
    Trace("SetRefMarkIndex PrgOK");
    return 1;
}

template <class Record>
int TSeqUnit<Record>::SetRefMarkIndex(ErrStatus* status) {
    if (m_usTotal == 0) {
        Trace("SetRefMarkIndex NoSeq");
        Trace("SetRefMarkIndex PrgOK0");
        return 1;
    }
    const CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(CoreIndex());
    std::optional<CUnitCoreMarkSeq::RefMarkFinder> finder;
    if (marks != nullptr) finder.emplace(*marks);
    for (std::uint16_t i = 0; i < m_usTotal; ++i) {
        Record& r = *Rec(i);
        const char* const names[4] = {r.MainMark, r.SubMark, r.SubMark1, r.SubMark2};
        std::int16_t board = 0;
        if constexpr (kHasBoard<Record>) board = r.BoardNum;
        ErrStatus own{0, 0};
        if (finder && finder->Find(names, board, r.RefMarkIndex, &own)) continue;
        Trace("SetRefMarkIndex PrgNG");
        const char* args[kMaxArgs] = {};
        const int n = PriRecordArgs(r, args);
        if (status != nullptr) *status = {m_scheme.refMarkCode, 0};
        ReportCheckError(n, args, status);
    }
    Trace("SetRefMarkIndex PrgOK");
    return 1;
}

template int TSeqUnit<GlueSeqRecord>::SetRefMarkIndex(ErrStatus* status);
template int TSeqUnit<InspectionSeqRecord>::SetRefMarkIndex(ErrStatus* status);
template int TSeqUnit<SolderInspSeqRecord>::SetRefMarkIndex(ErrStatus* status);
