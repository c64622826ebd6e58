/*
 * Reads text items from a TVR data block by one of two routes: a part shape with several sections,
 * or a part number with a single one. The constructor fixes the key and the section names; after
 * that the block must be read, then the sections opened, before items can be fetched by number.
 * The methods ending in _PartNumber form the second route, with their own section handle but the
 * same block and item reader. The route opened last is remembered, so the destructor closes the
 * matching handles before it releases the block.
 */
#include "Readers/BVaArchiveTVRInfo.h"

#include "Readers/VaSectionAccess.h"
#include "platform/TextCopy.h"

#include <cstdio>

// A global, so its entries start at 0, and 0 counts as a mapped code in the line parsers. It must
// be filled before a data line is read through it.
std::int16_t VaTvrColumnMap[kVaColumnMapSize];

namespace {

// The kind given to the block setup in a constructor and the one used to open the block must
// agree, so each route takes both from one constant.
constexpr std::int32_t kShapeRecordKind = 5;
constexpr std::int32_t kPartNoRecordKind = 4;
// Both routes report through these codes, so a part-number block without data also answers
// kVaNoShapeData.
constexpr VaBlockCodes kTvrBlockCodes{kVaNoShapeData, kVaBlockReadFailed, kVaCreateDataFailed};

}  // namespace

BVaArchiveTVRInfo::BVaArchiveTVRInfo(const char* shapeName, const char* qualifier, std::int32_t jobHandle,
                                     std::int32_t tolerant)
    : m_tolerant(tolerant), m_jobHandle(jobHandle) {
    CopyText(m_key, shapeName);
    CopyText(m_qualifier, qualifier);
    // Section names are the qualifier followed by a fixed suffix, so the qualifier has to be
    // copied first. A name too long for its slot is cut, not written past it.
    for (int i = 0; i < kVaTvrSectionCount; ++i)
        std::snprintf(m_sectionNames[i], kSectionNameSize, "%s%s", m_qualifier, kVaTvrSectionSuffix[i]);
    VaSetPartShapeBlock(kShapeRecordKind, m_qualifier, m_key);
}

// This route has a fixed section name and needs no qualifier. Tolerance is off.
BVaArchiveTVRInfo::BVaArchiveTVRInfo(std::int32_t jobHandle, const char* partNumber)
    : m_tolerant(0), m_jobHandle(jobHandle) {
    CopyText(m_key, partNumber);
    CopyText(m_partNoSectionName[0], "TVR");
    VaSetPartNoBlock(kPartNoRecordKind, m_key);
}

BVaArchiveTVRInfo::~BVaArchiveTVRInfo() {
    // A destructor cannot hand back a status, so errors while closing end in this local one.
    ERROR_INFO local{};
    if (m_openKind == 1)
        ProCloseSections_PartNumber(&local);
    else
        ProCloseSections(&local);
    // Must come last, because closing the sections still uses the block's data.
    VaCloseBlock(m_block);
}

std::int32_t BVaArchiveTVRInfo::ProReadAndCreateData(ERROR_INFO* status) {
    // The 16 extra bytes take the ten characters of the prefix and the terminator.
    char blockPath[kQualifierSize + 16];
    std::snprintf(blockPath, sizeof blockPath, "PARTSHAPE.%s", m_qualifier);
    return VaOpenBlock(m_jobHandle, kShapeRecordKind, m_key, blockPath, m_tolerant != 0, kTvrBlockCodes, m_block,
                       status);
}

std::int32_t BVaArchiveTVRInfo::ProReadAndCreateData_PartNumber(ERROR_INFO* status) {
    return VaOpenBlock(m_jobHandle, kPartNoRecordKind, m_key, "PARTNO.TVR", m_tolerant != 0, kTvrBlockCodes, m_block,
                       status);
}

std::int32_t BVaArchiveTVRInfo::ProOpenSections(ERROR_INFO* status) {
    // Noted before the sections are opened, so the destructor picks the right handles even when
    // opening fails.
    m_openKind = 0;
    return VaOpenSections(m_block.data, m_sectionNames, m_sectionHandles, kVaTvrSectionCount, status);
}

std::int32_t BVaArchiveTVRInfo::ProOpenSections_PartNumber(ERROR_INFO* status) {
    m_openKind = 1;
    return VaOpenSections(m_block.data, m_partNoSectionName, m_partNoSection, 1, status);
}

std::int32_t BVaArchiveTVRInfo::ProCloseSections(ERROR_INFO* status) {
    return VaCloseSections(m_block.data, m_sectionHandles, kVaTvrSectionCount, status);
}

std::int32_t BVaArchiveTVRInfo::ProCloseSections_PartNumber(ERROR_INFO* status) {
    return VaCloseSections(m_block.data, m_partNoSection, 1, status);
}

// Affects the block path of a later ProReadAndCreateData. The section names were built in the
// constructor and do not follow.
std::int32_t BVaArchiveTVRInfo::SetBlockQualifier(const char* text) {
    CopyText(m_qualifier, text);
    return 1;
}

std::int32_t BVaArchiveTVRInfo::ProGetItemValue(std::int16_t item, const char** text, ERROR_INFO* status) {
    *text = nullptr;
    // The number indexes the table directly, so it is checked first. An item outside the range
    // answers 0 with a null text and leaves the status unwritten.
    if (item < 0 || item >= kVaTvrItemCount) return 0;
    const VaItemRow& row = TvrItemNameTable[item];
    // The table row supplies both the item's name and its section, whose number selects the
    // handle, so the sections must be open by now.
    return m_items.ReadShort({m_block.data, m_sectionHandles[row.section], static_cast<std::uint32_t>(row.section),
                              row.name},
                             text, kVaItemReadFailed, status);
}

// The counterpart for long texts: it also returns the length, which is 0 along with a null text
// when the number is out of range.
std::int32_t BVaArchiveTVRInfo::ProGetItemValue2(std::int16_t item, char** text, std::uint32_t* length,
                                                 ERROR_INFO* status) {
    *text = nullptr;
    *length = 0;
    if (item < 0 || item >= kVaTvrItemCount) return 0;
    const VaItemRow& row = TvrItemNameTable[item];
    return m_items.ReadLong({m_block.data, m_sectionHandles[row.section], static_cast<std::uint32_t>(row.section),
                             row.name},
                            text, length, kVaItemReadFailed, status);
}

std::int32_t BVaArchiveTVRInfo::ProGetItemValue_PartNumber(std::int16_t item, const char** text,
                                                           ERROR_INFO* status) {
    *text = nullptr;
    // Part-number items are looked up by a function that answers null for an unknown number; that
    // null takes the place of the range check.
    const char* name = VaTvrPartNoItemName(item);
    if (name == nullptr) return 0;
    // This route has a single section, hence handle 0 and section number 0.
    return m_items.ReadShort({m_block.data, m_partNoSection[0], 0, name}, text, kVaPartNoItemReadFailed, status);
}

std::int32_t BVaArchiveTVRInfo::ProGetItemValue2_PartNumber(std::int16_t item, char** text, std::uint32_t* length,
                                                            ERROR_INFO* status) {
    *text = nullptr;
    *length = 0;
    const char* name = VaTvrPartNoItemName(item);
    if (name == nullptr) return 0;
    return m_items.ReadLong({m_block.data, m_partNoSection[0], 0, name}, text, length, kVaPartNoItemReadFailed,
                            status);
}

// Reports the key, which is the shape name or the part number depending on the constructor used.
std::int32_t BVaArchiveTVRInfo::ReportDataName(ERROR_INFO* status) { return VaReportDataName(status, m_key); }
