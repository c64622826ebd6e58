/*
 * Takes a reader from a job handle to item text: read the block, make its data handle, open the
 * sections, read items, then close sections and data. Failures are sorted by the low byte of the
 * status code into absent data, which is tolerated or left in the status, and faults, which are
 * reported under the reader's own code. A result of 1 therefore often means only that the reader
 * may go on, and the handles or text pointers show whether there is data.
 */
#include "Readers/VaReaderAccess.h"

#include "Checks/VaReport.h"
#include "MemoryAllocator/CVaDRamAlloc.h"
#include "Readers/VaSectionAccess.h"

#include <cstring>

namespace {

// Passed with every section and item call, since without the value 1 the host-reader mode neither
// composes a section path nor reads an item.
constexpr std::int32_t kNamingFlag = 1;
constexpr std::uint32_t kNoBlock = 193;
constexpr std::uint32_t kNoValue = 206;
constexpr std::uint32_t kImageTooLong = 212;

// Only the low byte decides the kind of failure: 449 is 256 + 193 and so counts as 193. The full
// code is still what a report carries.
std::uint32_t LowByte(std::uint32_t code) { return code & 0xFF; }
bool MissingItem(std::uint32_t code) { return LowByte(code) == kVaNoItem || LowByte(code) == kNoValue; }

void SetStatus(ERROR_INFO* status, std::uint32_t code, std::uint32_t sub) {
    status->ErrCode = code;
    status->SubErrCode = sub;
}

// A fault other than a missing item: reported with the reader's code, the status cleared.
void ReportFault(std::uint32_t faultCode, ERROR_INFO* status) {
    // The status is left as it is here, so the caller can tell a missing item from a reported
    // fault, after which the code is 0.
    if (MissingItem(status->ErrCode)) return;
    // The old code is passed by value, so it reaches the sub code although ErrCode is overwritten
    // first.
    SetStatus(status, faultCode, status->ErrCode);
    VaReportItemError(status);
}

}  // namespace

std::int32_t VaReportItemError(ERROR_INFO* status) {
    VaRelayRecord(status, VaReportRecord{});
    SetStatus(status, 0, 0);
    return 1;
}

std::int32_t VaReportDataName(ERROR_INFO* status, const char* key) {
    // The record carries the key as a pointer and not as a copy, so the key must stay valid while
    // the relay runs.
    VaReportRecord r{};
    r.words[0] = 2;
    r.words[1] = reinterpret_cast<VaWord>("W");
    r.words[2] = reinterpret_cast<VaWord>(key);
    VaRelayRecord(status, r);
    SetStatus(status, 0, 0);
    return 1;
}

std::int32_t VaOpenBlock(std::int32_t jobHandle, std::int32_t recordKind, const char* key, const char* blockPath,
                         bool tolerant, const VaBlockCodes& codes, VaBlockHandles& handles, ERROR_INFO* status) {
    // Missing data is a warning of the generic reader; an override reader's data is optional.
    auto noData = [&] {
        if (tolerant) return;
        SetStatus(status, codes.noData, 0);
        VaReportDataName(status, key);
    };
    auto fault = [&](std::uint32_t code, std::uint32_t sub) {
        SetStatus(status, code, sub);
        VaReportItemError(status);
    };
    // With job handle 0 this answers 1 and sets no handle. A caller that passed zeroed handles
    // then ends with created 1 and data 0, which the section and close calls accept as nothing to
    // do.
    if (VaReadBlock(jobHandle, recordKind, key, blockPath, &handles.block, status) != 1) {
        const std::uint32_t code = status->ErrCode;
        handles.block = 0;
        if (LowByte(code) == kNoBlock || LowByte(code) == kVaNoItem)
            noData();
        else
            fault(codes.readFailed, code);
        return 1;
    }
    if (VaCreateData(handles.block, &handles.data, status) != 1) {
        const std::uint32_t code = status->ErrCode;
        handles.data = 0;
        if (LowByte(code) == kNoBlock)
            noData();
        else
            fault(codes.createFailed, code);
        return 1;
    }
    handles.created = 1;
    return 1;
}

void VaCloseBlock(VaBlockHandles& handles) {
    if (handles.created != 1) return;
    // Cleared before the close is tried, so a second call does nothing, even after a failed close.
    handles.created = 0;
    ERROR_INFO local{};
    if (VaCloseData(handles.data, &local) != 1) {
        SetStatus(&local, kVaCloseDataFailed, local.ErrCode);
        VaReportItemError(&local);
    }
}

std::int32_t VaOpenSections(std::int32_t dataHandle, const char (*names)[128], std::int32_t* sectionHandles,
                            int count, ERROR_INFO* status) {
    if (dataHandle == 0) return 1;
    // After a failure, sections already open stay open, and later entries keep what the array
    // held. The array must come in zeroed so that VaCloseSections skips those entries.
    for (int i = 0; i < count; ++i) {
        if (VaOpenSection(dataHandle, names[i], &sectionHandles[i], status, kNamingFlag,
                          static_cast<std::uint32_t>(i)) == 1)
            continue;
        sectionHandles[i] = 0;
        if (LowByte(status->ErrCode) != kVaNoSection) return 0;
        SetStatus(status, 0, 0);
    }
    return 1;
}

std::int32_t VaCloseSections(std::int32_t dataHandle, std::int32_t* sectionHandles, int count, ERROR_INFO* status) {
    if (dataHandle == 0) return 1;
    std::int32_t answer = 1;
    // With several failures the status of the last one remains, as each overwrites the one before.
    for (int i = 0; i < count; ++i) {
        if (sectionHandles[i] == 0) continue;
        ERROR_INFO local{};
        if (VaCloseSection(dataHandle, sectionHandles[i], &local, kNamingFlag, static_cast<std::uint32_t>(i)) != 1) {
            *status = local;
            answer = 0;
        }
        sectionHandles[i] = 0;
    }
    return answer;
}

VaItemBuffer::~VaItemBuffer() { PoolFree(m_longBuffer, CVaDRamAlloc::GetInstance()); }

std::int32_t VaItemBuffer::Get(const VaItemPlace& at, char* buffer, std::uint32_t capacity, ERROR_INFO* status) {
    buffer[0] = '\0';
    // Goes in as the buffer's capacity and comes back as the value's length, so it must be set
    // again before each read.
    m_itemLength = capacity;
    return VaGetItem(at.dataHandle, at.sectionHandle, at.name, buffer, &m_itemLength, &m_valueType, status,
                     kNamingFlag, at.sectionIndex);
}

std::int32_t VaItemBuffer::ReadShort(const VaItemPlace& at, const char** text, std::uint32_t faultCode,
                                     ERROR_INFO* status) {
    *text = nullptr;
    if (at.sectionHandle == 0) {
        status->ErrCode = kVaNoSection;
        return 1;
    }
    if (Get(at, m_itemBuffer, kItemBufferSize, status) == 1) {
        if (m_itemLength == 0) m_itemBuffer[0] = '\0';
        *text = m_itemBuffer;
        return 1;
    }
    // A value too long for the fixed buffer is no missing item, so it is reported as a fault and
    // not read again.
    ReportFault(faultCode, status);
    return 1;
}

std::int32_t VaItemBuffer::ReadLong(const VaItemPlace& at, char** text, std::uint32_t* length,
                                    std::uint32_t faultCode, ERROR_INFO* status) {
    *text = nullptr;
    *length = 0;
    if (at.sectionHandle == 0) {
        status->ErrCode = kVaNoSection;
        return 1;
    }
    const ERROR_INFO before = *status;
    // Either buffer keeps two bytes behind the capacity it is read with, for the line preparation.
    char* buffer = m_longBuffer != nullptr ? m_longBuffer : m_itemBuffer;
    // The length of 5000 characters fails at 1022 and leads to a buffer of 5002. Later reads offer
    // 5000 of it, so in the host-reader mode 4999 characters fit at once, and another 5000 grow it
    // anew.
    const std::uint32_t capacity = m_longBuffer != nullptr ? m_longCapacity - 2 : kFirstLongCapacity;
    if (Get(at, buffer, capacity, status) == 1) {
        *length = m_itemLength;
        if (m_itemLength >= kLongTextMin) *text = buffer;
        return 1;
    }
    const std::uint32_t code = LowByte(status->ErrCode);
    if (code != kImageTooLong && code != kVaValueTooLong) {
        ReportFault(faultCode, status);
        return 1;
    }
    // The new buffer is taken before the old one goes, so a refusal keeps what the reader had.
    const std::uint64_t wanted = static_cast<std::uint64_t>(m_itemLength) + 2;
    if (wanted > 0xFFFFFFFFu) return 0;
    auto* grown = static_cast<char*>(PoolAlloc(static_cast<std::uint32_t>(wanted), CVaDRamAlloc::GetInstance()));
    if (grown == nullptr) return 0;
    std::memset(grown, 0, static_cast<std::size_t>(wanted));
    PoolFree(m_longBuffer, CVaDRamAlloc::GetInstance());
    m_longBuffer = grown;
    m_longCapacity = static_cast<std::uint32_t>(wanted);
    *status = before;
    if (Get(at, m_longBuffer, m_longCapacity, status) != 1) return 0;
    *text = m_longBuffer;
    *length = m_itemLength;
    return 1;
}
