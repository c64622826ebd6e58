/*
 * Reads one mark's vision data as text items and turns them into numbers. The data handle in
 * m_block comes first, then the section handles opened on it; an item number is looked up in
 * MarkItemNameTable, whose row names the section and item to read. Single values go through
 * ReadValue, where the tolerant flag decides what an empty item answers. The template is counted
 * into m_counts, then read again and parsed into the caller's model record.
 */
#include "Readers/BVaArchiveMarkInfo.h"

#include "platform/TextCopy.h"
#include "Readers/VaTextConvert.h"

#include <cstdio>

std::int16_t VaMarkColumnMap[kVaColumnMapSize];

namespace {

constexpr std::int32_t kMarkRecordKind = 7;
// Matched by position: no data, block read failed, data handle failed. All three are plain message
// codes, so a swapped pair would still compile and report the wrong message.
constexpr VaBlockCodes kMarkBlockCodes{kVaNoMarkData, kVaMarkBlockReadFailed, kVaMarkCreateDataFailed};

bool HasText(const char* text) { return text != nullptr && *text != '\0'; }

}  // namespace

BVaArchiveMarkInfo::BVaArchiveMarkInfo(const char* markName, const char* qualifier, std::int32_t jobHandle,
                                       std::int32_t tolerant)
    : m_tolerant(tolerant), m_jobHandle(jobHandle) {
    CopyText(m_key, markName);
    CopyText(m_qualifier, qualifier);
    // The section names are built once from the stored qualifier; a later SetBlockQualifier
    // changes the block path but not these names.
    for (int i = 0; i < kVaMarkSectionCount; ++i)
        std::snprintf(m_sectionNames[i], kSectionNameSize, "%s%s", m_qualifier, kVaMarkSectionSuffix[i]);
}

BVaArchiveMarkInfo::~BVaArchiveMarkInfo() {
    ERROR_INFO local{};
    // The sections go before the block, since closing them needs m_block.data. A failure ends in
    // the local status, as a destructor has no caller to hand it to.
    ProCloseSections(&local);
    VaCloseBlock(m_block);
}

std::int32_t BVaArchiveMarkInfo::ProReadAndCreateData(ERROR_INFO* status) {
    char blockPath[kQualifierSize + 8];
    std::snprintf(blockPath, sizeof blockPath, "MARK.%s", m_qualifier);
    return VaOpenBlock(m_jobHandle, kMarkRecordKind, m_key, blockPath, m_tolerant != 0, kMarkBlockCodes, m_block,
                       status);
}

std::int32_t BVaArchiveMarkInfo::ProOpenSections(ERROR_INFO* status) {
    // Needs the data handle from ProReadAndCreateData. Handle i belongs to section name i, the
    // same index the rows of MarkItemNameTable carry.
    return VaOpenSections(m_block.data, m_sectionNames, m_sectionHandles, kVaMarkSectionCount, status);
}

std::int32_t BVaArchiveMarkInfo::ProCloseSections(ERROR_INFO* status) {
    return VaCloseSections(m_block.data, m_sectionHandles, kVaMarkSectionCount, status);
}

std::int32_t BVaArchiveMarkInfo::SetBlockQualifier(const char* text) {
    CopyText(m_qualifier, text);
    return 1;
}

std::int32_t BVaArchiveMarkInfo::ProGetItemValue(std::int16_t item, const char** text, ERROR_INFO* status) {
    *text = nullptr;
    if (item < 0 || item >= kVaMarkItemCount) return 0;
    const VaItemRow& row = MarkItemNameTable[item];
    return m_items.ReadShort({m_block.data, m_sectionHandles[row.section], static_cast<std::uint32_t>(row.section),
                              row.name},
                             text, kVaItemReadFailed, status);
}

std::int32_t BVaArchiveMarkInfo::ProGetItemValue2(std::int16_t item, char** text, std::uint32_t* length,
                                                  ERROR_INFO* status) {
    *text = nullptr;
    *length = 0;
    if (item < 0 || item >= kVaMarkItemCount) return 0;
    const VaItemRow& row = MarkItemNameTable[item];
    return m_items.ReadLong({m_block.data, m_sectionHandles[row.section], static_cast<std::uint32_t>(row.section),
                             row.name},
                            text, length, kVaItemReadFailed, status);
}

std::int32_t BVaArchiveMarkInfo::ReportDataName(ERROR_INFO* status) { return VaReportDataName(status, m_key); }

// MarkLength works on a 0.01 mm grid: 1.236 mm plus 0.005 is 1.241, truncated to 1.24 and stored
// as 1240.
template <class T>
std::int32_t BVaArchiveMarkInfo::ReadValue(std::int16_t item, Read conversion, T* out, ERROR_INFO* status) {
    if (out == nullptr || status == nullptr) return 0;
    const char* text = nullptr;
    if (ProGetItemValue(item, &text, status) != 1) return 0;
    // A failed read has already answered 0 for both readers; only a read that succeeded without a
    // text gets here, and *out keeps the caller's value.
    if (!HasText(text)) return m_tolerant != 0 ? 1 : 0;
    *out = conversion == Read::MarkLength ? static_cast<T>(VaTextToMicron10Plus(text))
                                          : static_cast<T>(VaTextToUnsigned(text));
    return 1;
}

#define VA_MARK_GETTER(name, item, type, conversion)                          \
    std::int32_t BVaArchiveMarkInfo::name(type* out, ERROR_INFO* status) {   \
        return ReadValue(item, Read::conversion, out, status);               \
    }
// GetSizeC and both tolerances read the same isolation item, and the two scan area getters share
// one item too, so each group gives equal numbers.
VA_MARK_GETTER(GetType, kVaMarkPtn, std::uint32_t, Unsigned)
VA_MARK_GETTER(GetPolarity, kVaMarkColor, std::uint32_t, Unsigned)
VA_MARK_GETTER(GetCenterColor, kVaMarkCenterColor, std::uint32_t, Unsigned)
VA_MARK_GETTER(GetSizeA, kVaMarkSizeA, std::int32_t, MarkLength)
VA_MARK_GETTER(GetSizeB, kVaMarkSizeB, std::int32_t, MarkLength)
VA_MARK_GETTER(GetSizeC, kVaMarkIsolation, std::int32_t, MarkLength)
VA_MARK_GETTER(GetInnerTolerance, kVaMarkIsolation, std::int32_t, MarkLength)
VA_MARK_GETTER(GetOuterTolerance, kVaMarkIsolation, std::int32_t, MarkLength)
VA_MARK_GETTER(GetScanAreaX, kVaMarkScanArea, std::int32_t, MarkLength)
VA_MARK_GETTER(GetScanAreaY, kVaMarkScanArea, std::int32_t, MarkLength)
#undef VA_MARK_GETTER

std::int32_t BVaArchiveMarkInfo::GetSizeD(std::int32_t* out, std::int32_t* present, ERROR_INFO* status) {
    if (out == nullptr || present == nullptr || status == nullptr) return 0;
    const char* text = nullptr;
    if (ProGetItemValue(kVaMarkIsolation, &text, status) != 1) return 0;
    if (!HasText(text)) return m_tolerant != 0 ? 1 : 0;
    *out = VaTextToMicron10Plus(text);
    // The flag is set but not cleared here: the caller must zero it beforehand to tell a value
    // read from a value kept. The generic reader leaves it alone and reports through its answer.
    if (m_tolerant != 0) *present = 1;
    return 1;
}

std::int32_t BVaArchiveMarkInfo::GetZeroValue(std::uint32_t* out, ERROR_INFO* /*status*/) {
    if (out != nullptr) *out = 0;
    return 1;
}

std::int32_t BVaArchiveMarkInfo::GetTemplateLineNum(ERROR_INFO* status) {
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(kVaMarkPartDataWizard, &text, &length, status) != 1) return 0;
    // Must run before the three count getters, which take their numbers from m_counts.
    VaCountTemplateLines(text, length, m_counts);
    return 1;
}

std::int32_t BVaArchiveMarkInfo::GetHeaderLineNum(std::uint32_t* count, ERROR_INFO*) {
    return m_counts.TakeHeader(count);
}
std::int32_t BVaArchiveMarkInfo::GetPosLineNum(std::uint32_t* count, ERROR_INFO*) { return m_counts.TakePosition(count); }
std::int32_t BVaArchiveMarkInfo::GetChkLineNum(std::uint32_t* count, ERROR_INFO*) { return m_counts.TakeCheck(count); }

std::int32_t BVaArchiveMarkInfo::GetTemplateLine(VaModelRecord* model, std::uint32_t header, std::uint32_t positions,
                                                 std::uint32_t checks, ERROR_INFO* status) {
    if (model == nullptr) return 0;
    char* text = nullptr;
    std::uint32_t length = 0;
    // The text is read afresh, so no pointer from GetTemplateLineNum has to stay valid; the limits
    // are the caller's arguments, and m_counts is not consulted.
    if (ProGetItemValue2(kVaMarkPartDataWizard, &text, &length, status) != 1) return 0;
    VaParseTemplate(text, length, VaTemplateFamily::Mark, VaMarkColumnMap, *model, header, positions, checks);
    return 1;
}
