/*
 * Hands the checker library its host entries by name and keeps what they receive in globals of
 * this source. The message entries append to one list in call order, the job-reader entries
 * forward to jobreader, and the cancel entry counts its calls. Reset comes before a run: it
 * replaces the configuration and clears the lines and the count, which otherwise carry over.
 */
#include "fake_host.h"

#include "JobReader.h"

#include <algorithm>
#include <cstring>

namespace fakehost {
namespace {

Config g_config;
std::vector<Line> g_lines;
int g_cancelCalls = 0;

// The template argument becomes the entry tag, so one recorder serves the four message entries.
// The number argument is dropped, and a null line is stored as "(null)" because a std::string
// cannot be built from null.
template <char Kind>
void Record(std::int32_t, const char* line) {
    g_lines.push_back({std::string(1, Kind), line != nullptr ? line : "(null)"});
}
void Notify() {}
// Calls are counted while cancelAfter is above 0: with 9, the first eight calls answer 0, the
// ninth and later ones 1.
std::int32_t IsCancel() { return g_config.cancelAfter > 0 && ++g_cancelCalls >= g_config.cancelAfter ? 1 : 0; }
// The job reader's entries answer from the job that the test loaded into it (none: no data).
std::int32_t Cursor(ZibSectionHandle h) { return h == static_cast<std::int32_t>(h) ? static_cast<std::int32_t>(h) : 0; }
ZibSectionHandle MOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side, const char* extra) {
    return jobreader::JeZibMOpen(kind, key, section, side, extra);
}
// Cursor turns a handle that does not fit 32 bits into 0 instead of cutting it down to the number
// of some other cursor.
std::int32_t MClose(ZibSectionHandle h) { return jobreader::JeZibMClose(Cursor(h)); }
std::int32_t MFirst(ZibSectionHandle h) { return jobreader::JeZibMFirst(Cursor(h)); }
std::int32_t MLast(ZibSectionHandle h) { return jobreader::JeZibMLast(Cursor(h)); }
std::int32_t MNext(ZibSectionHandle h) { return jobreader::JeZibMNext(Cursor(h)); }
void MGetRecord() {}
const char* MGetValue(ZibSectionHandle h, const char* item) { return jobreader::JeZibMGetValue(Cursor(h), item); }

}  // namespace

void Reset(const Config& config) {
    g_config = config;
    g_lines.clear();
    g_cancelCalls = 0;
}

const std::vector<Line>& Lines() { return g_lines; }

void* GetApi(const char* name) {
    const std::pair<const char*, void*> rows[] = {
        {"JeZibReadSimpleItem", reinterpret_cast<void*>(&jobreader::JeZibReadSimpleItem)},
        {"JeZibMOpen", reinterpret_cast<void*>(&MOpen)},
        {"JeZibMClose", reinterpret_cast<void*>(&MClose)},
        {"JeZibMFirst", reinterpret_cast<void*>(&MFirst)},
        {"JeZibMLast", reinterpret_cast<void*>(&MLast)},
        {"JeZibMNext", reinterpret_cast<void*>(&MNext)},
        {"JeZibMGetRecord", reinterpret_cast<void*>(&MGetRecord)},
        {"JeZibMGetValue", reinterpret_cast<void*>(&MGetValue)},
        {"JeZibMsgError", reinterpret_cast<void*>(&Record<'E'>)},
        {"JeZibMsgWarning", reinterpret_cast<void*>(&Record<'W'>)},
        {"JeZibMsgInformation", reinterpret_cast<void*>(&Record<'I'>)},
        {"JeZibMsgLogInformation", reinterpret_cast<void*>(&Record<'L'>)},
        {"JeZibNotifyTermination", reinterpret_cast<void*>(&Notify)},
        {"JeZibIsCancel", g_config.cancelEntry ? reinterpret_cast<void*>(&IsCancel) : nullptr},
    };
    // Checked before the table, so a name listed as missing answers null although it has a row.
    if (std::find(g_config.missing.begin(), g_config.missing.end(), name) != g_config.missing.end()) return nullptr;
    for (const auto& [n, entry] : rows) {
        if (std::strcmp(n, name) == 0) return entry;
    }
    return nullptr;
}

}  // namespace fakehost
