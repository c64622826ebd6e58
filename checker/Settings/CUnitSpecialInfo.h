#pragma once
// The site-switch file "<library name>.ini" in the Client\DataChk folder of the install
// folder: eighteen numbered values that units ask for. Read again at every library start.
#include "Settings/SpecialInfoFile.h"

#include <cstdint>
#include <cstdio>

class CUnitSpecialSpecInfo {
public:
    // The instance, created on first use; null (after the internal-fault report 0xEB000A) when it
    // cannot be allocated.
    static CUnitSpecialSpecInfo* GetInstance();

    // The value of index 0 to 17 when the file set it, else its default (1 for indexes 9 and 10,
    // 0 for the others); 0 for an index of 18 or more.
    std::int32_t Get(int index) const;

    // Clears every value and reads the file named after the library at `libraryPath` (null when
    // the library's own path is not known).
    void Read(const char* libraryPath);

    // Applies one line of the file (line numbers count from 1).
    void ApplyLine(const char* line, int lineNumber);

private:
    CUnitSpecialSpecInfo() = default;
    bool PriOpenConfigFile(const char* fileName);
    void PriCloseConfigFile();

    struct Entry {
        std::int32_t set = 0;
        std::int32_t value = 0;
    };
    Entry entries_[kSpecialSpecCount];
    std::FILE* file_ = nullptr;
};
