#pragma once
// Resources of a module (its resource table; NULL module = the program).
#include <cstdint>

#include "w32/types.h"

#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_RCDATA MAKEINTRESOURCEA(10)

// Copies string `id` of the string table, cut to size - 1 bytes and zero-terminated, and answers
// its length; 0 and an empty text (ERROR_RESOURCE_NAME_NOT_FOUND) for a missing id.
int LoadStringA(HINSTANCE module, UINT id, LPSTR out, int size);

// A resource by name and type (MAKEINTRESOURCEA numbers, "#123" or names, case-insensitive);
// NULL with ERROR_RESOURCE_NAME_NOT_FOUND. The data stays valid while the module is loaded.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
