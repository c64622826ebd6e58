#pragma once
// Modules: shared objects loaded by their Windows names, and resource-only libraries.
//
// A name goes through the path mapping; a name ending ".dll" that does not exist is tried with
// ".so", one ending ".exe" without the suffix. A name without a folder is looked for in the
// program's folder, then in the working directory. A file that is a resource container (see
// w32/resource_format.h) is mapped as data and never runs code; so is any file loaded with
// LOAD_LIBRARY_AS_DATAFILE (its resources are found by the container inside it). Loading the
// same file twice answers the same handle and counts it; FreeLibrary unloads at zero.
#include <string>

#include "w32/types.h"

#define LOAD_LIBRARY_AS_DATAFILE 0x00000002u

// The module's handle, or NULL with ERROR_MOD_NOT_FOUND (or the dlopen failure on stderr).
HMODULE LoadLibraryA(LPCSTR file_name);
HMODULE LoadLibraryExA(LPCSTR file_name, HANDLE reserved, DWORD flags);
BOOL FreeLibrary(HMODULE module);

// The exported function; NULL with ERROR_PROC_NOT_FOUND (always for a data module).
FARPROC GetProcAddress(HMODULE module, LPCSTR proc_name);

// The module's file as a Windows path: the name it was loaded by, or for the program (NULL) and
// modules not loaded through LoadLibraryA the file's Windows path ("X:\..." below the root, a
// shared object's ".so" shown as ".dll"). Answers the length; a name cut to the buffer answers
// `size` with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR out, DWORD size);

// NULL: the program's handle. A name: the handle of a module already loaded by that name.
HMODULE GetModuleHandleA(LPCSTR module_name);

namespace w32 {

// The handle of the module (program or shared object) whose code calls it; what a library's
// process attach stores. Each module carries its own copy of this layer, so each copy answers
// its own module.
HMODULE this_module();

// This machine's path of a module file by the rules above ("" when there is none).
std::string module_file(const char* file_name);

}  // namespace w32
