#pragma once
// Exports of the vision-data message library (the release profile's "OcuChk053.dll") as the
// checker library binds them.
// A vision finding crosses as twelve pointer-wide words: pointer to the 16-bit message code,
// count of texts, severity text ("E" error, else warning), 32-bit, name text, four 32-bit values
// and three texts.
#include "Interface/HostEntries.h"

#include <cstdint>

using VaWord = std::uintptr_t;

using VaRegisterToGetAPIFn = void* (*)(ZibGetApiFn lookup, const char* languageLibraryPath);
using VaDtchkInitializeDllFn = std::int32_t (*)();
using VaDtchkTerminateDllFn = void (*)();
using VaReportErrorToTamloFn = std::int32_t (*)(VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord, VaWord,
                                                VaWord, VaWord, VaWord, VaWord);
using VaGetVisionIniDataFn = const char* (*)();
