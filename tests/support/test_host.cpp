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
    if (cursor == 0) return 0;
    g_cursorOf.push_back(cursor);
    return reinterpret_cast<ZibSectionHandle>(kHandleBase) + (static_cast<ZibSectionHandle>(g_cursorOf.size()) << 33);
}

std::int32_t Cursor(ZibSectionHandle h) {
    const ZibSectionHandle i = (h - reinterpret_cast<ZibSectionHandle>(kHandleBase)) >> 33;
    return i >= 1 && static_cast<std::size_t>(i) <= g_cursorOf.size() ? g_cursorOf[i - 1] : 0;
}

void Note(const char* entry, const char* line) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_lines.push_back({entry, line != nullptr ? line : "(null)"});
}

}  // namespace

// The host's own entries, named as the library looks them up.
namespace entry {

void JeZibMsgError(std::int32_t, const char* line) { Note("E", line); }
void JeZibMsgWarning(std::int32_t, const char* line) { Note("W", line); }
void JeZibMsgInformation(std::int32_t, const char* line) { Note("I", line); }
void JeZibMsgLogInformation(std::int32_t, const char* line) { Note("L", line); }
void JeZibNotifyTermination() {}
std::int32_t JeZibIsCancel() { return g_config.cancelAfter > 0 && ++g_cancelCalls >= g_config.cancelAfter ? 1 : 0; }

}  // namespace entry

// The job reader's entries on wide handles.
namespace wide {

using jobreader::entry::JeZibMGetRecord;
using jobreader::entry::JeZibReadSimpleItem;
ZibSectionHandle JeZibMOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side,
                            const char* extra) {
    return Handle(jobreader::JeZibMOpen(kind, key, section, side, extra));
}
std::int32_t JeZibMClose(ZibSectionHandle h) { return jobreader::JeZibMClose(Cursor(h)); }
std::int32_t JeZibMFirst(ZibSectionHandle h) { return jobreader::JeZibMFirst(Cursor(h)); }
std::int32_t JeZibMLast(ZibSectionHandle h) { return jobreader::JeZibMLast(Cursor(h)); }
std::int32_t JeZibMNext(ZibSectionHandle h) { return jobreader::JeZibMNext(Cursor(h)); }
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

}  // namespace wide

namespace {

// Every entry in either handle width: the reader's own where its cursor numbers are the handles.
namespace onCursorNumbers {
using namespace jobreader::entry;
using namespace entry;
}  // namespace onCursorNumbers
namespace onWideHandles {
using namespace wide;
using namespace entry;
}  // namespace onWideHandles

// The entries of the configured handle width, chosen at Reset: the entry handed to the library
// for a name calls its slot here, so that no entry asks for the width on each call.
struct EntryTable {
#define TESTHOST_SLOT(entryName, type, required) type entryName;
    WOXCHK_HOST_ENTRIES(TESTHOST_SLOT)
#undef TESTHOST_SLOT
};

constexpr EntryTable EntriesOf(bool wideHandles) {
    EntryTable t{};
#define TESTHOST_SLOT(entryName, type, required) \
    t.entryName = wideHandles ? static_cast<type>(&onWideHandles::entryName) : static_cast<type>(&onCursorNumbers::entryName);
    WOXCHK_HOST_ENTRIES(TESTHOST_SLOT)
#undef TESTHOST_SLOT
    return t;
}

constinit EntryTable g_entries = EntriesOf(false);

template <class Fn>
struct Slot;
template <class R, class... A>
struct Slot<R (*)(A...)> {
    template <R (*EntryTable::*member)(A...)>
    static R Call(A... a) {
        return (g_entries.*member)(a...);
    }
};

}  // namespace

void Reset(const Config& config) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_config = config;
    g_lines.clear();
    g_cancelCalls = 0;
    g_cursorOf.clear();
    g_entries = EntriesOf(config.wideHandles);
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
    if (std::strcmp(name, #entryName) == 0) return reinterpret_cast<void*>(&Slot<type>::template Call<&EntryTable::entryName>);
    WOXCHK_HOST_ENTRIES(TESTHOST_ENTRY)
#undef TESTHOST_ENTRY
    return nullptr;
}

}  // namespace testhost
