/*
 * Holds numbered site values read from a text file named after the checker library. Read forgets
 * the old values, derives the file name and passes each line to ApplyLine, which stores what the
 * line parser accepts; Get then answers the stored value or a default. A missing file is no
 * failure to the caller: the defaults apply and the trace says so.
 */
#include "Settings/CUnitSpecialInfo.h"

#include "Common/PlatformCalls.h"
#include "Settings/InstallFolder.h"
#include "w32/file.h"

#include <cstring>
#include <new>
#include <string>

namespace {
CUnitSpecialSpecInfo* g_instance = nullptr;

std::int32_t DefaultValue(int index) { return index == 9 || index == 10 ? 1 : 0; }
}  // namespace

CUnitSpecialSpecInfo* CUnitSpecialSpecInfo::GetInstance() {
    if (g_instance == nullptr) {
        g_instance = new (std::nothrow) CUnitSpecialSpecInfo();
        if (g_instance == nullptr) ReportInternalError(0xEB000A, 0, "CUnitSpecialSpecInfo", "GetInstance", 0, __LINE__);
    }
    return g_instance;
}

std::int32_t CUnitSpecialSpecInfo::Get(int index) const {
    if (index < 0 || index >= kSpecialSpecCount) {
        TraceStrL1("!!!!SpecInfo::Get Err2", index);
        return 0;
    }
    // The set flag tells a stored 0 from no entry: index 9 gives 0 when the file says 0, but 1
    // when the file says nothing.
    return entries_[index].set ? entries_[index].value : DefaultValue(index);
}

void CUnitSpecialSpecInfo::ApplyLine(const char* line, int lineNumber) {
    const SpecialSpecLine parsed = ParseSpecialSpecLine(line);
    if (parsed.kind == SpecialSpecLine::kValue) {
        // A repeated index overwrites the earlier value, so the last line wins; an invalid line
        // leaves its entry alone.
        entries_[parsed.index] = {1, parsed.value};
        TraceStrL2("PriSetSpec", parsed.index, parsed.value);
    } else if (parsed.kind == SpecialSpecLine::kInvalid) {
        Trace(parsed.reason);
        TraceStrL1("!!!!SpSpec format err at line:", lineNumber);
    }
}

void CUnitSpecialSpecInfo::Read(const char* libraryPath) {
    // Only the flags are cleared: old values stay in place, but Get no longer answers them.
    for (auto& e : entries_) e.set = 0;
    Trace("SpecialSpec file read start");
    char name[40];
    bool read = false;
    if (libraryPath == nullptr) {
        Trace("!!!!Invalid verion name");
    } else if (!SpecialSpecFileName(libraryPath, name, sizeof name)) {
        Trace("!!!!Spec file name Err");
    } else if (PriOpenConfigFile(name)) {
        char line[200];
        for (int n = 1; std::fgets(line, sizeof line, file_) != nullptr; ++n) ApplyLine(line, n);
        PriCloseConfigFile();
        read = true;
        Trace("SpecialSpec file read end");
    }
    if (!read) Trace("SpecialSpec file not found");
    // Goes through Get, so the trace shows the values in effect, defaults included, even when no
    // file was read.
    for (int i = 0; i < kSpecialSpecCount; ++i) TraceStrL2("SpecialSpec:", i, Get(i));
}

bool CUnitSpecialSpecInfo::PriOpenConfigFile(const char* fileName) {
    Trace("PriOpenConfigFile");
    char install[257];
    if (!ReadInstallFolder(install, sizeof install) || install[0] == '\0') {
        Trace("PriOpenConfigFile PrgNG1");
        return false;
    }
    // The buffer takes up to 256 characters, but a folder of 201 or more is refused here.
    if (std::strlen(install) >= 201) {
        Trace("PriOpenConfigFile PrgNG2");
        return false;
    }
    const std::string path = std::string(install) + "\\Client\\DataChk\\" + fileName;
    file_ = w32::fopen(path.c_str(), "r");
    if (file_ == nullptr) {
        Trace("PriOpenConfigFile PrgNG3");
        Trace("Spec file not found");
        return false;
    }
    return true;
}

void CUnitSpecialSpecInfo::PriCloseConfigFile() {
    Trace("PriCloseConfigFile");
    std::fclose(file_);
    file_ = nullptr;
}
