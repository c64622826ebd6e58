#include "CVaDataCheckMsg.h"

#include "w32/module.h"
#include "w32/resource.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

CVaDataCheckMsg* g_instance = nullptr;

constexpr char kReleaseText[] = "053";

template <class Fn>
bool Bind(ZibGetApiFn lookup, Fn& slot, const char* name) {
    slot = reinterpret_cast<Fn>(lookup != nullptr ? lookup(name) : nullptr);
    return slot != nullptr;
}

}  // namespace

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
    if (g_instance == this) g_instance = nullptr;
}

void CVaDataCheckMsg::SetLookupAndPath(ZibGetApiFn lookup, const char* path) {
    lookup_ = lookup;
    if (path == nullptr) return;
    // The two characters before the last four ("JP" of "...JP.dll"); none for a shorter path.
    const std::size_t n = std::strlen(path);
    if (n >= 6) {
        suffix_[0] = path[n - 6];
        suffix_[1] = path[n - 5];
    }
    // The folder with its last separator; a folder too long for the field is not used.
    for (std::size_t i = n; i > 0; --i) {
        if (path[i - 1] == '\\' || path[i - 1] == '/') {
            if (i < sizeof folder_) std::memcpy(folder_, path, i);
            break;
        }
    }
}

int CVaDataCheckMsg::Initialize() {
    bool all = true;
    all &= Bind(lookup_, JeZibMsgError, "JeZibMsgError");
    all &= Bind(lookup_, JeZibMsgWarning, "JeZibMsgWarning");
    all &= Bind(lookup_, JeZibMsgInformation, "JeZibMsgInformation");
    all &= Bind(lookup_, JeZibMsgLogInformation, "JeZibMsgLogInformation");
    all &= Bind(lookup_, JeZibNotifyTermination, "JeZibNotifyTermination");
    if (!all) return 0;

    if (textModule_ != nullptr && !ownTexts_) FreeLibrary(textModule_);
    ownTexts_ = 0;
    char name[64];
    std::snprintf(name, sizeof name, "OcuChk%s_%s.dll", kReleaseText, suffix_);
    char path[260 + 64];
    std::snprintf(path, sizeof path, "%s%s", folder_, name);
    textModule_ = LoadLibraryA(path);
    if (textModule_ != nullptr) return 1;

    textModule_ = w32::this_module();
    ownTexts_ = 1;
    SendLog("Error : 71000006");
    LoadText(2, format_, sizeof format_);
    std::snprintf(line_, sizeof line_, format_, name, folder_);
    SendLog(line_);
    return 1;
}

int CVaDataCheckMsg::LoadText(std::uint32_t id, char* buf, int size) const {
    if (buf == nullptr || size <= 0) return 0;
    const int n = LoadStringA(static_cast<HINSTANCE>(textModule_), id, buf, size);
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
