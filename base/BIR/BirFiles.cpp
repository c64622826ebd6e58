// Remote files for modules: open, close, seek, read, write, rename, remove, clear and size of
// files on the station's disk, and the save of the station's trace as BaseLog.bin. All commands
// run on the BIR task one at a time.
#include "base/BIR/BirInternal.h"
#include "base/BIR/BirPath.h"
#include "base/File_IF/File_IF.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace bir {
namespace {

constexpr int kHandles = 32;
// kFree is zero, so a default-constructed slot counts as free; Close and Clear rely on this when
// they assign RemoteFileHandle{}.
enum : std::uint32_t { kFree = 0, kWriting = 1, kReading = 2 };
// kBadHandle also answers an open for reading that fails, while kNoHandle means that all 32 slots
// are taken.
constexpr std::uint32_t kAccessRefused = 6, kWriteOpenFailed = 7, kBadWriteHandle = 8, kRenameFailed = 4,
                        kTargetExists = 12, kWriteFailed = 15, kBadHandle = 0x1234, kNoHandle = 0x5678;
constexpr std::uint32_t kSaveGateMs = 10000;

// One slot per open file. The handle a module holds is the slot's index plus 1, so 0 is never a
// valid handle. The key is word 0 of the open request, and later commands on the handle must
// repeat it.
struct RemoteFileHandle {
    std::FILE* file = nullptr;
    std::uint32_t state = kFree;
    std::uint32_t key = 0;
    // The file's size when it was opened for reading; a writing handle keeps 0 here, even though
    // Open's reply gives the existing size when appending.
    std::uint32_t size = 0;
    char path[kPathBytes] = {};
};

RemoteFileHandle g_handles[kHandles];
std::uint8_t g_answer[kBirRequestBytes];
std::uint32_t g_lastSave = 0;
char g_savePath[kPathBytes] = {};

// Copies the bytes because a request need not be aligned for a 32-bit read. The index counts
// words, so index 2 reads bytes 8 to 11. Words that a short request lacks read as 0, since
// BIR_Task clears the buffer before each request.
std::uint32_t Word(const std::uint8_t* request, int index) {
    std::uint32_t v = 0;
    std::memcpy(&v, request + 4 * index, 4);
    return v;
}

// Checks the range before indexing: handle 1 is slot 0, handle 32 is slot 31, and 0 or 33 gives
// null. A wrong key gives null just as a free slot does, so callers answer both alike.
RemoteFileHandle* Valid(std::uint32_t key, std::uint32_t handle) {
    if (handle < 1 || handle > kHandles) return nullptr;
    RemoteFileHandle& h = g_handles[handle - 1];
    return h.state != kFree && h.key == key ? &h : nullptr;
}

void ReplyWords(ComapiReplyHandle reply, std::uint32_t a, std::uint32_t b, std::uint32_t result) {
    const std::uint32_t words[2] = {a, b};
    Reply(reply, words, sizeof words, result, 0);
}

// The result of a failed rename or remove by the file interface's code.
std::uint32_t PathFailure(std::uint32_t err) {
    return err == KW_FE_ACCESS ? kAccessRefused : err == KW_FE_EXIST ? kTargetExists : kRenameFailed;
}

// Mode 0 opens for reading, mode 2 for appending, and any other mode creates or empties the file.
// The reply holds the handle and the size. The slot is filled only after Kw_fopen succeeds, so
// every early return leaves it free.
void Open(const std::uint8_t* request, ComapiReplyHandle reply, std::uint32_t done) {
    const std::uint32_t key = Word(request, 0), mode = Word(request, 1);
    const char* given = reinterpret_cast<const char*>(request + 8);
    // A long path is traced by its last 30 characters: one of 50 characters is printed from offset
    // 20.
    TracePrintf("s_BIR_FOpen %s", given + (std::strlen(given) > 30 ? std::strlen(given) - 30 : 0));
    int index = 0;
    while (index < kHandles && g_handles[index].state != kFree) ++index;
    if (index == kHandles) return ReplyWords(reply, 0, 0, kNoHandle);
    char path[kPathBytes];
    if (!ModulePath(given, path)) return ReplyWords(reply, 0, 0, kAccessRefused);
    // A file may have several readers or one writer, whichever keys hold them. A writing handle
    // refuses every further open of its path; a reading handle refuses only opens for writing. The
    // comparison ignores case, so C:/A.txt and C:/a.txt count as one file.
    for (const RemoteFileHandle& h : g_handles)
        if ((h.state == kWriting || (mode != 0 && h.state == kReading)) && strcasecmp(h.path, path) == 0)
            return ReplyWords(reply, 0, 0, kAccessRefused);
    RemoteFileHandle& h = g_handles[index];
    KwFileInfo info{};
    std::uint32_t err = 0;
    if (mode == 0) {
        if (!Kw_fstat(path, &info, &err)) return ReplyWords(reply, 0, 0, kBadHandle);
        std::FILE* f = Kw_fopen(path, "r", &err);
        if (!f) return ReplyWords(reply, 0, 0, kBadHandle);
        h = {f, kReading, key, info.size, {}};
    } else {
        std::uint32_t size = 0;
        // Only appending reports an existing size. If the file is missing, size stays 0 and "a+"
        // creates it.
        if (mode == 2 && Kw_fstat(path, &info, &err)) size = info.size;
        std::FILE* f = Kw_fopen(path, mode == 2 ? "a+" : "w+", &err);
        if (!f) return ReplyWords(reply, 0, 0, kWriteOpenFailed);
        h = {f, kWriting, key, 0, {}};
        info.size = size;
    }
    std::memcpy(h.path, path, sizeof h.path);
    ReplyWords(reply, static_cast<std::uint32_t>(index + 1), info.size, done);
}

void Close(const std::uint8_t* request, ComapiReplyHandle reply, std::uint32_t done) {
    RemoteFileHandle* h = Valid(Word(request, 0), Word(request, 1));
    std::uint32_t err = 0;
    if (!h || !Kw_fclose(h->file, &err)) return Reply(reply, nullptr, 0, kBadHandle, 0);
    *h = RemoteFileHandle{};
    Reply(reply, nullptr, 0, done, 0);
}

void Seek(const std::uint8_t* request, ComapiReplyHandle reply, std::uint32_t done) {
    RemoteFileHandle* h = Valid(Word(request, 0), Word(request, 1));
    std::uint32_t err = 0;
    // The test of h comes first so that a refused handle never reaches the file call. The offset
    // counts from the start of the file.
    const bool ok = h && Kw_fseek(h->file, static_cast<long>(Word(request, 2)), SEEK_SET, &err);
    Reply(reply, nullptr, 0, ok ? done : kBadHandle, 0);
}

void Read(const std::uint8_t* request, ComapiReplyHandle reply, std::uint32_t done) {
    std::memset(g_answer, 0, sizeof g_answer);
    RemoteFileHandle* h = Valid(Word(request, 0), Word(request, 1));
    if (!h) return Reply(reply, nullptr, 0, kBadHandle, 0);
    // A count beyond the answer buffer reads what the buffer holds; the module reads on.
    const std::uint32_t count = std::min<std::uint32_t>(Word(request, 2), sizeof g_answer);
    std::uint32_t err = 0;
    // A count of 0 skips the read and leaves err at 0. A read shorter than asked still succeeds,
    // and the reply's length tells how much came; only when no byte was read does err become the
    // result.
    const std::size_t got = count ? Kw_fread(g_answer, 1, count, h->file, &err) : 0;
    Reply(reply, g_answer, static_cast<std::uint32_t>(got), got ? done : err, 0);
}

// The request holds key, handle and count in its first 12 bytes, then the data. The length is
// compared with 12 before the subtraction, because length - 12 is unsigned and would wrap. With a
// length of 20, a count up to 8 passes and 9 is refused.
void Write(const std::uint8_t* request, std::uint32_t length, ComapiReplyHandle reply, std::uint32_t done) {
    RemoteFileHandle* h = Valid(Word(request, 0), Word(request, 1));
    if (!h) return Reply(reply, nullptr, 0, kBadWriteHandle, 0);
    const std::uint32_t count = Word(request, 2);
    // The bytes must be in the request: a count beyond them writes nothing.
    if (length < 12 || count > length - 12) return Reply(reply, nullptr, 0, kWriteFailed, 0);
    std::uint32_t err = 0;
    if (count != 0 && Kw_fwrite(request + 12, 1, count, h->file, &err) != count)
        return Reply(reply, nullptr, 0, kWriteFailed, 0);
    Reply(reply, nullptr, 0, done, 0);
}

void Rename(const std::uint8_t* request, ComapiReplyHandle reply, std::uint32_t done) {
    const char* given = reinterpret_cast<const char*>(request);
    char from[kPathBytes], to[kPathBytes];
    // The request has two fields of kPathBytes each, the old path and then the new one. The old
    // path must end within its own field, or its text would run on into the new path. The new path
    // ends at the latest at the zero byte behind the request buffer.
    if (!std::memchr(given, 0, kPathBytes) || !ModulePath(given, from) ||
        !ModulePath(reinterpret_cast<const char*>(request + kPathBytes), to))
        return Reply(reply, nullptr, 0, kAccessRefused, 0);
    KwFileInfo info{};
    std::uint32_t err = 0;
    // A source that can't be found answers kRenameFailed whatever the error code, before
    // PathFailure is consulted.
    if (!Kw_fstat(from, &info, &err)) return Reply(reply, nullptr, 0, kRenameFailed, 0);
    if (!Kw_rename(from, to, &err)) return Reply(reply, nullptr, 0, PathFailure(err), 0);
    Reply(reply, nullptr, 0, done, 0);
}

void Remove(const std::uint8_t* request, ComapiReplyHandle reply, std::uint32_t done) {
    char path[kPathBytes];
    if (!ModulePath(reinterpret_cast<const char*>(request), path)) return Reply(reply, nullptr, 0, kAccessRefused, 0);
    std::uint32_t err = 0;
    if (!Kw_remove(path, &err)) return Reply(reply, nullptr, 0, PathFailure(err), 0);
    Reply(reply, nullptr, 0, done, 0);
}

// Closes the handles opened under one key and leaves those of other keys open. One failing close
// does not stop the loop.
void Clear(const std::uint8_t* request, ComapiReplyHandle reply, std::uint32_t done) {
    const std::uint32_t key = Word(request, 0);
    std::uint32_t result = done, sub = 0;
    for (int i = 0; i < kHandles; ++i) {
        RemoteFileHandle& h = g_handles[i];
        if (h.state == kFree || h.key != key) continue;
        std::uint32_t err = 0;
        if (Kw_fclose(h.file, &err)) {
            h = RemoteFileHandle{};
        } else {
            result = kBadHandle;
            // The slot index from 0, not the handle number; after several failures the last one is
            // reported.
            sub = static_cast<std::uint32_t>(i);
        }
    }
    Reply(reply, nullptr, 0, result, sub);
}

// The reply carries done in every case, also when the save is skipped or fails, so the module
// can't tell these apart.
void SaveTrace(const std::uint8_t* request, ComapiReplyHandle reply, std::uint32_t done) {
    char path[kPathBytes];
    std::snprintf(path, sizeof path, "C:/Qelt/User/Trace/m%d/%s", static_cast<int>(Word(request, 0)), "BaseLog.bin");
    std::uint32_t now = 0, high = 0;
    OSGetSystemTime(&now, &high, nullptr, 0);
    const std::uint32_t since = now - g_lastSave;  // modulo 2^32
    // Saves at most once in 10 seconds, with 0 in g_lastSave meaning no save yet. The unsigned
    // difference survives the wrap of the clock: from 0xFFFFFFF0 to 5 it is 21 ms, so that save is
    // skipped. Only a successful save moves g_lastSave, so a failed one may be repeated at once.
    if (g_lastSave == 0 || since == 0 || since >= kSaveGateMs) {
        if (Kw_SaveData(path, nullptr)) {
            g_lastSave = now;
            std::snprintf(g_savePath, sizeof g_savePath, "%s", path);
        }
    }
    Reply(reply, nullptr, 0, done, 0);
}

void Size(const std::uint8_t* request, ComapiReplyHandle reply, std::uint32_t done) {
    const RemoteFileHandle* h = Valid(Word(request, 0), Word(request, 1));
    const std::uint32_t size = h ? h->size : 0;
    Reply(reply, &size, sizeof size, h ? done : kBadHandle, 0);
}

}  // namespace

void ServeFileCommand(std::uint16_t command, const std::uint8_t* request, std::uint32_t length,
                      ComapiReplyHandle reply, const ERROR_INFO& readStatus) {
    // The success result of the file commands is the code that the read of the request left, not a
    // fixed value.
    const std::uint32_t done = readStatus.ErrCode;
    switch (command) {
    case 0x2004: return Open(request, reply, done);
    case 0x2005: return Close(request, reply, done);
    case 0x2006: return Seek(request, reply, done);
    case 0x2007: return Read(request, reply, done);
    case 0x2008: return Write(request, length, reply, done);
    case 0x2009: return Rename(request, reply, done);
    case 0x200A: return Remove(request, reply, done);
    case 0x200B: return Clear(request, reply, done);
    case 0x200C: return SaveTrace(request, reply, done);
    // Only 0x200D gets here, because ServeCommand passes on just 0x2004 to 0x200D.
    default: return Size(request, reply, done);
    }
}

}  // namespace bir

namespace {
constexpr int kTraceFileSem = 179;
constexpr std::uint32_t kBadArgument = 0x619C, kBadName = 0x6197, kBadSize = 0x6198, kLocked = 0x619D;

// This base keeps no trace memory: a piece is reported as written in full and nothing is stored.
std::int32_t WriteChunk(const char*, const void*, std::int32_t size) { return size; }
}  // namespace

int BIRB_Init(ERROR_INFO* status) { return Kw_CreateSem(kTraceFileSem, kTraceFileSem, status, 0) ? 1 : 0; }

// Returns 1 on success and 0 on refusal, with the reason in status. Each refusal uses the comma
// operator to set the code and return 0 in one statement.
int BIRB_WriteTraceFile(const char* name, const void* data, std::int32_t size, ERROR_INFO* status) {
    if (!status) return 0;
    *status = {0, 0};
    if (!name || !data) return *status = {kBadArgument, 0}, 0;
    const std::size_t n = std::strlen(name);
    if (n == 0 || n >= 128) return *status = {kBadName, 0}, 0;
    if (size < 1) return *status = {kBadSize, 0}, 0;
    int tries = 0;
    // Four tries of 10000 ms each, so a caller may wait about 40 seconds before kLocked. That
    // return holds no lock and needs no unlock.
    while (!OSLockObject(kTraceFileSem, 10000, nullptr, 0))
        if (++tries == 4) return *status = {kLocked, 0}, 0;
    for (std::int32_t left = size; left > 0;) left -= WriteChunk(name, data, left);
    OSUnlockObject(kTraceFileSem, nullptr, 0);
    return 1;
}
