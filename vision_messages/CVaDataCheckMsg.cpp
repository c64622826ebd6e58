/*
 * Connects the library to the host's message functions and to the module that holds its message
 * texts. GetInstance creates the one object, which keeps the look-up function and takes the folder
 * and language suffix from the path; Initialize then binds the entries and picks the text module.
 * LoadText reads from whichever module is current, and the Send functions pass finished lines to
 * the bound entries. Until Initialize has run, texts come back empty and lines are dropped.
 */
#include "CVaDataCheckMsg.h"

#include "LineFormat.h"
#include "release/VisionRelease.h"
#include "w32/module.h"
#include "w32/resource.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

CVaDataCheckMsg* g_instance = nullptr;

constexpr std::size_t kMaxLibraryPath = 259;  // a Windows path without its terminator
constexpr std::uint32_t kSatelliteText = 2;

template <class Fn>
bool Bind(ZibGetApiFn lookup, Fn& slot, const char* name) {
    slot = reinterpret_cast<Fn>(lookup != nullptr ? lookup(name) : nullptr);
    return slot != nullptr;
}

}  // namespace

// Only the call that creates the object uses the arguments; while it exists, a different look-up
// function or path is ignored.
CVaDataCheckMsg* CVaDataCheckMsg::GetInstance(ZibGetApiFn lookup, const char* path) {
    if (g_instance == nullptr) {
        g_instance = new (std::nothrow) CVaDataCheckMsg();
        if (g_instance != nullptr) g_instance->SetLookupAndPath(lookup, path);
    }
    return g_instance;
}

CVaDataCheckMsg* CVaDataCheckMsg::Existing() { return g_instance; }

CVaDataCheckMsg::~CVaDataCheckMsg() {
    if (textModule_ != nullptr && !ownTexts_) FreeLibrary(textModule_);
    // Lets a later GetInstance create a fresh object instead of returning this one.
    if (g_instance == this) g_instance = nullptr;
}

void CVaDataCheckMsg::SetLookupAndPath(ZibGetApiFn lookup, const char* path) {
    lookup_ = lookup;
    const std::size_t n = path != nullptr ? std::strlen(path) : 0;
    // The two characters before the last four ("JP" of "...JP.dll"); a shorter path names no
    // language library.
    if (n < 6) {
        noLanguageLibrary_ = true;
        return;
    }
    suffix_[0] = path[n - 6];
    suffix_[1] = path[n - 5];
    // The folder with its last separator.
    for (std::size_t i = n; i > 0; --i) {
        if (path[i - 1] == '\\' || path[i - 1] == '/') {
            // i counts the separator too: 255 characters still leave room for the terminator, 256
            // do not.
            folderCut_ = i >= sizeof folder_;
            std::memcpy(folder_, path, folderCut_ ? sizeof folder_ - 1 : i);
            break;
        }
    }
}

// ownTexts_ marks the handle as the library's own module, which must not be passed to FreeLibrary.
void CVaDataCheckMsg::UseOwnTexts() {
    if (textModule_ != nullptr && !ownTexts_) FreeLibrary(textModule_);
    textModule_ = w32::this_module();
    ownTexts_ = 1;
}

int CVaDataCheckMsg::Initialize() {
    bool all = true;
    // &= does not short-circuit, so every entry is looked up even after one is missing.
    all &= Bind(lookup_, JeZibMsgError, "JeZibMsgError");
    all &= Bind(lookup_, JeZibMsgWarning, "JeZibMsgWarning");
    all &= Bind(lookup_, JeZibMsgInformation, "JeZibMsgInformation");
    all &= Bind(lookup_, JeZibMsgLogInformation, "JeZibMsgLogInformation");
    all &= Bind(lookup_, JeZibNotifyTermination, "JeZibNotifyTermination");
    // The entries that were found still send; they send the own texts.
    if (!all) {
        UseOwnTexts();
        return 0;
    }
    if (noLanguageLibrary_) {
        UseOwnTexts();
        return 1;
    }

    // A repeated call gives back the earlier language library. Clearing the handle keeps
    // UseOwnTexts from freeing it again when the load below fails.
    if (textModule_ != nullptr && !ownTexts_) FreeLibrary(textModule_);
    textModule_ = nullptr;
    ownTexts_ = 0;
    char name[32];
    // The number comes from this build, only the suffix from the caller's path: "US" in release
    // 053 gives "OcuChk053_US.dll".
    std::snprintf(name, sizeof name, "OcuChk%s_%s.dll", vismsg::ThisLanguageNumber(), suffix_);
    // A folder that did not fit its field, or a name too long for a path, names no library to load.
    const std::string path = std::string(folder_) + name;
    if (!folderCut_ && path.size() <= kMaxLibraryPath) {
        textModule_ = LoadLibraryA(path.c_str());
        if (textModule_ != nullptr) return 1;
    }

    // Must precede LoadText, which would find no module and return an empty format.
    UseOwnTexts();
    SendLog("Error : 71000006");
    LoadText(kSatelliteText, format_, sizeof format_);
    const char* const values[] = {name, folder_};
    msg::FormatLine(line_, sizeof line_, format_, values, 2);
    SendLog(line_);
    return 1;
}

int CVaDataCheckMsg::LoadText(std::uint32_t id, char* buf, int size) const {
    if (buf == nullptr || size <= 0) return 0;
    const int n = textModule_ != nullptr ? LoadStringA(static_cast<HINSTANCE>(textModule_), id, buf, size) : 0;
    // Buffers such as format_ are reused, so a missing text must not leave the previous one
    // behind.
    if (n <= 0) buf[0] = '\0';
    if (n >= size) buf[size - 1] = '\0';
    return n > 0 ? n : 0;
}

void CVaDataCheckMsg::SendError(const char* line) const {
    if (JeZibMsgError != nullptr) JeZibMsgError(0, line);
}

void CVaDataCheckMsg::SendWarning(const char* line) const {
    if (JeZibMsgWarning != nullptr) JeZibMsgWarning(0, line);
}

void CVaDataCheckMsg::SendLog(const char* line) const {
    if (JeZibMsgLogInformation != nullptr) JeZibMsgLogInformation(0, line);
}
