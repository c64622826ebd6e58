#pragma once
// The mark reader base: the data of one mark (block "MARK." + qualifier, sections ".PROCESS" and
// ".PDW" under the qualifier), read item by item through the section access and turned into
// numbers. The generic reader (not tolerant) answers 0 for an item without a text; the override
// reader (tolerant) answers 1 and leaves the caller's value. The template "PartDataWizard" is
// counted and parsed by the template routines (VaTemplateText.h) with the mark header keywords.
//
// Codes reported (status {code, job-access code}, then cleared): kMsg213B (warning, with the mark
// name) no data for the mark (generic reader only), kMsg213C the block read failed, kMsg213D making
// the data handle failed, kMsg2120 closing it failed, kMsg5905 an item read failed for another
// reason than a missing item or value. The getters leave the status as the item read left it:
// 210 no section, 97 or 206 no item.
#include "MessageCodes.gen.h"
#include "Readers/BVaArchivePartInfo.h"
#include "Readers/VaReaderAccess.h"
#include "Readers/VaTemplateText.h"
#include "Readers/VaTvrMarkItems.h"

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t kVaNoMarkData = kMsg213B;
inline constexpr std::uint32_t kVaMarkBlockReadFailed = kMsg213C;
inline constexpr std::uint32_t kVaMarkCreateDataFailed = kMsg213D;

// The column codes of the last column-name line of a mark template (-1: no field).
extern std::int16_t VaMarkColumnMap[kVaColumnMapSize];

class BVaArchiveMarkInfo {
public:
    static constexpr std::size_t kKeySize = 65;
    static constexpr std::size_t kQualifierSize = 65;
    static constexpr std::size_t kSectionNameSize = 128;

    virtual ~BVaArchiveMarkInfo();
    BVaArchiveMarkInfo(const BVaArchiveMarkInfo&) = delete;
    BVaArchiveMarkInfo& operator=(const BVaArchiveMarkInfo&) = delete;

    // --- Block and sections (as the TVR reader's) -----------------------------------------------
    std::int32_t ProReadAndCreateData(ERROR_INFO* status);
    std::int32_t ProOpenSections(ERROR_INFO* status);
    std::int32_t ProCloseSections(ERROR_INFO* status);
    std::int32_t SetBlockQualifier(const char* text);
    // Item reads; 0 for an item number outside 0 to 10.
    std::int32_t ProGetItemValue(std::int16_t item, const char** text, ERROR_INFO* status);
    std::int32_t ProGetItemValue2(std::int16_t item, char** text, std::uint32_t* length, ERROR_INFO* status);
    std::int32_t ReportDataName(ERROR_INFO* status);

    // --- Getters (1 success, 0 failure), all of section ".PROCESS" -------------------------------
    // Radix-prefix numbers.
    std::int32_t GetType(std::uint32_t* out, ERROR_INFO* status);         // "MarkPtn"
    std::int32_t GetPolarity(std::uint32_t* out, ERROR_INFO* status);     // "MarkColor"
    std::int32_t GetCenterColor(std::uint32_t* out, ERROR_INFO* status);  // "MarkCenterColor"
    // Mark lengths: millimetres + 0.005 to 0.01 mm, truncated, in 1/1000 mm.
    std::int32_t GetSizeA(std::int32_t* out, ERROR_INFO* status);  // "GMKSIZA"
    std::int32_t GetSizeB(std::int32_t* out, ERROR_INFO* status);  // "GMKSIZB"
    std::int32_t GetSizeC(std::int32_t* out, ERROR_INFO* status);  // "MarkIsolation"
    // "MarkIsolation"; `present` becomes 1 when the tolerant reader read a value.
    std::int32_t GetSizeD(std::int32_t* out, std::int32_t* present, ERROR_INFO* status);
    std::int32_t GetInnerTolerance(std::int32_t* out, ERROR_INFO* status);  // "MarkIsolation"
    std::int32_t GetOuterTolerance(std::int32_t* out, ERROR_INFO* status);  // "MarkIsolation"
    // Stores 0 and answers 1; no item stands behind it.
    std::int32_t GetZeroValue(std::uint32_t* out, ERROR_INFO* status);
    std::int32_t GetScanAreaX(std::int32_t* out, ERROR_INFO* status);  // "MarkScanArea"
    std::int32_t GetScanAreaY(std::int32_t* out, ERROR_INFO* status);  // "MarkScanArea"

    // --- Template "PartDataWizard" (section ".PDW") ---------------------------------------------
    // 0 when the item read failed (the counts stay), else 1 with the counts stored (0 for no
    // text). The position and check getters take one off their count per call.
    std::int32_t GetTemplateLineNum(ERROR_INFO* status);
    std::int32_t GetHeaderLineNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetPosLineNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetChkLineNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetTemplateLine(VaModelRecord* model, std::uint32_t header, std::uint32_t positions,
                                 std::uint32_t checks, ERROR_INFO* status);

    bool IsTolerant() const { return m_tolerant != 0; }
    const char* SectionName(int section) const { return m_sectionNames[section]; }

protected:
    BVaArchiveMarkInfo(const char* markName, const char* qualifier, std::int32_t jobHandle, std::int32_t tolerant);

private:
    enum class Read { MarkLength, Unsigned };
    template <class T>
    std::int32_t ReadValue(std::int16_t item, Read conversion, T* out, ERROR_INFO* status);

    std::int32_t m_tolerant;
    std::int32_t m_sectionHandles[kVaMarkSectionCount] = {};
    char m_sectionNames[kVaMarkSectionCount][kSectionNameSize] = {};
    VaTemplateCounts m_counts;
    char m_key[kKeySize] = {};
    char m_qualifier[kQualifierSize] = {};
    std::int32_t m_jobHandle;
    VaBlockHandles m_block;
    VaItemBuffer m_items;
};
