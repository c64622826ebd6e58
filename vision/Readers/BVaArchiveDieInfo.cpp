/*
 * Reads a die's part-shape data from the archive: single values, element lines, template lines and
 * image positions. The build profile decides the section list at construction and, through ItemOf,
 * the section and item name of each read that differs between builds, so both choices have to rest
 * on the same flag. Line readers fetch a whole text, take its first line as the header that maps
 * the columns, and fill the caller's records from the lines after it. The two concrete classes
 * open the archive in their constructors, for the generic and the override data.
 */
#include "Readers/BVaArchiveDieInfo.h"

#include "Readers/VaLineCursor.h"
#include "Readers/VaTemplateText.h"
#include "Readers/VaTextConvert.h"
#include "legacy/Release/ReleaseProfile.h"

#include <cstring>

namespace {

constexpr const char* kDieSuffixes[] = {
    ".INFORMATION.BODY", ".INFORMATION.LEAD", ".PROCESS.BODY", ".PROCESS.LEAD",
    ".PROCESS.PROCESS",  ".PROCESS.VISION",   ".PROCESS.PINCHECK", ".PROCESS.VDE",
    ".PROCESS.PDW",      ".PROCESS.SOLDERPASTE", ".PROCESS.DIE", ".PROCESS.TVR",
};
// The part-shape sections in the die archive's order (coplanarity and 2D code it has not); the
// builds without the top-view section open the first eleven.
constexpr VaArchiveSections kWithTopView{kDieSuffixes, 12, {0, 1, 2, 3, 4, 5, -1, 6, 7, 8, 9, -1}};
// The count of 11 leaves out the last suffix, .PROCESS.TVR, so nothing may be read from that
// section in such a build.
constexpr VaArchiveSections kWithoutTopView{kDieSuffixes, 11, {0, 1, 2, 3, 4, 5, -1, 6, 7, 8, 9, -1}};

// These two are positions in kDieSuffixes counted from 0, so a suffix inserted before them would
// shift both.
constexpr int kDieSection = 10;
constexpr int kTopViewSection = 11;

// The column map of the top-view template lines, kept for the die readers.
std::int16_t g_dieColumnMap[kVaColumnMapSize];

using va_column::Element;

const VaArchiveSections& SectionsOfBuild() {
    return wox::Profile().dieTopViewSection ? kWithTopView : kWithoutTopView;
}

bool HasText(const char* text) { return text != nullptr && *text != '\0'; }

// The image-acquisition position columns: X (kind 0) and Y (kind 1).
void MapPositionColumns(const char* header, std::int16_t (&map)[kVaColumnMapSize]) {
    // Columns with other names keep -1 and are passed over in the data lines. A header naming Y
    // and then X gives map[0] = 1 and map[1] = 0.
    for (std::int16_t& kind : map) kind = -1;
    std::uint32_t position = 0;
    for (int column = 0; column < kVaColumnMapSize; ++column) {
        char field[BVaArchivePartInfo::kFieldSize];
        BVaArchivePartInfo::ProCutOutField(header, field, &position);
        if (field[0] == '\0') return;
        if (std::strcmp(field, "X") == 0) map[column] = 0;
        else if (std::strcmp(field, "Y") == 0) map[column] = 1;
        if (header[position] == '\0') return;
    }
}

// A flag of 2 means that the line had no such column; it turns 0 once the column is reached, even
// if its field is empty. Unlike the header scan, an empty field does not end the loop, so later
// columns are still read.
void SetPositionLine(const char* line, const std::int16_t (&map)[kVaColumnMapSize], DieImageAcqPos& record) {
    record.xFlag = record.yFlag = 2;
    std::uint32_t position = 0;
    for (int column = 0; column < kVaColumnMapSize; ++column) {
        char field[BVaArchivePartInfo::kFieldSize];
        BVaArchivePartInfo::ProCutOutField(line, field, &position);
        if (map[column] == 0) {
            record.x = VaTextToUnsigned(field);
            record.xFlag = 0;
        } else if (map[column] == 1) {
            record.y = VaTextToUnsigned(field);
            record.yFlag = 0;
        }
        if (line[position] == '\0') return;
    }
}

// The die's own tolerance rules over a parsed element line: a width tolerance of 0 stays 0, a
// length tolerance of 0 becomes 30 % of the length read before it in the line.
void ApplyDieTolerances(const char* line, VaShapeRecordF& record) {
    // The length is known only once its column has been passed. A length of 1500 followed by a
    // zero tolerance gives 450; with the tolerance column first, the result is 0.
    std::int32_t length = 0;
    std::uint32_t position = 0;
    for (int column = 0; column < kVaColumnMapSize; ++column) {
        char field[BVaArchivePartInfo::kFieldSize];
        BVaArchivePartInfo::ProCutOutField(line, field, &position);
        // The codes come from the column map made from the element header, so ProMakeColumnMap has
        // to run before this.
        const std::int16_t code = BVaArchivePartInfo::ProGetColumnCode(column);
        const std::int32_t value = VaTextToMicronPlus(field);
        if (code == static_cast<std::int16_t>(Element::Length)) length = value;
        else if (code == static_cast<std::int16_t>(Element::WidthTol) && value == 0) record.widthTolerance = 0;
        else if (code == static_cast<std::int16_t>(Element::LengthTol) && value == 0)
            record.lengthTolerance = length * 30 / 100;
        if (line[position] == '\0') return;
    }
}

}  // namespace

BVaArchiveDieInfo::BVaArchiveDieInfo(const char* shapeName, const char* blockPrefix, std::int32_t jobHandle,
                                     std::int32_t overrideFlag)
    : BVaArchivePartInfo(shapeName, blockPrefix, jobHandle, overrideFlag, SectionsOfBuild()) {}

// Picks between two names of the same item by the flag that also chose the section list, which
// keeps the top-view section from being asked for where it is not opened.
BVaArchiveDieInfo::Item BVaArchiveDieInfo::ItemOf(Item topView, Item die) {
    return wox::Profile().dieTopViewSection ? topView : die;
}

// The answer depends on the text alone; the return value of ReadShort is not used. Without text,
// `none` decides whether *out is written and what is returned, so a caller can see *out unchanged.
template <class T>
std::int32_t BVaArchiveDieInfo::ReadDieValue(Item item, VaConversion conversion, VaNoText none, T* out,
                                             ERROR_INFO* status) {
    if (out == nullptr || status == nullptr) return 0;
    const char* text = nullptr;
    m_items.ReadShort(PlaceIn(item.section, item.name), &text, kVaItemReadFailed, status);
    if (!HasText(text)) {
        if (none.store) *out = static_cast<T>(none.value);
        return none.answer;
    }
    *out = static_cast<T>(VaConvert(conversion, text));
    return 1;
}

// Makes one getter from each entry of VaDieValues.def. The first section and item pair is for
// builds with the top-view section, the second for the others. `generic` and `override` are the
// no-text rules, chosen when the getter runs by m_override.
#define VA_DIE_VALUE(name, type, section, item, oldSection, oldItem, conversion, generic, override)            \
    std::int32_t BVaArchiveDieInfo::name(type* out, ERROR_INFO* status) {                                     \
        return ReadDieValue(ItemOf({section, item}, {oldSection, oldItem}), VaConversion::conversion,         \
                            m_override ? override : generic, out, status);                                    \
    }
#include "Readers/VaDieValues.def"
#undef VA_DIE_VALUE

std::int32_t BVaArchiveDieInfo::ReturnZeroOutStub(std::uint32_t* out, ERROR_INFO*) {
    if (out != nullptr) *out = 0;
    return 1;
}

// An answer of 1 does not promise a text: the callers still have to handle a null pointer.
std::int32_t BVaArchiveDieInfo::ReadLines(Item item, char** text, std::uint32_t* length, ERROR_INFO* status) {
    return m_items.ReadLong(PlaceIn(item.section, item.name), text, length, kVaItemReadFailed, status);
}

// A missing text counts as success for override data, which then leaves the records as they were,
// and as failure for generic data. `count` alone sets how many records are filled; it is not
// compared with the lines found.
std::int32_t BVaArchiveDieInfo::GetElementInfo(VaShapeRecordF* records, std::uint32_t count, ERROR_INFO* status) {
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ReadLines({1, "ElementInfo"}, &text, &length, status) != 1) return 0;
    if (text == nullptr) return m_override ? 1 : 0;
    std::uint32_t lines = 0;
    // The length is passed by address, and the cursor below works with the value this call leaves.
    // The line count itself is not used here.
    ProGetLineNumOfElementInfo_OddFormData(&length, text, &lines);
    if (count == 0 || records == nullptr) return 1;
    VaLineCursor cursor(text, length);
    if (!cursor.Next()) return 1;
    // The header has to be mapped before the first data line, since both calls in the loop depend
    // on the column codes.
    ProMakeColumnMap(kVaColElement, cursor.Line());
    for (std::uint32_t i = 0; i < count; ++i) {
        cursor.Next();
        ProSetElementInfoLine(cursor.Line(), records[i]);
        // Runs second because it replaces tolerances that the general parser has already stored in
        // the record.
        ApplyDieTolerances(cursor.Line(), records[i]);
    }
    return 1;
}

// Leaves its counts in m_templateCounts and returns only whether the text could be read.
std::int32_t BVaArchiveDieInfo::GetTemplateLineNum(ERROR_INFO* status) {
    char* text = nullptr;
    std::uint32_t length = 0;
    const Item item = ItemOf({kTopViewSection, "TvrTopViewInfo2"}, {kDieSection, "SurfacePatternInfo"});
    if (ReadLines(item, &text, &length, status) != 1) return 0;
    VaCountTemplateLines(text, length, m_templateCounts);
    return 1;
}

std::int32_t BVaArchiveDieInfo::GetTemplateLineInfo(VaModelRecord* model, std::uint32_t header,
                                                    std::uint32_t positions, std::uint32_t checks,
                                                    ERROR_INFO* status) {
    if (model == nullptr) return 0;
    char* text = nullptr;
    std::uint32_t length = 0;
    const Item item = ItemOf({kTopViewSection, "TvrTopViewInfo2"}, {kDieSection, "SurfacePatternInfo"});
    if (ReadLines(item, &text, &length, status) != 1) return 0;
    // An item without text is a success that leaves the model untouched.
    if (text == nullptr) return 1;
    VaParseTemplate(text, length, VaTemplateFamily::Tvr, g_dieColumnMap, *model, header, positions, checks);
    return 1;
}

// Where the profile has no image items this answers 1 before looking at its arguments and does not
// write *count, so the caller must set it beforehand. Otherwise *count is 0 after a failed read
// and else the lines less the header: 5 lines give 4.
std::int32_t BVaArchiveDieInfo::GetImageAcqPosInfoNum(std::uint32_t* count, ERROR_INFO* status) {
    if (!wox::Profile().dieImageItems) return 1;
    if (count == nullptr || status == nullptr) return 0;
    *count = 0;
    char* text = nullptr;
    std::uint32_t length = 0;
    const Item item = ItemOf({kTopViewSection, "TvrImageAcqPosInfo2"}, {kDieSection, "ImageAcqPosInfo"});
    if (ReadLines(item, &text, &length, status) != 1 || text == nullptr) return 0;
    std::uint32_t lines = 0;
    ProGetLineNumOfElementInfo_OddFormData(&length, text, &lines);
    *count = lines > 0 ? lines - 1 : 0;
    return 1;
}

// Without image items in the profile it answers 1 and leaves the records alone. A missing text is
// a failure here, unlike in GetElementInfo for override data.
std::int32_t BVaArchiveDieInfo::GetImageAcqPosInfo(DieImageAcqPos* records, std::uint32_t count,
                                                   ERROR_INFO* status) {
    if (!wox::Profile().dieImageItems) return 1;
    char* text = nullptr;
    std::uint32_t length = 0;
    const Item item = ItemOf({kTopViewSection, "TvrImageAcqPosInfo2"}, {kDieSection, "ImageAcqPosInfo"});
    if (ReadLines(item, &text, &length, status) != 1 || text == nullptr) return 0;
    std::uint32_t lines = 0;
    ProGetLineNumOfElementInfo_OddFormData(&length, text, &lines);
    if (count == 0 || records == nullptr) return 1;
    VaLineCursor cursor(text, length);
    // Steps onto the header line, which the map is built from; the loop moves on before each
    // record.
    cursor.Next();
    std::int16_t map[kVaColumnMapSize];
    MapPositionColumns(cursor.Line(), map);
    for (std::uint32_t i = 0; i < count; ++i) {
        cursor.Next();  // past the last line an empty line: its first field passes as an empty text
        SetPositionLine(cursor.Line(), map, records[i]);
    }
    return 1;
}

// As with the other image items, a profile without them gives 1 with *out not written.
std::int32_t BVaArchiveDieInfo::GetImagePartialFlag(std::uint32_t* out, ERROR_INFO* status) {
    if (!wox::Profile().dieImageItems) return 1;
    const Item item = ItemOf({kTopViewSection, "TvrImagePartialFlag2"}, {kDieSection, "ImagePartialFlag"});
    return ReadDieValue(item, VaConversion::U, VaKeep(0), out, status);
}

// A constructor has no return value, so the outcome of opening the sections goes to *result, which
// must not be null. The data is created before the sections are opened, and what the first call
// returns is not looked at; its only trace can be in `status`.
CVaArchiveDieInfo::CVaArchiveDieInfo(const char* shapeName, std::int32_t jobHandle, ERROR_INFO* status,
                                     std::int32_t* result)
    : BVaArchiveDieInfo(shapeName, kPrefix, jobHandle, 0) {
    ProReadAndCreateData(status);
    *result = ProOpenSections(status);
}

// Differs from the class above only in the caller's block prefix and the override flag of 1.
CVaArchiveDieInfoOverride::CVaArchiveDieInfoOverride(const char* shapeName, std::int32_t jobHandle,
                                                     const char* overridePrefix, ERROR_INFO* status,
                                                     std::int32_t* result)
    : BVaArchiveDieInfo(shapeName, overridePrefix, jobHandle, 1) {
    ProReadAndCreateData(status);
    *result = ProOpenSections(status);
}
