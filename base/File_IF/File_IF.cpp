/*
 * Wraps the C file functions for callers that expect 1 or a stream on success and an error code
 * through `err`. Each operation takes one semaphore, copies its path into a shared buffer where
 * drive A becomes C, runs the host call and releases the semaphore. Failures pass through one exit
 * that releases, translates the error and traces it. File_IF_Start() has to run first, because it
 * creates the semaphore.
 */
#include "base/File_IF/File_IF.h"

#include "platform/KwOsInterface.h"
#include "platform/Trace.h"
#include "w32/file.h"
#include "w32/path.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace {

// Pairs a runtime errno value with the code given to callers.
struct ErrorRow {
    int runtimeError;
    std::uint32_t code;
};
constexpr ErrorRow kErrorRows[] = {
    {EINVAL, KW_FE_INVALID}, {ENOENT, KW_FE_NOENT}, {EBADF, KW_FE_BADF},  {EACCES, KW_FE_ACCESS},
    {EEXIST, KW_FE_EXIST},   {EMFILE, KW_FE_MFILE}, {ENOSPC, KW_FE_NOSPC},
};

// Shared by every operation; used only while semaphore 59 is held.
char g_path[2][kFileIfPathBytes];
char g_drive[3];
// Holds the mode string that Kw_fopen() builds, so it falls under the same semaphore as the path
// buffers.
char g_mode[64];

// Waits without limit. When it fails, operations return their failure value without writing `err`,
// since Fail() would release a semaphore that is not held.
bool Lock() { return OSLockObject(kFileIfSem, KW_FOREVER, nullptr, 0) == 1; }
bool Unlock() { return OSUnlockObject(kFileIfSem, nullptr, 0) == 1; }

// Ends a failed operation: releases the semaphore, writes the code and traces the failure.
template <class T>
T Fail(const char* name, std::uint32_t* err, std::uint32_t code, T answer) {
    // Callers must hold the semaphore. The result of the release is ignored, as the operation has
    // failed already.
    Unlock();
    if (err) *err = code;
    TracePrintf("File_IF %s Err", name);
    return answer;
}

template <class T>
T FailErrno(const char* name, std::uint32_t* err, T answer) {
    // errno is read while the arguments are evaluated, before Fail() releases the semaphore and
    // traces, either of which could change it.
    return Fail(name, err, FileErrorCode(errno), answer);
}

// Copies the path into buffer `which`, turning drive A into C; null when it cannot be held.
const char* Convert(const char* path, int which) {
    // A length equal to the buffer size is refused too, because the terminating zero needs a
    // place.
    if (path == nullptr || std::strlen(path) >= kFileIfPathBytes) return nullptr;
    char* buffer = g_path[which];
    std::strcpy(buffer, path);
    std::strncpy(g_drive, buffer, sizeof g_drive);
    // "a:\\x" becomes "C:\\x", while "Archive" is left alone because its second character is no
    // colon.
    if (std::toupper(static_cast<unsigned char>(buffer[0])) == 'A' && buffer[1] == ':') buffer[0] = 'C';
    return buffer;
}

// The common frame of the path operations: lock, convert, run, answer 1 or fail from errno.
template <class Op>
int PathOp(const char* name, const char* path, std::uint32_t* err, Op op) {
    // The converted path lies in a shared buffer, so the semaphore is held until `op` has finished
    // with it.
    if (!Lock()) return 0;
    const char* p = Convert(path, 0);
    if (p == nullptr) return Fail(name, err, KW_FE_INVALID, 0);
    if (op(p) == -1) return FailErrno(name, err, 0);
    return Unlock() ? 1 : 0;
}

// The frame of read, write and seek on a stream: failures take the stream's error state.
template <class T, class Op>
T StreamOp(const char* name, std::FILE* stream, std::uint32_t* err, T failed, Op op) {
    if (!Lock()) return 0;
    if (stream == nullptr) return Fail(name, err, KW_FE_BADF, T{});
    const T result = op();
    // For reads and writes `failed` is 0, so a transfer of no items at all takes the failure path,
    // while a short one returns its count as success.
    if (result == failed) return Fail(name, err, FileErrorCode(std::ferror(stream)), T{});
    return Unlock() ? result : T{};
}

}  // namespace

std::uint32_t FileErrorCode(int runtimeError) {
    for (const ErrorRow& row : kErrorRows)
        if (row.runtimeError == runtimeError) return row.code;
    // An error without a row is passed on as its plain runtime number.
    return static_cast<std::uint32_t>(runtimeError);
}

int File_IF_Start(ERROR_INFO*) {
    std::memset(g_path, 0, sizeof g_path);
    std::memset(g_drive, 0, sizeof g_drive);
    std::memset(g_mode, 0, sizeof g_mode);
    // The buffers are cleared before the semaphore exists, so no operation can be using them yet.
    return Kw_CreateSem(kFileIfSem, kFileIfSem, nullptr, 0);
}

std::FILE* Kw_create(const char* path, std::uint32_t* err) {
    if (!Lock()) return nullptr;
    const char* p = Convert(path, 0);
    if (p == nullptr) return Fail("Kw_create", err, KW_FE_INVALID, static_cast<std::FILE*>(nullptr));
    // Opening with "r+b" does not create a file, so it serves as the test for an existing one,
    // which must not be emptied by the "w+b" below.
    if (std::FILE* existing = w32::fopen(p, "r+b")) {
        std::fclose(existing);
        // Set after the fclose, which could change errno itself.
        errno = EEXIST;
        return FailErrno("Kw_create", err, static_cast<std::FILE*>(nullptr));
    }
    std::FILE* f = w32::fopen(p, "w+b");
    if (f == nullptr) return FailErrno("Kw_create", err, f);
    if (!Unlock()) {
        // The caller gets no stream when the release fails, so it has to be closed here or it
        // would leak.
        std::fclose(f);
        return nullptr;
    }
    return f;
}

std::FILE* Kw_fopen(const char* path, const char* mode, std::uint32_t* err) {
    if (!Lock()) return nullptr;
    const char* p = Convert(path, 0);
    // The 3 covers "+b" and the terminating zero: a mode of 61 characters just fits the 64 bytes.
    if (p == nullptr || mode == nullptr || std::strlen(mode) + 3 > sizeof g_mode)
        return Fail("Kw_fopen", err, KW_FE_INVALID, static_cast<std::FILE*>(nullptr));
    std::strcpy(g_mode, mode);
    // Each stream is opened for update in binary: "r" becomes "r+b" and "w" becomes "w+b".
    std::strcat(g_mode, "+b");
    std::FILE* f = w32::fopen(p, g_mode);
    if (f == nullptr) return FailErrno("Kw_fopen", err, f);
    if (!Unlock()) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

int Kw_fclose(std::FILE* stream, std::uint32_t* err) {
    if (!Lock()) return 0;
    if (stream == nullptr) return Fail("Kw_fclose", err, KW_FE_BADF, 0);
    if (std::fclose(stream) == EOF) return FailErrno("Kw_fclose", err, 0);
    return Unlock() ? 1 : 0;
}

std::size_t Kw_fread(void* buffer, std::size_t size, std::size_t count, std::FILE* stream, std::uint32_t* err) {
    return StreamOp<std::size_t>("Kw_fread", stream, err, 0, [&] { return std::fread(buffer, size, count, stream); });
}

std::size_t Kw_fwrite(const void* buffer, std::size_t size, std::size_t count, std::FILE* stream,
                      std::uint32_t* err) {
    return StreamOp<std::size_t>("Kw_fwrite", stream, err, 0, [&] { return std::fwrite(buffer, size, count, stream); });
}

int Kw_fseek(std::FILE* stream, long offset, int origin, std::uint32_t* err) {
    // Turns the 0 of a successful fseek into 1, since StreamOp() answers 0 for failure.
    return StreamOp<int>("Kw_fseek", stream, err, -1,
                         [&] { return std::fseek(stream, offset, origin) == -1 ? -1 : 1; });
}

int Kw_remove(const char* path, std::uint32_t* err) {
    return PathOp("Kw_remove", path, err, [](const char* p) { return w32::remove(p); });
}

int Kw_rename(const char* oldPath, const char* newPath, std::uint32_t* err) {
    if (!Lock()) return 0;
    const char* from = Convert(oldPath, 0);
    // The second path needs its own buffer; converting it into buffer 0 would overwrite the first.
    const char* to = Convert(newPath, 1);
    if (from == nullptr || to == nullptr) return Fail("Kw_rename", err, KW_FE_INVALID, 0);
    if (w32::rename(from, to) == -1) return FailErrno("Kw_rename", err, 0);
    return Unlock() ? 1 : 0;
}

int Kw_mkdir(const char* path, std::uint32_t* err) {
    return PathOp("Kw_mkdir", path, err, [](const char* p) { return _mkdir(p); });
}

int Kw_chdir(const char* path, std::uint32_t* err) {
    return PathOp("Kw_chdir", path, err, [](const char* p) {
        // Succeeds when the path names an existing directory; the process's current directory is
        // not changed here.
        struct stat st {};
        if (::stat(w32::host_path(p).c_str(), &st) != 0) return -1;
        if (!S_ISDIR(st.st_mode)) {
            // stat succeeded and set no error, so one is supplied for FailErrno(). ENOTDIR has no
            // row in the table and reaches the caller as its plain number.
            errno = ENOTDIR;
            return -1;
        }
        return 0;
    });
}

int Kw_fstat(const char* path, KwFileInfo* info, std::uint32_t* err) {
    if (!Lock()) return 0;
    const char* p = Convert(path, 0);
    if (p == nullptr || info == nullptr) return Fail("Kw_fstat", err, KW_FE_INVALID, 0);
    _finddata_t found{};
    // Fills `found` from the first match. `info` is written only after a successful search, so a
    // failure leaves the caller's data as it was.
    const std::intptr_t search = _findfirst(p, &found);
    if (search == -1) return FailErrno("Kw_fstat", err, 0);
    info->writeTime = static_cast<std::uint32_t>(found.time_write);
    info->reserved = 0;
    info->size = found.size;
    info->attrib = static_cast<std::uint8_t>(found.attrib);
    _findclose(search);
    return Unlock() ? 1 : 0;
}

int Kw_SaveData(const char*, const void*) { return 1; }
int Kw_TimingTrace(char*, const char*, ...) { return 1; }
