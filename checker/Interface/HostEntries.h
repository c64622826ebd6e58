#pragma once
// The host's entry points as the checker library sees them, the look-up function through which
// the library finds them by name, and the library's exports: the public header WoxChk.h.
#include <cstdint>

#include "WoxChk.h"

// The host's multilingual library: names the language resource library for a library path
// (buffer of 256 characters); -1 none, 1 substitute "US.dll", 2 the same and flag it abnormal.
using MlGetStlPathFn = std::int32_t (*)(const char* libraryPath, char* satellitePath);
using MlGetLocaleFn = std::int32_t (*)(char* locale);
