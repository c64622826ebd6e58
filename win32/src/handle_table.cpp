// The process's handle table.
#include <mutex>
#include <unordered_map>

#include "sync_object.h"

namespace w32 {
namespace {

// Values step by 4 as on Windows and start well away from the pseudo handles (-1, -2) and NULL.
constexpr std::uintptr_t kFirstHandle = 0x100;
constexpr std::uintptr_t kHandleStep = 4;
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-2));

struct Table {
    std::mutex lock;
    std::uintptr_t next = kFirstHandle;
    std::unordered_map<std::uintptr_t, std::shared_ptr<HandleObject>> objects;
};

Table& table() {
    // Allocated once and never destroyed, so the table still works while other static objects are
    // torn down at exit.
    static Table& t = *new Table;
    return t;
}

}  // namespace

// The counter only moves up, giving 0x100, 0x104 and so on, so closing a handle does not free its
// value for a later object.
HANDLE new_handle(std::shared_ptr<HandleObject> obj) {
    Table& t = table();
    std::lock_guard<std::mutex> lk(t.lock);
    const std::uintptr_t value = t.next;
    t.next += kHandleStep;
    t.objects.emplace(value, std::move(obj));
    return reinterpret_cast<HANDLE>(value);
}

// The returned reference keeps the object alive even if another thread closes the handle
// meanwhile. An unknown handle gives null.
std::shared_ptr<HandleObject> handle_object(HANDLE h) {
    if (h == kCurrentThread) return detail::self_ptr();
    Table& t = table();
    std::lock_guard<std::mutex> lk(t.lock);
    const auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(h));
    return it == t.objects.end() ? nullptr : it->second;
}

}  // namespace w32

HANDLE GetCurrentThread() { return w32::kCurrentThread; }

BOOL CloseHandle(HANDLE h) {
    if (h == w32::kCurrentThread) return TRUE;
    std::shared_ptr<w32::HandleObject> last;  // released after the table's lock
    w32::Table& t = w32::table();
    {
        std::lock_guard<std::mutex> lk(t.lock);
        const auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(h));
        if (it == t.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Erasing alone would run the destructor under the table's lock, and a destructor may take
        // locks of its own, as that of a named object does.
        last = std::move(it->second);
        t.objects.erase(it);
    }
    return TRUE;
}
