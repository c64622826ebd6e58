#include "fake_host.h"

#include <algorithm>
#include <cstring>

namespace fakehost {
namespace {

Config g_config;
std::vector<Line> g_lines;
int g_cancelCalls = 0;

template <char Kind>
void Record(std::int32_t, const char* line) {
    g_lines.push_back({std::string(1, Kind), line != nullptr ? line : "(null)"});
}
void Notify() {}
std::int32_t IsCancel() { return g_config.cancelAfter > 0 && ++g_cancelCalls >= g_config.cancelAfter ? 1 : 0; }
const char* ReadSimpleItem(std::int32_t, const char*, const char*) { return ""; }
ZibSectionHandle MOpen(std::int32_t, const char*, const char*, std::int32_t, const char*) { return 0; }
std::int32_t MHandle(ZibSectionHandle) { return 0; }
void MGetRecord() {}
const char* MGetValue(ZibSectionHandle, const char*) { return nullptr; }

}  // namespace

void Reset(const Config& config) {
    g_config = config;
    g_lines.clear();
    g_cancelCalls = 0;
}

const std::vector<Line>& Lines() { return g_lines; }

void* GetApi(const char* name) {
    const std::pair<const char*, void*> rows[] = {
        {"JeZibReadSimpleItem", reinterpret_cast<void*>(&ReadSimpleItem)},
        {"JeZibMOpen", reinterpret_cast<void*>(&MOpen)},
        {"JeZibMClose", reinterpret_cast<void*>(&MHandle)},
        {"JeZibMFirst", reinterpret_cast<void*>(&MHandle)},
        {"JeZibMLast", reinterpret_cast<void*>(&MHandle)},
        {"JeZibMNext", reinterpret_cast<void*>(&MHandle)},
        {"JeZibMGetRecord", reinterpret_cast<void*>(&MGetRecord)},
        {"JeZibMGetValue", reinterpret_cast<void*>(&MGetValue)},
        {"JeZibMsgError", reinterpret_cast<void*>(&Record<'E'>)},
        {"JeZibMsgWarning", reinterpret_cast<void*>(&Record<'W'>)},
        {"JeZibMsgInformation", reinterpret_cast<void*>(&Record<'I'>)},
        {"JeZibMsgLogInformation", reinterpret_cast<void*>(&Record<'L'>)},
        {"JeZibNotifyTermination", reinterpret_cast<void*>(&Notify)},
        {"JeZibIsCancel", g_config.cancelEntry ? reinterpret_cast<void*>(&IsCancel) : nullptr},
    };
    if (std::find(g_config.missing.begin(), g_config.missing.end(), name) != g_config.missing.end()) return nullptr;
    for (const auto& [n, entry] : rows) {
        if (std::strcmp(n, name) == 0) return entry;
    }
    return nullptr;
}

}  // namespace fakehost
