#include "test_host.h"

#include "JobReader.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace testhost {
namespace {

std::mutex g_lock;  // the library may send from another thread than the test's
Config g_config;
std::vector<Line> g_lines;
int g_cancelCalls = 0;

// Wide handles: the reader's cursor i is handed out as a base address plus i << 33.
std::vector<std::int32_t> g_cursorOf;
const char kHandleBase[1] = {};

ZibSectionHandle Handle(std::int32_t cursor) {
    if (!g_config.wideHandles || cursor == 0) return cursor;
    g_cursorOf.push_back(cursor);
    return reinterpret_cast<ZibSectionHandle>(kHandleBase) + (static_cast<ZibSectionHandle>(g_cursorOf.size()) << 33);
}

std::int32_t Cursor(ZibSectionHandle h) {
    if (!g_config.wideHandles) return h == static_cast<std::int32_t>(h) ? static_cast<std::int32_t>(h) : 0;
    const ZibSectionHandle i = (h - reinterpret_cast<ZibSectionHandle>(kHandleBase)) >> 33;
    return i >= 1 && static_cast<std::size_t>(i) <= g_cursorOf.size() ? g_cursorOf[i - 1] : 0;
}

void Note(const char* entry, const char* line) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_lines.push_back({entry, line != nullptr ? line : "(null)"});
}

}  // namespace

// The entries, named as the library looks them up.
namespace entry {

const char* JeZibReadSimpleItem(std::int32_t kind, const char* key, const char* itemPath) {
    return jobreader::JeZibReadSimpleItem(kind, key, itemPath);
}
ZibSectionHandle JeZibMOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side,
                            const char* extra) {
    return Handle(jobreader::JeZibMOpen(kind, key, section, side, extra));
}
std::int32_t JeZibMClose(ZibSectionHandle h) { return jobreader::JeZibMClose(Cursor(h)); }
std::int32_t JeZibMFirst(ZibSectionHandle h) { return jobreader::JeZibMFirst(Cursor(h)); }
std::int32_t JeZibMLast(ZibSectionHandle h) { return jobreader::JeZibMLast(Cursor(h)); }
std::int32_t JeZibMNext(ZibSectionHandle h) { return jobreader::JeZibMNext(Cursor(h)); }
void JeZibMGetRecord() {}
const char* JeZibMGetValue(ZibSectionHandle h, const char* item) { return jobreader::JeZibMGetValue(Cursor(h), item); }
std::int32_t JeZibMGoTo(ZibSectionHandle h, std::int32_t record) { return jobreader::JeZibMGoTo(Cursor(h), record); }
std::int32_t JeZibMColumn(ZibSectionHandle h, const char* item) { return jobreader::JeZibMColumn(Cursor(h), item); }
std::int32_t JeZibMColumnValue(ZibSectionHandle h, std::int32_t column, const char** text, std::size_t* length) {
    return jobreader::JeZibMColumnValue(Cursor(h), column, text, length);
}
std::int32_t JeZibMColumnValues(ZibSectionHandle h, std::int32_t count, const std::int32_t* columns, const char** texts,
                                std::size_t* lengths) {
    return jobreader::JeZibMColumnValues(Cursor(h), count, columns, texts, lengths);
}
std::int32_t JeZibMColumnRecords(ZibSectionHandle h, std::int32_t column, std::int32_t first, std::int32_t count,
                                 const char** texts, std::size_t* lengths) {
    return jobreader::JeZibMColumnRecords(Cursor(h), column, first, count, texts, lengths);
}
void JeZibMsgError(std::int32_t, const char* line) { Note("E", line); }
void JeZibMsgWarning(std::int32_t, const char* line) { Note("W", line); }
void JeZibMsgInformation(std::int32_t, const char* line) { Note("I", line); }
void JeZibMsgLogInformation(std::int32_t, const char* line) { Note("L", line); }
void JeZibNotifyTermination() {}
std::int32_t JeZibIsCancel() { return g_config.cancelAfter > 0 && ++g_cancelCalls >= g_config.cancelAfter ? 1 : 0; }

}  // namespace entry

void Reset(const Config& config) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_config = config;
    g_lines.clear();
    g_cancelCalls = 0;
    g_cursorOf.clear();
}

std::vector<Line> Lines() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_lines;
}

std::vector<std::string> Tagged() {
    std::vector<std::string> out;
    for (const Line& l : Lines()) out.push_back(l.entry + " " + l.text);
    return out;
}

void ClearLines() {
    std::lock_guard<std::mutex> lock(g_lock);
    g_lines.clear();
}

void* GetApi(const char* name) {
    if (name == nullptr || std::find(g_config.missing.begin(), g_config.missing.end(), name) != g_config.missing.end())
        return nullptr;
    if (!g_config.cancelEntry && std::strcmp(name, "JeZibIsCancel") == 0) return nullptr;
#define TESTHOST_ENTRY(entryName, type, required) \
    if (std::strcmp(name, #entryName) == 0) return reinterpret_cast<void*>(static_cast<type>(&entry::entryName));
    WOXCHK_HOST_ENTRIES(TESTHOST_ENTRY)
#undef TESTHOST_ENTRY
    return nullptr;
}

}  // namespace testhost
