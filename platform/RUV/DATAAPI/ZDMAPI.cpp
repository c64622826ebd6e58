/*
 * Runs the single job slot of the data manager. An open claims the slot and stores the data id
 * that the base returns; a read sends that id, copies the answer into the image buffer and issues
 * a new image key; ZDMAPI_GetNcData exchanges that key for the buffer's address; a close empties
 * the slot and moves on to the next file id. The public calls set up the areas on first use and
 * turn an inner status into the caller's record through Answer. The lock covers changes of the
 * slot and the image, but is released while a call waits for the base.
 */
#include "RUV/DATAAPI/ZDMAPI.h"

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "RUV/DATAAPI/DataApiChannel.h"
#include "RUV/DATAAPI/DmMessage.h"
#include "RUV/DATAAPI/DmNameRules.h"

namespace {

// The read area (control data and image) and the data area, allocated at the first ZDMAPI_Init.
ZdmAreas g_areas;
// These arrays own the memory; g_areas only holds pointers into them.
std::unique_ptr<std::uint32_t[]> g_readStore, g_dataStore;
std::uint32_t g_imageCapacity = ZDMAPI_IMAGE_CAPACITY, g_dataAreaSize = 0;
// Guards the control slot and the areas; held only for short copies, so a wait on it always ends.
std::timed_mutex g_lock;
std::once_flag g_init;
// Tells ZDMAPI_SetAreaSizes that the areas exist and their sizes can no longer change.
std::atomic<bool> g_initialised{false};
// One buffer for all callers: each new failure text replaces the one before.
char g_lastError[256];

// The top byte 1 marks file ids and image keys; the checks compare it before the full value.
constexpr std::uint32_t kCounterBase = 0x01000000;

NcReadArea& area() { return *g_areas.read; }

// Counts in the low 24 bits and wraps to 1, not 0: 0x01FFFFFF is followed by 0x01000001, so the
// starting value does not come back.
std::uint32_t Advance(std::uint32_t counter) {
    const std::uint32_t low = (counter & 0xFFFFFF) + 1;
    return kCounterBase | (low > 0xFFFFFF ? 1 : low);
}

// A successful open stores a nonzero data type (3, or 130 to 143), and a close clears all three
// values tested here.
bool JobOpen() { return area().serverType != 0 || area().dataType != 0 || std::memcmp(area().dataId, "\0\0\0\0", 4) != 0; }

void SetText(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(g_lastError, sizeof g_lastError, fmt, ap);
    va_end(ap);
}

// Writes a data-manager status into the record and answers 1 for status 0, else 0.
int Answer(std::uint8_t managerType, ERROR_INFO* st, std::uint32_t status) {
    if (status == 0) {
        st->ErrCode = 0;
        return 1;
    }
    // Only the low byte of the status is kept: status 17 becomes 0x6E11, or 0x6F11 for the line
    // manager.
    st->ErrCode = (managerType == ZDMAPI_MGR_LINE ? 0x6F00u : 0x6E00u) + (status & 0xFF);
    return 0;
}

std::uint32_t Milliseconds() {
    using namespace std::chrono;
    // The cut to 32 bits wraps after about 49 days, which does no harm to a stamp that is matched
    // for equality only.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Manager types and channel numbers differ: the line manager is 3, its channel 2.
int ChannelOf(std::uint8_t managerType) { return managerType == ZDMAPI_MGR_JOB ? kDataApiJob : kDataApiLine; }

std::vector<std::uint8_t> DataIdBytes() { return {area().dataId, area().dataId + 4}; }

// Builds and sends a request and waits for its response. Answers the data-manager status.
std::uint32_t Exchange(std::uint8_t managerType, std::uint8_t code, const std::vector<dmmsg::Param>& params,
                       ERROR_INFO* st, DmChain& response) {
    std::uint32_t position = 0;
    IDataApiLink* link = DATAAPI_Link();
    // The position goes into the request head, so without it nothing is sent.
    if (!link || !link->ReadModulePosition(position)) {
        SetText("Read Module Address Failed.");
        return 146;
    }
    const std::uint32_t stamp = Milliseconds();
    const DmChain request = dmmsg::BuildRequest(managerType, code, position, stamp, params);
    std::uint32_t channelCode = 0;
    if (!DATAAPI_SendAndWait(ChannelOf(managerType), request, stamp, response, channelCode)) {
        // Keeps the reason of the failed wait, link-failure bits or kDataApiOtherWakeUp, since
        // status 177 alone does not tell them apart.
        st->SubErrCode = channelCode;
        SetText("Send Failed.");
        return 177;
    }
    return 0;
}

// The checks every response passes; answers the status (0: affirmative with result 0).
std::uint32_t CheckResponse(const dmmsg::Response& r, ERROR_INFO* st, const char* what) {
    if (!r.wellFormed) {
        SetText("Nc Protocol Data is Not Affirmative[0x%02X].", 0);
        return 177;
    }
    // Must come before the affirmative test: an error answer may be the bare header, whose flags
    // read as 0, and its error code would be lost.
    if (r.errorCode != 0) {
        st->SubErrCode = r.errorCode;
        SetText("Send Failed, ErrorCode[0x%08lX] and SubErrorCode[0x%08lX].", static_cast<unsigned long>(r.errorCode),
                static_cast<unsigned long>(r.errorSubCode));
        return 177;
    }
    if (!r.Affirmative()) {
        SetText("Nc Protocol Data is Not Affirmative[0x%02X].", r.flags);
        return 177;
    }
    // The base's own result code becomes the status, so it reaches the caller in the low byte of
    // ErrCode.
    if (r.result != 0) {
        SetText("%s Failed, Result[0x%02X] and LastError[0x%08lX].", what, r.result, 0ul);
        return r.result;
    }
    return 0;
}

// Enough for a failed open, because the other control data is written only after a good response.
void FreeSlot() {
    std::lock_guard<std::timed_mutex> g(g_lock);
    area().inUse = 0;
}

// All arguments are checked before the slot is claimed, so those failures return directly; after
// the claim, a failure has to pass through FreeSlot or the slot would stay in use.
std::uint32_t Open(std::uint8_t type, const char* logonId, std::uint32_t openType, std::uint32_t serverType,
                   const char* fileName, const char* revision, std::uint32_t upperType, const char* upperName,
                   std::uint32_t dataType, std::uint32_t* fileId, ERROR_INFO* st) {
    if (!fileId) return SetText("Invalid Return-Parameter. File-ID is NULL."), 17;
    *fileId = 0;
    // The line manager ignores the caller's server type.
    if (type == ZDMAPI_MGR_LINE) serverType = 1;
    if ((type != ZDMAPI_MGR_JOB && type != ZDMAPI_MGR_LINE) || serverType > 1)
        return SetText("Invalid Value, ManagerType[0x%02X] or ServerType[0x%02lX].", type, (unsigned long)serverType), 17;
    if (logonId) return SetText("Invalid Value, LogonID is NOT NULL."), 161;
    const bool job = type == ZDMAPI_MGR_JOB;
    if (job ? dataType != 3 : (dataType < 130 || dataType > 143))
        return SetText("Invalid Value, DataType[0x%02lX] in ManagerType[0x%02X].", (unsigned long)dataType, type), 17;
    if (openType != 2 && openType != 3) return SetText("Invalid Value, OpneType[0x%02lX].", (unsigned long)openType), 17;
    const dmnames::Table names = job ? dmnames::Table::JobNames : dmnames::Table::LineNames;
    if (!dmnames::Valid(names, dataType, fileName))
        return SetText("Invalid Value, LengthOver or IllegalValue in FileName."), 17;
    if (job && !dmnames::Valid(dmnames::Table::Fields, 2, revision))
        return SetText("Invalid Value, LengthOver or IllegalValue in Revision."), 17;
    // Type 1 for a job and 129 for a line mean no upper level, just as 0 does; setting them to 0
    // keeps both upper parameters out of the request.
    const bool noUpper = upperType == 0 || (job && upperType == 1) || (!job && upperType == 129);
    if (noUpper) {
        upperType = 0;
    } else {
        const bool typeOk = job ? upperType == 2 : (upperType >= 130 && upperType <= 133);
        if (!typeOk || !upperName || !*upperName)
            return SetText("Invalid Value, UpperType[0x%02lX] or UpperName[%s].", (unsigned long)upperType,
                           upperName ? upperName : ""), 17;
        if (!dmnames::Valid(names, upperType, upperName))
            return SetText("Invalid Value, LengthOver or IllegalValue in UpperName."), 17;
    }
    // Test and claim share one locked section, so only one of two simultaneous opens gets the
    // slot. The lock is given up before the exchange, which may last as long as the reply limit.
    g_lock.lock();
    if (area().inUse) {
        g_lock.unlock();
        return SetText("ReadDataArea is Used."), 163;
    }
    area().inUse = 1;
    g_lock.unlock();

    std::vector<dmmsg::Param> params{dmmsg::Byte(129, static_cast<std::uint8_t>(dataType)), dmmsg::Text(145, fileName)};
    // A null or empty revision passes the check and is sent as a parameter without data.
    if (job) params.push_back(dmmsg::Text(150, revision));
    params.push_back(dmmsg::Byte(209, static_cast<std::uint8_t>(openType)));
    if (upperType != 0) {
        params.push_back(dmmsg::Byte(130, static_cast<std::uint8_t>(upperType)));
        params.push_back(dmmsg::Text(146, upperName));
    }
    DmChain response;
    std::uint32_t s = Exchange(type, dmmsg::kOpen, params, st, response);
    // After a failed exchange s is already nonzero, and the result of this scan is not used.
    const dmmsg::Response r = dmmsg::ScanResponse(response);
    if (s == 0) s = CheckResponse(r, st, "Open");
    const dmmsg::Found* id = r.Get(dmmsg::kTagDataId);
    if (s == 0 && !id) s = (SetText("Data is not exist, TAG-ID is not DATAID[0x%02X].", dmmsg::kTagDataId), 22);
    if (s != 0) {
        FreeSlot();
        return s;
    }
    std::lock_guard<std::timed_mutex> g(g_lock);
    area().serverType = serverType;
    area().dataType = dataType;
    // The scan accepts ids shorter than 4 bytes, so the rest has to be zero: a 2-byte id leaves
    // the last two bytes at 0.
    std::memset(area().dataId, 0, 4);
    dmmsg::CopyParamBytes(response, id->offset, id->length, area().dataId);
    *fileId = area().fileId;
    return 0;
}

// The file-id checks of close and read: 18 for a foreign or closed id, 164 while building.
std::uint32_t CheckFileId(std::uint32_t fileId) {
    if ((fileId >> 24) != 1)
        return SetText("Invalid Value, FileID[0x%08lX] USE_COUNT[%d].", (unsigned long)fileId, 1), 18;
    // A close advances the id, so the id of a closed job no longer matches.
    if (fileId != area().fileId)
        return SetText("Invalid Value, FileID[0x%08lX] != [0x%08lX].", (unsigned long)fileId,
                       (unsigned long)area().fileId), 18;
    // After a close, and before the first open, the stored id is the one the next open will hand
    // out. It can match while no job is open, and this test catches that.
    if (!JobOpen()) return SetText("Invalid Value, FileID[0x%08lX].", (unsigned long)fileId), 18;
    if (area().building) return SetText("edit area still is expanding."), 164;
    return 0;
}

std::uint32_t Close(std::uint8_t type, std::uint32_t fileId, ERROR_INFO* st) {
    if (type != ZDMAPI_MGR_JOB && type != ZDMAPI_MGR_LINE)
        return SetText("Invalid Value, ManagerType[0x%02X].", type), 17;
    // A refused id leaves the slot as it was and sends nothing.
    if (std::uint32_t s = CheckFileId(fileId)) return s;
    DmChain response;
    std::uint32_t s = Exchange(type, dmmsg::kClose,
                               {dmmsg::Byte(129, static_cast<std::uint8_t>(area().dataType)),
                                dmmsg::Bytes(dmmsg::kTagDataId, DataIdBytes())},
                               st, response);
    // The status is only kept for the answer: a close that returns 177 has still freed the slot,
    // and its file id is no longer valid.
    if (s == 0) s = CheckResponse(dmmsg::ScanResponse(response), st, "Close");
    // The close goes on whatever the base answered.
    g_lock.lock();
    // Clears just the valid bytes of the image; the minimum keeps the write inside the buffer.
    std::memset(g_areas.image, 0, std::min<std::size_t>(area().size, g_areas.imageCapacity));
    area().inUse = 0;
    area().size = 0;
    area().serverType = 0;
    area().dataType = 0;
    std::memset(area().dataId, 0, 4);
    // The next open hands out this new id.
    area().fileId = Advance(area().fileId);
    g_lock.unlock();
    return s;
}

std::uint32_t Read(std::uint8_t type, std::uint32_t fileId, std::uint32_t* key, ERROR_INFO* st) {
    if (!key) return SetText("Invalid Return-Parameter. LineDataKey is NULL."), 17;
    *key = 0;
    if (type != ZDMAPI_MGR_JOB && type != ZDMAPI_MGR_LINE)
        return SetText("Invalid Value, ManagerType[0x%02X].", type), 17;
    // An id without the top byte 1 is refused with 18 before the lock is taken.
    if ((fileId >> 24) != 1) return CheckFileId(fileId);
    g_lock.lock();
    const std::uint32_t check = CheckFileId(fileId);
    g_lock.unlock();
    if (check) return check;

    std::vector<dmmsg::Param> params{dmmsg::Byte(129, static_cast<std::uint8_t>(area().dataType)),
                                     dmmsg::Bytes(dmmsg::kTagDataId, DataIdBytes())};
    if (type == ZDMAPI_MGR_JOB) {
        params.push_back(dmmsg::Bytes(134, {0, 0, 0, 0x60}));
        params.push_back(dmmsg::Bytes(135, {0, 0, 0, 0x60}));
        params.push_back(dmmsg::Bytes(136, {0xFF, 0xFF, 0xFF, 0xFF}));
    }
    DmChain response;
    if (std::uint32_t s = Exchange(type, dmmsg::kRead, params, st, response)) return s;
    const dmmsg::Response r = dmmsg::ScanResponse(response);
    if (std::uint32_t s = CheckResponse(r, st, "Read")) return s;
    const dmmsg::Found* data = r.Get(dmmsg::kTagData);
    if (!data) return SetText("Data is not exist, TAG-ID is not DATA[0x%02X].", dmmsg::kTagData), 22;
    // Tested before the image is touched, so data that is too large leaves the earlier image and
    // its key usable.
    if (data->length > g_areas.imageCapacity)
        return SetText("Don't Allocate Memory. ParamDataSize[%ld].", static_cast<long>(data->length)), 145;
    g_lock.lock();
    // The scan checks lengths against the head's total, not against the bytes present, so a short
    // chain shows up only here. The image may be partly overwritten by then; it is cleared and no
    // new key is issued.
    if (!dmmsg::CopyParamBytes(response, data->offset, data->length, g_areas.image)) {
        std::memset(g_areas.image, 0, g_areas.imageCapacity);
        area().size = 0;
        g_lock.unlock();
        return SetText("Data is not Invalid. Param[%ld] SetData[%ld].", static_cast<long>(data->length), 0l), 22;
    }
    area().size = static_cast<std::uint32_t>(data->length);
    // A new key for each successful read makes keys of earlier images fail in GetNcData.
    area().ncDataKey = Advance(area().ncDataKey);
    *key = area().ncDataKey;
    g_lock.unlock();
    return 0;
}

// Hands out the address of the shared buffer without copying, so the next read changes the bytes
// behind it.
std::uint32_t GetNcData(std::uint8_t type, std::uint32_t key, const void** image, std::uint32_t* size) {
    if (type != ZDMAPI_MGR_JOB && type != ZDMAPI_MGR_LINE)
        return SetText("Invalid Value, ManagerType[0x%02X].", type), 17;
    if ((key >> 24) != 1) return SetText("Invalid Value, NCDataKey[0x%08lX] USE_COUNT[%d].", (unsigned long)key, 1), 17;
    if (key != area().ncDataKey) return SetText("Invalid Value, Create NcData Key[0x%08lX]", (unsigned long)key), 17;
    if (!size || !image) return SetText("DataSizePtr is NULL."), 17;
    *image = g_areas.image;
    *size = area().size;
    return 0;
}

}  // namespace

void ZDMAPI_Init() {
    // The sizes are taken here once; simultaneous first callers wait until the areas are ready.
    std::call_once(g_init, [] {
        // Zeroed words: the control data and the data area's header are read as words.
        g_readStore.reset(new std::uint32_t[(sizeof(NcReadArea) + g_imageCapacity + 3) / 4]());
        g_areas.read = new (g_readStore.get()) NcReadArea{};
        // The image starts 32 bytes into the same allocation, directly behind the control data.
        g_areas.image = reinterpret_cast<std::uint8_t*>(g_readStore.get()) + sizeof(NcReadArea);
        g_areas.imageCapacity = g_imageCapacity;
        area().fileId = kCounterBase;
        area().ncDataKey = kCounterBase;
        if (g_dataAreaSize != 0) {
            // Rounds up to whole words: 5 bytes take 2 words.
            g_dataStore.reset(new std::uint32_t[(g_dataAreaSize + 3) / 4]());
            g_dataStore[0] = kCounterBase;
            g_areas.data = reinterpret_cast<std::uint8_t*>(g_dataStore.get());
            g_areas.dataSize = g_dataAreaSize;
        }
        g_initialised = true;
    });
}

bool ZDMAPI_SetAreaSizes(std::uint32_t imageCapacity, std::uint32_t dataAreaSize) {
    // The first open, read, close or ZDMAPI_GetNcData with a status record also sets up the areas,
    // so sizes must be chosen before it.
    if (g_initialised) return false;
    g_imageCapacity = imageCapacity;
    g_dataAreaSize = dataAreaSize;
    return true;
}

// The pointers are null until ZDMAPI_Init has run.
const ZdmAreas& ZDMAPI_Areas() { return g_areas; }
std::timed_mutex& ZDMAPI_Lock() { return g_lock; }

// Passing the text through "%s" keeps percent signs in it literal; null gives an empty text.
void ZDMAPI_SetLastErrorText(const char* text) { std::snprintf(g_lastError, sizeof g_lastError, "%s", text ? text : ""); }

// Points to the live buffer, so copy the text if it must outlast the next failure.
const char* ZDMAPI_LastErrorText() { return g_lastError; }

int ZDMAPI_MgrOpen(std::uint8_t managerType, const char* logonId, std::uint32_t openType, std::uint32_t serverType,
                   const char* fileName, const char* revision, std::uint32_t upperType, const char* upperName,
                   std::uint32_t dataType, std::uint32_t* fileId, ERROR_INFO* status) {
    if (!status) return SetText("ERROR_INFO is NULL."), 0;
    ZDMAPI_Init();
    return Answer(managerType, status, Open(managerType, logonId, openType, serverType, fileName, revision, upperType,
                                            upperName, dataType, fileId, status));
}

int ZDMAPI_MgrClose(std::uint8_t managerType, std::uint32_t fileId, ERROR_INFO* status) {
    if (!status) return SetText("ERROR_INFO is NULL."), 0;
    ZDMAPI_Init();
    return Answer(managerType, status, Close(managerType, fileId, status));
}

int ZDMAPI_MgrRead(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t* lineDataKey, ERROR_INFO* status) {
    if (!status) return SetText("ERROR_INFO is NULL."), 0;
    ZDMAPI_Init();
    return Answer(managerType, status, Read(managerType, fileId, lineDataKey, status));
}

int ZDMAPI_GetNcData(std::uint8_t managerType, std::uint32_t ncDataKey, const void** image, std::uint32_t* size,
                     ERROR_INFO* status) {
    // Clears the text even on success, whereas open, read and close leave the last failure text in
    // place when they succeed.
    g_lastError[0] = '\0';
    if (!status) return SetText("ERROR_INFO is NULL."), 0;
    ZDMAPI_Init();
    return Answer(managerType, status, GetNcData(managerType, ncDataKey, image, size));
}
