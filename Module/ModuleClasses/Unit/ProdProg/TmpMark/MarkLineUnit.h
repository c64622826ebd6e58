#pragma once
// What the mark sequence (MARK) and the temporary marks (TMPMARK) do alike with a mark line: open
// the MARK section, store the mark's kind and, by that kind, its reference marks and its name.
// Record is the unit's record of a line (its area 0, with a MarkType field).
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "MessageCodes.gen.h"
#include "jobimage/JobStatus.h"
#include "platform/TextCopy.h"

#include <cctype>
#include <cstdint>

template <class Record>
class TMarkLineUnit : public BUnitCore {
public:
    // kinds: the known mark kinds (null-ended); the rest as BUnitCore.
    TMarkLineUnit(const char* const* kinds, const char* className, std::uint32_t errBase, std::uint32_t unitCode,
                  int coreIndex)
        : BUnitCore(className, errBase, unitCode, coreIndex), m_ppKinds(kinds) {}

    // A known kind is stored as its capital letter, any other text as read.
    int PriSetType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
        Record* line = PriLine(read.record);
        if (line == nullptr) return PriNoRecord(row, status);
        std::int32_t outside = 0;
        RangeCheckStrList(read.text, m_ppKinds, &outside);
        if (outside == 0) {
            line->MarkType[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(read.text[0])));
            line->MarkType[1] = '\0';
        } else {
            CopyText(line->MarkType, sizeof line->MarkType, read.text);
        }
        return 1;
    }
    // Not stored for an E mark or an empty text.
    int PriSetRefMark(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
        const Record* line = PriLine(read.record);
        if (line == nullptr) return PriNoRecord(row, status);
        if (line->MarkType[0] != 'E' && read.text[0] != '\0') PriStoreText(row, read.record, read.text);
        return 1;
    }
    // Not stored for E and H marks.
    int PriSetMarkName(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
        const Record* line = PriLine(read.record);
        if (line == nullptr) return PriNoRecord(row, status);
        if (line->MarkType[0] != 'E' && line->MarkType[0] != 'H') PriStoreText(row, read.record, read.text);
        return 1;
    }

protected:
    // Opens the section's MARK list: false when it cannot, a missing section reported with kMsg5D09,
    // any other failure as the job access's (under "SetMarkSeqData").
    bool PriOpenMarkLines(CUnitSection& section, ErrStatus* status) const {
        if (section.Open("MARK", status)) return true;
        if ((status->ErrCode & 0xFFu) == jobstatus::kNoSection) {
            *status = {kMsg5D09, 0};
            ReportCheckError(0, nullptr, status);
        } else {
            SetJobApiError("ZibJobLocalOpenSection", __LINE__, status);
            ReportPrgNG("SetMarkSeqData", status);
        }
        return false;
    }

private:
    Record* PriLine(std::int32_t record) const { return static_cast<Record*>(PriRowRecord(0, record)); }

    const char* const* m_ppKinds;
};
