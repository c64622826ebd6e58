// Events, mutexes and semaphores: creation, opening and the operations on them.
#include <set>
#include <string_view>

#include "named_region.h"

namespace w32::detail {
namespace {

// An unnamed object; lives in this process only.
class LocalSync : public SyncObject {
public:
    explicit LocalSync(const ObjState& s);
    ~LocalSync() override;
    Kind kind() const override { return st_.kind; }
    // signaled and satisfy take no lock themselves: wait_objects calls both under one hold of
    // local_lock(), so no other thread can take the object between the test and the taking.
    bool signaled(const Caller& c) override { return state_signaled(st_, c); }
    DWORD satisfy(const Caller& c) override { return state_satisfy(st_, c); }
    // Takes local_lock() itself, so it must not be called with that lock held. Waiters are woken
    // even when op fails; they test the state again and go back to waiting.
    DWORD update(const std::function<DWORD(ObjState&)>& op) override {
        std::lock_guard<std::mutex> lk(local_lock());
        const DWORD err = op(st_);
        wake_waiters(*this);
        return err;
    }
    // Runs under local_lock(), which abandon_local_mutexes holds for the whole walk. A woken
    // waiter then takes the mutex and gets WAIT_ABANDONED_0 from state_satisfy.
    void abandon_if_owned(const Caller& c) {
        if (!state_owned_by(st_, c.pid, c.tid)) return;
        state_abandon(st_);
        wake_waiters(*this);
    }

private:
    ObjState st_;
};

// The local mutexes, so that a thread's end can hand on the ones it owns; under local_lock().
std::set<LocalSync*>& local_mutexes() {
    // Allocated once and never freed, so the set can still be used while static destructors run at
    // exit.
    static std::set<LocalSync*>& s = *new std::set<LocalSync*>;
    return s;
}

LocalSync::LocalSync(const ObjState& s) : st_(s) {
    if (st_.kind != Kind::mutex) return;
    std::lock_guard<std::mutex> lk(local_lock());
    local_mutexes().insert(this);
}

// Removes the raw pointer before the object goes, so the walk at a thread's end meets live
// mutexes. Because this takes local_lock(), the last reference to a mutex must not be dropped
// while that lock is held.
LocalSync::~LocalSync() {
    if (st_.kind != Kind::mutex) return;
    std::lock_guard<std::mutex> lk(local_lock());
    local_mutexes().erase(this);
}

struct ObjName {
    bool named = false;
    bool global = false;
    std::string text;
    DWORD error = ERROR_SUCCESS;
};

// Splits the scope prefix from the name: Global\Foo gives global and the text Foo, Local\Foo and
// plain Foo give the text Foo without global. The prefixes are matched with exact case. A null or
// empty name counts as unnamed and is no error here; each caller decides what that means.
ObjName parse_name(LPCSTR name) {
    ObjName n;
    if (!name || !*name) return n;
    std::string_view v(name);
    n.named = true;
    if (v.starts_with("Global\\")) {
        n.global = true;
        v.remove_prefix(7);
    } else if (v.starts_with("Local\\")) {
        v.remove_prefix(6);
    }
    if (v.size() > MAX_PATH)
        n.error = ERROR_FILENAME_EXCED_RANGE;
    else if (v.empty() || v.find('\\') != std::string_view::npos)
        n.error = ERROR_INVALID_NAME;
    n.text = v;
    return n;
}

HANDLE fail(DWORD error) {
    SetLastError(error);
    return nullptr;
}

HANDLE create(LPCSTR name, const ObjState& initial) {
    const ObjName n = parse_name(name);
    if (n.error) return fail(n.error);
    if (!n.named) {
        HANDLE h = new_handle(std::make_shared<LocalSync>(initial));
        // Clears the last error on success, so that a caller can tell a new object from one
        // reported with ERROR_ALREADY_EXISTS.
        SetLastError(ERROR_SUCCESS);
        return h;
    }
    NamedResult r = named_create(n.text, n.global, initial);
    if (!r.obj) return fail(r.error);
    HANDLE h = new_handle(std::move(r.obj));
    SetLastError(r.existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

HANDLE open(LPCSTR name, Kind kind) {
    if (!name) return fail(ERROR_INVALID_PARAMETER);
    const ObjName n = parse_name(name);
    if (n.error) return fail(n.error);
    // An empty name is fine for create, which makes an unnamed object, but there is nothing it
    // could open.
    if (!n.named) return fail(ERROR_INVALID_NAME);
    NamedResult r = named_open(n.text, n.global, kind);
    if (!r.obj) return fail(r.error);
    return new_handle(std::move(r.obj));
}

BOOL update(HANDLE h, Kind kind, const std::function<DWORD(ObjState&)>& op) {
    const auto o = handle_object_as<SyncObject>(h);
    // The kind is compared before op runs, so ReleaseMutex on an event handle fails with
    // ERROR_INVALID_HANDLE and leaves the event as it was.
    const DWORD err = (!o || o->kind() != kind) ? ERROR_INVALID_HANDLE : o->update(op);
    if (err == ERROR_SUCCESS) return TRUE;
    SetLastError(err);
    return FALSE;
}

}  // namespace

void abandon_local_mutexes(const Caller& c) {
    std::lock_guard<std::mutex> lk(local_lock());
    for (LocalSync* m : local_mutexes()) m->abandon_if_owned(c);
}

}  // namespace w32::detail

using namespace w32::detail;

BOOL InitializeSecurityDescriptor(PSECURITY_DESCRIPTOR, DWORD) { return TRUE; }
BOOL SetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR, BOOL, PACL, BOOL) { return TRUE; }

HANDLE CreateEventA(SECURITY_ATTRIBUTES*, BOOL manual_reset, BOOL initial_state, LPCSTR name) {
    return create(name, event_state(manual_reset, initial_state));
}

HANDLE OpenEventA(DWORD, BOOL, LPCSTR name) { return open(name, Kind::event); }

BOOL SetEvent(HANDLE h) {
    return update(h, Kind::event, [](ObjState& s) { return state_set_event(s, true); });
}

BOOL ResetEvent(HANDLE h) {
    return update(h, Kind::event, [](ObjState& s) { return state_set_event(s, false); });
}

HANDLE CreateMutexA(SECURITY_ATTRIBUTES*, BOOL initial_owner, LPCSTR name) {
    if (initial_owner) self().owns_named = true;  // a named mutex may now be owned by this thread
    // The caller is written into the initial state as owner with depth 1, so no separate wait is
    // needed to own a new mutex.
    return create(name, mutex_state(initial_owner, caller()));
}

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR name) { return open(name, Kind::mutex); }

BOOL ReleaseMutex(HANDLE h) {
    // The identity is gathered before update takes the object's lock, which keeps the work under
    // the lock short.
    const Caller c = caller();
    return update(h, Kind::mutex, [&c](ObjState& s) { return state_release_mutex(s, c); });
}

HANDLE CreateSemaphoreA(SECURITY_ATTRIBUTES*, LONG initial, LONG maximum, LPCSTR name) {
    if (maximum <= 0 || initial < 0 || initial > maximum) return fail(ERROR_INVALID_PARAMETER);
    return create(name, semaphore_state(initial, maximum));
}

HANDLE OpenSemaphoreA(DWORD, BOOL, LPCSTR name) { return open(name, Kind::semaphore); }

BOOL ReleaseSemaphore(HANDLE h, LONG release_count, LONG* previous_count) {
    return update(h, Kind::semaphore,
                  [=](ObjState& s) { return state_release_semaphore(s, release_count, previous_count); });
}
