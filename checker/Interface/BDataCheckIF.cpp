/*
 * Wraps the host's callbacks so that callers need not test each pointer for null. BindHostEntries
 * fills the pointers by name through getApi_, and a wrapper whose pointer is null gives a fixed
 * neutral answer instead of calling. VisionHostEntry hands out some of the same pointers
 * unwrapped, while LoadMsgText reads string resources from msgTextModule_ and does not involve the
 * host.
 */
#include "Interface/BDataCheckIF.h"

#include "Common/PlatformCalls.h"
#include "w32/module.h"
#include "w32/resource.h"

#include <cstring>

namespace {

// Looks up one host entry by its exact name; true when the host has it.
template <class Fn>
bool Bind(ZibGetApiFn getApi, Fn& slot, const char* name) {
    // The cast is unchecked, so the type listed for an entry must match the host's function
    // exactly, calling convention included.
    slot = reinterpret_cast<Fn>(getApi(name));
    return slot != nullptr;
}

// Static storage keeps this pointer valid after the wrappers return it, and it is never null.
const char kEmpty[] = "";

}  // namespace

bool BDataCheckIF::BindHostEntries() {
    if (getApi_ == nullptr) return false;
    bool all = true;
// Bind runs first and &= does not short-circuit, so a missing entry does not stop the later ones
// from being bound. It clears the result only if required: false || !true gives 0, false || !false
// gives 1. The member's name doubles as the lookup name, so renaming one breaks its binding.
#define WOX_BIND_HOST_ENTRY(name, type, required) all &= Bind(getApi_, name, #name) || !(required);
    WOXCHK_HOST_ENTRIES(WOX_BIND_HOST_ENTRY)
#undef WOX_BIND_HOST_ENTRY
    return all;
}

// Returns the length without the terminator. An id that has no string gives 0 and an empty text,
// and a longer text is cut to fit.
int BDataCheckIF::LoadMsgText(std::uint32_t id, char* buf, int size) const {
    if (buf == nullptr || size <= 0) return 0;
    buf[0] = '\0';
    int n = LoadStringA(static_cast<HINSTANCE>(msgTextModule_), id, buf, size);
    if (n < 0) n = 0;
    // Keeps the terminator inside the buffer: with size 16, n is at most 15.
    if (n >= size) n = size - 1;
    buf[n] = '\0';
    return n;
}

void BDataCheckIF::MsgError(std::int32_t zero, const char* line) const {
    if (JeZibMsgError == nullptr) return;
    JeZibMsgError(zero, line);
    TracePrintf("JeZibMsgError \"%s\"", line);
}

void BDataCheckIF::MsgWarning(std::int32_t zero, const char* line) const {
    if (JeZibMsgWarning == nullptr) return;
    JeZibMsgWarning(zero, line);
    TracePrintf("JeZibMsgWarning \"%s\"", line);
}

void BDataCheckIF::MsgLogInformation(std::int32_t zero, const char* line) const {
    if (JeZibMsgLogInformation != nullptr) JeZibMsgLogInformation(zero, line);
}

std::int32_t BDataCheckIF::IsCancel() const { return JeZibIsCancel != nullptr ? JeZibIsCancel() : 0; }

const char* BDataCheckIF::ReadSimpleItem(std::int32_t kind, const char* key, const char* itemPath) const {
    return JeZibReadSimpleItem != nullptr ? JeZibReadSimpleItem(kind, key, itemPath) : kEmpty;
}

ZibSectionHandle BDataCheckIF::MOpen(std::int32_t kind, const char* key, const char* sectionPath, std::int32_t side,
                                     const char* extraKey) const {
    return JeZibMOpen != nullptr ? JeZibMOpen(kind, key, sectionPath, side, extraKey) : 0;
}

std::int32_t BDataCheckIF::MClose(ZibSectionHandle handle) const {
    // Without the entry this answers 1, unlike the record moves, which answer 0.
    return JeZibMClose != nullptr ? JeZibMClose(handle) : 1;
}

std::int32_t BDataCheckIF::MFirst(ZibSectionHandle handle) const {
    return JeZibMFirst != nullptr ? JeZibMFirst(handle) : 0;
}

std::int32_t BDataCheckIF::MLast(ZibSectionHandle handle) const {
    return JeZibMLast != nullptr ? JeZibMLast(handle) : 0;
}

std::int32_t BDataCheckIF::MNext(ZibSectionHandle handle) const {
    return JeZibMNext != nullptr ? JeZibMNext(handle) : 0;
}

const char* BDataCheckIF::MGetValue(ZibSectionHandle handle, const char* itemName) const {
    return JeZibMGetValue != nullptr ? JeZibMGetValue(handle, itemName) : kEmpty;
}

std::int32_t BDataCheckIF::MGoTo(ZibSectionHandle handle, std::int32_t record) const {
    return JeZibMGoTo != nullptr ? JeZibMGoTo(handle, record) : 0;
}

// The pointer comes back untyped, so the caller must cast it to the entry's own signature before
// calling. Null means a null name, a name not in the table or an entry that is not bound.
void* BDataCheckIF::VisionHostEntry(const char* name) const {
    struct Row {
        const char* name;
        void* entry;
    };
    // Filled anew on each call, so it shows the current bindings; a static table would keep those
    // of the first call.
    const Row rows[] = {
        {"JeZibMsgError", reinterpret_cast<void*>(JeZibMsgError)},
        {"JeZibMsgWarning", reinterpret_cast<void*>(JeZibMsgWarning)},
        {"JeZibMsgInformation", reinterpret_cast<void*>(JeZibMsgInformation)},
        {"JeZibMsgLogInformation", reinterpret_cast<void*>(JeZibMsgLogInformation)},
        {"JeZibNotifyTermination", reinterpret_cast<void*>(JeZibNotifyTermination)},
        {"JeZibIsCancel", reinterpret_cast<void*>(JeZibIsCancel)},
    };
    if (name == nullptr) return nullptr;
    for (const Row& r : rows) {
        if (std::strcmp(r.name, name) == 0) return r.entry;
    }
    return nullptr;
}
