// The item tables of PACKAGE.GENERIC.INFORMATION and PACKAGE.GENERIC.PROCESS and their setters.
// A row's note names the packaging types it is read for (none: every type); for any other type
// the row is passed over and its field keeps its value. A finding is reported with the package
// name and the item text; loading goes on.
#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/Trough/CTroughDesignDataManager.h"
#include "platform/NumericHelpers.h"
#include "platform/TextCopy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

using U = CUnitCorePartPackage;
constexpr OnEmpty E = OnEmpty::Essential;  // reported as missing essential data
constexpr OnEmpty K = OnEmpty::Keep;       // the field keeps its value
// Used by the PairedPartSetGap row, whose setter itself stores the default column before it looks
// at the text.
constexpr OnEmpty D = OnEmpty::Default;
constexpr Check NC = Check::None;
constexpr Check C = Check::Range;

// The packaging types a row is read for.
constexpr const char* kTapeWidthTypes = "Emboss,Bulk,Stick,Paper,Adhesive,Gpax,Dual Tape,Flip Chip";
// Names are compared whole, inner blanks included, so a list must have no blank after a comma:
// "Emboss, Paper" would never match "Paper".
constexpr const char* kFeedPitchTypes = "Emboss,Paper,Adhesive,Radial";
constexpr const char* kTapeTypes = "Emboss,Stick,Paper,Adhesive,Flip Chip";
constexpr const char* kEmbossPaper = "Emboss,Paper";
constexpr const char* kCavityTypes = "Paper,Emboss,Stick";
constexpr const char* kGpaxTypes = "Gpax,Dual Tape";
constexpr const char* kTray = "Tray";
constexpr const char* kPaper = "Paper";
constexpr const char* kRadial = "Radial";
constexpr const char* kFlipChip = "Flip Chip";
constexpr const char* kTrough = "Trough";
constexpr const char* kWafer = "Wafer";

// The nullptr ends the list; IN_LIST hands over only the pointer and no count, so it must stay
// last.
constexpr const char* kPackTypes[] = {"Paper", "Adhesive", "Emboss",    "Bulk",  "Stick",  "Vibratory", "Tray",
                                      "Gpax",  "Dual Tape", "Flip Chip", "Wafer", "Radial", "Trough",    nullptr};
// The width is kept as this text, unit included. GetProgTapeWidth takes the number from its front,
// so each entry has to begin with its digits.
constexpr const char* kTapeWidths[] = {"4mm",   "8mm",   "12mm",  "16mm",  "24mm",  "32mm",  "44mm",
                                       "56mm",  "72mm",  "88mm",  "104mm", "120mm", "136mm", "152mm",
                                       "168mm", "184mm", "200mm", nullptr};
// The tray types accepted from the job; 1, 3 and 5 are refused. Type 2 is accepted here but stored
// as 0 by PriSetTrayType.
constexpr std::int16_t kTrayTypes[] = {0, 2, 4, 6, 7};
constexpr std::uint16_t kMarkOnTraySize = 400;
// Read into more than the usual 32 bytes, so that a text of the 32 characters accepted can be read
// and a longer one is reported as too long.
constexpr std::uint16_t kBulkCaseTypeRead = 64;

// True when `type` is one of the comma-separated names of `list` (any case).
bool TypeInList(const char* type, const char* list) {
    // The length is taken once and compared with the length of each name between two commas. The
    // list is walked in place, without a copy, so it may be a constant.
    const std::size_t length = std::strlen(type);
    for (const char* p = list; *p != '\0';) {
        const char* end = std::strchr(p, ',');
        const std::size_t n = end != nullptr ? static_cast<std::size_t>(end - p) : std::strlen(p);
        // The equal length keeps a part of a name from matching: "Flip" has 4 characters and "Flip
        // Chip" 9, so they differ although the first four agree. "paper" does match "Paper".
        if (n == length && StrNCmpNoCase(p, type, static_cast<int>(n)) == 0) return true;
        // The last name has no comma behind it; without this stop the next line would step on from
        // a null pointer.
        if (end == nullptr) break;
        p = end + 1;
    }
    return false;
}

}  // namespace

// Shorthands for the columns of the two tables. They are undefined right after the tables, so that
// such short names do not reach the methods below.
#define F(f) WOX_ROW_FIELD(PackageRecord, f, 0)
#define A(kind, f) WOX_ROW_FIELD_AS(kind, PackageRecord, f, 0)  // checked at another width than stored
// The shared setter serves rows that need only a check and a store. Rows that depend on another
// field, change the value or fill several fields name their own method with Set instead.
#define T &U::PriSetItem
// The columns after the row test of the shared setter's rows: reported with the package name.
#define BY_NAME false, 0, nullptr, Args::Record
// The same with the texts the item may take.
#define IN_LIST(list) BY_NAME, false, WholeRead::Cut, 0, nullptr, list
// The row test for rows bound to packaging types: PriOtherPackType answers true when the row is to
// be passed over, and takes the names from the packaging types column. A row with types but
// without a test would not be limited by that list here.
#define P When(&U::PriOtherPackType)
// The wafer items: read in the builds with die pickup only. Their findings carry the codes of the
// column-quantity and advanced-vacuum items of the same sections (hosts know these codes).
#define WAFER(id, item, func, f, max, code) \
    {id, item, item, func, T, F(f), E, 0, C, 0, max, code, kWafer, P, false, 0, &wox::ReleaseProfile::diePickup, \
     Args::Record}
// The closing row, with id 0 and no item name. New rows go above it.
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code,
// packaging types, row test
const UnitRow PackageRows::kInformation[] = {
    {1, "FeederType", "FeederType", "PriSetPackType", T, F(packType), E, 0, C, 0, 0, kMsg5A09, nullptr, nullptr,
     IN_LIST(kPackTypes)},
    WAFER(27, "Diameter", "PriSetDiameter", waferDiameter, 1, kMsg5A11),
    WAFER(28, "MaxColumn", "PriSetMaxColumn", waferMaxColumn, 2000, kMsg5A11),
    WAFER(29, "MaxRow", "PriSetMaxRow", waferMaxRow, 2000, kMsg5A11),
    WAFER(30, "PickupPattern", "PriSetPickupPattern", pickupPattern, 1, kMsg5A11),
    {2, "TAPEWIDTH", "TAPEWIDTH", "PriSetTapeWidth", T, F(tapeWidth), E, 0, C, 0, 0, kMsg5A0A, kTapeWidthTypes, P,
     IN_LIST(kTapeWidths)},
    {3, "FeedPitch", "FeedPitch", "PriSetFeedPitch", T, F(feedPitch), E, 0, C, 1, 100, kMsg5A0B, kFeedPitchTypes,
     P, BY_NAME},
    {4, "IndexingSpeed", "IndexingSpeed", "PriSetIndexingSpeed", T, F(indexingSpeed), K, 0, C, 1, 2, kMsg5A36,
     kEmbossPaper, P, BY_NAME},
    {5, "AssignFeederIndexingSettings", "AssignFeederIndexingSettings", "PriSetAssignFeederIndexingSet", T,
     A(Short, assignFeederIndexingSettings), K, 0, C, 0, 1, kMsg5A37, kEmbossPaper, P, BY_NAME},
    {9, "TapeGrooveDepth", "TapeGrooveDepth", "PriSetTapeDepth", T, F(tapeDepth), E, 0, C, 0.0, 25.5, kMsg5A0C,
     kTapeTypes, P, BY_NAME},
    {10, "PPCTRDX", "PPCTRDX", "PriSetTrayLength", T, F(trayLength), E, 0, C, 0.0, 350.0, kMsg5A0D, kTray, P, BY_NAME},
    {11, "PPCTRDY", "PPCTRDY", "PriSetTrayWidth", T, F(trayWidth), E, 0, C, 0.0, 350.0, kMsg5A0E, kTray, P, BY_NAME},
    {12, "PPCTRCPX", "PPCTRCPX", "PriSetTrayColumnPitch", T, F(trayColumnPitch), E, 0, C, 0.0, 250.0, kMsg5A0F, kTray,
     P, BY_NAME},
    {13, "PPCTRCPY", "PPCTRCPY", "PriSetTrayRowPitch", T, F(trayRowPitch), E, 0, C, 0.0, 350.0, kMsg5A10, kTray,
     P, BY_NAME},
    {6, "PPCTRCX", "PPCTRCX", "PriSetTrayColumnQty", T, F(trayColumnQty), E, 0, C, 0, 128, kMsg5A11, kTray, P, BY_NAME},
    {7, "PPCTRCY", "PPCTRCY", "PriSetTrayRowQty", T, F(trayRowQty), E, 0, C, 0, 128, kMsg5A12, kTray, P, BY_NAME},
    {8, "PartStackQuantity", "PartStackQuantity", "PriSetTrayStackPartQty", T, F(trayStackPartQty), K, 0, C, 1, 99,
     kMsg5A48, kTray, P, BY_NAME},
    {14, "PPCTRTHN", "PPCTRTHN", "PriSetTrayThickness", T, F(trayThickness), E, 0, C, 0.0, 44.0, kMsg5A13, kTray,
     P, BY_NAME},
    {15, "PPCTRFPX", "PPCTRFPX", "PriSetTray1stPickupPosX", T, F(firstPickupX), E, 0, C, -250.0, 0.0, kMsg5A14, kTray,
     P, BY_NAME},
    {16, "PPCTRFPY", "PPCTRFPY", "PriSetTray1stPickupPosY", T, F(firstPickupY), E, 0, C, 0.0, 350.0, kMsg5A15, kTray,
     P, BY_NAME},
    {17, "PPCTRTPX", "PPCTRTPX", "PriSetTrayDumpPosX", T, F(dumpPickupX), E, 0, NC, 0, 0, kMsg5A16, kTray, P, BY_NAME},
    {18, "PPCTRTPY", "PPCTRTPY", "PriSetTrayDumpPosY", T, F(dumpPickupY), E, 0, NC, 0, 0, kMsg5A17, kTray, P, BY_NAME},
    // Read before this load's tray type (PROCESS): a first load tests it for every tray.
    {19, "PPCTRTPZ", "PPCTRTPZ", "PriSetTrayDumpPosZ", T, F(dumpPickupZ), E, 0, C, -12.8, 12.7, kMsg5A18, kTray,
     When(&U::PriNoDumpTray), BY_NAME},
    {20, "CarrierTapeColor", "CarrierTapeColor", "PriSetCarrierTapeColor", T, A(Long, carrierTapeColor), K, 0, C, 0, 1,
     kMsg5A34, kPaper, P, BY_NAME},
    {21, "CavityCenterOffsetX", "CavityCenterOffsetX", "PriSetCavityCenterOffsetX", T, F(cavityCenterOffsetX), K, 0, C,
     -99.99, 99.99, kMsg5A3F, kCavityTypes, P, BY_NAME},
    {22, "CavityCenterOffsetY", "CavityCenterOffsetY", "PriSetCavityCenterOffsetY", T, F(cavityCenterOffsetY), K, 0, C,
     -99.99, 99.99, kMsg5A40, kCavityTypes, P, BY_NAME},
    {23, "BulkCaseType", "BulkCaseType", "PriSetPkgBulkCaseType", T, F(bulkCaseType), K, 0, C, 0, 32, kMsg5A46, nullptr,
     nullptr, false, kBulkCaseTypeRead, nullptr, Args::Record},
    {24, "BodyBottomToHoleCenter", "BodyBottomToHoleCenter", "PriSetBodyBottomToHoleCenter", T,
     F(bodyBottomToHoleCenter), E, 0, C, 10.0, 25.0, kMsg5A47, kRadial, P, BY_NAME},
    {25, "MarkOnTray", "MarkOnTray", "PriSetMarkOnTrayInfo", Set(&U::PriSetMarkOnTrayInfo), WOX_ROW_READ(Text), K, 0,
     NC, 0, 0, kMsg5A42, nullptr, nullptr, false, kMarkOnTraySize},
    {26, "Troughtype", "Troughtype", "PriSetTroughType", Set(&U::PriSetTroughType), WOX_ROW_READ(Short), E, 0, C, 1, 7,
     kMsg5A5D, kTrough, P},
    END,
};

// SetPartPackDt walks this table after kInformation, so the packaging type tested by these rows is
// the one FeederType has just stored. Order matters within the table as well: DoPairComponents
// must stay above PairedPartSetGap, whose setter reads doPairParts. The tray type is stored from
// here, after the Information rows that test it, and before the cavity map is built from it.
const UnitRow PackageRows::kProcess[] = {
    WAFER(14, "UseWaferMap", "PriSetUseWaferMap", useWaferMap, 1, kMsg5A1A),
    {1, "TapeDoAdvancedVacuum", "TapeDoAdvancedVacuum", "PriSetAdvVacuum", T, F(doAdvancedVacuum), E, 0, C, 0, 1,
     kMsg5A1A, kTapeTypes, P, BY_NAME},
    {2, "TapeCheckBeforeFeed", "TapeCheckBeforeFeed", "PriSetChkBeforeFeed", T, F(tapeCheckBeforeFeed), E, 0, C, 0, 1,
     kMsg5A1B, kTapeTypes, P, BY_NAME},
    {3, "TapeArmLength", "TapeArmLength", "PriSetTapeArmLength", T, F(tapeArmLength), E, 0, C, 1, 128, kMsg5A1C,
     kFlipChip, P, BY_NAME},
    {4, "TapeCavityPitchX", "TapeCavityPitchX", "PriSetTapeCavityPitchX", T, F(tapeCavityPitchX), E, 0, C, 0.0, 250.0,
     kMsg5A1E, kGpaxTypes, P, BY_NAME},
    {5, "TapeCavityPitchY", "TapeCavityPitchY", "PriSetTapeCavityPitchY", T, F(tapeCavityPitchY), E, 0, C, 0.0, 250.0,
     kMsg5A1F, kGpaxTypes, P, BY_NAME},
    {6, "PPCMNPT", "PPCMNPT", "PriSetFeederOption", T, F(feederOption), K, 0, C, -1, 255, kMsg5A19, nullptr,
     nullptr, BY_NAME},
    {7, "TapeCavityQtyX", "TapeCavityQtyX", "PriSetTapeCavityQtyX", T, F(tapeCavityQtyX), E, 0, C, 1, 250, kMsg5A1D,
     kGpaxTypes, P, BY_NAME},
    {8, "PPCMNTT", "PPCMNTT", "PriSetTrayType", Set(&U::PriSetTrayType), F(trayType), E, 0, C, 0, 0, kMsg5A20, kTray, P},
    {9, "DoPairComponents", "DoPairComponents", "PriSetDoPairParts", T, F(doPairParts), K, 0, C, 0, 1, kMsg5A32,
     kEmbossPaper, P, BY_NAME},
    {10, "PairedPartSetGap", "PairedPartSetGap", "PriSetBlankCavityOfPairParts", Set(&U::PriSetBlankCavityOfPairParts),
     F(blankCavityOfPairParts), D, 1, C, 1, 10, kMsg5A3C, nullptr},
    {11, "CheckTypeWithVision", "CheckTypeWithVision", "PriSetCheckTypeWithVision", T, F(checkTypeWithVision), K, 0, C,
     0, 1, kMsg5A35, kEmbossPaper, P, BY_NAME},
    {12, "NumberOfSlotsOccupiedByStackedTUKParts", "NumberOfSlotsOccupiedByStackedTUKParts", "PriSetNumOccupied", T,
     F(numberOfSlotsOccupied), K, 0, C, 1, 3, kMsg5A3A, kTray, P, BY_NAME},
    {13, "DoTrayCollisionChk", "DoTrayCollisionChk", "PriSetDoTrayCollisionCheck", T, F(doTrayCollisionCheck), K, 0, C,
     0, 1, kMsg5A3B, kTray, P, BY_NAME},
    END,
};

#undef F
#undef A
#undef T
#undef BY_NAME
#undef IN_LIST
#undef P
#undef WAFER
#undef END

// --- Row tests --------------------------------------------------------------------------------

bool CUnitCorePartPackage::PriOtherPackType(const UnitRow& row, const ItemRead& read) const {
    // True means the row is passed over. With packType "Tray", a row noted "Emboss,Paper" gives
    // true and a row noted "Tray" gives false. A record that does not exist gives false, so that
    // the row still reaches its setter, where the missing record can be dealt with. The area is
    // passed as 0, since PriRowRecord does not use it.
    const auto* r = static_cast<const PackageRecord*>(PriRowRecord(0, read.record));
    return r != nullptr && row.note != nullptr && !TypeInList(r->packType, row.note);
}

// Narrows the packaging type test by the tray type. It reads the trayType already in the record,
// which at this point comes from the defaults or from an earlier load.
bool CUnitCorePartPackage::PriNoDumpTray(const UnitRow& row, const ItemRead& read) const {
    // The packaging type goes first: for anything but a tray the tray type has no say, and the row
    // is passed over at once.
    if (PriOtherPackType(row, read)) return true;
    const auto* r = static_cast<const PackageRecord*>(PriRowRecord(0, read.record));
    // Tray types 0, 2 and 6 have their dump height read; 4 and 7 are passed over. A record that
    // holds 7 from an earlier load therefore keeps its dumpPickupZ on the next one.
    return r != nullptr && r->trayType != 0 && r->trayType != 2 && r->trayType != 6;
}

// --- Common form ------------------------------------------------------------------------------

void CUnitCorePartPackage::PriStore(const UnitRow& row, std::int32_t record, double value) const {
    // The field address comes from the row and the record index, which is not tested here; callers
    // check the record with PriRowRecord beforehand.
    void* field = PriField(row, record);
    // The stored width picks the type written. Everything that is not 2 or 4 bytes is written as
    // an 8-byte double, so a row with a narrower field, such as a one-byte one, must not come
    // here: it would overwrite the fields behind it. The one-byte troughType is set by its own
    // setter.
    switch (row.size) {
        case 2: *static_cast<std::int16_t*>(field) = static_cast<std::int16_t>(TruncToInt(value)); break;
        case 4: *static_cast<std::int32_t*>(field) = TruncToInt(value); break;
        default: *static_cast<double*>(field) = value; break;
    }
}

// Supplies the package name as the record's name. The index is used untested, so the record must
// exist.
const char* CUnitCorePartPackage::PriRecordName(const UnitRow&, std::int32_t record) const {
    return m_pRecords[record].packageName;
}

// Turns a finding into a report with two texts, the package name and the item text. Kind 2 means
// that essential data is missing; any other kind is reported as a value out of range. The setters
// return the result of the report as their own.
int CUnitCorePartPackage::PriFinding(const UnitRow& row, int kind, std::int32_t record, const char* text,
                                     ErrStatus* status) const {
    const char* args[] = {m_pRecords[record].packageName, text};
    return kind == 2 ? ReportEssentialDataError(row.func, __LINE__, row.code, 2, args, status)
                     : ReportValueRangeError(row.func, __LINE__, row.code, 2, args, status);
}

// The tray type is one of a list of numbers, and "No Matrix-Dump" (2) is kept as "Matrix-Dump".
int CUnitCorePartPackage::PriSetTrayType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    // The record is tested before anything else, because the finding calls below read the package
    // name from it and the last step writes to it.
    if (PriRowRecord(row.area, read.record) == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') return PriFinding(row, 2, read.record, read.text, status);
    const auto type = TruncToShort(PriNumber(row, read.text));
    std::int32_t outside = 0;
    // RangeCheckList tells its result through outside, which starts at 0; a value other than 0
    // afterwards leads to the finding, with the text as it was read.
    RangeCheckList(type, kTrayTypes, static_cast<std::int32_t>(std::size(kTrayTypes)), &outside);
    if (outside != 0) return PriFinding(row, 3, read.record, read.text, status);
    // Text "2" is stored as 0, while "6" stays 6. A refused value has returned before this line,
    // so the record keeps the tray type it had.
    m_pRecords[read.record].trayType = type == 2 ? 0 : type;
    return 1;
}

// Sets the gap only for paired parts. With doPairParts 1, the text "4" leaves 4 in the field; "11"
// is above the row's maximum of 10, gives a finding and leaves the default 1.
int CUnitCorePartPackage::PriSetBlankCavityOfPairParts(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriRowRecord(row.area, read.record) == nullptr) return PriNoRecord(row, status);
    PackageRecord& r = m_pRecords[read.record];
    // The default is stored before any decision, so that a reload with pairing switched off, an
    // empty item or a refused number cannot leave the gap of an earlier load behind.
    r.blankCavityOfPairParts = static_cast<std::int16_t>(row.def);
    // Without pairing the gap has no use, and an empty text simply means the default; neither is a
    // finding. This relies on doPairParts having been read already.
    if (r.doPairParts != 1 || read.text[0] == '\0') return 1;
    const double value = PriNumber(row, read.text);
    if (PriRange(row, value, row.min, row.max) != 0) return PriFinding(row, 3, read.record, read.text, status);
    PriStore(row, read.record, value);
    return 1;
}

// Takes a trough number from 1 to 7 and stores two things that belong together, the number and the
// name of its design. Its findings carry four texts instead of the usual two, so it does not go
// through PriFinding.
int CUnitCorePartPackage::PriSetTroughType(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriRowRecord(row.area, read.record) == nullptr) return PriNoRecord(row, status);
    PackageRecord& r = m_pRecords[read.record];
    // The 16 extra bytes hold the 15 characters of the heading and the terminator, so a package
    // name of full size still fits.
    char package[16 + kPackageNameSize], trough[32];
    std::snprintf(package, sizeof package, "Package Data : %s", r.packageName);
    // The third entry points to the trough buffer, which has no text yet. Each path that reports
    // must fill it first, as both do below.
    const char* args[] = {package, "Packaging Type : Trough", trough,
                          "Permissible range : 1:TRUSA, 2:TRUMA, 3:TRUMB, 4:TRULA, 5:TRULB, 6:TRUXA, 7:TRUXB"};
    if (read.text[0] == '\0') {
        std::snprintf(trough, sizeof trough, "Trough type : NULL");
        return ReportEssentialDataError(row.func, __LINE__, row.code, 4, args, status);
    }
    const auto type = TruncToShort(PriNumber(row, read.text));
    std::int32_t outside = 0;
    // The limits come from the row, 1 and 7, and are narrowed to short to suit the check.
    RangeCheckShort(type, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), 0, &outside);
    char name[kTroughNameSize] = {};
    // The design look-up is no range primitive: a number without a design is refused always.
    const CTroughDesignDataManager* designs = CTroughDesignDataManager::GetInstance();
    // All three conditions must hold: the number is within the limits, the design manager exists
    // and it knows a design for the number. If one fails, the same finding is reported. The null
    // test comes before the look-up because the pointer is used there.
    if (outside == 0 && designs != nullptr && designs->FindTroughNameByType(type, name) != 0) {
        // Name and number are written only here, after the look-up has succeeded, so they always
        // change together; a refused number leaves both as they were.
        CopyText(r.troughDesignName, name);
        r.troughType = static_cast<std::uint8_t>(type);
        return 1;
    }
    // Shows the number as converted, not the text as read: 9 gives "Trough type : 9" next to the
    // permissible range.
    std::snprintf(trough, sizeof trough, "Trough type : %d", type);
    return ReportValueRangeError(row.func, __LINE__, row.code, 4, args, status);
}
