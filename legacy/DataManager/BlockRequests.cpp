/*
 * Sends block reads, record counts and filter requests to the data manager and stores what comes
 * back. Each public call prepares the error record with Begin, runs its checks, encodes the
 * parameters in a RequestWriter and passes them to Exchange, which sends them and judges the
 * answer's head. Read answers then go into the shared read area and its image, count answers into
 * the caller's variables. The helpers return a status, 0 for success, and the public calls hand it
 * to Answer for the return value. The job parameters come from the shared read area, so the file
 * check has to come before the request is built.
 */
#include "legacy/DataManager/BlockRequests.h"

#include "RUV/DATAAPI/DataApiChannel.h"
#include "RUV/DATAAPI/DmMessage.h"
#include "RUV/DATAAPI/DmNameRules.h"
#include "RUV/DATAAPI/ZDMAPI.h"
#include "legacy/DataManager/DmFault.h"
#include "legacy/DataManager/RequestWriter.h"
#include "platform/CmmBlock.h"
#include "platform/KwOsInterface.h"
#include "platform/LittleEndian.h"

#include <chrono>
#include <cstring>

namespace {

using namespace legacydm;
namespace kind = blockreq;

constexpr const char* kSource = "MGRfunc";
// Tags looked up in answers: the block's data, the filter id and the record count. The filter id
// has the same tag in the requests that read or free a filter.
constexpr std::uint8_t kTagData = 0xA1, kTagFilterId = 0xEB, kTagFilterCount = 0xE7;

// One block of a request: data type, data name and block path.
struct Block {
    std::uint32_t dataType;
    const char* dataName;
    const char* blockPath;
};
struct Condition {
    const char* item;
    const char* value;
    std::uint32_t op;
};

// The accepted values are 0, 4 to 11 and 13 to 31; thus 3, 12 and 32 are refused.
bool AcceptedDataType(std::uint32_t t) { return t == 0 || (t >= 4 && t <= 11) || (t >= 13 && t <= 31); }

// The argument checks of one block: data type and data name for manager type 1, the block path
// always. Texts: {data type, data name, block path}.
std::uint32_t CheckBlock(const char* op, std::uint8_t type, const Block& b, const char* const (&texts)[3]) {
    // Other manager types skip the data type and name checks and have only their path checked.
    if (type == ZDMAPI_MGR_JOB) {
        // In these returns the comma operator calls Fault for its effect and then yields 17 as the
        // status.
        if (!AcceptedDataType(b.dataType))
            return Fault(op, kSource, __LINE__, texts[0], static_cast<unsigned long>(b.dataType)), 17;
        // Data type 0 needs no name. For the others the null and empty tests come first, so the
        // name rules are never asked about a missing name.
        const bool named = b.dataType == 0 ||
                           (b.dataName && *b.dataName && dmnames::Valid(dmnames::Table::JobNames, b.dataType, b.dataName));
        if (!named) return Fault(op, kSource, __LINE__, "%s", texts[1]), 17;
    }
    if (!dmnames::Valid(dmnames::Table::Fields, 13, b.blockPath)) return Fault(op, kSource, __LINE__, "%s", texts[2]), 17;
    return 0;
}

bool JobOpen(const NcReadArea& a) {
    // One nonzero field is enough to count as open; only when both types and all four id bytes are
    // zero is there no job.
    return a.serverType != 0 || a.dataType != 0 || std::memcmp(a.dataId, "\0\0\0\0", 4) != 0;
}

// The file check; the block read holds the data manager's lock for the last two tests.
std::uint32_t CheckFile(const char* op, std::uint32_t fileId, bool locked) {
    // The top byte of a file id must be 1: 0x01000005 goes on to the next tests, while 0x02000005
    // ends here with 18, before the lock is taken.
    if ((fileId >> 24) != 1)
        return DM_FAULT(op, "Invalid Value, FileID[0x%08lX] USE_COUNT[%d].", static_cast<unsigned long>(fileId), 1), 18;
    // Once the lock is held, the code below must not return early: both faults set status and fall
    // through to the single Unlock at the end.
    if (locked && !Lock(op, kSource)) return 146;
    const NcReadArea& a = *ZDMAPI_Areas().read;
    std::uint32_t status = 0;
    // The read area holds one file id, so an id that is well formed but belongs to another file
    // also gets 18.
    if (a.fileId != fileId) {
        DM_FAULT(op, "Invalid Value, FileID[0x%08lX] != [0x%08lX].", static_cast<unsigned long>(a.fileId),
                 static_cast<unsigned long>(fileId));
        status = 18;
    } else if (!JobOpen(a)) {
        DM_FAULT(op, "Invalid Value, FileID[0x%08lX].", static_cast<unsigned long>(fileId));
        status = 18;
    }
    if (locked) Unlock();
    return status;
}

// The opened job's data type and DATAID, the first two parameters of every block request.
void JobParams(RequestWriter& w) {
    // Takes whatever job the read area describes at this moment, which is why callers run
    // CheckFile first to tie the area to the file id they were given.
    const NcReadArea& a = *ZDMAPI_Areas().read;
    w.Byte(0x81, a.dataType);
    w.Raw(0x98, a.dataId, 4);
}
// typeAndName is false only for a block read with a manager type other than the job one, which
// then sends the path alone. The count requests pass true for every manager type.
void BlockParams(RequestWriter& w, const Block& b, bool typeAndName) {
    if (typeAndName) {
        w.Byte(0x84, b.dataType);
        w.Text(0x94, b.dataName);
    }
    w.Text(0xB3, b.blockPath);
}
// Writes one group, 0x4E, holding the connector and then a nested group per condition: 0x22 for
// the first, 0x23 for the second. The item, value and operator tags are the same in both, so only
// the group tag tells the conditions apart.
void Conditions(RequestWriter& w, const Condition& c1, const Condition& c2, std::uint32_t connector) {
    w.GroupStart(0x4E);
    w.Byte(0xEE, connector);
    for (const auto& [tag, c] : {std::pair{std::uint8_t{0x22}, c1}, std::pair{std::uint8_t{0x23}, c2}}) {
        // Connector 0 means the first condition alone: the second group is left out and its texts
        // are not handed to the writer. Any other connector sends both.
        if (tag == 0x23 && connector == 0) break;
        w.GroupStart(tag);
        w.Text(0xE1, c.item);
        w.Text(0xE2, c.value);
        w.Byte(0xEA, c.op);
        w.GroupEnd();
    }
    w.GroupEnd();
}

// The cut to 32 bits makes the count wrap after about 49.7 days, so a stamp identifies a request
// but does not order requests over long times.
std::uint32_t Milliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The request's blocks as the request channel carries them.
DmChain Carried(const CmmBlock* blocks) {
    // Copies the bytes of each block, so the chain stays valid after the pool blocks are freed.
    // Each block's us_size must fit in the data buffer of a part.
    DmChain chain;
    for (const CmmBlock* b = blocks; b != nullptr; b = b->pst_next) {
        DmBlock part;
        std::memcpy(part.data.data(), b->pst_data, b->us_size);
        part.used = b->us_size;
        chain.push_back(std::move(part));
    }
    return chain;
}

// Writes the request into message blocks of the calling task, sends it and checks the answer's
// head. The blocks are those the layout pass counted; they go back to the pool once the request
// is handed to the channel.
std::uint32_t Exchange(const char* op, std::uint8_t type, std::uint8_t requestKind, const RequestWriter& w,
                       ERROR_INFO* info, DmChain& answer, const char* failedWord = "Read") {
    // Item names and values are not length-checked: a piece that no block can hold is refused.
    if (!w.Fits()) return DM_FAULT(op, "Invalid Value, LengthOver in Parameter."), 17;
    std::uint16_t task = 0;
    // The message blocks are requested under the calling task's id, so without an id there is
    // nothing to allocate and the call ends with 146.
    if (!Kw_GetTaskId(&task, nullptr, 0)) return DM_FAULT(op, "failed to get TaskID."), 146;
    CmmBlock* blocks = nullptr;
    // The pool call receives the error record itself, and a failure here is passed on as kCodeLeft
    // instead of one of the numeric codes used elsewhere in this function. No blocks need to be
    // freed on this path.
    if (!CMM_Get_Mem(task, CMM_POOL_LARGE, w.BlockCount(), &blocks, info))
        return DM_FAULT(op, "failed to get MEMORYBLOCK."), kCodeLeft;
    // The position is written into the request, so it must be known before Write. This is the one
    // failure between allocation and the normal release, and it has to free the blocks itself.
    std::uint32_t position = 0;
    IDataApiLink* link = DATAAPI_Link();
    if (link == nullptr || !link->ReadModulePosition(position)) {
        CMM_Free_Mem(blocks, nullptr);
        return DM_FAULT(op, "Read Module Address Failed."), 146;
    }
    // One stamp is used twice, in the request and in the wait for its answer, so it is taken once
    // and kept.
    const std::uint32_t stamp = Milliseconds();
    w.Write(blocks, type, requestKind, position, stamp);
    // The order matters: write the blocks, copy them, then free them. Freeing before the send
    // means that no pool memory is held while the task waits for the answer.
    const DmChain request = Carried(blocks);
    CMM_Free_Mem(blocks, nullptr);
    std::uint32_t code = 0;
    // The job manager has its own channel; every other manager type uses the line channel. A
    // failed send leaves its code in SubErrCode and returns 177.
    if (!DATAAPI_SendAndWait(type == ZDMAPI_MGR_JOB ? kDataApiJob : kDataApiLine, request, stamp, answer, code)) {
        info->SubErrCode = code;
        return DM_FAULT(op, "Send Failed."), 177;
    }
    // The answer is judged in three steps: an error code in a well-formed answer, then a
    // malformed, short or not affirmative answer, and last the result byte. The first two give
    // 177, and only the first also fills SubErrCode.
    const dmmsg::Response r = dmmsg::ScanResponse(answer);
    if (r.wellFormed && r.errorCode != 0) {
        info->SubErrCode = r.errorCode;
        DM_FAULT(op, "Send Failed, ErrorCode[0x%08lX] and SubErrorCode[0x%08lX].", static_cast<unsigned long>(r.errorCode),
                 static_cast<unsigned long>(r.errorSubCode));
        return 177;
    }
    // The well-formed test stands before the look at the first block, and the length test ensures
    // a full head before its bytes are read below.
    if (!r.wellFormed || answer[0].used < dmmsg::kHeadSize || !r.Affirmative())
        return DM_FAULT(op, "Nc Protocol Data is Not Affirmative[0x%02X].", r.flags & 3), 177;
    if (r.result != 0) {
        // This word has its high byte first, unlike the parameter values: bytes 00 00 01 02 read
        // as 0x00000102. The first byte is widened to unsigned before its shift, since 24 places
        // could overflow a signed int.
        const std::uint8_t* h = answer[0].data.data() + 49;
        const unsigned long word = (std::uint32_t{h[0]} << 24) | (h[1] << 16) | (h[2] << 8) | h[3];
        DM_FAULT(op, "%s Failed, Result[0x%02X] and LastError[0x%08lX].", failedWord, r.result, word);
        // Here the status is the result byte from the answer itself, not a fixed code; failedWord
        // affects only the fault text.
        return r.result;
    }
    return 0;
}

// Bytes of the answer's parameters from `offset` to the chain's end.
std::size_t ParamBytesFrom(const DmChain& chain, std::size_t offset) {
    // Only the first block starts with a head, so only there is it left out. If the first block
    // has 20 bytes after its head and the second holds 30, an offset of 5 leaves 45. An offset
    // past the end gives 0 instead of wrapping.
    std::size_t total = 0;
    for (std::size_t b = 0; b < chain.size(); ++b) {
        const std::size_t start = b == 0 ? dmmsg::kHeadSize : 0;
        if (chain[b].used > start) total += chain[b].used - start;
    }
    return total > offset ? total - offset : 0;
}

// Stores the DATA value of a read answer as the image of the read area.
std::uint32_t StoreBlock(const char* op, const DmChain& answer, std::uint32_t* key) {
    const dmmsg::Response r = dmmsg::ScanResponse(answer);
    const dmmsg::Found* data = r.Get(kTagData);
    if (data == nullptr) return DM_FAULT(op, "Data is not exist, TAG-ID is not DATA[0x%02X].", kTagData), 22;
    const ZdmAreas& areas = ZDMAPI_Areas();
    // Checked before the lock and the copy, so an oversized block returns 145 and leaves the
    // previous image, size and key as they were.
    if (data->length > areas.imageCapacity)
        return DM_FAULT(op, "Don't Allocate Memory. ParamDataSize[%ld].", static_cast<long>(data->length)), 145;
    if (!Lock(op, kSource)) return 146;
    // A copy that fails may already have overwritten part of the image, so the whole image is
    // zeroed rather than left as a mix of two blocks. The size and key in the read area are not
    // changed on this path.
    if (!dmmsg::CopyParamBytes(answer, data->offset, data->length, areas.image)) {
        // Counted only for the fault text, which shows how many bytes the answer really had
        // against the length it declared.
        const std::size_t copied = ParamBytesFrom(answer, data->offset);
        std::memset(areas.image, 0, areas.imageCapacity);
        Unlock();
        DM_FAULT(op, "Data is not Invalid. Param[%ld] SetData[%ld].", static_cast<long>(data->length),
                 static_cast<long>(copied < data->length ? copied : data->length));
        return 22;
    }
    // Size and key change under the same lock as the image, and the caller's key is taken before
    // the unlock, so it is the key of this very block.
    areas.read->size = static_cast<std::uint32_t>(data->length);
    areas.read->ncDataKey = NextKey(areas.read->ncDataKey);
    *key = areas.read->ncDataKey;
    Unlock();
    return 0;
}

std::uint32_t Value(const dmmsg::Response& r, const DmChain& answer, std::uint8_t tag, std::uint32_t& out) {
    const dmmsg::Found* f = r.Get(tag);
    // Cleared before the missing-tag return, so a caller that goes on after 22 sees 0 and not an
    // old value.
    out = 0;
    if (f == nullptr) return 22;
    std::uint8_t b[4] = {};
    dmmsg::CopyParamBytes(answer, f->offset, f->length, b);
    // Parameter values are little-endian: bytes 05 01 00 00 give 261.
    out = GetLe32(b);
    return 0;
}

// The FILTERID and FILTERRESNUM of a count answer; both are looked up in every case.
std::uint32_t StoreCount(const char* op, const DmChain& answer, std::uint32_t* count, std::uint32_t* filterId) {
    const dmmsg::Response r = dmmsg::ScanResponse(answer);
    // One missing tag does not discard the other value: an answer with count 7 but no filter id
    // sets the count to 7 and the filter id to 0, and returns 22.
    std::uint32_t status = 0;
    if (Value(r, answer, kTagFilterId, *filterId) != 0) {
        DM_FAULT(op, "Data is not exist, TAG-ID is not FILTERID[0x%02X].", kTagFilterId);
        status = 22;
    }
    if (Value(r, answer, kTagFilterCount, *count) != 0) {
        DM_FAULT(op, "Data is not exist, TAG-ID is not FILTERRESNUM[0x%02X].", kTagFilterCount);
        status = 22;
    }
    return status;
}

// The first steps of every call: without a status record it answers 0 at once; else the record
// is cleared.
bool Begin(const char* op, ERROR_INFO* info) {
    if (info == nullptr) {
        DM_FAULT(op, "ERROR_INFO is NULL.");
        return false;
    }
    *info = ERROR_INFO{0, 0};
    // Runs on every call with an error record, before the read area is first used by the file
    // check.
    ZDMAPI_Init();
    return true;
}

// The status chain stops at the first nonzero result, so a refused argument never causes a
// request. The key is zeroed once its pointer is known to be good and gets a value only when
// StoreBlock succeeds.
std::uint32_t ReadBlock(std::uint8_t type, std::uint32_t fileId, const Block& b, std::uint32_t* key, ERROR_INFO* info) {
    constexpr const char* kOp = "ZDMAPI_MgrReadBlock";
    if (key == nullptr) return DM_FAULT(kOp, "Invalid Return-Parameter. JobDataKey is NULL."), 17;
    *key = 0;
    if (const std::uint32_t s = CheckManagerType(type, kOp, kSource)) return s;
    if (const std::uint32_t s = CheckBlock(kOp, type, b,
                                           {"Invalid Value, BlockType[0x%02lX].",
                                            "Invalid Value, LengthOver or IllegalValue in BlockName.",
                                            "Invalid Value, LengthOver or IllegalValue in NC-Path."}))
        return s;
    // The one caller that asks for the locked form of the file check. The lock is released again
    // before the request goes out, and StoreBlock takes it anew for the result.
    if (const std::uint32_t s = CheckFile(kOp, fileId, true)) return s;
    RequestWriter w;
    JobParams(w);
    BlockParams(w, b, type == ZDMAPI_MGR_JOB);
    DmChain answer;
    if (const std::uint32_t s = Exchange(kOp, type, kind::kReadBlock, w, info, answer)) return s;
    return StoreBlock(kOp, answer, key);
}

// Both outputs are zeroed right after their null check, so a fault in the arguments, the file or
// the exchange leaves 0 in each. The request holds the job, the block and then the condition
// group.
std::uint32_t CountFilter(std::uint8_t type, std::uint32_t fileId, const Block& b, const Condition& c1,
                          const Condition& c2, std::uint32_t connector, std::uint32_t* count, std::uint32_t* filterId,
                          ERROR_INFO* info) {
    constexpr const char* kOp = "ZDMAPI_MgrCountBlockFilter";
    if (count == nullptr || filterId == nullptr)
        return DM_FAULT(kOp, "Invalid Return-Parameter. JobRecordLen or FilterID is NULL."), 17;
    *count = *filterId = 0;
    if (const std::uint32_t s = CheckManagerType(type, kOp, kSource)) return s;
    if (const std::uint32_t s = CheckBlock(kOp, type, b,
                                           {"Invalid Value, BlockType[0x%02lX].",
                                            "Invalid Value, LengthOver or IllegalValue in DataName.",
                                            "Invalid Value, LengthOver or IllegalValue in NC-Path."}))
        return s;
    if (const std::uint32_t s = CheckFile(kOp, fileId, false)) return s;
    RequestWriter w;
    JobParams(w);
    BlockParams(w, b, true);
    Conditions(w, c1, c2, connector);
    DmChain answer;
    if (const std::uint32_t s = Exchange(kOp, type, kind::kCountFilter, w, info, answer)) return s;
    return StoreCount(kOp, answer, count, filterId);
}

// Shared by the two requests that name a second block. The order must be data type, data name,
// path, as CheckBlock indexes them, and the first text must keep its one unsigned long
// placeholder.
constexpr const char* kSecondBlockTexts[3] = {"Invalid Value, DataType2[0x%02lX].",
                                              "Invalid Value, LengthOver or IllegalValue in DataName2.",
                                              "Invalid Value, LengthOver or IllegalValue in NC-Path2."};

std::uint32_t CountConnect(std::uint8_t type, std::uint32_t fileId, const Block& b1, const char* item1,
                           const Block& b2, const char* item2, std::uint32_t* count, std::uint32_t* filterId,
                           ERROR_INFO* info) {
    constexpr const char* kOp = "ZDMAPI_MgrCountBlockConnect";
    if (count == nullptr || filterId == nullptr)
        return DM_FAULT(kOp, "Invalid Return-Parameter. JobRecordLen or FilterID is NULL."), 17;
    *count = *filterId = 0;
    if (const std::uint32_t s = CheckManagerType(type, kOp, kSource)) return s;
    if (const std::uint32_t s = CheckBlock(kOp, type, b1,
                                           {"Invalid Value, BlockType1[0x%02lX].",
                                            "Invalid Value, LengthOver or IllegalValue in DataName1.",
                                            "Invalid Value, LengthOver or IllegalValue in NC-Path1."}))
        return s;
    // The second block is checked after the first, so if both are wrong the fault names the first.
    if (const std::uint32_t s = CheckBlock(kOp, type, b2, kSecondBlockTexts)) return s;
    if (const std::uint32_t s = CheckFile(kOp, fileId, false)) return s;
    RequestWriter w;
    JobParams(w);
    // Both sides use the same inner tags for type, name, path and item; the group tag, 0x4C or
    // 0x4D, is what keeps them apart. Each item is written inside its own block's group.
    for (const auto& [tag, b, item] : {std::tuple{std::uint8_t{0x4C}, b1, item1}, std::tuple{std::uint8_t{0x4D}, b2, item2}}) {
        w.GroupStart(tag);
        BlockParams(w, b, true);
        w.Text(0xE1, item);
        w.GroupEnd();
    }
    DmChain answer;
    if (const std::uint32_t s = Exchange(kOp, type, kind::kCountConnect, w, info, answer)) return s;
    return StoreCount(kOp, answer, count, filterId);
}

std::uint32_t CountRefList(std::uint8_t type, std::uint32_t fileId, const Block& b1, const Condition& c1,
                           const Condition& c2, std::uint32_t connector, const Block& b2, std::uint32_t* count,
                           std::uint32_t* filterId, ERROR_INFO* info) {
    constexpr const char* kOp = "ZDMAPI_MgrCountRefListId";
    if (count == nullptr || filterId == nullptr)
        return DM_FAULT(kOp, "Invalid Return-Parameter. JobRecordLen or FilterID is NULL."), 17;
    *count = *filterId = 0;
    if (const std::uint32_t s = CheckManagerType(type, kOp, kSource)) return s;
    if (const std::uint32_t s = CheckBlock(kOp, type, b1,
                                           {"Invalid Value, DataType1[0x%02lX].",
                                            "Invalid Value, LengthOver or IllegalValue in DataName1.",
                                            "Invalid Value, LengthOver or IllegalValue in NC-Path1."}))
        return s;
    if (const std::uint32_t s = CheckBlock(kOp, type, b2, kSecondBlockTexts)) return s;
    if (const std::uint32_t s = CheckFile(kOp, fileId, false)) return s;
    RequestWriter w;
    JobParams(w);
    // The groups go out as first block 0x4C, conditions 0x4E, second block 0x4D. Unlike in the
    // connect request, the block groups carry no item, because the items are in the conditions.
    w.GroupStart(0x4C);
    BlockParams(w, b1, true);
    w.GroupEnd();
    Conditions(w, c1, c2, connector);
    w.GroupStart(0x4D);
    BlockParams(w, b2, true);
    w.GroupEnd();
    DmChain answer;
    if (const std::uint32_t s = Exchange(kOp, type, kind::kCountRefList, w, info, answer)) return s;
    return StoreCount(kOp, answer, count, filterId);
}

// Common to reading and freeing a filter: both send the job parameters and the filter id, with no
// block, since the id stands for an earlier selection. The answer is handed back for the caller to
// read or ignore.
std::uint32_t FilterRequest(const char* op, std::uint8_t requestKind, std::uint8_t type, std::uint32_t fileId,
                            std::uint32_t filterId, ERROR_INFO* info, DmChain& answer) {
    if (const std::uint32_t s = CheckManagerType(type, op, kSource)) return s;
    if (const std::uint32_t s = CheckFile(op, fileId, false)) return s;
    RequestWriter w;
    JobParams(w);
    w.Word(0xEB, filterId);
    // The request kind picks the word for the fault text only; sending and checking are the same
    // for both.
    return Exchange(op, type, requestKind, w, info, answer, requestKind == kind::kFreeFilter ? "FreeFilterId" : "Read");
}

}  // namespace

int ZDMAPI_MgrReadBlock(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t dataType, const char* dataName,
                        const char* blockPath, std::uint32_t* jobDataKey, ERROR_INFO* info) {
    // Without an error record the call returns 0 directly and does not go through Answer, which is
    // given that record. The other public calls do the same.
    if (!Begin("ZDMAPI_MgrReadBlock", info)) return 0;
    return Answer(managerType, ReadBlock(managerType, fileId, {dataType, dataName, blockPath}, jobDataKey, info), info);
}

int ZDMAPI_MgrCountBlockFilter(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t dataType,
                               const char* dataName, const char* blockPath, const char* itemName1,
                               const char* itemValue1, std::uint32_t operator1, const char* itemName2,
                               const char* itemValue2, std::uint32_t operator2, std::uint32_t connector,
                               std::uint32_t* recordCount, std::uint32_t* filterId, ERROR_INFO* info) {
    if (!Begin("ZDMAPI_MgrCountBlockFilter", info)) return 0;
    return Answer(managerType,
                  CountFilter(managerType, fileId, {dataType, dataName, blockPath}, {itemName1, itemValue1, operator1},
                              {itemName2, itemValue2, operator2}, connector, recordCount, filterId, info),
                  info);
}

int ZDMAPI_MgrCountBlockConnect(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t dataType1,
                                const char* dataName1, const char* blockPath1, const char* itemName1,
                                std::uint32_t dataType2, const char* dataName2, const char* blockPath2,
                                const char* itemName2, std::uint32_t* recordCount, std::uint32_t* filterId,
                                ERROR_INFO* info) {
    if (!Begin("ZDMAPI_MgrCountBlockConnect", info)) return 0;
    return Answer(managerType,
                  CountConnect(managerType, fileId, {dataType1, dataName1, blockPath1}, itemName1,
                               {dataType2, dataName2, blockPath2}, itemName2, recordCount, filterId, info),
                  info);
}

// The arguments arrive as a flat list and are grouped here into two blocks and two conditions; the
// second block follows the connector in the list, so keep the order when changing a signature.
int ZDMAPI_MgrCountRefListId(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t dataType1,
                             const char* dataName1, const char* blockPath1, const char* itemName1,
                             const char* itemValue1, std::uint32_t operator1, const char* itemName2,
                             const char* itemValue2, std::uint32_t operator2, std::uint32_t connector,
                             std::uint32_t dataType2, const char* dataName2, const char* blockPath2,
                             std::uint32_t* recordCount, std::uint32_t* filterId, ERROR_INFO* info) {
    if (!Begin("ZDMAPI_MgrCountRefListId", info)) return 0;
    return Answer(managerType,
                  CountRefList(managerType, fileId, {dataType1, dataName1, blockPath1},
                               {itemName1, itemValue1, operator1}, {itemName2, itemValue2, operator2}, connector,
                               {dataType2, dataName2, blockPath2}, recordCount, filterId, info),
                  info);
}

int ZDMAPI_MgrReadBlockFilterId(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t filterId,
                                std::uint32_t* jobDataKey, ERROR_INFO* info) {
    constexpr const char* kOp = "ZDMAPI_MgrReadBlockFilterId";
    if (!Begin(kOp, info)) return 0;
    // Checked here because FilterRequest knows nothing of the key. The status still goes through
    // Answer, as the error record exists by now.
    if (jobDataKey == nullptr) {
        DM_FAULT(kOp, "Invalid Return-Parameter. JobDataKey is NULL.");
        return Answer(managerType, 17, info);
    }
    *jobDataKey = 0;
    DmChain answer;
    std::uint32_t s = FilterRequest(kOp, kind::kReadFilter, managerType, fileId, filterId, info, answer);
    // The read area is touched only after a good exchange, so a refused filter id keeps the block
    // that was read before.
    if (s == 0) s = StoreBlock(kOp, answer, jobDataKey);
    return Answer(managerType, s, info);
}

int ZDMAPI_MgrFreeFilterId(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t filterId, ERROR_INFO* info) {
    constexpr const char* kOp = "ZDMAPI_MgrFreeFilterId";
    if (!Begin(kOp, info)) return 0;
    DmChain answer;
    // Nothing is taken from the answer's parameters: the status from the checks and the exchange
    // is the whole result, and the read area stays unchanged.
    return Answer(managerType, FilterRequest(kOp, kind::kFreeFilter, managerType, fileId, filterId, info, answer), info);
}
