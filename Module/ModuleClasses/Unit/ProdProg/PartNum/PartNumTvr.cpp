// The item table of PARTNO.TVR and its setters: the part number's own top-view recognition
// settings (pick-up and direction check). Values are checked exactly on their whole converted
// value, also while range checks are off; a refused value is not stored and is reported with
// "Part Number : <name>", the value and its permissible range (the row's note).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using U = CUnitCorePartNum;
// With D an empty item takes the row's default, as in the lighting colour rows, where it is 1. The
// scan area and name rows also carry D, but their default column holds the number 1 to 10, so
// their setters deal with empty text themselves and must not store it.
constexpr OnEmpty D = OnEmpty::Default;
// Used here only by the closing row.
constexpr OnEmpty K = OnEmpty::Keep;
// Carried by the scan area and template name rows, whose setters compare the text with the row's
// min and max themselves.
constexpr Check C = Check::Range;
// Like K, this appears only in the closing row, which has no value to check.
constexpr Check NC = Check::None;

// The permissible ranges the reports of the value rows name (their note).
constexpr const char* kNoYes = "Permissible range : <(No:0),(Yes:1)>";
// This text only feeds the report; the limits that count are the min and max of the rows using it,
// so both must be changed together. Here 0 is not a colour, which is why the two colour rows have
// 1 as their default and as their minimum.
constexpr const char* kColours = "Permissible range : <(Red:1),(Blue:2)>";
// Shared by the pick-up and direction check rows, both with limits 0 to 4. Their default is 1, so
// an empty item means Incident and not the M/C default, which has to be given as 0.
constexpr const char* kPatterns =
    "Permissible range : <(M/C default:0),(Incident:1),(Sidelight:2),(Incident+Sidelight:3),(Low angle light:4)>";
constexpr const char* kPosition = "Permissible range : -90.000 to 90.000 mm";
// Both shutter rows use the factor 1000 as well, so the upper limit corresponds to 1000000, which
// fits the 32-bit field.
constexpr const char* kShutter = "Permissible range : 0.000 to 1000.000";
// The upper limit of 99 also fits the 8-bit fields that hold the recovery times.
constexpr const char* kRecovery = "Permissible range : 0 to 99";
// The choice made here decides whether the part needs template names of its own:
// PriCheckTemplateNames asks for them only when the value is not 0.
constexpr const char* kDataToUse = "Permissible range : <(Shape data:0),(Part data:1)>";
// Three choices, so the row's maximum is 2, while the similar place row is a plain no or yes with
// a maximum of 1.
constexpr const char* kPickUpUsing = "Permissible range : <(No:0),(All parts:1),(First part only:2)>";
// Both yes choices switch the compensation on and differ in what happens to the error part, so
// code testing this setting must not treat it as a plain flag.
constexpr const char* kPickupCompensation =
    "Permissible range : <(No:0),(Yes - use error part:1),(Yes - skip error part:2)>";
// Carried by each row that goes through PriSetItem; the rows with a setter of their own in this
// table use C instead.
constexpr Check X = Check::Exact;

// Characters a template name may not hold (besides blanks and non-printable ones).
constexpr const char* kNameRefused = "\"\\,*/:;<>?|'&";

// True when each character may stand in a template name. "QFP-44_A" passes, "QFP 44" fails at the
// blank and "A/B" at the slash. Empty text passes too, since the loop never runs, so the caller
// must handle it first, and the length is not looked at here.
bool ValidTemplateName(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        // The cast matters where char is signed: a byte above 0x7F would otherwise turn negative.
        // The limits leave out the blank (0x20) and DEL (0x7F), and any multi-byte character is
        // refused because its bytes lie above 0x7E. strchr would also find the closing NUL of the
        // list, but the loop ends before *c can be NUL.
        if (u < 0x21 || u > 0x7E || std::strchr(kNameRefused, *c) != nullptr) return false;
    }
    return true;
}

}  // namespace

// These short macros fill the field columns of a row and are undefined again after the table, so
// their one-letter names do not reach the code below.
#define B(f) WOX_ROW_FIELD_AS(Short, PartNumRecord, f, 0)   // an 8-bit setting
// The rows using this give their limits in the unit of the item, not in that of the field; the
// factor 1000 near the end of each row links the two.
#define M(f) WOX_ROW_FIELD_AS(Double, PartNumRecord, f, 0)  // a length or speed kept in 1/1000
// Gives the four field columns for element k of a 32-bit array: kind, 0, byte offset and element
// size. With k = 3 the offset lies 3 * 4 = 12 bytes after the start of the array. k counts from 0,
// while the number in the default column counts from 1, so area 4 is written with k = 3 and
// default 4; a mismatch would report the wrong area.
#define S(f, k)                                                                            \
    FieldKind::Double, 0, static_cast<std::uint16_t>(offsetof(PartNumRecord, f) + (k) * sizeof(std::int32_t)), \
        static_cast<std::uint16_t>(sizeof(std::int32_t))
// The same for the name flags. They are single bytes, so k is added to the offset without scaling
// and the size is 1; name 10 of a kind is the byte 9 after the start of its array.
#define N(f, k) FieldKind::Short, 0, static_cast<std::uint16_t>(offsetof(PartNumRecord, f) + (k)), 1
// Closes the table with id 0 and null names, which no real row has, as their ids run from 1 to 78.
// New rows belong before it.
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}

// id, item (both layouts), setter name, setter, field, empty, default (scan areas and names: their
// number), check, min, max, code, note; read in this order.
const UnitRow PartNumRows::kTvr[] = {
    {1, "PnTvrDatatoUse", "PnTvrDatatoUse", "PriSetTvrDataToUse", &U::PriSetItem, B(tvrDataToUse), D, 0, X,
        0, 1, kMsg584D, kDataToUse, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Data to Use : %d"},
    {2, "PnTvrPickUpUsing", "PnTvrPickUpUsing", "PriSetTvrPickUpUsing", &U::PriSetItem, B(tvrPickUpUsing),
        D, 0, X, 0, 2, kMsg584E, kPickUpUsing, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Pick Up Using TVR : %d"},
    {3, "PnTvrPlaceUsing", "PnTvrPlaceUsing", "PriSetTvrPlaceUsing", &U::PriSetItem, B(tvrPlaceUsing), D, 0, X, 0, 1, kMsg5857, kNoYes, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Place Using TVR : %d"},
    {4, "PnDevicePickupCompensation", "PnDevicePickupCompensation", "PriSetTvrPickupCompensation",
        &U::PriSetItem, B(tvrPickupCompensation), D, 0, X, 0, 2, kMsg5856, kPickupCompensation, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Device pickup compensation : %d"},
    {5, "PnMVisionErrorRecoveryTimes", "PnMVisionErrorRecoveryTimes", "PriSetTvrErrRecoveryTimes",
        &U::PriSetItem, B(tvrErrRecoveryTimes), D, 0, X, 0, 99, kMsg5858, kRecovery, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Vision error recovery times : %d"},
    {6, "PnTvrRecogPosX", "PnTvrRecogPosX", "PriSetTvrRecogPosX", &U::PriSetItem, M(tvrRecogPosX), D, 0, X,
        -90.0, 90.0, kMsg5843, kPosition, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 1000, "Recognition Position X : %5.3f"},
    {7, "PnTvrRecogPosY", "PnTvrRecogPosY", "PriSetTvrRecogPosY", &U::PriSetItem, M(tvrRecogPosY), D, 0, X,
        -90.0, 90.0, kMsg5844, kPosition, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 1000, "Recognition Position Y : %5.3f"},
    {9, "PnTvrLightingColor", "PnTvrLightingColor", "PriSetTvrLightingColor", &U::PriSetItem,
        B(tvrLightingColor), D, 1, X, 1, 2, kMsg5846, kColours, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Lighting Color : %d"},
    {10, "PnTvrLightingPattern", "PnTvrLightingPattern", "PriSetTvrLightingPattern", &U::PriSetItem,
        B(tvrLightingPattern), D, 1, X, 0, 4, kMsg5847, kPatterns, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Lighting Pattern : %d"},
    {8, "PnTvrShutterSpeed", "PnTvrShutterSpeed", "PriSetTvrShutterSpeed", &U::PriSetItem,
        M(tvrShutterSpeed), D, 0, X, 0.0, 1000.0, kMsg5845, kShutter, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 1000, "Shutter Speed : %5.3f"},
    {11, "TviScanAreaX1", "TviScanAreaX1", "PriSetTvrScanAreaX", Set(&U::PriSetTvrScanArea), S(tvrScanAreaX, 0), D,
        1, C, 0.0, 180.0, kMsg5851, "Scan Area X : %5.3f"},
    {12, "TviScanAreaX2", "TviScanAreaX2", "PriSetTvrScanAreaX", Set(&U::PriSetTvrScanArea), S(tvrScanAreaX, 1), D,
        2, C, 0.0, 180.0, kMsg5851, "Scan Area X : %5.3f"},
    {13, "TviScanAreaX3", "TviScanAreaX3", "PriSetTvrScanAreaX", Set(&U::PriSetTvrScanArea), S(tvrScanAreaX, 2), D,
        3, C, 0.0, 180.0, kMsg5851, "Scan Area X : %5.3f"},
    {14, "TviScanAreaX4", "TviScanAreaX4", "PriSetTvrScanAreaX", Set(&U::PriSetTvrScanArea), S(tvrScanAreaX, 3), D,
        4, C, 0.0, 180.0, kMsg5851, "Scan Area X : %5.3f"},
    {15, "TviScanAreaX5", "TviScanAreaX5", "PriSetTvrScanAreaX", Set(&U::PriSetTvrScanArea), S(tvrScanAreaX, 4), D,
        5, C, 0.0, 180.0, kMsg5851, "Scan Area X : %5.3f"},
    {16, "TviScanAreaX6", "TviScanAreaX6", "PriSetTvrScanAreaX", Set(&U::PriSetTvrScanArea), S(tvrScanAreaX, 5), D,
        6, C, 0.0, 180.0, kMsg5851, "Scan Area X : %5.3f"},
    {17, "TviScanAreaX7", "TviScanAreaX7", "PriSetTvrScanAreaX", Set(&U::PriSetTvrScanArea), S(tvrScanAreaX, 6), D,
        7, C, 0.0, 180.0, kMsg5851, "Scan Area X : %5.3f"},
    {18, "TviScanAreaX8", "TviScanAreaX8", "PriSetTvrScanAreaX", Set(&U::PriSetTvrScanArea), S(tvrScanAreaX, 7), D,
        8, C, 0.0, 180.0, kMsg5851, "Scan Area X : %5.3f"},
    {19, "TviScanAreaX9", "TviScanAreaX9", "PriSetTvrScanAreaX", Set(&U::PriSetTvrScanArea), S(tvrScanAreaX, 8), D,
        9, C, 0.0, 180.0, kMsg5851, "Scan Area X : %5.3f"},
    {20, "TviScanAreaX10", "TviScanAreaX10", "PriSetTvrScanAreaX", Set(&U::PriSetTvrScanArea), S(tvrScanAreaX, 9), D,
        10, C, 0.0, 180.0, kMsg5851, "Scan Area X : %5.3f"},
    {21, "TviScanAreaY1", "TviScanAreaY1", "PriSetTvrScanAreaY", Set(&U::PriSetTvrScanArea), S(tvrScanAreaY, 0), D,
        1, C, 0.0, 180.0, kMsg5852, "Scan Area Y : %5.3f"},
    {22, "TviScanAreaY2", "TviScanAreaY2", "PriSetTvrScanAreaY", Set(&U::PriSetTvrScanArea), S(tvrScanAreaY, 1), D,
        2, C, 0.0, 180.0, kMsg5852, "Scan Area Y : %5.3f"},
    {23, "TviScanAreaY3", "TviScanAreaY3", "PriSetTvrScanAreaY", Set(&U::PriSetTvrScanArea), S(tvrScanAreaY, 2), D,
        3, C, 0.0, 180.0, kMsg5852, "Scan Area Y : %5.3f"},
    {24, "TviScanAreaY4", "TviScanAreaY4", "PriSetTvrScanAreaY", Set(&U::PriSetTvrScanArea), S(tvrScanAreaY, 3), D,
        4, C, 0.0, 180.0, kMsg5852, "Scan Area Y : %5.3f"},
    {25, "TviScanAreaY5", "TviScanAreaY5", "PriSetTvrScanAreaY", Set(&U::PriSetTvrScanArea), S(tvrScanAreaY, 4), D,
        5, C, 0.0, 180.0, kMsg5852, "Scan Area Y : %5.3f"},
    {26, "TviScanAreaY6", "TviScanAreaY6", "PriSetTvrScanAreaY", Set(&U::PriSetTvrScanArea), S(tvrScanAreaY, 5), D,
        6, C, 0.0, 180.0, kMsg5852, "Scan Area Y : %5.3f"},
    {27, "TviScanAreaY7", "TviScanAreaY7", "PriSetTvrScanAreaY", Set(&U::PriSetTvrScanArea), S(tvrScanAreaY, 6), D,
        7, C, 0.0, 180.0, kMsg5852, "Scan Area Y : %5.3f"},
    {28, "TviScanAreaY8", "TviScanAreaY8", "PriSetTvrScanAreaY", Set(&U::PriSetTvrScanArea), S(tvrScanAreaY, 7), D,
        8, C, 0.0, 180.0, kMsg5852, "Scan Area Y : %5.3f"},
    {29, "TviScanAreaY9", "TviScanAreaY9", "PriSetTvrScanAreaY", Set(&U::PriSetTvrScanArea), S(tvrScanAreaY, 8), D,
        9, C, 0.0, 180.0, kMsg5852, "Scan Area Y : %5.3f"},
    {30, "TviScanAreaY10", "TviScanAreaY10", "PriSetTvrScanAreaY", Set(&U::PriSetTvrScanArea), S(tvrScanAreaY, 9), D,
        10, C, 0.0, 180.0, kMsg5852, "Scan Area Y : %5.3f"},
    {31, "TopViewInfoName1", "TopViewInfoName1", "PriSetTvrTemplateName", Set(&U::PriSetTvrTemplateName),
        N(tvrTemplateName, 0), D, 1, C, 0, 60, kMsg5859, "Top View Info Name %d"},
    {32, "TopViewInfoName2", "TopViewInfoName2", "PriSetTvrTemplateName", Set(&U::PriSetTvrTemplateName),
        N(tvrTemplateName, 1), D, 2, C, 0, 60, kMsg5859, "Top View Info Name %d"},
    {33, "TopViewInfoName3", "TopViewInfoName3", "PriSetTvrTemplateName", Set(&U::PriSetTvrTemplateName),
        N(tvrTemplateName, 2), D, 3, C, 0, 60, kMsg5859, "Top View Info Name %d"},
    {34, "TopViewInfoName4", "TopViewInfoName4", "PriSetTvrTemplateName", Set(&U::PriSetTvrTemplateName),
        N(tvrTemplateName, 3), D, 4, C, 0, 60, kMsg5859, "Top View Info Name %d"},
    {35, "TopViewInfoName5", "TopViewInfoName5", "PriSetTvrTemplateName", Set(&U::PriSetTvrTemplateName),
        N(tvrTemplateName, 4), D, 5, C, 0, 60, kMsg5859, "Top View Info Name %d"},
    {36, "TopViewInfoName6", "TopViewInfoName6", "PriSetTvrTemplateName", Set(&U::PriSetTvrTemplateName),
        N(tvrTemplateName, 5), D, 6, C, 0, 60, kMsg5859, "Top View Info Name %d"},
    {37, "TopViewInfoName7", "TopViewInfoName7", "PriSetTvrTemplateName", Set(&U::PriSetTvrTemplateName),
        N(tvrTemplateName, 6), D, 7, C, 0, 60, kMsg5859, "Top View Info Name %d"},
    {38, "TopViewInfoName8", "TopViewInfoName8", "PriSetTvrTemplateName", Set(&U::PriSetTvrTemplateName),
        N(tvrTemplateName, 7), D, 8, C, 0, 60, kMsg5859, "Top View Info Name %d"},
    {39, "TopViewInfoName9", "TopViewInfoName9", "PriSetTvrTemplateName", Set(&U::PriSetTvrTemplateName),
        N(tvrTemplateName, 8), D, 9, C, 0, 60, kMsg5859, "Top View Info Name %d"},
    {40, "TopViewInfoName10", "TopViewInfoName10", "PriSetTvrTemplateName", Set(&U::PriSetTvrTemplateName),
        N(tvrTemplateName, 9), D, 10, C, 0, 60, kMsg5859, "Top View Info Name %d"},
    {41, "ChkDir", "ChkDir", "PriSetTvrChkDir", &U::PriSetItem, B(tvrChkDir), D, 0, X, 0, 1, kMsg585A, kNoYes, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Check Direction : %d"},
    {42, "UseDirErrorParts", "UseDirErrorParts", "PriSetTvrUseDirErrorParts", &U::PriSetItem,
        B(tvrUseDirErrorParts), D, 0, X, 0, 1, kMsg585B, kNoYes, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Use Direction Error Parts : %d"},
    {43, "ChkVisionErrorRecoveryTimes", "ChkVisionErrorRecoveryTimes", "PriSetTvrChkDirErrRecoveryTimes",
        &U::PriSetItem, B(tvrChkDirErrRecoveryTimes), D, 0, X, 0, 99, kMsg585C, kRecovery, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Vision error recovery times : %d"},
    {44, "ChkDirPosX", "ChkDirPosX", "PriSetTvrChkDirPosX", &U::PriSetItem, M(tvrChkDirPosX), D, 0, X,
        -90.0, 90.0, kMsg5848, kPosition, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 1000, "Position X : %5.3f"},
    {45, "ChkDirPosY", "ChkDirPosY", "PriSetTvrChkDirPosY", &U::PriSetItem, M(tvrChkDirPosY), D, 0, X,
        -90.0, 90.0, kMsg5849, kPosition, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 1000, "Position Y : %5.3f"},
    {47, "ChkDirLightingColor", "ChkDirLightingColor", "PriSetTvrChkDirLightingColor", &U::PriSetItem,
        B(tvrChkDirLightingColor), D, 1, X, 1, 2, kMsg584B, kColours, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Lighting Color : %d"},
    {48, "ChkDirLightingPattern", "ChkDirLightingPattern", "PriSetTvrChkDirLightingPattern", &U::PriSetItem,
        B(tvrChkDirLightingPattern), D, 1, X, 0, 4, kMsg584C, kPatterns, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 0, "Lighting Pattern : %d"},
    {46, "ChkDirShutterSpeed", "ChkDirShutterSpeed", "PriSetTvrChkDirShutterSpeed", &U::PriSetItem,
        M(tvrChkDirShutterSpeed), D, 0, X, 0.0, 1000.0, kMsg584A, kShutter, WOX_ROW_PLAIN, Args::RecordNote, false,
        WholeRead::Held, 1000, "Shutter Speed : %5.3f"},
    {49, "DmiScanAreaX1", "DmiScanAreaX1", "PriSetTvrChkDirScanAreaX", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaX, 0), D, 1, C, 0.0, 180.0, kMsg584F, "Scan Area X : %5.3f"},
    {50, "DmiScanAreaX2", "DmiScanAreaX2", "PriSetTvrChkDirScanAreaX", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaX, 1), D, 2, C, 0.0, 180.0, kMsg584F, "Scan Area X : %5.3f"},
    {51, "DmiScanAreaX3", "DmiScanAreaX3", "PriSetTvrChkDirScanAreaX", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaX, 2), D, 3, C, 0.0, 180.0, kMsg584F, "Scan Area X : %5.3f"},
    {52, "DmiScanAreaX4", "DmiScanAreaX4", "PriSetTvrChkDirScanAreaX", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaX, 3), D, 4, C, 0.0, 180.0, kMsg584F, "Scan Area X : %5.3f"},
    {53, "DmiScanAreaX5", "DmiScanAreaX5", "PriSetTvrChkDirScanAreaX", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaX, 4), D, 5, C, 0.0, 180.0, kMsg584F, "Scan Area X : %5.3f"},
    {54, "DmiScanAreaX6", "DmiScanAreaX6", "PriSetTvrChkDirScanAreaX", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaX, 5), D, 6, C, 0.0, 180.0, kMsg584F, "Scan Area X : %5.3f"},
    {55, "DmiScanAreaX7", "DmiScanAreaX7", "PriSetTvrChkDirScanAreaX", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaX, 6), D, 7, C, 0.0, 180.0, kMsg584F, "Scan Area X : %5.3f"},
    {56, "DmiScanAreaX8", "DmiScanAreaX8", "PriSetTvrChkDirScanAreaX", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaX, 7), D, 8, C, 0.0, 180.0, kMsg584F, "Scan Area X : %5.3f"},
    {57, "DmiScanAreaX9", "DmiScanAreaX9", "PriSetTvrChkDirScanAreaX", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaX, 8), D, 9, C, 0.0, 180.0, kMsg584F, "Scan Area X : %5.3f"},
    {58, "DmiScanAreaX10", "DmiScanAreaX10", "PriSetTvrChkDirScanAreaX", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaX, 9), D, 10, C, 0.0, 180.0, kMsg584F, "Scan Area X : %5.3f"},
    {59, "DmiScanAreaY1", "DmiScanAreaY1", "PriSetTvrChkDirScanAreaY", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaY, 0), D, 1, C, 0.0, 180.0, kMsg5850, "Scan Area Y : %5.3f"},
    {60, "DmiScanAreaY2", "DmiScanAreaY2", "PriSetTvrChkDirScanAreaY", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaY, 1), D, 2, C, 0.0, 180.0, kMsg5850, "Scan Area Y : %5.3f"},
    {61, "DmiScanAreaY3", "DmiScanAreaY3", "PriSetTvrChkDirScanAreaY", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaY, 2), D, 3, C, 0.0, 180.0, kMsg5850, "Scan Area Y : %5.3f"},
    {62, "DmiScanAreaY4", "DmiScanAreaY4", "PriSetTvrChkDirScanAreaY", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaY, 3), D, 4, C, 0.0, 180.0, kMsg5850, "Scan Area Y : %5.3f"},
    {63, "DmiScanAreaY5", "DmiScanAreaY5", "PriSetTvrChkDirScanAreaY", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaY, 4), D, 5, C, 0.0, 180.0, kMsg5850, "Scan Area Y : %5.3f"},
    {64, "DmiScanAreaY6", "DmiScanAreaY6", "PriSetTvrChkDirScanAreaY", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaY, 5), D, 6, C, 0.0, 180.0, kMsg5850, "Scan Area Y : %5.3f"},
    {65, "DmiScanAreaY7", "DmiScanAreaY7", "PriSetTvrChkDirScanAreaY", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaY, 6), D, 7, C, 0.0, 180.0, kMsg5850, "Scan Area Y : %5.3f"},
    {66, "DmiScanAreaY8", "DmiScanAreaY8", "PriSetTvrChkDirScanAreaY", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaY, 7), D, 8, C, 0.0, 180.0, kMsg5850, "Scan Area Y : %5.3f"},
    {67, "DmiScanAreaY9", "DmiScanAreaY9", "PriSetTvrChkDirScanAreaY", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaY, 8), D, 9, C, 0.0, 180.0, kMsg5850, "Scan Area Y : %5.3f"},
    {68, "DmiScanAreaY10", "DmiScanAreaY10", "PriSetTvrChkDirScanAreaY", Set(&U::PriSetTvrScanArea),
        S(tvrChkDirScanAreaY, 9), D, 10, C, 0.0, 180.0, kMsg5850, "Scan Area Y : %5.3f"},
    {69, "DirectionMarkInfoName1", "DirectionMarkInfoName1", "PriSetTvrChkDirTemplateName",
        Set(&U::PriSetTvrTemplateName), N(tvrChkDirTemplateName, 0), D, 1, C, 0, 60, kMsg585D,
        "Direction Mark Info Name %d"},
    {70, "DirectionMarkInfoName2", "DirectionMarkInfoName2", "PriSetTvrChkDirTemplateName",
        Set(&U::PriSetTvrTemplateName), N(tvrChkDirTemplateName, 1), D, 2, C, 0, 60, kMsg585D,
        "Direction Mark Info Name %d"},
    {71, "DirectionMarkInfoName3", "DirectionMarkInfoName3", "PriSetTvrChkDirTemplateName",
        Set(&U::PriSetTvrTemplateName), N(tvrChkDirTemplateName, 2), D, 3, C, 0, 60, kMsg585D,
        "Direction Mark Info Name %d"},
    {72, "DirectionMarkInfoName4", "DirectionMarkInfoName4", "PriSetTvrChkDirTemplateName",
        Set(&U::PriSetTvrTemplateName), N(tvrChkDirTemplateName, 3), D, 4, C, 0, 60, kMsg585D,
        "Direction Mark Info Name %d"},
    {73, "DirectionMarkInfoName5", "DirectionMarkInfoName5", "PriSetTvrChkDirTemplateName",
        Set(&U::PriSetTvrTemplateName), N(tvrChkDirTemplateName, 4), D, 5, C, 0, 60, kMsg585D,
        "Direction Mark Info Name %d"},
    {74, "DirectionMarkInfoName6", "DirectionMarkInfoName6", "PriSetTvrChkDirTemplateName",
        Set(&U::PriSetTvrTemplateName), N(tvrChkDirTemplateName, 5), D, 6, C, 0, 60, kMsg585D,
        "Direction Mark Info Name %d"},
    {75, "DirectionMarkInfoName7", "DirectionMarkInfoName7", "PriSetTvrChkDirTemplateName",
        Set(&U::PriSetTvrTemplateName), N(tvrChkDirTemplateName, 6), D, 7, C, 0, 60, kMsg585D,
        "Direction Mark Info Name %d"},
    {76, "DirectionMarkInfoName8", "DirectionMarkInfoName8", "PriSetTvrChkDirTemplateName",
        Set(&U::PriSetTvrTemplateName), N(tvrChkDirTemplateName, 7), D, 8, C, 0, 60, kMsg585D,
        "Direction Mark Info Name %d"},
    {77, "DirectionMarkInfoName9", "DirectionMarkInfoName9", "PriSetTvrChkDirTemplateName",
        Set(&U::PriSetTvrTemplateName), N(tvrChkDirTemplateName, 8), D, 9, C, 0, 60, kMsg585D,
        "Direction Mark Info Name %d"},
    {78, "DirectionMarkInfoName10", "DirectionMarkInfoName10", "PriSetTvrChkDirTemplateName",
        Set(&U::PriSetTvrTemplateName), N(tvrChkDirTemplateName, 9), D, 10, C, 0, 60, kMsg585D,
        "Direction Mark Info Name %d"},
    END,
};

#undef B
#undef M
#undef S
#undef N
#undef END

// Setter of the forty scan area rows: X and Y, pick-up and direction check, ten areas each. The
// row brings all that differs between them: the field, the limits, the error code, the text of the
// value and, in its default column, the area number. Returns 1 once a value is stored; a refused
// one leaves the field as it was and returns what ReportCheckError gives.
int CUnitCorePartNum::PriSetTvrScanArea(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    // Has to come before anything else, because the report below reads the part number from the
    // records.
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    // An empty item means no area and is stored as 0. The row's default cannot be used here: for
    // area 3 it would store 3.
    if (read.text[0] == '\0') {
        PriStore(row, read.record, 0);
        return 1;
    }
    // The text is read in mm, the unit of the row's limits, and is scaled only after the check.
    const double mm = std::strtod(read.text, nullptr);
    // Both limits are allowed, so 0 and 180 are stored and 180.001 is refused. The test is written
    // as what is accepted, so that a NaN, which fails both comparisons, ends up in the report and
    // never reaches the conversion to an integer.
    if (mm >= row.min && mm <= row.max) {
        // The factor 1000 is applied here because these rows, unlike the position rows, do not
        // state one. An item of 12.5 is stored as 12500, and the limit of 180 as 180000.
        PriStore(row, read.record, RoundToInt(mm * 1000.0));
        return 1;
    }
    // From here on the value is refused. The default column supplies the area number, 1 to 10.
    const auto area = static_cast<std::uint32_t>(row.def);
    // "Part Number : " takes 14 characters and a part number at most 63, so with the NUL the text
    // needs 78 of the 80 bytes.
    char part[16 + kPartNameSize], number[16], value[64];
    std::snprintf(part, sizeof part, "Part Number : %s", m_pRecords[read.record].partNum);
    std::snprintf(number, sizeof number, "%u", area);
    // The row's note is the format string, so it must hold exactly one conversion for a double.
    // For 200 it gives "Scan Area X : 200.000". A huge input such as 1e300 has more digits than
    // fit, and snprintf then cuts the text at the size of the buffer.
    std::snprintf(value, sizeof value, row.note, mm);
    // The range is written out here because the note column of these rows is taken by the value
    // text. It has to be kept in step with the limits 0.0 and 180.0 in the table.
    const char* args[] = {part, number, value, "Permissible range : 0.000 to 180.000"};
    SetError(row.func, __LINE__, row.code, 3, status);
    // The ten areas of a kind share one error code, so the area number is put into SubErrCode to
    // tell them apart. The caller may pass no status, hence the test.
    if (status != nullptr) SetBcdNibbles(area, 1, &status->SubErrCode, 1);
    // The count must match the number of entries in args.
    return ReportCheckError(4, args, status);
}

// Setter of the twenty template name rows. The record keeps no name, only a flag per name: 1 after
// a valid name, 0 after an empty item. A name that is too long or holds a refused character is
// reported, and the flag then stays as it was.
int CUnitCorePartNum::PriSetTvrTemplateName(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    // Points straight at the one byte the row describes, so the writes below change the flag of
    // this name and leave its neighbours alone.
    auto* flag = static_cast<std::uint8_t*>(PriField(row, read.record));
    // A name may be left out, so this is a success. Whether at least one name was given is a
    // separate question, answered by PriCheckTemplateNames.
    if (read.text[0] == '\0') {
        *flag = 0;
        return 1;
    }
    // The name number, 1 to 10, from the default column; it appears in the report text and in the
    // sub code.
    const auto name = static_cast<std::uint32_t>(row.def);
    // Both texts are built before the checks because the length report and the character report
    // each need them.
    char part[16 + kPartNameSize], which[48];
    std::snprintf(part, sizeof part, "Part Number : %s", m_pRecords[read.record].partNum);
    // The note of these rows takes an int, not the double of the scan area notes: row 34 gives
    // "Top View Info Name 4".
    std::snprintf(which, sizeof which, row.note, static_cast<int>(name));
    std::int32_t outside = 0;
    // The row keeps its limits as numbers for values in general, so they are cast for the length
    // check. With 0 and 60, a name of 60 characters passes and one of 61 sets outside.
    RangeCheckStrLen(read.text, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), &outside);
    if (outside != 0) {
        const char* args[] = {part, which, "Permissible range : 60 characters or less."};
        // Length is tested before the characters, so a name that fails both is reported only for
        // its length.
        return ReportValueRangeError(row.func, __LINE__, row.code, 3, args, status);
    }
    // Empty text has already returned above, so a name accepted here has at least one character.
    if (ValidTemplateName(read.text)) {
        *flag = 1;
        return 1;
    }
    // The refused-character codes follow the length codes of each kind.
    const std::uint32_t code = row.code == kMsg5859 ? kMsg585E : kMsg585F;
    // The code was picked from the row's length code: kMsg5859 of the top view names leads to
    // kMsg585E, and kMsg585D of the direction mark names to kMsg585F. A further kind of name would
    // need its own case, as it would otherwise fall to the second.
    SetErrorWithText(row.func, __LINE__, code, "TvrNameErr", status);
    // As with the scan areas, the sub code tells which of the ten names was refused.
    if (status != nullptr) SetBcdNibbles(name, 1, &status->SubErrCode, 1);
    // No range text here, unlike the length report, so there are only two arguments.
    const char* args[] = {part, which};
    return ReportCheckError(2, args, status);
}

// Checks that a part using its own data has at least one valid template name of the chosen kind.
// It relies on the flags that PriSetTvrTemplateName left, so the items must have been read before.
// Returns 1 when nothing is missing, 0 on a bad parameter, and otherwise the result of the report.
int CUnitCorePartNum::PriCheckTemplateNames(const char* func, std::int16_t n, bool directionMark, ErrStatus* status) {
    // Must stay ahead of the access to m_pRecords[n] below. func is the name of the public method,
    // so a bad parameter is reported under the name the caller used.
    if (!ChkParam(func, n, status)) return 0;
    const PartNumRecord& r = m_pRecords[n];
    // With shape data selected the part's own names are not needed, so missing ones are no error.
    if (r.tvrDataToUse == 0) return 1;
    // The two kinds are judged apart: a valid pick-up name does not make up for missing direction
    // mark names.
    const std::uint8_t* flags = directionMark ? r.tvrChkDirTemplateName : r.tvrTemplateName;
    // One flag of 1 in any place is enough; with flags 0, 0, 1 the search ends at the third. The
    // error below is reached only when none of the ten is set.
    for (int k = 0; k < kTvrNames; ++k)
        if (flags[k] == 1) return 1;
    *status = {directionMark ? kMsg5861 : kMsg5860, 0};
    Trace(directionMark ? "!!!TvrDir_TemplateName None" : "!!!TvrPick_TemplateName None");
    // Only the part number is reported, since the fault belongs to the whole set and not to one
    // numbered name.
    const char* args[] = {r.partNum};
    return ReportCheckError(1, args, status);
}

// Looks at the names of rows 31 to 40 only.
int CUnitCorePartNum::CheckTVRPickup_TemplateName(std::int16_t n, ErrStatus* status) {
    return PriCheckTemplateNames("CheckTVRPickup_TemplateName", n, false, status);
}

// The counterpart for rows 69 to 78. It does not look at tvrChkDir, so a caller that wants the
// check only for parts with the direction check switched on has to decide that itself.
int CUnitCorePartNum::CheckTVRChkDir_TemplateName(std::int16_t n, ErrStatus* status) {
    return PriCheckTemplateNames("CheckTVRChkDir_TemplateName", n, true, status);
}
