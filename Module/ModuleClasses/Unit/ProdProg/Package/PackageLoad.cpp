// Package records: allocation, names, the loading of the PACKAGE.GENERIC sections with the tray
// cavity map, and the copy and reset of records.
#include "Common/TextHelpers.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int32_t kItemRecord = 2;  // path kind of the PACKAGE sections: opened, so that a missing one is seen
// Size of the text buffer that PriSetTrayinfData keeps on the stack for the TrayInfo item.
constexpr std::uint32_t kTrayInfoBuffer = 5120;
constexpr std::uint32_t kMissingTrayInfo = kMsg5A21;
constexpr std::uint32_t kTrayInfoTooLarge = kMsg5A4C;

}  // namespace

// Puts a record into its starting state, for new records and for cleared ones. Everything is reset
// first and the fields that do not start empty are set afterwards; the other order would wipe
// them.
void InitPackageRecord(PackageRecord* record) {
    *record = PackageRecord{};
    // These values stay in force when an item whose row says Keep is empty, or when its row is
    // passed over. Each lies within the limits of its row, for example 18.0 within 10.0 to 25.0.
    record->trayStackPartQty = 1;
    record->indexingSpeed = 1;
    record->bodyBottomToHoleCenter = 18.0;
    record->blankCavityOfPairParts = 1;
    record->carrierTapeColor = 1;
    record->checkTypeWithVision = 1;
    record->numberOfSlotsOccupied = 1;
    record->doTrayCollisionCheck = 1;
}

CUnitCorePartPackage* CUnitCorePartPackage::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePartPackage, kCoreIndexes>::Get(coreIndex, "CUnitCorePartPackage");
}

// The area is ignored, as there is only one kind of record here. The pointer is valid only until
// ClearInsideData frees the array.
void* CUnitCorePartPackage::PriRowRecord(std::uint8_t, std::int32_t record) const {
    if (m_pRecords == nullptr || record < 0 || record >= m_sPackageCount) return nullptr;
    return &m_pRecords[record];
}

void CUnitCorePartPackage::ClearInsideData() {
    // The records are this unit's alone; they go back to the pool they came from.
    if (m_pRecords != nullptr) PoolFree(m_pRecords, m_pPrgAlloc);
    // Pointer and count are reset together, so a second call frees nothing and the index tests
    // refuse every record.
    m_pRecords = nullptr;
    m_sPackageCount = 0;
}

int CUnitCorePartPackage::AllocatePartPackage(std::int16_t count, ErrStatus* status) {
    // No packages is a valid job and counts as success; SetPartPackName and SetPartPackDt then
    // also return 1 without doing anything.
    if (count <= 0) {
        m_sPackageCount = 0;
        Trace("AllocatePartPackage PrgOK0");
        return 1;
    }
    m_pRecords = static_cast<PackageRecord*>(
        PoolAlloc(static_cast<std::uint32_t>(count * sizeof(PackageRecord)), m_pPrgAlloc));
    // The count goes to 0 with the missing array, so that no later loop runs over records that do
    // not exist.
    if (m_pRecords == nullptr) {
        m_sPackageCount = 0;
        if (status != nullptr) *status = {kNoMemory, 0};
        unittrace::Line(0, "CUnitCorePartPackage %d", __LINE__);
        Trace("AllocatePartPackage PrgNG");
        return 0;
    }
    m_sPackageCount = count;
    // The pool hands out plain memory, so each record gets its starting state before use. The
    // empty name it leaves marks the record as free for SetPartPackName.
    for (std::int16_t i = 0; i < count; ++i) InitPackageRecord(&m_pRecords[i]);
    return 1;
}

// Finds the record of a name or takes the first free one for it. With three empty records, "A"
// gets 0, "B" gets 1, and "a" gives 0 again, because case is ignored.
int CUnitCorePartPackage::SetPartPackName(const char* name, std::int16_t* index, ErrStatus* status) {
    if (m_sPackageCount <= 0 || m_pRecords == nullptr) {
        Trace("SetPartPackName NoPck");
        return 1;
    }
    if (name == nullptr || name[0] == '\0') {
        if (status != nullptr) *status = {kUnitCode, 0};
        Trace("SetPartPackName PrgNG1");
        return 0;
    }
    for (std::int16_t i = 0; i < m_sPackageCount; ++i) {
        PackageRecord& r = m_pRecords[i];
        // An empty name ends the search: the record is taken on the spot, and those behind it are
        // not looked at. Names are therefore expected to fill the array from the front.
        if (r.packageName[0] == '\0') CopyText(r.packageName, name);
        else if (StrCmpNoCase(r.packageName, name) != 0) continue;
        if (index != nullptr) *index = i;
        return 1;
    }
    // Every record holds another name, so there is no room for this one.
    if (status != nullptr) *status = {kUnitCode, 0};
    Trace("SetPartPackName PrgNG2");
    return 0;
}

namespace {
// An index outside the records: {kFault5A01, 0}.
bool Outside(std::int16_t n, std::int16_t count, const PackageRecord* records, ErrStatus* status) {
    if (records != nullptr && n >= 0 && n < count) return false;
    if (status != nullptr) *status = {CUnitCorePartPackage::kUnitCode, 0};
    return true;
}
}  // namespace

// Renames a record without looking for duplicates. A null name is stored as an empty one, which
// makes the record count as free in SetPartPackName.
int CUnitCorePartPackage::PartPackageNameOverwrite(std::int16_t n, const char* name, ErrStatus* status) {
    if (Outside(n, m_sPackageCount, m_pRecords, status)) return 0;
    CopyText(m_pRecords[n].packageName, name != nullptr ? name : "");
    return 1;
}

// Copies one way: the target becomes equal to the source, name included, and the source stays as
// it is. Both indexes are tested before anything is written.
int CUnitCorePartPackage::ExchangePartPackageData(std::int16_t from, std::int16_t to, ErrStatus* status) {
    if (Outside(from, m_sPackageCount, m_pRecords, status) || Outside(to, m_sPackageCount, m_pRecords, status))
        return 0;
    if (from != to) m_pRecords[to] = m_pRecords[from];
    return 1;
}

int CUnitCorePartPackage::ClearPartPackageData(std::int16_t n, ErrStatus* status) {
    if (Outside(n, m_sPackageCount, m_pRecords, status)) return 0;
    // The name is emptied too, so the record can be taken again; the number of records does not
    // change.
    InitPackageRecord(&m_pRecords[n]);
    return 1;
}

int CUnitCorePartPackage::SrchPartPackageIdx(const char* name, std::int16_t* index) const {
    if (name == nullptr || index == nullptr || m_pRecords == nullptr) return 0;
    for (std::int16_t i = 0; i < m_sPackageCount; ++i) {
        // Case counts here, unlike in SetPartPackName: "abc" does not find "ABC". When nothing
        // matches, the caller's index is left alone.
        if (std::strncmp(m_pRecords[i].packageName, name, kPackageNameSize) == 0) {
            *index = i;
            return 1;
        }
    }
    return 0;
}

int CUnitCorePartPackage::IsExistMarkOnTray(std::int16_t n) const {
    return m_pRecords != nullptr && n >= 0 && n < m_sPackageCount && m_pRecords[n].markCount > 0 ? 1 : 0;
}

// --- Loading ----------------------------------------------------------------------------------

int CUnitCorePartPackage::SetPartPackDt(std::uint32_t localData, std::int16_t n, ErrStatus* status) {
    if (m_sPackageCount <= 0) {
        Trace("SetPartPackDt NoPck");
        return 1;
    }
    if (Outside(n, m_sPackageCount, m_pRecords, status)) {
        Trace("SetPartPackDt PrgNG1");
        return 0;
    }
    // Serves both as the flag and as the trace text; the chain stops at the first step that fails.
    const char* failed = nullptr;
    // The order carries data from step to step: Information stores the packaging type and tray
    // quantities, Process tests that type and stores the tray type, and the cavity map needs all
    // of them. The two feeder checks come last, when the record is filled. What was stored before
    // a failure stays in the record.
    if (!PriSetInfoData(localData, n, status)) failed = "SetPartPackDt(Info) ERR1";
    else if (!PriSetProcData(localData, n, status)) failed = "SetPartPackDt(Proc) ERR2";
    else if (!PriSetTrayinfData(localData, n, status)) failed = "SetPartPackDt(Trayinf) ERR3";
    else if (!PriCheckTraySizeForTrayFeeder(n, status)) failed = "SetPartPackDt(TrayFeeder) ERR4";
    else if (!PriCheckFeederWidthPitchForTapeFeeder(n, status)) failed = "SetPartPackDt(TapeFeeder) ERR5";
    if (failed != nullptr) {
        Trace(failed);
        Trace("SetPartPackDt PrgNG2");
        return 0;
    }
    Trace("SetPartPackDt PrgOK");
    return 1;
}

int CUnitCorePartPackage::PriSetInfoData(std::uint32_t localData, std::int16_t n, ErrStatus* status) {
    CUnitSection section(*this, localData, kItemRecord, "PriSetInfoData");
    const char* args[] = {m_pRecords[n].packageName};
    if (localData == 0) return section.Load(nullptr, false, true, 0, nullptr, status);
    // A section that cannot be opened is judged with the package name and the code for missing
    // information; there is nothing to close then.
    if (!section.Open("PACKAGE.GENERIC.INFORMATION", status))
        return section.EvaluateOpen(true, kMissingInformation, status, 1, args);
    // The rows run under a name of their own, and the method's name is put back before closing.
    section.Name("PriSetGetInfo");
    const int walked = section.Rows(PackageRows::kInformation, n, status);
    section.Name("PriSetInfoData");
    // Only a failed walk turns the result to 0. The section is closed in both cases.
    return section.Close(walked == CUnitSection::kFailed ? 0 : 1, status);
}

int CUnitCorePartPackage::PriSetProcData(std::uint32_t localData, std::int16_t n, ErrStatus* status) {
    CUnitSection section(*this, localData, kItemRecord, "PriSetProcData");
    const char* args[] = {m_pRecords[n].packageName};
    if (localData == 0) return section.Load(nullptr, false, true, 0, nullptr, status);
    if (!section.Open("PACKAGE.GENERIC.PROCESS", status))
        return section.EvaluateOpen(true, kMissingProcess, status, 1, args);
    section.Name("PriSetGetProc");
    const int walked = section.Rows(PackageRows::kProcess, n, status);
    section.Name("PriSetProcData");
    return section.Close(walked == CUnitSection::kFailed ? 0 : 1, status);
}

// --- Tray cavity map --------------------------------------------------------------------------

bool CUnitCorePartPackage::PriIsPackType(std::int16_t n, const char* type) const {
    return StrCmpNoCase(m_pRecords[n].packType, type) == 0;
}

// Marks a full grid of cavities from the upper left corner; 2 rows and 3 columns give six '1'
// cells, and all others stay 0.
void CUnitCorePartPackage::PriFillMatrixTray(PackageRecord& r) {
    std::memset(r.trayMap, 0, sizeof r.trayMap);
    int rows = r.trayRowQty, columns = r.trayColumnQty;
    // A tray too large for the map in either direction gets a square of kTrayMapRows instead,
    // which keeps the loops within the map.
    if (rows > kTrayMapRows || columns > kTrayMapColumns) rows = columns = kTrayMapRows;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) r.trayMap[row][column] = '1';
}

int CUnitCorePartPackage::PriSetTrayinfData(std::uint32_t localData, std::int16_t n, ErrStatus* status) {
    if (localData == 0 || !PriIsPackType(n, "Tray")) return 1;
    PackageRecord& r = m_pRecords[n];
    // These types have a regular grid, so the map is worked out from the quantities and no section
    // is read.
    if (r.trayType == 0 || r.trayType == 2 || r.trayType == 4) {
        PriFillMatrixTray(r);
        return 1;
    }
    if (r.trayType != 6 && r.trayType != 7) return 1;
    CUnitSection section(*this, localData, kItemRecord, "PriSetTrayinfData");
    if (!section.Open("PACKAGE.GENERIC.TRAYINF", status)) return section.EvaluateOpen(false, 0, status);
    section.Name("PriSetGetTrayinf");
    char text[kTrayInfoBuffer];
    // A failed read is reported, but the step still closes with 1 passed on, as it does after
    // findings in the map text.
    if (section.Read("TrayInfo", text, sizeof text, status)) {
        PriSetTrayInfo(n, text, status);
    } else {
        SetJobApiError("ZibJobLocalGetItemValue", __LINE__, status);
        ReportPrgNG("PriSetGetTrayinf", status);
    }
    section.Name("PriSetTrayinfData");
    return section.Close(1, status);
}

// The map of a tray that names its cavities: two heading tokens, then pairs of a row number
// (from 1) and a row text whose characters from the second on are the columns.
void CUnitCorePartPackage::PriSetTrayInfo(std::int16_t n, const char* text, ErrStatus* status) {
    PackageRecord& r = m_pRecords[n];
    const char* args[] = {r.packageName, nullptr, nullptr};
    // An empty text is reported before the map is cleared, so the previous map stays.
    if (text[0] == '\0') {
        ReportEssentialDataError("PriSetTrayInfo", __LINE__, kMissingTrayInfo, 1, args, status);
        return;
    }
    // Rows the text does not name end up without cavities. The zeros also show further down which
    // rows are still unfilled.
    std::memset(r.trayMap, 0, sizeof r.trayMap);
    if (r.trayColumnQty > kTrayMapColumns || r.trayRowQty > kTrayMapRows) {
        char columns[16], rows[16];
        std::snprintf(columns, sizeof columns, "%d", r.trayColumnQty);
        std::snprintf(rows, sizeof rows, "%d", r.trayRowQty);
        args[1] = columns;
        args[2] = rows;
        ReportValueRangeError("PriSetTrayInfo", __LINE__, kTrayInfoTooLarge, 3, args, status);
        return;
    }
    // A negative quantity becomes 0; converted directly, it would turn into a huge copy length.
    const std::size_t columns = r.trayColumnQty > 0 ? static_cast<std::size_t>(r.trayColumnQty) : 0;
    // Tokens as strtok gives them: separators ",", CR and LF, empty tokens skipped.
    const auto token = [](const char*& p, std::size_t* length) -> const char* {
        // The text is not changed and tokens are not terminated, so the length must be used along
        // with the pointer.
        p += std::strspn(p, ",\r\n");
        if (*p == '\0') return nullptr;
        const char* start = p;
        *length = std::strcspn(p, ",\r\n");
        p += *length;
        return start;
    };
    const char* p = text;
    std::size_t length = 0;
    for (int skip = 0; skip < 2; ++skip)
        if (token(p, &length) == nullptr) return;
    // Counts the rows stored, not the pairs read; passed-over pairs do not use up the limit.
    int counted = 0;
    while (counted < kTrayMapRows) {
        const char* number = token(p, &length);
        if (number == nullptr) return;
        const int row = std::atoi(number);
        // The row text is taken before the number is judged, so that a refused row is skipped as a
        // whole pair and the next token is a number again.
        const char* rowText = token(p, &length);
        if (rowText == nullptr) return;
        // Rows are numbered from 1; a row number outside the tray names no row.
        if (row < 1 || row > r.trayRowQty) continue;
        char* mapRow = r.trayMap[row - 1];
        // The first text for a row wins; a later pair with the same number is passed over.
        if (mapRow[0] != '\0') continue;
        // The first character is not a column. "X1101" has 4 columns: a tray of 3 takes "110", and
        // a tray of 6 takes all four and keeps 0 in the last two.
        const std::size_t given = length > 1 ? length - 1 : 0;
        std::memcpy(mapRow, rowText + 1, given < columns ? given : columns);
        ++counted;
    }
}
