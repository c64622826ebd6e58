/*
 * Builds the one data object from the job image, opens and closes its sections by path, and
 * releases it again. The header of the data area holds the shared state: its key, the inUse flag
 * and the count of open sections decide what a call may do. Create claims the area and hands out
 * its key, opening a section raises the count, and release is refused until section closes bring
 * the count back to 0. The exported functions clear the status record, run ZDMAPI_Init and pass
 * the inner status through Answer.
 */
#include "legacy/DataManager/NcData.h"

#include "RUV/DATAAPI/ZDMAPI.h"
#include "legacy/DataManager/DmFault.h"
#include "legacy/DataManager/NcAnalysis.h"
#include "legacy/DataManager/NcSections.h"

#include <cctype>
#include <cstring>

namespace legacydm {

namespace {
constexpr const char* kSource = "MGRfuncEx";
}  // namespace

// The result only wraps the area's address, so separate copies work on the same header and heap.
// It may wrap null, so Header() must wait until CheckDataKey or an explicit test has passed.
DataArea TheDataArea() { return DataArea(ZDMAPI_Areas().data); }

// Tests the area's address before reading its header, then the key's top byte, then the whole key:
// 0x02000001 fails at the top byte, while 0x01000001 goes on to the comparison. The stale argument
// picks the wording of the last fault and leaves the status at 197.
std::uint32_t CheckDataKey(std::uint32_t key, const char* op, StaleText stale) {
    if (ZDMAPI_Areas().data == nullptr) return DM_FAULT(op, "DataArea don't exist."), 146;
    if ((key >> 24) != 1) {
        DM_FAULT(op, "Invalid Value, Data Key[0x%08lX] USE_COUNT[%d].", static_cast<unsigned long>(key), 1);
        return 197;
    }
    // A key of an area without data (none created yet) is as stale as one of closed data.
    if (key != TheDataArea().Header().dataKey || TheDataArea().Header().inUse == 0) {
        if (stale == StaleText::Open) DM_FAULT(op, "Invalid Data Key[0x%08lX].", static_cast<unsigned long>(key));
        else DM_FAULT(op, "Invalid Value, Data Key[0x%08lX].", static_cast<unsigned long>(key));
        return 197;
    }
    return 0;
}

// Follows the section links from the first one, so index 3 takes two steps. The kNone test ends
// the walk if the chain is shorter than sectionCount. On 221 the section pointer is already set,
// so callers must go by the status.
std::uint32_t FindOpenSection(DataArea& area, std::uint32_t index, const char* op, NcSection*& section) {
    const DataAreaHeader& h = area.Header();
    section = nullptr;
    if (index >= 1 && index <= h.sectionCount) {
        std::uint32_t at = h.firstSection;
        for (std::uint32_t i = 1; i < index && at != kNone; ++i) at = area.At<NcSection>(at).next;
        if (at != kNone) section = &area.At<NcSection>(at);
    }
    if (section == nullptr) {
        DM_FAULT(op, "Section failed to search.");
        return 198;
    }
    if (section->open == 0) {
        DM_FAULT(op, "Section is not Open. Index[%ld].", static_cast<long>(index));
        return 221;
    }
    return 0;
}

}  // namespace legacydm

namespace {

using namespace legacydm;

// Releases the data object under the lock; 197 or 213 keep it.
std::uint32_t CloseData(std::uint32_t key, const char* op) {
    if (!Lock(op, kSource)) return 146;
    DataArea area = TheDataArea();
    std::uint32_t status = CheckDataKey(key, op, StaleText::Other);
    // An open section keeps the heap alive, because its paths, tables and values all lie in the
    // memory wiped below.
    if (status == 0 && area.Header().openSections != 0) {
        DM_FAULT(op, "SectionHandle still is opening. Data Key[0x%08lX].", static_cast<unsigned long>(key));
        status = 213;
    }
    if (status == 0) {
        ZDMAPI_Areas().read->building = 0;
        DataAreaHeader& h = area.Header();
        // Must run before heapUse is zeroed, since that count limits the wipe to the bytes handed
        // out.
        std::memset(area.Heap(), 0, h.heapUse);
        h.inUse = 0;
        h.heapUse = 0;
        h.sectionCount = 0;
        h.openSections = 0;
        h.firstSection = h.lastSection = kNone;
        h.readArea = 0;
        // The area is reused by the next Create, so the key is moved on to tell the new object
        // from the one closed here.
        h.dataKey = NextKey(h.dataKey);
    }
    Unlock();
    return status;
}

// Checks the arguments, claims the area under the lock, analyses the image and writes the key out
// last, so a failed call leaves *dataKey as it was.
std::uint32_t Create(std::uint8_t type, std::uint32_t jobKey, std::uint32_t* dataKey) {
    constexpr const char* kOp = "ZDMAPI_CreateNcData";
    if (const std::uint32_t s = CheckManagerType(type, kOp, kSource)) return s;
    const ZdmAreas& areas = ZDMAPI_Areas();
    if (areas.data == nullptr) return DM_FAULT(kOp, "DataArea don't exist."), 146;
    if ((jobKey >> 24) != 1) {
        DM_FAULT(kOp, "Invalid Value, NCDataKey[0x%08lX] USE_COUNT[%d].", static_cast<unsigned long>(jobKey), 1);
        return 17;
    }
    if (jobKey != areas.read->ncDataKey) {
        DM_FAULT(kOp, "Invalid Value, Create NcData Key[0x%08lX]", static_cast<unsigned long>(jobKey));
        return 17;
    }
    if (dataKey == nullptr) return DM_FAULT(kOp, "DataKey is NULL."), 17;
    if (!Lock(kOp, kSource)) return 146;
    DataArea area = TheDataArea();
    DataAreaHeader& h = area.Header();
    // The test and the setting of inUse share one hold of the lock, so of two concurrent calls one
    // claims the area and the other gets 222.
    if (h.inUse != 0) {
        Unlock();
        return DM_FAULT(kOp, "DataArea is Used."), 222;
    }
    h.inUse = 1;
    h.readArea = 0;
    // Offset 0 is a valid place in the heap, so an empty list is marked with kNone instead of 0.
    h.firstSection = h.lastSection = kNone;
    // The job cannot be closed while data analysed from its image is open.
    areas.read->building = 1;
    Unlock();
    const std::uint32_t status = AnalyzeImage(area, areas.image, areas.read->size);
    if (status != 0) {
        // A failed analysis goes through the normal release, which wipes the partly built sections
        // and clears building, so the job is not held by data that was never handed out. The
        // caller gets the status of the analysis, not that of the release.
        CloseData(h.dataKey, kOp);
        DM_FAULT(kOp, "NC File failed to analyze.");
        return status;
    }
    *dataKey = h.dataKey;
    return 0;
}

// Compares by the stored length, without needing a terminator in the heap. The cast to unsigned
// char matters because std::tolower is undefined for negative values other than EOF.
bool SamePath(DataArea& area, const NcSection& s, const char* path, std::size_t length) {
    if (s.pathLength != length) return false;
    const std::uint8_t* p = area.Bytes(s.path);
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(p[i]) != std::tolower(static_cast<unsigned char>(path[i]))) return false;
    return true;
}

// Sets *index to 0 as soon as the pointer is known to be good, so later failures leave 0, which is
// no valid section index.
std::uint32_t OpenSection(std::uint8_t type, std::uint32_t key, const char* path, std::uint32_t* index) {
    constexpr const char* kOp = "ZDMAPI_OpenNcSection";
    if (const std::uint32_t s = CheckManagerType(type, kOp, kSource)) return s;
    if (index == nullptr) return DM_FAULT(kOp, "Section Index is NULL."), 17;
    *index = 0;
    if (path == nullptr) return DM_FAULT(kOp, "Invalid Value, SectionPath is NULL."), 17;
    if (!Lock(kOp, kSource)) return 146;
    std::uint32_t status = CheckDataKey(key, kOp, StaleText::Open);
    Unlock();
    if (status != 0) return status;
    DataArea area = TheDataArea();
    const std::size_t length = std::strlen(path);
    std::uint32_t found = 0, at = area.Header().firstSection;
    // The counter i keeps step with the links, so found is the 1-based position that
    // FindOpenSection later walks to. With equal paths in second and fourth place, the answer is
    // 2.
    for (std::uint32_t i = 1; at != kNone; ++i, at = area.At<NcSection>(at).next) {
        if (SamePath(area, area.At<NcSection>(at), path, length)) {
            found = i;
            break;
        }
    }
    if (found == 0) return DM_FAULT(kOp, "SectionPath failed to search."), 210;
    if (!Lock(kOp, kSource)) return 146;
    NcSection& s = area.At<NcSection>(at);
    // A section has one open flag and one row cursor, so a second open is refused instead of
    // shared. The refusal leaves the count unchanged, and one close matches one open.
    if (s.open != 0) {
        DM_FAULT(kOp, "Already Section Open[%s].", path);
        status = 199;
    } else {
        s.open = 1;
        ++area.Header().openSections;
        *index = found;
    }
    Unlock();
    return status;
}

std::uint32_t CloseSection(std::uint8_t type, std::uint32_t key, std::uint32_t index) {
    constexpr const char* kOp = "ZDMAPI_CloseNcSection";
    if (const std::uint32_t s = CheckManagerType(type, kOp, kSource)) return s;
    if (!Lock(kOp, kSource)) return 146;
    DataArea area = TheDataArea();
    NcSection* s = nullptr;
    std::uint32_t status = CheckDataKey(key, kOp, StaleText::Other);
    if (status == 0) status = FindOpenSection(area, index, kOp, s);
    if (status == 0) {
        // Rewinds a list section so that its next open starts at the first row. A section without
        // a table has kNone here, which must not be used as an offset.
        if (s->itemType == 2 && s->table != kNone) area.At<MultipleData>(s->table).cursor = 0;
        s->open = 0;
        // Cannot fall below 0 through this path: FindOpenSection lets through only a section whose
        // open flag is set, and OpenSection counted it when setting the flag.
        --area.Header().openSections;
    }
    Unlock();
    return status;
}

}  // namespace

int ZDMAPI_CreateNcData(std::uint8_t managerType, std::uint32_t jobDataKey, std::uint32_t* dataKey, ERROR_INFO* info) {
    // Without a status record there is nowhere to put a code, so the call ends before it touches
    // anything.
    if (info == nullptr) return DM_FAULT("ZDMAPI_CreateNcData", "ERROR_INFO is NULL."), 0;
    *info = ERROR_INFO{0, 0};
    ZDMAPI_Init();
    return Answer(managerType, Create(managerType, jobDataKey, dataKey), info);
}

int ZDMAPI_CloseNcData(std::uint8_t managerType, std::uint32_t dataKey, ERROR_INFO* info) {
    constexpr const char* kOp = "ZDMAPI_CloseNcData";
    if (info == nullptr) return DM_FAULT(kOp, "ERROR_INFO is NULL."), 0;
    *info = ERROR_INFO{0, 0};
    ZDMAPI_Init();
    // The manager type is checked here and not in CloseData, because Create also calls CloseData
    // after making that check itself.
    std::uint32_t status = CheckManagerType(managerType, kOp, kSource);
    if (status == 0) status = CloseData(dataKey, kOp);
    return Answer(managerType, status, info);
}

int ZDMAPI_OpenNcSection(std::uint8_t managerType, std::uint32_t dataKey, const char* path, std::uint32_t* index,
                         ERROR_INFO* info) {
    if (info == nullptr) return DM_FAULT("ZDMAPI_OpenNcSection", "ERROR_INFO is NULL."), 0;
    *info = ERROR_INFO{0, 0};
    ZDMAPI_Init();
    return Answer(managerType, OpenSection(managerType, dataKey, path, index), info);
}

// The index is the one ZDMAPI_OpenNcSection gave; after a successful close it answers 221 until
// the section is opened again.
int ZDMAPI_CloseNcSection(std::uint8_t managerType, std::uint32_t dataKey, std::uint32_t index, ERROR_INFO* info) {
    if (info == nullptr) return DM_FAULT("ZDMAPI_CloseNcSection", "ERROR_INFO is NULL."), 0;
    *info = ERROR_INFO{0, 0};
    ZDMAPI_Init();
    return Answer(managerType, CloseSection(managerType, dataKey, index), info);
}
