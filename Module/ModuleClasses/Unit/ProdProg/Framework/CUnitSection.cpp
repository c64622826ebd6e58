#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"

#include "JobAccess/JobAccessByMode.h"
#include "jobimage/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/KwOsInterface.h"

namespace {

constexpr std::int32_t kMoveFirst = 1;
constexpr std::int32_t kMoveNext = 3;

std::uint32_t LowByte(const ErrStatus* s) { return s != nullptr ? s->ErrCode & 0xFFu : 0; }

}  // namespace

CUnitSection::CUnitSection(BUnitProdProg& unit, std::uint32_t localData, std::int32_t dataType, const char* func,
                           std::uint32_t valueSize, std::uint32_t line)
    : m_unit(unit),
      m_ulLocal(localData),
      m_lDataType(dataType),
      m_pszFunc(func),
      m_ulValueSize(valueSize < kMaxValueSize ? valueSize : kMaxValueSize),
      m_ulLine(line) {}

CUnitSection::~CUnitSection() {
    ErrStatus ignored{0, 0};
    if (m_bOpen) CloseRaw(&ignored);
}

// --- The whole section -----------------------------------------------------------------------

int CUnitSection::Load(const char* path, bool list, bool mandatory, std::uint32_t missingCode, const UnitRow* table,
                       ErrStatus* status, int count, const char* const* args, bool twoHead) {
    if (m_ulLocal == 0 || path == nullptr) {
        unittrace::Line(0, "%s PrgOK0", m_pszFunc);
        return kDone;
    }
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    if (!Open(path, st)) return EvaluateOpen(mandatory, missingCode, st, count, args);
    int answer = kDone;
    if (!list) {
        answer = Rows(table, 0, st, twoHead);
        if (answer == kLeft) answer = kDone;
    } else if (!First(st)) {
        return EvaluateFirst(mandatory, missingCode, st, count, args);
    } else {
        for (std::int32_t record = 0;; ++record) {
            answer = Rows(table, record, st, twoHead);
            if (answer == kLeft) return kDone;
            if (answer != kDone) return answer;
            const Move move = Next(st);
            if (move == Move::End) break;
            if (move == Move::Failed) return kDone;
        }
    }
    if (answer != kDone) return answer;
    answer = Close(answer, st);
    if (answer == kDone) unittrace::Line(0, "%s PrgOK", m_pszFunc);
    return answer;
}

bool CUnitSection::OpenList(const char* path, bool mandatory, std::uint32_t code, ErrStatus* status, int* answer,
                            int count, const char* const* args) {
    if (!Open(path, status)) {
        *answer = EvaluateOpen(mandatory, code, status, count, args);
        return false;
    }
    if (First(status)) return true;
    *answer = Close(EvaluateFirst(mandatory, code, status, count, args), status);
    return false;
}

// --- The counted form -----------------------------------------------------------------------

bool CUnitSection::Count(bool mandatory, std::uint32_t code, ErrStatus* status, std::int32_t* records, int* answer,
                         std::int32_t cap) {
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *records = 0;
    if (!First(st)) {
        *answer = EvaluateFirst(mandatory, code, st);
        return false;
    }
    std::int32_t n = 1;
    while (n < cap && Step(st)) ++n;
    *records = n;
    if (n < cap && LowByte(st) != jobstatus::kNoNext) {
        *answer = EvaluateMove(st);
        return false;
    }
    *st = {0, 0};
    return true;
}

// --- The steps -------------------------------------------------------------------------------

bool CUnitSection::Open(const char* path, ErrStatus* status) {
    m_bMissing = false;
    m_planTable = nullptr;
    m_slotNames = nullptr;
    m_bOpen = JobLocalOpenSectionByMode(m_ulLocal, path, &m_ulSection, status, m_lDataType) != 0;
    return m_bOpen;
}

int CUnitSection::EvaluateOpen(bool mandatory, std::uint32_t code, ErrStatus* status, int count,
                               const char* const* args) {
    m_bMissing = true;
    return m_unit.ChkOpenSectionResult(mandatory, m_pszFunc, m_ulLine, code, count, args, status);
}

bool CUnitSection::First(ErrStatus* status) {
    return JobLocalMoveRecordByMode(m_ulLocal, m_ulSection, kMoveFirst, 1, status, m_lDataType) != 0;
}

int CUnitSection::EvaluateFirst(bool mandatory, std::uint32_t code, ErrStatus* status, int count,
                                const char* const* args) {
    m_bMissing = true;
    return m_unit.ChkMoveFirstRecordResult(mandatory, m_pszFunc, m_ulLine, code, count, args, status);
}

bool CUnitSection::Step(ErrStatus* status) {
    return JobLocalMoveRecordByMode(m_ulLocal, m_ulSection, kMoveNext, 1, status, m_lDataType) != 0;
}

CUnitSection::Move CUnitSection::Next(ErrStatus* status) {
    if (Step(status)) return Move::Moved;
    if (LowByte(status) == jobstatus::kNoNext) {
        if (status != nullptr) *status = {0, 0};
        return Move::End;
    }
    EvaluateMove(status);
    return Move::Failed;
}

int CUnitSection::EvaluateMove(ErrStatus* status) const {
    return m_unit.ChkMoveRecordResult(m_pszFunc, m_ulLine, status);
}

bool CUnitSection::EvaluateFailure(const char* item, char* value, bool required, std::uint32_t code,
                                   ErrStatus* status) const {
    int skip = 1;
    m_unit.ChkGetItemResult(m_pszFunc, m_ulLine, item, code, value, &skip, status, required);
    return skip == 0;
}

void CUnitSection::Plan(const UnitRow* table, bool twoHead) {
    m_plan.clear();
    const std::uint32_t size = m_pBuffer != nullptr ? m_ulBufferSize : m_ulValueSize;
    const std::uint32_t room = m_pBuffer != nullptr ? m_ulBufferSize : kMaxValueSize;
    for (const UnitRow* row = table; row->id != 0; ++row) {
        const char* name = twoHead ? row->twoHeadName : row->name;
        if (name == nullptr || !wox::InBuild(row->build)) continue;
        // A row with a value size of its own is read into that many bytes when the buffer holds them.
        const std::uint32_t itemSize = row->valueSize != 0 && row->valueSize <= room ? row->valueSize : size;
        const std::int32_t slot =
            m_bOpen ? JobLocalItemSlotByMode(m_ulLocal, m_ulSection, name, m_lDataType) : kSlotByName;
        m_plan.push_back({row, name, itemSize, slot, BUnitProdProg::KeepsEmptyRow(*row)});
    }
    m_planTable = table;
    m_bPlanTwoHead = twoHead;
    m_ulPlanEpoch = JobLocalSectionEpochByMode();
}

std::span<const std::int32_t> CUnitSection::SlotsOf(std::span<const char* const> names) {
    const std::uint32_t epoch = JobLocalSectionEpochByMode();
    if (names.data() != m_slotNames || epoch != m_ulSlotsEpoch || names.size() != m_slots.size()) {
        m_slots.clear();
        for (const char* name : names)
            m_slots.push_back(m_bOpen ? JobLocalItemSlotByMode(m_ulLocal, m_ulSection, name, m_lDataType) : kSlotByName);
        m_slotNames = names.data();
        m_ulSlotsEpoch = epoch;
    }
    return m_slots;
}

int CUnitSection::Rows(const UnitRow* table, std::int32_t record, ErrStatus* status, bool twoHead) {
    if (!Planned(table, twoHead)) Plan(table, twoHead);
    char own[kMaxValueSize];
    char* value = m_pBuffer != nullptr ? m_pBuffer : own;
    for (const PlannedRow& planned : m_plan) {
        const UnitRow* row = planned.row;
        bool present = false;
        if (planned.slot == kSlotAbsent && !row->required && status != nullptr) {
            // What the absent read and its evaluation come to: an empty text, the status cleared.
            value[0] = '\0';
            *status = {0, 0};
        } else {
            present = ReadAt(planned.slot, planned.name, value, planned.size, status);
            if (!present && !EvaluateRead(planned.name, value, row->required, row->code, status)) return kLeft;
        }
        if (value[0] == '\0' && planned.keepsEmpty && m_unit.KeepsEmptyRecord(*row, record)) continue;
        const ItemRead read{value, present, record};
        if (row->pass != nullptr && (m_unit.*(row->pass))(*row, read)) continue;
        if (row->set == nullptr) {
            // A row without setter: a fault of the unit itself.
            if (status != nullptr) *status = {m_unit.UnitCode(), 0};
            OSErrorCall();
            unittrace::PrgNG(m_pszFunc, 2);
            return kFailed;
        }
        const int answer = (m_unit.*(row->set))(*row, read, status);
        if (answer == kFailed) {
            unittrace::PrgNG(m_pszFunc, 1);
            return kFailed;
        }
        if (answer == kPassThrough) return kPassThrough;
    }
    return kDone;
}

int CUnitSection::Close(int answer, ErrStatus* status) {
    ErrStatus call{0, 0};
    if (!CloseRaw(&call) && answer == kDone) return m_unit.ChkCloseSectionResult(m_pszFunc, m_ulLine, status, &call);
    return answer;
}

bool CUnitSection::CloseRaw(ErrStatus* call) {
    if (!m_bOpen) return true;
    m_bOpen = false;
    m_planTable = nullptr;
    m_slotNames = nullptr;
    return JobLocalCloseSectionByMode(m_ulLocal, m_ulSection, call, m_lDataType) != 0;
}
