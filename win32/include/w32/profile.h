#pragma once
// Ini-file ("profile") reading as on Windows. A file name without a folder names a file in the
// Windows folder (the Windows path in the environment variable WINDIR); every path goes through
// the path mapping. Sections and keys are compared without regard to case; the first match wins.
#include "w32/types.h"

// Copies the value of [section] key into `out` (at most size - 1 bytes and a terminating zero)
// and answers the number of bytes copied: blanks around the value and one pair of matching
// quotes ('...' or "...") around it are removed; when the key is absent the default (NULL = "",
// trailing blanks removed) is copied instead. A NULL section lists the section names, a NULL key
// the keys of the section, each terminated by a zero and the list by a second zero; a list cut
// to the buffer answers size - 2, a cut value size - 1. A missing file sets ERROR_FILE_NOT_FOUND.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR out,
                               DWORD size, LPCSTR file);

// The value of [section] key as a decimal number (an optional sign, then digits; anything else
// ends the number, no digits give 0); the default when the key is absent.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file);
