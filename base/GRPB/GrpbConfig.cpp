// The group configuration: the base information service's begin, data and end, the
// configuration time-out, the tables built from a line description and the GrpInfo.cfg snapshot.
#include "base/GRPB/GRPB.h"
#include "base/GRPB/GrpbInternal.h"

#include "base/File_IF/File_IF.h"
#include "platform/KwOsInterface.h"

#include <cstring>
#include <string>

namespace grpb {
namespace {

constexpr const char* kFilePath = "C:/Qelt/System/Data/Host/GrpInfo.cfg";

// A record passes with at most 16 stations of at most 8 slots each and an own station counted from
// 1. A record without stations fails too, because no number lies between 1 and 0.
bool Fits(const GroupInfoRecord& r) {
    if (r.stationCount > kStations || r.ownStation < 1 || r.ownStation > r.stationCount) return false;
    for (int s = 0; s < r.stationCount; ++s)
        if (r.stations[s].slotCount > kSlots) return false;
    return true;
}

// Builds the station and group tables of a record; {kOk, kOk} or the fault.
ERROR_INFO Build(const GroupInfoRecord& r, Tables& t) {
    // Tested before the tables are touched. A bad station or slot count gets the same code as a
    // group number above 32.
    if (!Fits(r)) return {kGroupTooHigh, kOk};
    // Fields not reset here, such as a group's command sequence, keep their values, so a new
    // configuration does not restart the numbering.
    for (GroupRecord& g : t.groups) {
        g.state = kGroupUnused;
        g.firstStation = kNoStation;
        g.entryCount = 0;
    }
    t.highestGroup = 0;
    // No group number equals -1, so the first used slot opens a run even for group 0.
    int previous = -1;
    for (int s = 0; s < r.stationCount; ++s) {
        const GroupStation& in = r.stations[s];
        StationRecord& st = t.stations[s];
        st.address = in.address;
        int count = 0;
        for (int j = 0; j < in.slotCount && j < kSlots; ++j) {
            const std::uint8_t kind = in.slotKind[j];
            // Skipped slots leave `previous` alone, so a group may continue across them, as it may
            // across stations.
            if (kind == 0 || kind == 255) continue;
            const std::uint8_t g = in.group[j];
            MemberEntry& m = st.entries[count];
            m = MemberEntry{static_cast<std::uint8_t>(1u << j), in.logicalId[j], g, 0, 0, 0};
            // Raised before the limit check, so a refused trial still shows the offending number
            // in the message buffer.
            if (g > t.highestGroup) t.highestGroup = g;
            if (g > kMaxGroup) return {kGroupTooHigh, kOk};
            GroupRecord& gr = t.groups[g];
            if (g != previous) {
                // A group that is already idle here had an earlier run. Groups 1, 1, 2, 1 fail at
                // the last slot, where `previous` is 2 and group 1 is idle. Group 0 may come back.
                if (gr.state == kIdle && g != 0) return {kNotContiguous, kOk};
                gr.state = kIdle;
                gr.firstStation = static_cast<std::uint8_t>(s);
                gr.firstEntry = static_cast<std::uint8_t>(count);
            }
            ++gr.entryCount;
            previous = g;
            ++count;
            // Kind 2 also takes up the following slot, which gets no member: after j = 2 the next
            // slot looked at is 4.
            if (kind == 2) ++j;
        }
        st.count = static_cast<std::uint8_t>(count);
    }
    // Without a group number above 0 the whole line becomes group 1. Its count is at most 16 * 8 =
    // 128 and fits the byte.
    if (t.highestGroup == 0) {
        int all = 0;
        for (int s = 0; s < r.stationCount; ++s)
            for (int e = 0; e < t.stations[s].count; ++e, ++all) t.stations[s].entries[e].group = 1;
        GroupRecord& one = t.groups[1];
        one.state = kIdle;
        one.firstStation = 0;
        one.firstEntry = 0;
        one.entryCount = static_cast<std::uint8_t>(all);
    }
    return {kOk, kOk};
}

// A match needs group 0 in every compared slot, so a record that numbers its groups is built anew
// each time. Addresses are not compared; a change of address alone takes the short way in Data.
bool Unchanged(const GroupInfoRecord& now, const GroupInfoRecord& stored) {
    if (now.stationCount != stored.stationCount || now.ownStation != stored.ownStation) return false;
    for (int s = 0; s < now.stationCount && s < kStations; ++s) {
        const GroupStation& a = now.stations[s];
        const GroupStation& b = stored.stations[s];
        if (a.kind != b.kind || a.slotCount != b.slotCount) return false;
        for (int j = 0; j < a.slotCount && j < kSlots; j += a.slotKind[j] == 2 ? 2 : 1)
            if (a.slotKind[j] != b.slotKind[j] || a.logicalId[j] != b.logicalId[j] || a.group[j] != 0) return false;
    }
    return true;
}

bool WriteSnapshot(ERROR_INFO* status) {
    ERROR_INFO st{};
    // The 5520 bytes end just before dResult. On failure the sub code is the failed step, and the
    // file error code is dropped: a failed create gives {0x61F2, 3}.
    if (GRPB_WriteFile(kFilePath, &State(), kFileBytes, &st)) return true;
    *status = {kFileFailed, st.ErrCode};
    return false;
}

// Starts the configuration timer; on failure the state falls back (1 to 0, 3 to 2).
bool RestartConfigTimer(ERROR_INFO* st) {
    StateBlock& b = State();
    if (StartTimer(kConfigTimerId, kConfigTicks, st)) return true;
    // Without a running timer, a configuration whose end never arrives would stay open.
    if (b.configState == kConfiguringNew) b.configState = kUnconfigured;
    else if (b.configState == kConfiguringTables) b.configState = kConfigured;
    return false;
}

int Begin(ERROR_INFO* status) {
    StateBlock& b = State();
    const int point = b.configState == kConfigured ? 6 : 5;
    if (b.configState == kConfigured) {
        const StationRecord& own = b.tables.stations[b.ownStation];
        // A configured line is not reopened while a group with a member on this station is
        // reserved or executing.
        for (int e = 0; e < own.count && b.ownStation < kStations; ++e) {
            const std::uint8_t g = own.entries[e].group;
            if (g <= kMaxGroup && b.tables.groups[g].state != kIdle) return *status = {kOwnGroupInUse, kOk}, 0;
        }
    } else if (b.configState != kUnconfigured) {
        CancelTimer(kConfigTimerId);
    }
    ERROR_INFO st{};
    if (!StartTimer(kConfigTimerId, kConfigTicks, &st)) {
        ErrorLog(point, st.ErrCode, st.SubErrCode);
        *status = {kTimerFailed, st.ErrCode};
        if (b.configState == kConfiguringNew) b.configState = kUnconfigured;
        else if (b.configState == kConfiguringTables) b.configState = kConfigured;
        return 0;
    }
    // The state moves only once the timer runs, so a failed start leaves states 0 and 2 as they
    // were. A begin repeated in state 1 or 3 just restarts the time-out.
    if (b.configState == kUnconfigured) b.configState = kConfiguringNew;
    else if (b.configState == kConfigured) b.configState = kConfiguringTables;
    return 1;
}

int Data(ERROR_INFO* status) {
    StateBlock& b = State();
    if (!Run().record) return *status = {kWrongState, kOk}, 0;
    const GroupInfoRecord& r = *Run().record;
    // The time-out is stopped for the build and the file write, then started again below whether
    // or not the record was accepted.
    CancelTimer(kConfigTimerId);
    bool applied = false;
    if (!Unchanged(r, b.stored)) {
        // The trial is built over what the message buffer holds, as the tables are built over
        // the state block's.
        Tables trial;
        std::memcpy(&trial, b.message, sizeof trial);
        // The trial build keeps a faulty record away from the live tables, which Build would leave
        // half filled.
        const ERROR_INFO built = Build(r, trial);
        std::memcpy(b.message, &trial, sizeof trial);
        if (built.ErrCode != kOk) {
            *status = built;
        } else {
            std::memcpy(b.message, &r, sizeof r);
            b.updateKind = 1;
            // Written before the live tables change, so the file holds the previous tables and
            // stored record, with the new record in its message area. A failed write leaves the
            // live tables as they were.
            if (WriteSnapshot(status)) {
                // The answer can be ignored: it depends on the record alone, and the trial has
                // just accepted it.
                Build(r, b.tables);
                b.stationCount = r.stationCount;
                // The record counts stations from 1, the state block from 0: station 1 becomes
                // index 0.
                b.ownStation = static_cast<std::uint8_t>(r.ownStation - 1);
                b.stored = r;
                // Once a record is applied, a time-out or failed timer falls back to configured,
                // even in a first configuration, and End succeeds.
                b.configState = kConfiguringTables;
                applied = true;
            }
        }
    } else {
        std::memcpy(b.message, &r, sizeof r);
        b.updateKind = 2;
        if (WriteSnapshot(status)) {
            for (int s = 0; s < r.stationCount && s < kStations; ++s)
                b.stored.stations[s].address = b.tables.stations[s].address = r.stations[s].address;
            applied = true;
        }
    }
    ERROR_INFO st{};
    // A refused record keeps its own error. After an applied one the timer fault goes into the
    // status, but the answer stays 1.
    if (!RestartConfigTimer(&st) && applied) *status = {kTimerFailed, st.ErrCode};
    return applied ? 1 : 0;
}

int End(ERROR_INFO* status) {
    StateBlock& b = State();
    CancelTimer(kConfigTimerId);
    // Still in state 1 means that no new tables were applied since the begin.
    if (b.configState == kConfiguringNew) {
        b.configState = kUnconfigured;
        *status = {kNotConfigured, kOk};
        return 0;
    }
    b.configState = kConfigured;
    return 1;
}

// Begin, data and end from the base information service's task.
int Entry(Event ev, const GroupInfoRecord* record, ERROR_INFO* status) {
    if (!status) return 0;
    *status = {kOk, kOk};
    if (!OSLockObject(kStateSem, 0, nullptr, 0)) {
        status->ErrCode = kBusy;
        return 0;
    }
    StateBlock& b = State();
    // Set under the semaphore, because Data reads the record through this pointer. A null record
    // overwrites the old pointer and is refused there.
    if (ev == kData) Run().record = record;
    b.event = ev;
    const int answer = DispatchConfig(ev, status);
    OSUnlockObject(kStateSem, nullptr, 0);
    return answer;
}

}  // namespace

// The caller must hold semaphore 185. Data and end are refused outside a configuration, while a
// time-out that comes too late changes nothing and still answers 1.
int DispatchConfig(Event ev, ERROR_INFO* status) {
    StateBlock& b = State();
    const bool configuring = b.configState == kConfiguringNew || b.configState == kConfiguringTables;
    switch (ev) {
    case kBegin: return Begin(status);
    case kData:
    case kEnd:
        if (!configuring) return *status = {kWrongState, kOk}, 0;
        return ev == kData ? Data(status) : End(status);
    case kConfigTimeout:
        if (b.configState == kConfiguringNew) b.configState = kUnconfigured;
        else if (b.configState == kConfiguringTables) b.configState = kConfigured;
        return 1;
    default: return 0;
    }
}

}  // namespace grpb

using namespace grpb;

int GRPB_SetGroupStart(ERROR_INFO* status) { return Entry(kBegin, nullptr, status); }
int GRPB_SetGroupInfo(const GroupInfoRecord* record, ERROR_INFO* status) { return Entry(kData, record, status); }
int GRPB_SetGroupEnd(ERROR_INFO* status) { return Entry(kEnd, nullptr, status); }

int GRPB_MakeDirs(const char* path, ERROR_INFO* status) {
    const std::string p = path;
    // Prefixes ending before each "/", deepest first, until one exists.
    std::size_t from = p.size();
    std::uint32_t err = 0;
    for (;;) {
        // For "C:/a/b/f.cfg" this tests "C:/a/b", then "C:/a", then "C:". If "C:/a" exists,
        // creation starts with "C:/a/b".
        const std::size_t slash = p.rfind('/', from == 0 ? 0 : from - 1);
        if (slash == std::string::npos || slash == 0) {
            from = 0;
            break;
        }
        if (Kw_chdir(p.substr(0, slash).c_str(), &err)) {
            from = slash + 1;
            break;
        }
        // Only a missing folder leads one level up; another error ends the search.
        if (err != KW_FE_NOENT) return *status = {2, err}, 0;
        from = slash;
    }
    for (std::size_t slash = p.find('/', from); slash != std::string::npos; slash = p.find('/', slash + 1)) {
        const std::string folder = p.substr(0, slash);
        if (!Kw_mkdir(folder.c_str(), &err) && err != KW_FE_EXIST) return *status = {1, err}, 0;
        // An existing name is accepted above, so this test is what tells a folder from a plain
        // file.
        if (!Kw_chdir(folder.c_str(), &err)) return *status = {2, err}, 0;
    }
    return 1;
}

int GRPB_WriteFile(const char* path, const void* data, std::uint32_t size, ERROR_INFO* status) {
    *status = {0, 0};
    if (!GRPB_MakeDirs(path, status)) return 0;
    std::uint32_t err = 0;
    // Kw_create refuses an existing file, so the old one has to go first. If a later step fails,
    // the old contents are already lost.
    if (!Kw_remove(path, &err) && err != KW_FE_NOENT) return *status = {8, err}, 0;
    std::FILE* f = Kw_create(path, &err);
    if (!f) return *status = {3, err}, 0;
    // The data is one item of `size` bytes, so a partial write counts as 0 items and fails.
    if (Kw_fwrite(data, size, 1, f, &err) != 1) {
        *status = {6, err};
        // Closed without an error code, since the write fault is the one to report.
        Kw_fclose(f, nullptr);
        return 0;
    }
    if (!Kw_fclose(f, &err)) return *status = {7, err}, 0;
    return 1;
}
