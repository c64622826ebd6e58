#pragma once
// Message box and file version resource. There are no windows here.
#include "w32/types.h"

#define MB_OK 0x00000000u
#define MB_ICONERROR 0x00000010u
#define MB_ICONWARNING 0x00000030u
#define MB_ICONINFORMATION 0x00000040u
#define IDOK 1

// Writes "<caption>: <text>" as one line to standard error and answers IDOK.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Non-zero for a program, shared object or resource library of this system (found by the
// module-name rules of w32/module.h), 0 for any other or missing file.
DWORD GetFileVersionInfoSizeA(LPCSTR file_name, DWORD* handle);
