#pragma once
// The part-shape reader base: opens the twelve sections of one shape's vision data under one block
// prefix ("GENERIC" or an override prefix) through the section access, reads items (short values
// into a fixed buffer, long ones into a buffer from the vision data pool that the reader keeps),
// cuts multi-line values into lines and fields, maps column-name lines and parses data lines into
// the shape-data records. The generic reader (override flag 0) treats a missing item as a failure
// or a default; the override reader (flag 1) leaves the caller's value and answers success, so
// that present override items replace generic values.
//
// Codes reported (status {code, job-access code}, then cleared): kMsg2110 the block read failed,
// kMsg2111 making the data handle failed, kMsg2120 closing it failed, kMsg5905 an item read failed for
// another reason than a missing item or value; and kMsg2130 (warning, with the shape name) when the
// generic reader finds no data for its shape.
#include "MessageCodes.gen.h"
#include "Readers/VaPartItems.h"
#include "Readers/VaReaderAccess.h"
#include "Readers/VaTemplateText.h"
#include "Readers/VaShapeRecords.h"
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t kVaBlockReadFailed = kMsg2110;
inline constexpr std::uint32_t kVaCreateDataFailed = kMsg2111;
inline constexpr std::uint32_t kVaNoShapeData = kMsg2130;
inline constexpr std::uint32_t kVaItemReadFailed = kMsg5905;

// The field codes of the columns of the last column-name line mapped (-1: no field). One map for
// every part-shape reader; a header is mapped immediately before the lines it describes.
inline constexpr int kVaColumnMapSize = 32;
extern std::int16_t VaPartColumnMap[kVaColumnMapSize];
// Maps the columns of a column-name line into `map` by the codes of keyword list `list` (letter
// case ignored, at most 32 columns); an empty field ends the map, a name not in the list gives -1.
void VaMakeColumnMap(std::int16_t (&map)[kVaColumnMapSize], int list, const char* header);
// Fills a template line from a data line through `map` (the template column table's codes).
void VaSetTemplateLine(const std::int16_t (&map)[kVaColumnMapSize], const char* line, VaTemplateLine& record);

// Conversions of the single-value getters besides the record conversions (see VaTextConvert.h).
enum class VaConversion { U, S, M, M10, M10Plus, R3, R2, T, UMilli };
// The converted value's 32 bits.
std::uint32_t VaConvert(VaConversion conversion, const char* text);

// The sections a reader opens: their suffixes behind the block prefix (at most
// kVaPartSectionCount) and, for each part-shape section, the reader's own section that holds its
// items (-1: none, its items read as absent).
struct VaArchiveSections {
    const char* const* suffixes;
    int count;
    std::int8_t fromPart[kVaPartSectionCount];
};
// The twelve part-shape sections.
extern const VaArchiveSections kVaPartSections;
// What a getter does when its item gives no text: store `value` (or not) and answer `answer`.
struct VaNoText {
    bool store;
    std::int32_t value;
    std::int32_t answer;
};
constexpr VaNoText VaStore(std::int32_t value, std::int32_t answer) { return {true, value, answer}; }
constexpr VaNoText VaKeep(std::int32_t answer) { return {false, 0, answer}; }

// Decodes standard Base64 ("=" padding) into `bytes`, which holds at least (n * 3 + 6) / 4 + 2
// bytes for a text of n characters. The whole text is checked first: its length a multiple of 4,
// every character in the alphabet, padding only as the last group's one or two last characters.
// 0 (nothing written) for a text that is not valid.
std::int32_t VaBase64Decode(const char* text, std::uint8_t* bytes, std::uint32_t* count);

class BVaArchivePartInfo {
public:
    static constexpr std::size_t kShapeNameSize = 65;  // 64 characters and the terminator
    static constexpr std::size_t kPrefixSize = 64;
    static constexpr std::size_t kSectionNameSize = 128;
    static constexpr std::size_t kLineSize = 1024;     // a parsed line: 1,023 characters
    static constexpr std::size_t kFieldSize = 64;      // a field: 63 characters
    static constexpr std::size_t kSpecialLeadLineSize = 262144;

    virtual ~BVaArchivePartInfo();
    BVaArchivePartInfo(const BVaArchivePartInfo&) = delete;
    BVaArchivePartInfo& operator=(const BVaArchivePartInfo&) = delete;

    // --- Sections ------------------------------------------------------------------------------
    // For a reader given a data handle made elsewhere (the reader will not close it).
    std::int32_t ProSetDataHandles(std::int32_t blockHandle, std::int32_t dataHandle);
    // Reads the block "PARTSHAPE." + prefix and makes the data handle; reports its own failures
    // and answers 1 (no data handle after a failure).
    std::int32_t ProReadAndCreateData(ERROR_INFO* status);
    // Opens the twelve sections; a missing one stays closed. 0 after another failure.
    std::int32_t ProOpenSections(ERROR_INFO* status);
    // Closes the open sections; 0 (the failure's status) when a close failed.
    std::int32_t ProCloseSections(ERROR_INFO* status);
    bool HasData() const { return m_block.data != 0; }
    std::int32_t SetBlockQualifier(const char* text);  // the section names stay

    // --- Item reads ----------------------------------------------------------------------------
    // The section of an item number; 0 outside 0 to 80.
    static std::int32_t ProGetSectionOfItem(std::int16_t item, std::int32_t* section);
    // A value of up to 1,023 characters into the item buffer. 1 with the text, or 1 without a
    // text when the section is closed (status code 210) or the item is missing or has no value
    // (its code stays in the status); other failures are reported (kMsg5905). 0: bad item number.
    std::int32_t ProGetItemValue(std::int16_t item, const char** text, ERROR_INFO* status);
    // A value of any length. A value too long for the current buffer is read again into a long
    // buffer of its length + 2 from the vision data pool, kept for every later long read. A value
    // shorter than 10 characters gives its length and no text. 0: bad item number, a second read
    // that failed, or no buffer from the pool (the old one is kept). The text may be changed in
    // place by the line operations (two spare bytes follow it).
    std::int32_t ProGetItemValue2(std::int16_t item, char** text, std::uint32_t* length, ERROR_INFO* status);

    // --- Lines, fields and numbers -------------------------------------------------------------
    // Turns every CR into LF, counts the lines (a run of LFs ends one line; an LF at position 0
    // ends none) and, when the text does not end in LF, appends LF and a terminator (length + 1).
    static void ProGetLineNumOfElementInfo_OddFormData(std::uint32_t* length, char* text, std::uint32_t* count);
    // Copies the line at the position (up to the next LF) into `line`, cutting it to lineSize - 1
    // characters, and moves the position past the LFs behind it. 0 and an empty line when the
    // position is at or past the length.
    static std::int32_t ProCutOut1LineData(const char* text, char* line, std::size_t lineSize, std::uint32_t length,
                                           std::uint32_t* position);
    // Cuts the field at the position up to "," or LF, dropping blanks, tabs and double quotes and
    // cutting it to 63 characters; the position moves past the separator (or stays on the end).
    static void ProCutOutField(const char* line, char (&field)[kFieldSize], std::uint32_t* position);
    static std::int32_t ProTextToMicron(const char* text);    // rule M; null gives 0
    static std::int32_t ProTextToMicron10(const char* text);  // 0.01 mm grid; null gives 0

    // --- Column maps and line parsers ----------------------------------------------------------
    // Maps the columns of a column-name line to the codes of keyword list `list` (letter case
    // ignored); an empty field ends the map.
    static void ProMakeColumnMap(int list, const char* header);
    static std::int16_t ProGetColumnCode(int column);  // -1 outside 0 to 31
    void ProSetLmodelLine(const char* line, VaShapeRecordE& record) const;
    void ProSetRectmodelLine(const char* line, VaShapeRecordD& record) const;
    void ProSetPolymodelLine(const char* line, VaShapeRecordB& record) const;
    // A point counts to the polygon of its key (polygon 1 first); 0 and an initialised point when
    // the key names none of the polygonCount polygons.
    std::int32_t ProSetPolyPointLine(const char* line, VaShapeRecordB* polygons, std::uint32_t polygonCount,
                                     VaShapeRecordC& point) const;
    void ProSetArcmodelLine(const char* line, VaShapeRecordA& record) const;
    void ProSetBumpmodelLine(const char* line, VaBumpRecord& record) const;
    void ProSetElementInfoLine(const char* line, VaShapeRecordF& record) const;
    void ProSetElementInfoExLine(const char* line, VaShapeRecordF& record) const;
    void ProSetBrightCheckLine(const char* line, VaBrightCheckRecord& record) const;
    void ProSetSolderAreaBumpLine(const char* line, VaSolderCheckRecord& working, std::uint32_t* areaIndex) const;
    void ProSetSolderCheckInfoLine(const char* line, VaSolderCheckRecord& working, std::uint32_t* areaIndex) const;
    void ProSetTemplateLine(const char* line, VaTemplateLine& record) const;
    // Image lines: the data text ends at its closing double quote, which becomes the terminator.
    // Body image: 1 for camera type w, 2 for the pair 0/9 taken for w 0 or 9, 0 when refused or
    // the data does not decode (the record then holds no image).
    std::int32_t ProSetBodyImageLine(char* line, std::int32_t wanted, VaBodyImageRecord& record) const;
    // Special lead and element: camera type w, or 9 for w 0; 1 accepted, 0 refused.
    std::int32_t ProSetSpecialLeadLine(char* line, std::int32_t wanted, VaSpecialLeadRecord& record) const;
    std::int32_t ProSetSpecialElementLine(const char* line, std::int32_t wanted, VaSpecialElementRecord& record) const;

    // Reports the status with the shape name (warning), clears it; answers 1.
    std::int32_t ReportDataName(ERROR_INFO* status);

    // --- Single-value getters ------------------------------------------------------------------
#define VA_VALUE(slot, name, item, type, generic, override, gNone, oNone) \
    std::int32_t name(type* out, ERROR_INFO* status);
#define VA_TEXT(slot, name, item, gNone, oNone) std::int32_t name(const char** out, ERROR_INFO* status);
#define VA_CODE2D(slot, name, item, conversion, field, gNone, oNone) \
    std::int32_t name(VaBottom2DCodeRecord* out, ERROR_INFO* status);
#include "Readers/VaPartInfoValues.def"
#undef VA_VALUE
#undef VA_TEXT
#undef VA_CODE2D
    // Stores 0 and answers 1 (no item stands behind it).
    std::int32_t GetZeroValue(std::uint32_t* out, ERROR_INFO* status);
    // "PTPVILCA" / "PTPVIPL" into the reader's own lead check area and pitch limit (percent); 0
    // becomes 30, and so does a missing item for the generic reader.
    std::int32_t GetLeadCheckArea(ERROR_INFO* status);
    std::int32_t GetLeadPitchLimit(ERROR_INFO* status);
    // Solder-paste and brightness values: 0 without storing when the read fails or gives nothing.
    std::int32_t GetBridgeCheck(std::int16_t* out, ERROR_INFO* status);
    std::int32_t GetBridgeBrightness(std::uint32_t* out, ERROR_INFO* status);
    std::int32_t GetPartLogicalLevel(std::uint32_t* out, ERROR_INFO* status);

    // --- Multi-line items ----------------------------------------------------------------------
    // The record readers take the counts their count getters gave (the caller's arrays hold that
    // many records) and never parse past them or past the text's last line.
    std::int32_t GetElementNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetElementInfo(VaShapeRecordF* records, std::uint32_t count, ERROR_INFO* status);
    std::int32_t GetElementInfoEx(VaShapeRecordF* records, std::uint32_t count, ERROR_INFO* status);
    // Counts the lines of the six model blocks of "OddFormData"; each count getter then answers
    // its count less the column-name line, once per GetModelNum.
    std::int32_t GetModelNum(ERROR_INFO* status);
    std::int32_t GetLmodelNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetRectmodelNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetPolymodelNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetPolyPointNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetArcmodelNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetBumpmodelNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetLmodel(VaShapeRecordE* records, std::uint32_t count, ERROR_INFO* status);
    std::int32_t GetRectmodel(VaShapeRecordD* records, std::uint32_t count, ERROR_INFO* status);
    std::int32_t GetPolymodel(VaShapeRecordB* records, std::uint32_t count, ERROR_INFO* status);
    std::int32_t GetPolyPoint(VaShapeRecordB* polygons, std::uint32_t polygonCount, VaShapeRecordC* points,
                              std::uint32_t count, ERROR_INFO* status);
    std::int32_t GetArcmodel(VaShapeRecordA* records, std::uint32_t count, ERROR_INFO* status);
    std::int32_t GetBumpmodel(VaBumpRecord* records, std::uint32_t count, ERROR_INFO* status);
    // Template ("PartDataWizard"): line counts, then the parse into the caller's model record,
    // whose alignment and inspection arrays hold `alignment` and `inspection` lines.
    std::int32_t GetTemplateLineNum(ERROR_INFO* status);
    std::int32_t GetHeaderLineNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetPosLineNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetChkLineNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetTemplateLine(VaModelRecord* model, std::uint32_t header, std::uint32_t alignment,
                                 std::uint32_t inspection, ERROR_INFO* status);
    std::int32_t GetBrightCheckNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetBrightCheckInfo(VaBrightCheckRecord* records, std::uint32_t count, ERROR_INFO* status);
    // The don't-inspect list of the 3D coplanarity editor text (the caller's copy, with two spare
    // bytes behind it: it is prepared in place).
    std::int32_t GetCoplaDontInspNum(char* text, std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetCoplaDontInspInfo(std::uint32_t count, char* text, VaDontInspectRecord* records,
                                      ERROR_INFO* status);
    // Solder areas: the count of "CheckInfo" lines, then the bump areas and the check values of the
    // areas that the lines' indexes (1 to count) name.
    std::int32_t GetSolderInfoNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetSolderAreaBump(VaSolderCheckRecord* records, std::uint32_t count, ERROR_INFO* status);
    std::int32_t GetSolderCheckInfo(VaSolderCheckRecord* records, std::uint32_t count, ERROR_INFO* status);

    // Image and special items: read by the generic reader only; here they answer 1 and write
    // nothing.
    virtual std::int32_t GetBodyImageNum(std::uint32_t* count, ERROR_INFO* status);
    virtual std::int32_t GetBodyImageInfo(VaBodyImageRecord* record, std::uint32_t count, std::int32_t wanted,
                                          ERROR_INFO* status);
    virtual std::int32_t GetSpecialLeadNum(std::uint32_t* count, ERROR_INFO* status);
    virtual std::int32_t GetSpecialLeadInfo(VaSpecialLeadRecord* records, std::uint32_t* count, std::int32_t wanted,
                                            ERROR_INFO* status);
    virtual std::int32_t GetSpecialElementNum(std::uint32_t* count, ERROR_INFO* status);
    virtual std::int32_t GetSpecialElementInfo(VaSpecialElementRecord* records, std::uint32_t* count,
                                               std::int32_t wanted, ERROR_INFO* status);

    // --- The reader's lead limits (percent) and the builder's read states of them ---------------
    std::uint32_t LeadCheckArea() const { return m_dwLeadCheckArea; }
    std::uint32_t LeadPitchLimit() const { return m_dwLeadPitchLimit; }
    void SetLeadLimits(std::uint32_t checkArea, std::uint32_t pitchLimit) {
        m_dwLeadCheckArea = checkArea;
        m_dwLeadPitchLimit = pitchLimit;
    }
    void SetLeadReadStates(VaReadFlag checkArea, VaReadFlag pitchLimit) {
        m_sLeadCheckAreaState = checkArea;
        m_sLeadPitchLimitState = pitchLimit;
    }
    bool IsOverride() const { return m_override != 0; }
    const char* ShapeName() const { return m_shapeName; }
    const char* SectionName(int section) const { return m_sectionNames[section]; }

protected:
    BVaArchivePartInfo(const char* shapeName, const char* blockPrefix, std::int32_t jobHandle,
                       std::int32_t overrideFlag, const VaArchiveSections& sections = kVaPartSections);
    // Where the item of that name in section `section` of this reader is read.
    VaItemPlace PlaceIn(int section, const char* name) const;
    // A count getter of one multi-line item: its lines less the column-name line.
    std::int32_t CountDataLines(std::int16_t item, std::uint32_t* count, std::int32_t noTextAnswer,
                                ERROR_INFO* status);

private:
    VaItemPlace Place(std::int16_t item, std::int32_t section) const;
    template <class T>
    std::int32_t ReadValue(std::int16_t item, VaConversion conversion, VaNoText none, T* out, ERROR_INFO* status);
    std::int32_t ReadText(std::int16_t item, VaNoText none, const char** out, ERROR_INFO* status);
    std::int32_t ReadLeadLimit(std::int16_t item, std::uint32_t* into, ERROR_INFO* status);
    std::int32_t ReadUnsigned(std::int16_t item, std::uint32_t* out, ERROR_INFO* status);
    template <class R, class Parse>
    std::int32_t ReadModelBlock(const char* marker, bool passLevel2, int list, R* records, std::uint32_t count,
                                Parse parse, ERROR_INFO* status);
    std::int32_t TakeModelCount(std::uint32_t& stored, std::uint32_t* count);
    template <class Parse, class Copy>
    std::int32_t ReadSolderLines(std::int16_t item, int list, VaSolderCheckRecord* records, std::uint32_t count,
                                 Parse parse, Copy copy, ERROR_INFO* status);

protected:
    std::uint32_t m_dwLeadCheckArea = 0;
    std::uint32_t m_dwLeadPitchLimit = 0;
    VaReadFlag m_sLeadCheckAreaState = kVaNotRead;
    VaReadFlag m_sLeadPitchLimitState = kVaNotRead;
    std::uint32_t m_dwLmodelNum = 0, m_dwRectmodelNum = 0, m_dwPolymodelNum = 0, m_dwPolyPointNum = 0,
                  m_dwArcmodelNum = 0, m_dwBumpmodelNum = 0;
    std::int32_t m_override;
    const VaArchiveSections& m_sections;
    VaTemplateCounts m_templateCounts;
    std::int32_t m_sectionHandles[kVaPartSectionCount] = {};
    char m_sectionNames[kVaPartSectionCount][kSectionNameSize] = {};
    char m_shapeName[kShapeNameSize] = {};
    char m_blockPrefix[kPrefixSize] = {};
    std::int32_t m_jobHandle;
    VaBlockHandles m_block;
    VaItemBuffer m_items;
};
