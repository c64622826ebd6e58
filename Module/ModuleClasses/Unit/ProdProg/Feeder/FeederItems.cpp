// The item tables of MACHINECONFIG.FEEDERSETUP and MACHINECONFIG.FEEDERAVAIL and their setters.
// A FEEDERSETUP finding is reported with the record's FeederId text and the item text, and the
// value is not stored; the availability items are stored without a range check.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace {

using U = CUnitCoreFeederData;
constexpr OnEmpty E = OnEmpty::Essential;  // reported as missing essential data
constexpr OnEmpty K = OnEmpty::Keep;       // stored empty (texts), nothing stored (numbers)
constexpr OnEmpty D = OnEmpty::Default;    // `def` stored
constexpr Check NC = Check::None;
constexpr Check C = Check::Range;
constexpr std::uint32_t kTrayDirectionDiffers = kMsg571C;
constexpr std::size_t kMaxSeqDigits = 10;

}  // namespace

#define F(f) WOX_ROW_FIELD(FeederRecord, f, 0)
#define END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, K, 0, NC, 0, 0, 0, nullptr}

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note, pass
const UnitRow FeederRows::kSetup[] = {
    {1, "PartNumber", "PartNumber", "PriSetPartNum", &U::PriSetItem, F(PartNumber), E, 0, C, 1, 63, kMsg5712,
     nullptr, WOX_ROW_PLAIN, Args::Record},
    {2, "AVLName", "AVLName", "PriSetAVLName", &U::PriSetItem, F(AVLName), D, 0, C, 0, 63, kMsg571D, nullptr,
     WOX_ROW_PLAIN, Args::Record},
    {3, "Skip", "Skip", "PriSetSkipFlag", &U::PriSetItem, F(Skip), E, 0, C, 0, 1, kMsg5713, nullptr,
     WOX_ROW_PLAIN, Args::Record},
    {4, "FeederName", "FeederName", "PriSetFeederName", &U::PriSetItem, F(FeederName), E, 0, C, 1, 32, kMsg5714,
     nullptr, When(&U::PriIsTrayRecord), false, 0, nullptr, Args::Record},
    {5, "TrayDirection", "TrayDirection", "PriSetTrayDirection", Set(&U::PriSetTrayDirection), F(TrayDirection), E, 0,
     C, 0, 3, kMsg5715, nullptr, When(&U::PriIsSlotRecord)},
    {6, "RefList", "RefList", "PriSetRefList", Set(&U::PriSetRefList), F(SeqNum), K, 0, NC, 0, 0, kMsg5710, nullptr},
    {7, "GroupName", "GroupName", "PriSetGroupDeviceName", &U::PriSetItem, F(GroupDeviceName), D, 0, C, 0, 63,
     kMsg5725, nullptr, WOX_ROW_PLAIN, Args::Record},
    {8, "GroupRelation", "GroupRelation", "PriSetGroupRelation", &U::PriSetItem, F(GroupRelation), D, 0, C, 0,
     1, kMsg5726, nullptr, WOX_ROW_PLAIN, Args::Record},
    END,
};

const UnitRow FeederRows::kAvail[] = {
    {1, "Package", "Package", "PriSetPackageName", &U::PriSetItem, F(PackageName), D, 0, NC, 0, 0, 0, nullptr},
    {2, "FeedPitch", "FeedPitch", "PriSetFeedPitch", &U::PriSetItem, F(FeedPitch), D, 0, NC, 0, 0, 0,
     nullptr},
    {3, "ReelWidth", "ReelWidth", "PriSetReelWidth", &U::PriSetItem, F(ReelWidth), D, 0, NC, 0, 0, 0,
     nullptr},
    {4, "FdrAvailStyle", "FdrAvailStyle", "PriSetFeederStyle", &U::PriSetItem, F(FeederStyle), D, 0, NC, 0,
     0, 0, nullptr},
    {5, "FdrRecogCode", "FdrRecogCode", "PriSetFeederRecogCode", Set(&U::PriSetFeederRecogCode), F(RecogCode), K, 0, NC,
     0, 0, 0, nullptr},
    END,
};

#undef F
#undef END

const char* CUnitCoreFeederData::PriRecordName(const UnitRow&, std::int32_t) const { return m_szFeederId; }

int CUnitCoreFeederData::PriFinding(const UnitRow& row, int kind, const char* text, ErrStatus* status) const {
    const char* args[] = {m_szFeederId, text};
    return kind == 2 ? ReportEssentialDataError(row.func, __LINE__, row.code, 2, args, status)
                     : ReportValueRangeError(row.func, __LINE__, row.code, 2, args, status);
}

bool CUnitCoreFeederData::PriIsTrayRecord(const UnitRow&, const ItemRead& read) const {
    return m_pRecords != nullptr && IsTrayPosition(m_pRecords[read.record].FeederID);
}

bool CUnitCoreFeederData::PriIsSlotRecord(const UnitRow&, const ItemRead& read) const {
    return m_pRecords != nullptr && !IsTrayPosition(m_pRecords[read.record].FeederID);
}

// A tray's direction must be that of every earlier feeder of the same part number (exact
// comparison); unless "IgnoreRangeCheck" is set, each one that differs is reported (kMsg571C).
int CUnitCoreFeederData::PriSetTrayDirection(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') return PriFinding(row, 2, read.text, status);
    const double value = PriNumber(row, read.text);
    if (PriRange(row, value, row.min, row.max) != 0) return PriFinding(row, 3, read.text, status);
    const auto direction = TruncToShort(value);
    const FeederRecord& self = m_pRecords[read.record];
    bool differs = false;
    for (std::int32_t j = 0; j < read.record && IgnoreRangeCheck() == 0; ++j) {
        const FeederRecord& earlier = m_pRecords[j];
        if (std::strcmp(earlier.PartNumber, self.PartNumber) != 0 || earlier.TrayDirection == direction) continue;
        char now[16], before[16];
        std::snprintf(now, sizeof now, "%d", direction * 90);
        std::snprintf(before, sizeof before, "%d", earlier.TrayDirection * 90);
        const char* args[] = {m_szFeederId, now, before};
        ReportValueRangeError(row.func, __LINE__, kTrayDirectionDiffers, 3, args, status);
        differs = true;
    }
    if (!differs) PriStoreValue(row, read.record, direction);
    return 1;
}

// The tab-separated sequence numbers, appended to the RefList table after those of the earlier
// feeders; an empty token (two tabs in a row) gives no number. A token of more than ten
// characters or a negative number is reported (kMsg5710) and the feeder keeps no numbers. Numbers
// beyond the table's end are not stored but counted (up to one past the table), so that the
// total check reports the list.
int CUnitCoreFeederData::PriSetRefList(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) {
        SetError(row.func, __LINE__, kUnitCode, 1, status);
        return 0;
    }
    std::int32_t start = 0;
    for (std::int32_t j = 0; j < read.record; ++j) start += m_pRecords[j].SeqNum;
    std::int32_t count = 0;
    for (const char* p = read.text; *p != '\0';) {
        // A token of up to ten digits alone is read in place; any other is read from its own copy.
        const char* end = nullptr;
        long number = 0;
        if (static_cast<unsigned char>(*p) - unsigned{'0'} < 10) number = static_cast<long>(TextToLongLong(p, &end));
        std::size_t length = end != nullptr ? static_cast<std::size_t>(end - p) : 0;
        if (end == nullptr || (*end != '\t' && *end != '\0') || length > kMaxSeqDigits) {
            const char* tab = std::strchr(p, '\t');
            length = tab != nullptr ? static_cast<std::size_t>(tab - p) : std::strlen(p);
            char token[kMaxSeqDigits + 2] = {};
            std::memcpy(token, p, length < kMaxSeqDigits + 1 ? length : kMaxSeqDigits + 1);
            number = static_cast<long>(TextToLongLong(token));
            if (length > kMaxSeqDigits || number < 0) {
                SetError(row.func, __LINE__, row.code, 3, status);
                const char* args[] = {m_szFeederId, token};
                ReportCheckError(2, args, status);
                m_pRecords[read.record].SeqNum = 0;
                return 1;
            }
        }
        if (length > 0) {
            if (start + count < kRefListSize) m_lRefList[start + count] = static_cast<std::int32_t>(number);
            if (start + count <= kRefListSize) ++count;
        }
        p += length;
        if (*p == '\t') ++p;
    }
    if (start + count > kRefListSize) Trace("PriSetRefList RefList full");
    m_pRecords[read.record].SeqNum = static_cast<std::int16_t>(count);
    return 1;
}

// The recognition code splits into its text and its number.
int CUnitCoreFeederData::PriSetFeederRecogCode(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (m_pRecords == nullptr) return PriNoRecord(row, status);
    FeederRecord& r = m_pRecords[read.record];
    SplitRecogCode(read.text, r.RecogText, &r.RecogCode);
    return 1;
}
