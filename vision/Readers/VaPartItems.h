/*
 * Defines the numbering that the item table and the column lists share. Items are numbered by
 * expanding one definition list into an enum, which the table expands again into rows. Columns
 * work the same way: one macro per list is expanded once for its field codes and once for its
 * keywords. A change of order in a list therefore changes codes and text together, while anything
 * that keeps such numbers outside these lists would have to follow.
 */
#pragma once
// What a part shape's vision data is made of: the twelve sections with their suffixes, the item
// table that maps an item number to its section and name, and the keyword lists of the column
// names of the multi-line items (a keyword's field code is its position in its list).
#include <cstddef>
#include <cstdint>

// Sizes the suffix array, so a thirteenth suffix needs this raised. Raising it alone leaves a null
// pointer at the end of that array.
inline constexpr int kVaPartSectionCount = 12;

// Item numbers; kVaItemEndN is the unnamed number that ends section N.
enum VaPartItem : std::int16_t {
// Items get no explicit value, so they count up from 0 in list order. An item inserted in the
// middle moves every number after it up by one.
#define VA_ITEM(section, id, name) kVaItem##id,
#define VA_END(section) kVaItemEnd##section,
#include "Readers/VaPartItems.def"
#undef VA_ITEM
#undef VA_END
    // Being last, it equals the number of items plus the number of section ends, which is the row
    // count of the table.
    kVaPartItemCount
};

// The item number is not stored in the row. It is the row's index, so the table must not be sorted
// or filtered.
struct VaPartItemRow {
    std::int16_t section;
    // Points at a literal from the definition list, so it lives as long as the program and is not
    // to be freed.
    const char* name;  // empty for the number that ends a section
};
// Indexed by item number, kVaPartItemCount rows.
extern const VaPartItemRow PartItemNameTable[kVaPartItemCount];
// The suffix of each section behind the block prefix, ".INFORMATION.BODY" first.
extern const char* const kVaPartSectionSuffix[kVaPartSectionCount];

// Column-name lists of the multi-line items, one macro each: COL(field, "KEYWORD") in code order.
#define VA_COLUMNS_LMODEL(COL)                                                                           \
    COL(Polarity, "POLARITY") COL(Identifier, "IDENTIFER") COL(TopX, "TOPX") COL(TopY, "TOPY")                 \
    COL(CornerX, "CORNERX") COL(CornerY, "CORNERY") COL(BottomX, "BOTTOMX") COL(BottomY, "BOTTOMY")            \
    COL(CornerRadius, "CORNERRADIUS") COL(XTolerance, "XTOLERANCE") COL(YTolerance, "YTOLERANCE")            \
    COL(RotationTolerance, "ROTATIONTOLERANCE")
// The same keyword may have another code in another list: "X" is code 2 here, but 1 in the polygon
// point and template lists. A code means something only together with its own list.
#define VA_COLUMNS_RECTMODEL(COL)                                                                        \
    COL(Polarity, "POLARITY") COL(Identifier, "IDENTIFER") COL(X, "X") COL(Y, "Y") COL(Lean, "LEAN")            \
    COL(Width, "WIDTH") COL(Height, "HEIGHT") COL(CornerRadius, "CORNERRADIUS") COL(XTolerance, "XTOLERANCE")  \
    COL(YTolerance, "YTOLERANCE") COL(WidthTolerance, "WIDTHTOLERANCE")                                    \
    COL(HeightTolerance, "HEIGHTTOLERANCE") COL(RotationTolerance, "ROTATIONTOLERANCE")
// POLYKEY is a column here and in the polygon point list, with code 0 in both, so a line of either
// kind can carry the key.
#define VA_COLUMNS_POLYMODEL(COL)                                                                        \
    COL(PolyKey, "POLYKEY") COL(Polarity, "POLARITY") COL(SizeTolerance, "SIZETOLERANCE")                    \
    COL(EnclosedRadical, "ENCLOSEDRADICAL") COL(Identifier, "IDENTIFER") COL(XTolerance, "XTOLERANCE")       \
    COL(YTolerance, "YTOLERANCE") COL(RotationTolerance, "ROTATIONTOLERANCE")
#define VA_COLUMNS_POLYPOINT(COL)                                                                        \
    COL(PolyKey, "POLYKEY") COL(X, "X") COL(Y, "Y") COL(CornerRadius, "CORNERRADIUS")                         \
    COL(XTolerance, "XTOLERANCE") COL(YTolerance, "YTOLERANCE")
// Field and keyword may be spelled differently, as CentreX and "CENTERX" are. Renaming the field
// touches only code that uses the enumerator, while changing the string changes the text in the
// keyword table.
#define VA_COLUMNS_ARCMODEL(COL)                                                                         \
    COL(Polarity, "POLARITY") COL(Identifier, "IDENTIFER") COL(CentreX, "CENTERX") COL(CentreY, "CENTERY")     \
    COL(ArcRadius, "ARCRADIUS") COL(StartAngle, "STARTANGLE") COL(EndAngle, "ENDANGLE")                      \
    COL(XTolerance, "XTOLERANCE") COL(YTolerance, "YTOLERANCE") COL(RadiusTolerance, "RADIUSTOLERANCE")
// The longest list, with codes 0 to 17. The axis stands at the end of the field name but often at
// the front of the keyword: BumpsX pairs with "XBUMPNO" and PitchLimitX with "XPITCHLIMIT".
#define VA_COLUMNS_BUMPMODEL(COL)                                                                        \
    COL(BumpsX, "XBUMPNO") COL(BumpsY, "YBUMPNO") COL(Polarity, "POLARITY") COL(Identifier, "IDENTIFER")       \
    COL(RadiusX, "RADIUSX") COL(RadiusY, "RADIUSY") COL(XPos, "XPOS") COL(YPos, "YPOS") COL(Lean, "LEAN")        \
    COL(PitchX, "XPITCH") COL(PitchY, "YPITCH") COL(PitchLimitX, "XPITCHLIMIT")                              \
    COL(PitchLimitY, "YPITCHLIMIT") COL(RadiusTolX, "BUMPRADIUSXTOLERANCE")                                \
    COL(RadiusTolY, "BUMPRADIUSYTOLERANCE") COL(RotationTolerance, "ROTATIONTOLERANCE")                    \
    COL(CentreTolX, "CENTERTOLERANCEX") COL(CentreTolY, "CENTERTOLERANCEY")
#define VA_COLUMNS_ELEMENT(COL)                                                                          \
    COL(Side, "PGDELSN") COL(X, "PGDELX") COL(Y, "PGDELY") COL(PPattern, "PGDELPP") COL(Quantity, "PGDELQ")      \
    COL(Pitch, "PGDELP") COL(Width, "PGDELW") COL(Length, "PGDELL") COL(WidthTol, "PGDELWT")                   \
    COL(LengthTol, "PGDELLT") COL(CentreTol, "PGDELCT") COL(Option, "PGDELR")
// Numbered from 0 on its own and not continued from the element list: ElementType is 0 here, where
// Side is 0 there.
#define VA_COLUMNS_ELEMENTEX(COL)                                                                        \
    COL(ElementType, "ELEMENTTYPE") COL(Fot, "PGDELFOT") COL(CentreTolX, "CENTERTOLERANCEX")                 \
    COL(CentreTolY, "CENTERTOLERANCEY")
// Two entries of the keyword table use this one list, so a column added here appears for alignment
// and inspection lines alike.
#define VA_COLUMNS_TEMPLATE(COL)                                                                         \
    COL(LineType, "LINETYPE") COL(X, "X") COL(Y, "Y") COL(Angle, "ANGLE") COL(Hs, "HS") COL(Ll, "LL")             \
    COL(Diff, "DIFF") COL(Vf, "VF") COL(Nf, "NF") COL(DiffFilterLen, "DIFFFILTERLEN")                          \
    COL(DiffPitch, "DIFFPITCH") COL(Mf, "MF") COL(FindLine, "FINDLINE")
// These keywords are in mixed case, unlike the lists above, and reach the table exactly as
// written.
#define VA_COLUMNS_BRIGHTCHECK(COL)                                                                      \
    COL(Id, "Id") COL(Polarity, "Polarity") COL(CcdLevel, "CCDLevel") COL(UpperLeftX, "UpperLeftX")           \
    COL(UpperLeftY, "UpperLeftY") COL(LowerRightX, "LowerRightX") COL(LowerRightY, "LowerRightY")
#define VA_COLUMNS_BODYIMAGE(COL)                                                                        \
    COL(CameraType, "CAMERATYPE") COL(SizeX, "BODYIMAGESIZEX") COL(SizeY, "BODYIMAGESIZEY")                 \
    COL(Data, "BODYIMAGEDATA")
// Has the same columns as the body image list plus LeadIndex at code 1, which moves the size and
// data codes up by one: Data is 4 here and 3 there.
#define VA_COLUMNS_SPECIALLEAD(COL)                                                                      \
    COL(CameraType, "CAMERATYPE") COL(LeadIndex, "LEADINDEX") COL(SizeX, "SPECIALLEADIMAGESIZEX")           \
    COL(SizeY, "SPECIALLEADIMAGESIZEY") COL(Data, "SPECIALLEADIMAGEDATA")
#define VA_COLUMNS_SPECIALELEMENT(COL)                                                                   \
    COL(CameraType, "CAMERATYPE") COL(LeadIndex, "LEADINDEX") COL(LikelihoodLimit, "LIKELIHOOD_LIMIT")       \
    COL(PositionX, "POSITION_X") COL(PositionY, "POSITION_Y") COL(PositionTolX, "POSITION_TOL_X")            \
    COL(PositionTolY, "POSITION_TOL_Y") COL(NumberX, "NUM_X") COL(NumberY, "NUM_Y") COL(PitchX, "PITCH_X")     \
    COL(PitchY, "PITCH_Y")
// With a single column the only code is 0, and no enum is made for this list below.
#define VA_COLUMNS_SOLDERELEMENT(COL) COL(Index, "SolelementIndex")
#define VA_COLUMNS_SOLDERBUMP(COL)                                                                       \
    COL(Index, "SolBumpIndex") COL(SegX, "SolBumpSegX") COL(SegY, "SolBumpSegY")                             \
    COL(RadiusX, "SolBumpRadiusX") COL(RadiusY, "SolBumpRadiusY") COL(PosX, "SolBumpPosX")                   \
    COL(PosY, "SolBumpPosY") COL(PitchX, "SolBumpPitchX") COL(PitchY, "SolBumpPitchY")
#define VA_COLUMNS_SOLDERINFO(COL)                                                                       \
    COL(Index, "SolInfoIndex") COL(HighBright, "SolInfoHighBright") COL(LowBright, "SolInfoLowBright")      \
    COL(DoCheck, "SolInfoDoCheck")

// The field codes of each list, named after the record field they fill.
#define VA_COLUMN_ENUMERATOR(field, keyword) field,
namespace va_column {
// Scoped enums are needed because names such as Polarity and X occur in several lists and would
// collide in a plain enum. Their values do not convert to an index without a cast.
enum class LModel : std::int16_t { VA_COLUMNS_LMODEL(VA_COLUMN_ENUMERATOR) };
enum class RectModel : std::int16_t { VA_COLUMNS_RECTMODEL(VA_COLUMN_ENUMERATOR) };
enum class PolyModel : std::int16_t { VA_COLUMNS_POLYMODEL(VA_COLUMN_ENUMERATOR) };
enum class PolyPoint : std::int16_t { VA_COLUMNS_POLYPOINT(VA_COLUMN_ENUMERATOR) };
enum class ArcModel : std::int16_t { VA_COLUMNS_ARCMODEL(VA_COLUMN_ENUMERATOR) };
enum class BumpModel : std::int16_t { VA_COLUMNS_BUMPMODEL(VA_COLUMN_ENUMERATOR) };
enum class Element : std::int16_t { VA_COLUMNS_ELEMENT(VA_COLUMN_ENUMERATOR) };
enum class ElementEx : std::int16_t { VA_COLUMNS_ELEMENTEX(VA_COLUMN_ENUMERATOR) };
// One code set serves both template lists, so FindLine is 12 for alignment and for inspection
// lines.
enum class Template : std::int16_t { VA_COLUMNS_TEMPLATE(VA_COLUMN_ENUMERATOR) };
enum class BrightCheck : std::int16_t { VA_COLUMNS_BRIGHTCHECK(VA_COLUMN_ENUMERATOR) };
enum class BodyImage : std::int16_t { VA_COLUMNS_BODYIMAGE(VA_COLUMN_ENUMERATOR) };
enum class SpecialLead : std::int16_t { VA_COLUMNS_SPECIALLEAD(VA_COLUMN_ENUMERATOR) };
enum class SpecialElement : std::int16_t { VA_COLUMNS_SPECIALELEMENT(VA_COLUMN_ENUMERATOR) };
enum class SolderBump : std::int16_t { VA_COLUMNS_SOLDERBUMP(VA_COLUMN_ENUMERATOR) };
enum class SolderInfo : std::int16_t { VA_COLUMNS_SOLDERINFO(VA_COLUMN_ENUMERATOR) };
}  // namespace va_column
#undef VA_COLUMN_ENUMERATOR

// The numbers of the keyword lists (ColumnKeywordTable).
enum VaColumnList : int {
    // The order here must match the hand-written initialiser of ColumnKeywordTable. Swapping two
    // names on one side only would pair a list number with another list's keywords, and the
    // compiler would not notice.
    kVaColLModel, kVaColRectModel, kVaColPolyModel, kVaColPolyPoint, kVaColArcModel, kVaColBumpModel,
    kVaColElement, kVaColElementEx, kVaColAlignment, kVaColInspection, kVaColBrightCheck, kVaColBodyImage,
    kVaColSpecialLead, kVaColSpecialElement, kVaColSolderElement, kVaColSolderBump, kVaColSolderInfo,
    // The number of lists, 17 at present. If a name is added before it without a table entry, the
    // last entry has a null keyword pointer and count 0.
    kVaColumnListCount
};

// A view on a static array. It owns nothing, and copying it copies only the pointer and the count.
struct VaColumnKeywordList {
    const char* const* keywords;  // the keyword of code i at index i
    // Valid codes run from 0 to count - 1. The array has no end marker, so a search has to stop at
    // this count.
    std::size_t count;
};
extern const VaColumnKeywordList ColumnKeywordTable[kVaColumnListCount];
