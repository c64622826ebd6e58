/*
 * Holds the block, section and item access beneath the part-shape getters. Two section numberings
 * meet here: the part-shape numbers in the item table and the reader's own list in m_sections.
 * Place translates the first into the second, so a reader with other sections can reuse the same
 * item numbers. A data handle must be set or created, then the sections opened, before an item can
 * give a text.
 */
#include "Readers/BVaArchivePartInfo.h"

#include "platform/TextCopy.h"
#include "Readers/VaSectionAccess.h"

#include <cstdio>

namespace {

constexpr std::int32_t kShapeRecordKind = 5;
constexpr VaBlockCodes kShapeBlockCodes{kVaNoShapeData, kVaBlockReadFailed, kVaCreateDataFailed};

}  // namespace

// Identity map: part-shape section n is the reader's own section n.
const VaArchiveSections kVaPartSections = {kVaPartSectionSuffix, kVaPartSectionCount, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};

BVaArchivePartInfo::BVaArchivePartInfo(const char* shapeName, const char* blockPrefix, std::int32_t jobHandle,
                                       std::int32_t overrideFlag, const VaArchiveSections& sections)
    : m_override(overrideFlag), m_sections(sections), m_jobHandle(jobHandle) {
    CopyText(m_shapeName, shapeName != nullptr ? shapeName : "");
    CopyText(m_blockPrefix, blockPrefix != nullptr ? blockPrefix : "");
    // m_sections refers to the caller's list, which must outlive the reader; its count may not
    // exceed the fixed name and handle arrays.
    for (int i = 0; i < m_sections.count; ++i)
        std::snprintf(m_sectionNames[i], kSectionNameSize, "%s%s", m_blockPrefix, m_sections.suffixes[i]);
    VaSetPartShapeBlock(kShapeRecordKind, m_blockPrefix, m_shapeName);
}

BVaArchivePartInfo::~BVaArchivePartInfo() {
    ERROR_INFO local{};
    ProCloseSections(&local);
    VaCloseBlock(m_block);
}

std::int32_t BVaArchivePartInfo::ProSetDataHandles(std::int32_t blockHandle, std::int32_t dataHandle) {
    // Replaces the handles without closing those held before, so it suits a reader that has no
    // block of its own yet.
    m_block = {blockHandle, dataHandle, 0};
    return 1;
}

std::int32_t BVaArchivePartInfo::ProReadAndCreateData(ERROR_INFO* status) {
    char blockPath[kPrefixSize + 16];
    std::snprintf(blockPath, sizeof blockPath, "PARTSHAPE.%s", m_blockPrefix);
    return VaOpenBlock(m_jobHandle, kShapeRecordKind, m_shapeName, blockPath, m_override != 0, kShapeBlockCodes,
                       m_block, status);
}

std::int32_t BVaArchivePartInfo::ProOpenSections(ERROR_INFO* status) {
    return VaOpenSections(m_block.data, m_sectionNames, m_sectionHandles, m_sections.count, status);
}

std::int32_t BVaArchivePartInfo::ProCloseSections(ERROR_INFO* status) {
    return VaCloseSections(m_block.data, m_sectionHandles, m_sections.count, status);
}

std::int32_t BVaArchivePartInfo::SetBlockQualifier(const char* text) {
    CopyText(m_blockPrefix, text != nullptr ? text : "");
    return 1;
}

// The result is a part-shape section number; it is no index into m_sectionHandles until Place has
// mapped it.
std::int32_t BVaArchivePartInfo::ProGetSectionOfItem(std::int16_t item, std::int32_t* section) {
    if (item < 0 || item >= kVaPartItemCount || section == nullptr) return 0;
    *section = PartItemNameTable[item].section;
    return 1;
}

std::int32_t BVaArchivePartInfo::ProGetItemValue(std::int16_t item, const char** text, ERROR_INFO* status) {
    *text = nullptr;
    std::int32_t section = 0;
    if (ProGetSectionOfItem(item, &section) != 1) return 0;
    return m_items.ReadShort(Place(item, section), text, kVaItemReadFailed, status);
}

std::int32_t BVaArchivePartInfo::ProGetItemValue2(std::int16_t item, char** text, std::uint32_t* length,
                                                  ERROR_INFO* status) {
    *text = nullptr;
    *length = 0;
    std::int32_t section = 0;
    if (ProGetSectionOfItem(item, &section) != 1) return 0;
    return m_items.ReadLong(Place(item, section), text, length, kVaItemReadFailed, status);
}

VaItemPlace BVaArchivePartInfo::Place(std::int16_t item, std::int32_t section) const {
    const int own = m_sections.fromPart[section];
    // Handle 0 gives a read without a text, so the getter falls to its empty-item rule. With
    // fromPart[3] = 1, an item of part-shape section 3 is read through m_sectionHandles[1]
    // instead.
    if (own < 0) return {m_block.data, 0, 0, PartItemNameTable[item].name};  // read as a closed section
    return PlaceIn(own, PartItemNameTable[item].name);
}

// Takes the reader's own section number, unmapped and unchecked, so a derived reader can read an
// item by name without an item number.
VaItemPlace BVaArchivePartInfo::PlaceIn(int section, const char* name) const {
    return {m_block.data, m_sectionHandles[section], static_cast<std::uint32_t>(section), name};
}

std::int32_t BVaArchivePartInfo::ReportDataName(ERROR_INFO* status) { return VaReportDataName(status, m_shapeName); }
