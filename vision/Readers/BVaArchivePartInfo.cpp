#include "Readers/BVaArchivePartInfo.h"

#include "Checks/VaReport.h"
#include "MemoryAllocator/CVaDRamAlloc.h"
#include "Readers/VaSectionAccess.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::int32_t kShapeRecordKind = 5;
constexpr std::int32_t kNamingFlag = 1;
constexpr std::uint32_t kNoBlock = 193;
constexpr std::uint32_t kNoSection = 210;
constexpr std::uint32_t kNoValue = 206;
constexpr std::uint32_t kImageTooLong = 212;

std::uint32_t LowByte(std::uint32_t code) { return code & 0xFF; }
bool MissingItem(std::uint32_t code) { return LowByte(code) == kVaNoItem || LowByte(code) == kNoValue; }

void SetStatus(ERROR_INFO* status, std::uint32_t code, std::uint32_t sub) {
    status->ErrCode = code;
    status->SubErrCode = sub;
}

}  // namespace

std::int32_t VaReportItemError(ERROR_INFO* status) {
    VaRelayRecord(status, VaReportRecord{});
    status->ErrCode = 0;
    status->SubErrCode = 0;
    return 1;
}

BVaArchivePartInfo::BVaArchivePartInfo(const char* shapeName, const char* blockPrefix, std::int32_t jobHandle,
                                       std::int32_t overrideFlag)
    : m_override(overrideFlag), m_jobHandle(jobHandle) {
    std::snprintf(m_shapeName, sizeof m_shapeName, "%s", shapeName != nullptr ? shapeName : "");
    std::snprintf(m_blockPrefix, sizeof m_blockPrefix, "%s", blockPrefix != nullptr ? blockPrefix : "");
    for (int i = 0; i < kVaPartSectionCount; ++i)
        std::snprintf(m_sectionNames[i], kSectionNameSize, "%s%s", m_blockPrefix, kVaPartSectionSuffix[i]);
    VaSetPartShapeBlock(kShapeRecordKind, m_blockPrefix, m_shapeName);
}

BVaArchivePartInfo::~BVaArchivePartInfo() {
    ERROR_INFO local{};
    ProCloseSections(&local);
    if (m_dataOpened == 1) {
        local = {};
        if (VaCloseData(m_dataHandle, &local) != 1) {
            SetStatus(&local, kVaCloseDataFailed, local.ErrCode);
            VaReportItemError(&local);
        }
    }
    PoolFree(m_longBuffer, CVaDRamAlloc::GetInstance());
}

std::int32_t BVaArchivePartInfo::ProSetDataHandles(std::int32_t blockHandle, std::int32_t dataHandle) {
    m_blockHandle = blockHandle;
    m_dataHandle = dataHandle;
    m_dataOpened = 0;
    return 1;
}

std::int32_t BVaArchivePartInfo::ProReadAndCreateData(ERROR_INFO* status) {
    char blockPath[kPrefixSize + 16];
    std::snprintf(blockPath, sizeof blockPath, "PARTSHAPE.%s", m_blockPrefix);
    // Missing data is the generic reader's warning; the override reader's sections are optional.
    auto noData = [&] {
        if (m_override) return;
        SetStatus(status, kVaNoShapeData, 0);
        ReportDataName(status);
    };
    if (VaReadBlock(m_jobHandle, kShapeRecordKind, m_shapeName, blockPath, &m_blockHandle, status) != 1) {
        const std::uint32_t code = status->ErrCode;
        m_blockHandle = 0;
        if (LowByte(code) == kNoBlock || LowByte(code) == kVaNoItem) {
            noData();
        } else {
            SetStatus(status, kVaBlockReadFailed, code);
            VaReportItemError(status);
        }
        return 1;
    }
    if (VaCreateData(m_blockHandle, &m_dataHandle, status) != 1) {
        const std::uint32_t code = status->ErrCode;
        m_dataHandle = 0;
        if (LowByte(code) == kNoBlock) {
            noData();
        } else {
            SetStatus(status, kVaCreateDataFailed, code);
            VaReportItemError(status);
        }
        return 1;
    }
    m_dataOpened = 1;
    return 1;
}

std::int32_t BVaArchivePartInfo::ProOpenSections(ERROR_INFO* status) {
    if (m_dataHandle == 0) return 1;
    for (int i = 0; i < kVaPartSectionCount; ++i) {
        if (VaOpenSection(m_dataHandle, m_sectionNames[i], &m_sectionHandles[i], status, kNamingFlag,
                          static_cast<std::uint32_t>(i)) == 1)
            continue;
        m_sectionHandles[i] = 0;
        if (LowByte(status->ErrCode) != kNoSection) return 0;
        SetStatus(status, 0, 0);
    }
    return 1;
}

std::int32_t BVaArchivePartInfo::ProCloseSections(ERROR_INFO* status) {
    if (m_dataHandle == 0) return 1;
    std::int32_t answer = 1;
    for (int i = 0; i < kVaPartSectionCount; ++i) {
        if (m_sectionHandles[i] == 0) continue;
        ERROR_INFO local{};
        if (VaCloseSection(m_dataHandle, m_sectionHandles[i], &local, kNamingFlag, static_cast<std::uint32_t>(i)) !=
            1) {
            *status = local;
            answer = 0;
        }
        m_sectionHandles[i] = 0;
    }
    return answer;
}

std::int32_t BVaArchivePartInfo::SetBlockQualifier(const char* text) {
    std::snprintf(m_blockPrefix, sizeof m_blockPrefix, "%s", text != nullptr ? text : "");
    return 1;
}

std::int32_t BVaArchivePartInfo::ProGetSectionOfItem(std::int16_t item, std::int32_t* section) {
    if (item < 0 || item >= kVaPartItemCount || section == nullptr) return 0;
    *section = PartItemNameTable[item].section;
    return 1;
}

std::int32_t BVaArchivePartInfo::ProGetItemValue(std::int16_t item, const char** text, ERROR_INFO* status) {
    *text = nullptr;
    std::int32_t section = 0;
    if (ProGetSectionOfItem(item, &section) != 1) return 0;
    if (m_sectionHandles[section] == 0) {
        status->ErrCode = kNoSection;
        return 1;
    }
    m_itemBuffer[0] = '\0';
    m_itemLength = kItemBufferSize;
    if (VaGetItem(m_dataHandle, m_sectionHandles[section], PartItemNameTable[item].name, m_itemBuffer,
                  &m_itemLength, &m_valueType, status, kNamingFlag, static_cast<std::uint32_t>(section)) == 1) {
        if (m_itemLength == 0) m_itemBuffer[0] = '\0';
        *text = m_itemBuffer;
        return 1;
    }
    if (!MissingItem(status->ErrCode)) {
        SetStatus(status, kVaItemReadFailed, status->ErrCode);
        VaReportItemError(status);
    }
    return 1;
}

std::int32_t BVaArchivePartInfo::ProGetItemValue2(std::int16_t item, char** text, std::uint32_t* length,
                                                  ERROR_INFO* status) {
    *text = nullptr;
    *length = 0;
    std::int32_t section = 0;
    if (ProGetSectionOfItem(item, &section) != 1) return 0;
    if (m_sectionHandles[section] == 0) {
        status->ErrCode = kNoSection;
        return 1;
    }
    const ERROR_INFO before = *status;
    auto read = [&](char* buffer, std::uint32_t capacity) {
        buffer[0] = '\0';
        m_itemLength = capacity;
        return VaGetItem(m_dataHandle, m_sectionHandles[section], PartItemNameTable[item].name, buffer,
                         &m_itemLength, &m_valueType, status, kNamingFlag, static_cast<std::uint32_t>(section));
    };
    char* buffer = m_longBuffer != nullptr ? m_longBuffer : m_itemBuffer;
    const std::uint32_t capacity = m_longCapacity != 0 ? m_longCapacity : kFirstLongCapacity;
    if (read(buffer, capacity) == 1) {
        *length = m_itemLength;
        if (m_itemLength >= kLongTextMin) *text = buffer;
        return 1;
    }
    const std::uint32_t code = LowByte(status->ErrCode);
    if (code == kImageTooLong || code == kVaValueTooLong) {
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
        if (read(m_longBuffer, m_longCapacity) != 1) return 0;
        *text = m_longBuffer;
        *length = m_itemLength;
        return 1;
    }
    if (!MissingItem(code)) {
        SetStatus(status, kVaItemReadFailed, status->ErrCode);
        VaReportItemError(status);
    }
    return 1;
}

std::int32_t BVaArchivePartInfo::ReportDataName(ERROR_INFO* status) {
    VaReportRecord r{};
    r.words[0] = 2;
    r.words[1] = reinterpret_cast<VaWord>("W");
    r.words[2] = reinterpret_cast<VaWord>(m_shapeName);
    VaRelayRecord(status, r);
    SetStatus(status, 0, 0);
    return 1;
}
