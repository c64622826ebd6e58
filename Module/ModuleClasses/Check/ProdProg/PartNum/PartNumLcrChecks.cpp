// The LCR check of part numbers against the module's LCR unit: part size, packaging, measurement
// value and frequency, each by the limit tables below.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/PartNum/PartNumCheckUnits.h"

#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstring>

using partnum::Text;
using partnum::Units;

namespace {

// Finds part numbers marked for LCR measurement (lcrCheck equal to 1) whose size, packaging,
// nominal value or frequency falls outside what the tables allow. Each check builds its own Units
// and tests Ready before it uses the module, shape, feeder or package data. The size check walks
// the part records and the packaging check walks the feeders, while CheckLCRParts hands one record
// at a time to the value check and then to the frequency check. Those two turn a mantissa and a
// power of ten into a plain number, compare it with the row for the LCR unit and check type, and
// build the message from that same row.
constexpr std::uint32_t kLcrSizeNoUnit = kMsg582D;
constexpr std::uint32_t kLcrSize = kMsg5822;
constexpr std::uint32_t kLcrPackType = kMsg5A41;
constexpr std::uint32_t kLcrValue = kMsg582F;
constexpr std::uint32_t kLcrFrequency = kMsg5863;
constexpr std::uint32_t kNoUnitSizeUm = 6000;
constexpr std::int16_t kLcrUnit2 = 2;
constexpr std::int16_t kResistor = 2;

// A limit is mantissa x 10^exponent.
struct LcrRangeRow {
    // Mantissa and exponent stay apart because Range prints them that way, the exponent as a unit
    // prefix: 200 and -9 for an inductor show as 200.0000[nH].
    double minMantissa;
    int minExponent;
    double maxMantissa;
    int maxExponent;
    // An absolute amount in the base unit, not scaled by the exponents, that widens both ends. It
    // lets a value entered exactly at a limit pass when the multiplication by a power of ten lands
    // a hair outside.
    double slack;
};

struct LcrLimitRow {
    LcrRangeRow value;
    // Where this is false the frequency row is only a filler of zeros and must not be compared
    // with anything.
    bool frequencyChecked;
    LcrRangeRow frequency;
};

constexpr LcrRangeRow kNoFrequency{0, 0, 0, 0, 0};

// By LCR unit (2, or any other) and check type (0 inductor, 1 capacitor, 2 resistor).
constexpr LcrLimitRow kLcrLimits[2][3] = {
    {{{1, -6, 100, -6, 1e-15}, true, {40, 0, 200, 3, 1e-9}},
     {{1, -9, 1, -6, 1e-18}, false, kNoFrequency},
     {{1, 0, 10, 6, 1e-9}, false, kNoFrequency}},
    {{{200, -9, 1000, -6, 1e-18}, true, {40, 0, 10, 6, 1e-9}},
     {{1, -12, 500, -6, 1e-21}, true, {40, 0, 10, 6, 1e-9}},
     {{50, -3, 100, 6, 1e-9}, false, kNoFrequency}},
};

constexpr const char* kTypeSymbol[] = {"H", "F", "ohm"};
constexpr const char* kTypeName[] = {"Inductor(L)", "Capacitor(C)", "Resistor(R)"};

// Part-size ranges in mm: longer side, shorter side, height.
struct LcrSizeRow {
    double min[3], max[3];
};
// CheckLCRPartsSize picks the row from the electrode type and from which side is longer. The rows
// differ in their sides: 0.500 x 0.250 mm fits the sides of the first, but the second wants at
// least 0.750 x 0.375.
constexpr LcrSizeRow kLcrSizes[] = {
    {{0.450, 0.240, 0.200}, {6.300, 6.000, 3.000}},
    {{0.750, 0.375, 0.200}, {6.000, 6.000, 3.000}},
};

// Returns the prefix text itself. The nonzero exponents of the limit table all have a case; one
// added there without a case here would print the bare unit and misstate the limit by that power
// of ten.
const char* GetUnitPrefixIndex(int exponent) {
    switch (exponent) {
        case 6: return "M";
        case 3: return "k";
        case -3: return "m";
        case -6: return "u";
        case -9: return "n";
        case -12: return "p";
        default: return "";
    }
}

// The limit row of the part's type; null for a type outside the table (not checked).
const LcrLimitRow* LimitRow(std::int16_t lcrUnit, std::int16_t type) {
    if (type < 0 || type > 2) return nullptr;
    // Unit 2 takes the second row and any other value the first, 0 included, so a caller that must
    // tell those other units apart has to test the unit itself.
    return &kLcrLimits[lcrUnit == kLcrUnit2 ? 1 : 0][type];
}

// Both ends are inclusive. The row {1, -6, 100, -6} spans 0.000001 to 0.0001, so a nominal value
// of 47 with exponent -6 passes and 150 with the same exponent fails.
bool InRange(double v, const LcrRangeRow& row) {
    const double low = row.minMantissa * std::pow(10.0, row.minExponent);
    const double high = row.maxMantissa * std::pow(10.0, row.maxExponent);
    return low - row.slack <= v && v <= high + row.slack;
}

Text Value(double mantissa, int exponent, const char* symbol) {
    char text[64];
    std::snprintf(text, sizeof text, "%8.4f[%s%s]", mantissa, GetUnitPrefixIndex(exponent), symbol);
    return text;
}

Text Range(const LcrRangeRow& row, const char* symbol) {
    return Value(row.minMantissa, row.minExponent, symbol) + " - " + Value(row.maxMantissa, row.maxExponent, symbol);
}

}  // namespace

int CUnitCorePartNum::CheckLCRPartsSize(ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    std::int16_t lcrUnit = 0;
    if (!units.Ready() || !units.module->GetProgLCRUnit(&lcrUnit, status)) return 0;
    for (std::int16_t n = 0; n < m_sPartNumCount; ++n) {
        const PartNumRecord& r = m_pRecords[n];
        if (r.lcrCheck != 1) continue;
        const std::uint32_t x = static_cast<std::uint32_t>(r.vaPartSizeX), y = static_cast<std::uint32_t>(r.vaPartSizeY);
        if (lcrUnit == 0) {
            // Without a unit the part is measured on the nozzle's own contacts.
            if (x <= kNoUnitSizeUm && y <= kNoUnitSizeUm) continue;
            *status = {kLcrSizeNoUnit, 0};
            const Text tx = partnum::Format("%7.3f", x / 1000.0), ty = partnum::Format("%7.3f", y / 1000.0);
            const char* args[] = {r.partNum, r.shapeName, tx.c_str(), ty.c_str()};
            return ReportCheckError(4, args, status);
        }
        double height = 0;
        if (!units.shapes->GetProgHeight(r.shapeIndex, &height, status)) {
            Trace("!!!!!LCR Parts Size");
            return 0;
        }
        // The shape gives the height in mm; it is scaled to thousandths so that it compares with
        // x, y and the converted limits in one unit.
        const std::uint32_t h = TruncToUInt(height * 1000);
        // The row by the electrode type when X is the longer side; the other way round the rows
        // change places. Electrode types other than 0 take row 1.
        const int electrode = r.lcrElectrodeType == 0 ? 0 : 1;
        // With electrode type 0, a 1600 x 800 part takes row 0 and an 800 x 1600 part row 1; with
        // another electrode type it is the reverse. Equal sides take row 0 whatever the electrode
        // type.
        const int row = x > y ? electrode : x < y ? 1 - electrode : 0;
        const LcrSizeRow& limits = kLcrSizes[row];
        // The order longer side, shorter side, height has to match the columns of LcrSizeRow,
        // because the loop pairs them by index.
        const std::uint32_t values[] = {x > y ? x : y, x > y ? y : x, h};
        bool fits = true;
        for (int k = 0; k < 3 && fits; ++k) {
            std::int32_t out = 0;
            RangeCheckULong(values[k], static_cast<std::uint32_t>(MmToUm(limits.min[k])),
                            static_cast<std::uint32_t>(MmToUm(limits.max[k])), 0, &out);
            fits = out == 0;
        }
        if (fits) continue;
        *status = {kLcrSize, 0};
        Text ranges[3];
        for (int k = 0; k < 3; ++k) {
            char text[64];
            std::snprintf(text, sizeof text, "%7.3f[mm] - %7.3f[mm]", limits.min[k], limits.max[k]);
            ranges[k] = text;
        }
        const Text tx = partnum::Format("%7.3f", x / 1000.0), ty = partnum::Format("%7.3f", y / 1000.0),
                   th = partnum::Format("%7.3f", h / 1000.0);
        const char* args[] = {r.partNum,         r.shapeName,       tx.c_str(),        ty.c_str(),
                              th.c_str(),        ranges[0].c_str(), ranges[1].c_str(), ranges[2].c_str()};
        // The answer is dropped and the loop goes on, so one pass reports each part that misses
        // its size row and the method still returns 1. The no-unit branch above differs: it
        // returns at its first report.
        ReportCheckError(8, args, status);
    }
    return 1;
}

// Goes by feeder rather than by part record, so a part that sits on no feeder with a nonzero
// SeqNum is not judged. With no placements or no feeder records there is nothing to check and the
// answer is 1.
int CUnitCorePartNum::CheckLCRPartsPackType(ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    std::uint16_t sequences = 0;
    if (!units.Ready() || !units.feeders->GetProgTotalPlaceSeq(&sequences, status)) return 0;
    const FeederRecord* feeders = units.feeders->Records();
    if (sequences == 0 || feeders == nullptr) return 1;
    for (std::int16_t i = 0; i < units.feeders->FeederCount(); ++i) {
        const FeederRecord& f = feeders[i];
        char name[kPartNameSize] = {};
        std::int16_t n = -1;
        ErrStatus own{0, 0};
        // The order matters: n indexes a record only once GetPartNumIdxByName has succeeded. A
        // failed name lookup writes to own, so the feeder is skipped without disturbing the
        // caller's status.
        if (f.SeqNum == 0 || !units.feeders->GetProgPartNum(f.UnitPosID, f.FeederID, f.SubSlot, name, &own) ||
            !GetPartNumIdxByName(name, &n) || m_pRecords[n].lcrCheck != 1)
            continue;
        char packType[partnum::kPackTypeSize] = {}, package[kPartNameSize] = {};
        if (!units.packages->GetProgPackType(m_pRecords[n].packageIndex, packType, status) ||
            !units.packages->GetProgPackageName(m_pRecords[n].packageIndex, package, status))
            return partnum::Failed(status);
        if (StrCmpNoCase(packType, "Paper") == 0 || StrCmpNoCase(packType, "Emboss") == 0) continue;
        *status = {kLcrPackType, 0};
        const char* args[] = {packType, package};
        return ReportCheckError(2, args, status);
    }
    return 1;
}

int CUnitCorePartNum::CheckLCRParts(ErrStatus* status) {
    for (std::int16_t n = 0; n < m_sPartNumCount; ++n) {
        if (m_pRecords[n].lcrCheck != 1) continue;
        // An answer of 0 from either check ends the pass, and the frequency is then not checked
        // for a part whose value check answered 0.
        if (!CheckLCRMeasurementRange(n, status) || !CheckLCRFrequencyRange(n, status)) return 0;
    }
    return 1;
}

int CUnitCorePartNum::CheckLCRMeasurementRange(std::int16_t n, ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    std::int16_t lcrUnit = 0;
    if (!units.Ready() || !ChkParam("CheckLCRMeasurementRange", n, status) ||
        !units.module->GetProgLCRUnit(&lcrUnit, status))
        return 0;
    const PartNumRecord& r = m_pRecords[n];
    const LcrLimitRow* row = LimitRow(lcrUnit, r.lcrCheckType);
    // Beyond this return the type is known to be 0 to 2, which the lookups in kTypeSymbol and
    // kTypeName below depend on.
    if (row == nullptr) return 1;
    const double v = r.lcrNominalValue * std::pow(10.0, r.lcrNominalValueUnit);
    // On unit 2 a resistor of exactly 0 ohm is accepted although its row starts at 50 milliohm;
    // 0.01 ohm still fails. The range text then lists 0[ohm] ahead of the row's limits.
    const bool zeroOhm = lcrUnit == kLcrUnit2 && r.lcrCheckType == kResistor;
    if (InRange(v, row->value) || (zeroOhm && v == 0)) return 1;
    *status = {kLcrValue, 0};
    TracePrintf("!!!!!CheckLCRMeasurementRange type:%d value:%g unit:%d", r.lcrCheckType, v, lcrUnit);
    const char* symbol = kTypeSymbol[r.lcrCheckType];
    char slot[kFeederSlotTextSize] = {};
    GetPartNumSlotText(r.partNum, slot, status);
    const Text value = Value(r.lcrNominalValue, r.lcrNominalValueUnit, symbol);
    const Text range = zeroOhm ? "0[ohm], " + Range(row->value, symbol) : Range(row->value, symbol);
    const char* args[] = {slot, r.partNum, kTypeName[r.lcrCheckType], value.c_str(), range.c_str(),
                          lcrUnit == kLcrUnit2 ? "2" : ""};
    return ReportCheckError(6, args, status);
}

int CUnitCorePartNum::CheckLCRFrequencyRange(std::int16_t n, ErrStatus* status) {
    const Units units(m_eOwnJobArea);
    std::int16_t lcrUnit = 0;
    if (!units.Ready() || !ChkParam("CheckLCRFrequencyRange", n, status) ||
        !units.module->GetProgLCRUnit(&lcrUnit, status))
        return 0;
    const PartNumRecord& r = m_pRecords[n];
    // LimitRow gives units other than 2 the first row, whose inductor entry has frequency limits.
    // This test keeps those limits to unit 1, so with unit 0, for example, no frequency is
    // checked.
    const bool checked = (lcrUnit == 1 && r.lcrCheckType == 0) ||
                         (lcrUnit == kLcrUnit2 && (r.lcrCheckType == 0 || r.lcrCheckType == 1));
    const LcrLimitRow* row = LimitRow(lcrUnit, r.lcrCheckType);
    if (!checked || row == nullptr || !row->frequencyChecked) return 1;
    const double v = r.lcrFrequency * std::pow(10.0, r.lcrFrequencyUnit);
    if (InRange(v, row->frequency)) return 1;
    *status = {kLcrFrequency, 0};
    Trace("!!!!!CheckLCRFrequencyRange");
    char slot[kFeederSlotTextSize] = {};
    GetPartNumSlotText(r.partNum, slot, status);
    const Text value = Value(r.lcrFrequency, r.lcrFrequencyUnit, "Hz");
    const Text range = Range(row->frequency, "Hz");
    const char* args[] = {slot, r.partNum, lcrUnit == kLcrUnit2 ? "2" : "", value.c_str(), range.c_str()};
    return ReportCheckError(5, args, status);
}

// Finds the slot text for a message from the first feeder with a nonzero SeqNum that carries
// exactly this part name. The text is emptied first, so callers that ignore the answer print a
// blank slot when no feeder matches.
int CUnitCorePartNum::GetPartNumSlotText(const char* partNum, char* text, ErrStatus* status) {
    text[0] = '\0';
    const Units units(m_eOwnJobArea);
    const FeederRecord* feeders = units.Ready() ? units.feeders->Records() : nullptr;
    for (std::int16_t i = 0; feeders != nullptr && i < units.feeders->FeederCount(); ++i) {
        const FeederRecord& f = feeders[i];
        char name[kPartNameSize] = {};
        ErrStatus own{0, 0};
        if (f.SeqNum == 0 || !units.feeders->GetProgPartNum(f.UnitPosID, f.FeederID, f.SubSlot, name, &own) ||
            std::strcmp(name, partNum) != 0)
            continue;
        return units.feeders->GetSlotNoText(i, text, status);
    }
    return 0;
}
