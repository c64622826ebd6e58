#pragma once
// The top-view (TVR) reader base: the TVR data of a part shape (block "PARTSHAPE." + qualifier,
// eleven sections) or of a part number (block "PARTNO.TVR", one section "TVR"), read item by item
// through the section access and turned into numbers. The generic reader (not tolerant) answers 0
// for an item without a text; the override reader (tolerant) answers 1 and leaves the caller's
// value, so that an override replaces a generic value only where the override data holds one.
// The templates "TvrTopViewInfo", "TvrDirectionMarkInfo" and a part number's image templates are
// counted and parsed by the template routines (VaTemplateText.h) with the TVR header keywords.
//
// Codes reported (status {code, job-access code}, then cleared): kMsg2110 the block read failed,
// kMsg2111 making the data handle failed, kMsg2120 closing it failed, kMsg5905 (kMsg5805 for the
// part-number section) an item read failed for another reason than a missing item or value; and
// kMsg2130 (warning, with the key) when the generic reader finds no data for its key. The getters
// leave the status as the item read left it: 210 no section, 97 or 206 no item.
#include "MessageCodes.gen.h"
#include "Readers/BVaArchivePartInfo.h"
#include "Readers/VaReaderAccess.h"
#include "Readers/VaTemplateText.h"
#include "Readers/VaTvrMarkItems.h"

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t kVaPartNoItemReadFailed = kMsg5805;

// The column codes of the last column-name line of a TVR template (-1: no field).
extern std::int16_t VaTvrColumnMap[kVaColumnMapSize];

class BVaArchiveTVRInfo {
public:
    static constexpr std::size_t kKeySize = 65;  // 64 characters and the terminator
    static constexpr std::size_t kQualifierSize = 65;
    static constexpr std::size_t kSectionNameSize = 128;

    virtual ~BVaArchiveTVRInfo();
    BVaArchiveTVRInfo(const BVaArchiveTVRInfo&) = delete;
    BVaArchiveTVRInfo& operator=(const BVaArchiveTVRInfo&) = delete;

    // --- Block and sections (1 success, 0 failure) ----------------------------------------------
    // Reads the block and makes the data handle; reports its own failures and answers 1.
    std::int32_t ProReadAndCreateData(ERROR_INFO* status);
    std::int32_t ProReadAndCreateData_PartNumber(ERROR_INFO* status);
    // Opens the sections; a missing one stays closed. 0 after another failure.
    std::int32_t ProOpenSections(ERROR_INFO* status);
    std::int32_t ProOpenSections_PartNumber(ERROR_INFO* status);
    // Closes the open sections; 0 (the failure's status) when a close failed.
    std::int32_t ProCloseSections(ERROR_INFO* status);
    std::int32_t ProCloseSections_PartNumber(ERROR_INFO* status);
    // Stores a new qualifier for a later block read (the section names stay).
    std::int32_t SetBlockQualifier(const char* text);

    // --- Item reads (0: an item number outside the reader's table) ------------------------------
    std::int32_t ProGetItemValue(std::int16_t item, const char** text, ERROR_INFO* status);
    std::int32_t ProGetItemValue2(std::int16_t item, char** text, std::uint32_t* length, ERROR_INFO* status);
    std::int32_t ProGetItemValue_PartNumber(std::int16_t item, const char** text, ERROR_INFO* status);
    std::int32_t ProGetItemValue2_PartNumber(std::int16_t item, char** text, std::uint32_t* length,
                                             ERROR_INFO* status);
    // Reports the status with the key (warning), clears it; answers 1.
    std::int32_t ReportDataName(ERROR_INFO* status);

    // --- Getters of the shape data (1 success, 0 failure) --------------------------------------
    // Stores 1 and answers 1; no item stands behind it.
    std::int32_t GetOneValue(std::uint32_t* out, ERROR_INFO* status);
    std::int32_t GetBodySizeX(std::int32_t* out, ERROR_INFO* status);     // "PTPSZBX", 1/1000 mm
    std::int32_t GetBodySizeY(std::int32_t* out, ERROR_INFO* status);     // "PTPSZBY"
    std::int32_t GetBodySizeTolX(std::int32_t* out, ERROR_INFO* status);  // "PTPTLBX"
    std::int32_t GetBodySizeTolY(std::int32_t* out, ERROR_INFO* status);  // "PTPTLBY"
    std::int32_t GetTvrRecogPosX(std::int32_t* out, ERROR_INFO* status);
    std::int32_t GetTvrRecogPosY(std::int32_t* out, ERROR_INFO* status);
    std::int32_t GetTvrScanAreaX(std::int32_t* out, ERROR_INFO* status);
    std::int32_t GetTvrScanAreaY(std::int32_t* out, ERROR_INFO* status);
    std::int32_t GetTvrSkipMarkReadLevel(std::uint32_t* out, ERROR_INFO* status);  // radix-prefix number
    std::int32_t GetTvrSkipMarkPosX(std::int32_t* out, ERROR_INFO* status);
    std::int32_t GetTvrSkipMarkPosY(std::int32_t* out, ERROR_INFO* status);
    std::int32_t GetTvrSkipMarkScanAreaX(std::int32_t* out, ERROR_INFO* status);
    std::int32_t GetTvrSkipMarkScanAreaY(std::int32_t* out, ERROR_INFO* status);
    std::int32_t GetTvrSkipMarkColor(std::uint32_t* out, ERROR_INFO* status);  // radix-prefix number
    std::int32_t GetTvrChkDirPosX(std::int32_t* out, ERROR_INFO* status);
    std::int32_t GetTvrChkDirPosY(std::int32_t* out, ERROR_INFO* status);
    std::int32_t GetTvrChkDirScanAreaX(std::int32_t* out, ERROR_INFO* status);
    std::int32_t GetTvrChkDirScanAreaY(std::int32_t* out, ERROR_INFO* status);

    // --- Templates of the shape data ------------------------------------------------------------
    // Counting: 0 when the item read failed (the counts stay), else 1 with the counts stored (0
    // for no text). The position and check getters take one off their count per call.
    std::int32_t GetTemplateLineNum(ERROR_INFO* status);  // "TvrTopViewInfo"
    std::int32_t GetHeaderLineNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetPosLineNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetChkLineNum(std::uint32_t* count, ERROR_INFO* status);
    // Parses into the caller's model record, whose arrays hold the counts given.
    std::int32_t GetTemplateLine(VaModelRecord* model, std::uint32_t header, std::uint32_t positions,
                                 std::uint32_t checks, ERROR_INFO* status);
    std::int32_t GetDirMarkTempLineNum(ERROR_INFO* status);  // "TvrDirectionMarkInfo"
    std::int32_t GetDirMarkHeaderLineNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetDirMarkPosLineNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetDirMarkChkLineNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetDirMarkTemplateLine(VaModelRecord* model, std::uint32_t header, std::uint32_t positions,
                                        std::uint32_t checks, ERROR_INFO* status);

    // --- Part-number data: image 0 to 9; the direction flag reads the direction-check image ----
    // The image's template name into `out` (cut to capacity - 1 characters); 0 without a text.
    std::int32_t GetPartTvrName(char* out, std::size_t capacity, std::int32_t image, std::int32_t direction,
                                ERROR_INFO* status);
    // 1/1000 mm; 0 without a text. The positions do not depend on the image.
    std::int32_t GetPartTvrPositionX(std::int32_t* out, std::int32_t image, std::int32_t direction,
                                     ERROR_INFO* status);
    std::int32_t GetPartTvrPositionY(std::int32_t* out, std::int32_t image, std::int32_t direction,
                                     ERROR_INFO* status);
    std::int32_t GetPartTvrScanAreaX(std::int32_t* out, std::int32_t image, std::int32_t direction,
                                     ERROR_INFO* status);
    std::int32_t GetPartTvrScanAreaY(std::int32_t* out, std::int32_t image, std::int32_t direction,
                                     ERROR_INFO* status);
    // The image's template: counts into the shape-data counts (read back by GetHeaderLineNum,
    // GetPosLineNum, GetChkLineNum), then the parse.
    std::int32_t GetPartTvrTemplateLineNum(std::int32_t image, std::int32_t direction, ERROR_INFO* status);
    std::int32_t GetPartTvrTemplateLine(VaModelRecord* model, std::int32_t image, std::int32_t direction,
                                        std::uint32_t header, std::uint32_t positions, std::uint32_t checks,
                                        ERROR_INFO* status);

    bool IsTolerant() const { return m_tolerant != 0; }
    const char* Key() const { return m_key; }
    const char* SectionName(int section) const { return m_sectionNames[section]; }

protected:
    // The shape form: the key is the shape name; reads nothing.
    BVaArchiveTVRInfo(const char* shapeName, const char* qualifier, std::int32_t jobHandle, std::int32_t tolerant);
    // The part-number form: no qualifier, the one section "TVR".
    BVaArchiveTVRInfo(std::int32_t jobHandle, const char* partNumber);

private:
    enum class Read { Micron, Unsigned };
    template <class T>
    std::int32_t ReadValue(std::int16_t item, Read conversion, T* out, ERROR_INFO* status);
    std::int32_t ReadPartNoMicron(int item, std::int32_t* out, ERROR_INFO* status);
    std::int32_t CountTemplate(std::int16_t item, bool partNumber, VaTemplateCounts& counts, ERROR_INFO* status);
    std::int32_t ParseTemplate(std::int16_t item, bool partNumber, VaModelRecord* model, std::uint32_t header,
                               std::uint32_t positions, std::uint32_t checks, ERROR_INFO* status);

    std::int16_t m_openKind = 0;  // 0 shape sections, 1 the part-number section
    std::int32_t m_tolerant;
    VaTemplateCounts m_counts;
    VaTemplateCounts m_dirMarkCounts;
    std::int32_t m_sectionHandles[kVaTvrSectionCount] = {};
    char m_sectionNames[kVaTvrSectionCount][kSectionNameSize] = {};
    std::int32_t m_partNoSection[1] = {};
    char m_partNoSectionName[1][kSectionNameSize] = {};
    char m_key[kKeySize] = {};
    char m_qualifier[kQualifierSize] = {};
    std::int32_t m_jobHandle;
    VaBlockHandles m_block;
    VaItemBuffer m_items;
};
