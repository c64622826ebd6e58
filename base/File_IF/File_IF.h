#pragma once
// The machine platform's file operations over the run-time library's streams. Drive "A:" becomes
// "C:", paths go through the path mapping of the Win32 stand-in, every stream is opened for
// reading and writing in byte mode, and all operations of the process run one at a time under
// semaphore 59.
//
// Each operation takes an optional error code as its last argument. It is written only when the
// operation failed after taking the semaphore: the platform's file error code (0xE901 to 0xE907,
// see FileErrorCode) of the run-time error number for path operations, open and close, and of the
// stream's error state for read, write and seek. A failure also traces "File_IF <name> Err".
// A missing or too long path (1028 bytes or more) fails as an invalid argument, a null stream
// as a bad handle.
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

inline constexpr int kFileIfSem = 59;
inline constexpr std::size_t kFileIfPathBytes = 1028;

inline constexpr std::uint32_t KW_FE_INVALID = 0xE901;  // invalid argument (22)
inline constexpr std::uint32_t KW_FE_NOENT = 0xE902;    // no such file or folder (2)
inline constexpr std::uint32_t KW_FE_BADF = 0xE903;     // bad file handle (9)
inline constexpr std::uint32_t KW_FE_ACCESS = 0xE904;   // access denied (13)
inline constexpr std::uint32_t KW_FE_EXIST = 0xE905;    // file exists (17)
inline constexpr std::uint32_t KW_FE_MFILE = 0xE906;    // too many open files (24)
inline constexpr std::uint32_t KW_FE_NOSPC = 0xE907;    // no space left (28)

// The file information of Kw_fstat.
struct KwFileInfo {
    std::uint32_t writeTime;  // low 32 bits of the time of the last write
    std::uint32_t reserved;   // always 0
    std::uint32_t size;       // bytes
    std::uint8_t attrib;      // attribute bits of the directory search (_A_SUBDIR, ...)
};

// The file error code of a run-time error number; numbers outside the table are answered as they are.
std::uint32_t FileErrorCode(int runtimeError);

// Clears the shared buffers and creates semaphore 59: 1, or 0 when it cannot be created.
int File_IF_Start(ERROR_INFO* status);

// A new file opened "w+b"; 0 with 0xE905 when the file exists (it stays as it is).
std::FILE* Kw_create(const char* path, std::uint32_t* err);
// Opens with the mode followed by "+b" ("r" opens "r+b").
std::FILE* Kw_fopen(const char* path, const char* mode, std::uint32_t* err);
int Kw_fclose(std::FILE* stream, std::uint32_t* err);
// The items read or written; 0 items is a failure.
std::size_t Kw_fread(void* buffer, std::size_t size, std::size_t count, std::FILE* stream, std::uint32_t* err);
std::size_t Kw_fwrite(const void* buffer, std::size_t size, std::size_t count, std::FILE* stream,
                      std::uint32_t* err);
int Kw_fseek(std::FILE* stream, long offset, int origin, std::uint32_t* err);
int Kw_remove(const char* path, std::uint32_t* err);
int Kw_rename(const char* oldPath, const char* newPath, std::uint32_t* err);
int Kw_mkdir(const char* path, std::uint32_t* err);
// Succeeds when the path is a folder; the process's working directory is left unchanged, since
// it is shared by every task.
int Kw_chdir(const char* path, std::uint32_t* err);
int Kw_fstat(const char* path, KwFileInfo* info, std::uint32_t* err);

// Entries that do nothing and answer 1: saving a module's log, and the timing trace of the
// base-information module.
int Kw_SaveData(const char* path, const void* data);
int Kw_TimingTrace(char* buffer, const char* format, ...);
