/*
 * Builds the constant tables that turn item numbers, section numbers and column codes into text.
 * The item rows come from the same list as the item enum, and the keyword arrays from the same
 * macros as the column enums, so number and text move together. Suffixes and the order of the
 * keyword lists are written by hand and must follow the header.
 */
#include "Readers/VaPartItems.h"

#include <iterator>

// Each end marker also yields a row. Without it every later row would sit one place before its
// item number.
const VaPartItemRow PartItemNameTable[kVaPartItemCount] = {
#define VA_ITEM(section, id, name) {section, name},
#define VA_END(section) {section, ""},
#include "Readers/VaPartItems.def"
#undef VA_ITEM
#undef VA_END
};

const char* const kVaPartSectionSuffix[kVaPartSectionCount] = {
    ".INFORMATION.BODY",   ".INFORMATION.LEAD",  ".PROCESS.BODY", ".PROCESS.LEAD",
    ".PROCESS.PROCESS",    ".PROCESS.VISION",    ".PROCESS.COPLANARITY", ".PROCESS.PINCHECK",
    ".PROCESS.VDE",        ".PROCESS.PDW",       ".PROCESS.SOLDERPASTE", ".PROCESS.2DCODECHK",
};

namespace {
#define VA_COLUMN_KEYWORD(field, keyword) keyword,
// The keyword macro drops the field name and keeps the text, so "POLARITY" stands at index 0, as
// LModel::Polarity does.
constexpr const char* kLModel[] = {VA_COLUMNS_LMODEL(VA_COLUMN_KEYWORD)};
constexpr const char* kRectModel[] = {VA_COLUMNS_RECTMODEL(VA_COLUMN_KEYWORD)};
constexpr const char* kPolyModel[] = {VA_COLUMNS_POLYMODEL(VA_COLUMN_KEYWORD)};
constexpr const char* kPolyPoint[] = {VA_COLUMNS_POLYPOINT(VA_COLUMN_KEYWORD)};
constexpr const char* kArcModel[] = {VA_COLUMNS_ARCMODEL(VA_COLUMN_KEYWORD)};
constexpr const char* kBumpModel[] = {VA_COLUMNS_BUMPMODEL(VA_COLUMN_KEYWORD)};
constexpr const char* kElement[] = {VA_COLUMNS_ELEMENT(VA_COLUMN_KEYWORD)};
constexpr const char* kElementEx[] = {VA_COLUMNS_ELEMENTEX(VA_COLUMN_KEYWORD)};
constexpr const char* kTemplate[] = {VA_COLUMNS_TEMPLATE(VA_COLUMN_KEYWORD)};
constexpr const char* kBrightCheck[] = {VA_COLUMNS_BRIGHTCHECK(VA_COLUMN_KEYWORD)};
constexpr const char* kBodyImage[] = {VA_COLUMNS_BODYIMAGE(VA_COLUMN_KEYWORD)};
constexpr const char* kSpecialLead[] = {VA_COLUMNS_SPECIALLEAD(VA_COLUMN_KEYWORD)};
constexpr const char* kSpecialElement[] = {VA_COLUMNS_SPECIALELEMENT(VA_COLUMN_KEYWORD)};
constexpr const char* kSolderElement[] = {VA_COLUMNS_SOLDERELEMENT(VA_COLUMN_KEYWORD)};
constexpr const char* kSolderBump[] = {VA_COLUMNS_SOLDERBUMP(VA_COLUMN_KEYWORD)};
constexpr const char* kSolderInfo[] = {VA_COLUMNS_SOLDERINFO(VA_COLUMN_KEYWORD)};
#undef VA_COLUMN_KEYWORD

// N is deduced from the array, so a column added to a macro raises the count by itself: kLModel
// gives 12.
template <std::size_t N>
constexpr VaColumnKeywordList List(const char* const (&keywords)[N]) {
    return {keywords, N};
}
}  // namespace

// The alignment and inspection lines of a template share one list of column names.
const VaColumnKeywordList ColumnKeywordTable[kVaColumnListCount] = {
    List(kLModel),     List(kRectModel),  List(kPolyModel),     List(kPolyPoint),      List(kArcModel),
    List(kBumpModel),  List(kElement),    List(kElementEx),     List(kTemplate),       List(kTemplate),
    List(kBrightCheck), List(kBodyImage), List(kSpecialLead),   List(kSpecialElement), List(kSolderElement),
    List(kSolderBump), List(kSolderInfo),
};
