#pragma once
// The host's entry points as the checker library sees them, the look-up function through which
// the library finds them by name, and the library's exports. The host side (the host program and
// the tests) uses the same types.
#include <cstdint>

// Section handle of the host's job reader; 0 is a failure.
using ZibSectionHandle = std::intptr_t;

using JeZibReadSimpleItemFn = const char* (*)(std::int32_t kind, const char* key, const char* itemPath);
using JeZibMOpenFn = ZibSectionHandle (*)(std::int32_t kind, const char* key, const char* sectionPath,
                                          std::int32_t side, const char* extraKey);
using JeZibMCloseFn = std::int32_t (*)(ZibSectionHandle handle);
using JeZibMMoveFn = std::int32_t (*)(ZibSectionHandle handle);  // JeZibMFirst, JeZibMLast, JeZibMNext
using JeZibMGetRecordFn = void (*)();
using JeZibMGetValueFn = const char* (*)(ZibSectionHandle handle, const char* itemName);
using JeZibMsgFn = void (*)(std::int32_t zero, const char* line);  // error, warning, information, log
using JeZibNotifyTerminationFn = void (*)();
using JeZibIsCancelFn = std::int32_t (*)();

// The host's look-up function: the entry of that exact name, or null.
using ZibGetApiFn = void* (*)(const char* name);

// Exports of the checker library.
using ZibRegisterToGetAPIFn = ZibGetApiFn (*)(ZibGetApiFn getApi);
using DtchkInitializeDllFn = std::int32_t (*)();
using DtchkTerminateDllFn = void (*)();
using DtchkStartFn = std::int32_t (*)(void* record);
using DtchkStartTempJobFn = std::int32_t (*)(void* record, void* nameRecord);
using DtchkGetVersionFn = void (*)(char* buffer);
using DtchkDisplayWarningFn = void (*)(std::int32_t);
using DtchkDisplayWarning2Fn = void (*)(std::int32_t, std::int32_t);

// The host's multilingual library: names the language resource library for a library path
// (buffer of 256 characters); -1 none, 1 substitute "US.dll", 2 the same and flag it abnormal.
using MlGetStlPathFn = std::int32_t (*)(const char* libraryPath, char* satellitePath);
