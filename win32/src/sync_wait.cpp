// WaitForSingleObject and WaitForMultipleObjects over local and named objects.
#include <algorithm>

#include "named_region.h"

namespace w32::detail {
namespace {

using std::chrono::milliseconds;

// Named objects get no wake-up from a dead owner or from an end request, so waits on them
// look again this often.
constexpr milliseconds kNamedSlice{25};
constexpr milliseconds kMixedSlice{10};

// Tries to take the objects: WAIT_OBJECT_0 + i / WAIT_ABANDONED_0 + i, or WAIT_TIMEOUT.
DWORD try_take(const std::vector<std::shared_ptr<Waitable>>& objs, bool all, const Caller& c) {
    if (!all) {
        for (size_t i = 0; i < objs.size(); ++i)
            if (objs[i]->signaled(c)) return objs[i]->satisfy(c) + static_cast<DWORD>(i);
        return WAIT_TIMEOUT;
    }
    // Tests all objects before taking the first, so a wait for all never holds a part of them. The
    // caller's locks keep the answers true until the loop below is done.
    for (const auto& o : objs)
        if (!o->signaled(c)) return WAIT_TIMEOUT;
    DWORD result = WAIT_OBJECT_0;
    for (size_t i = 0; i < objs.size(); ++i)
        if (objs[i]->satisfy(c) == WAIT_ABANDONED_0 && result == WAIT_OBJECT_0)
            result = WAIT_ABANDONED_0 + static_cast<DWORD>(i);
    return result;
}

// Holds the locks of the named regions of one wait, in a fixed order.
class RegionLocks {
public:
    explicit RegionLocks(const std::vector<Region*>& regions) : regions_(regions) {
        for (Region* r : regions_) r->lock();
    }
    ~RegionLocks() { release(); }
    void release() {
        // held_ makes a second call do nothing, so the destructor can follow an early release
        // without unlocking twice.
        for (auto it = regions_.rbegin(); it != regions_.rend() && held_; ++it) (*it)->unlock();
        held_ = false;
    }

private:
    const std::vector<Region*>& regions_;
    bool held_ = true;
};

// Enters the thread in the waiters of each local object for the length of one wait. Both ends
// change those lists and so need local_lock(), which the condition variable has taken back by the
// time the destructor runs.
class WaiterEntry {
public:
    WaiterEntry(const std::vector<Waitable*>& objs, ThreadRec& t) : objs_(objs), t_(t) {
        for (Waitable* o : objs_) o->waiters.push_back(&t_);
    }
    ~WaiterEntry() {
        for (Waitable* o : objs_) std::erase(o->waiters, &t_);
    }

private:
    const std::vector<Waitable*>& objs_;
    ThreadRec& t_;
};

DWORD wait_objects(DWORD count, const HANDLE* handles, bool all, DWORD ms) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // Owns the objects during the wait, even if their handles are closed. Declared outside the
    // loop, it is destroyed after the locks, as a LocalSync destructor takes local_lock() itself.
    std::vector<std::shared_ptr<Waitable>> objs;
    std::vector<Waitable*> local;
    std::vector<Region*> regions;
    for (DWORD i = 0; i < count; ++i) {
        auto o = handle_object_as<Waitable>(handles[i]);
        if (!o) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // Waiting for all would take a repeated object twice, for example lowering a semaphore of
        // count 1 to -1, so the same object twice is an error.
        if (all && std::any_of(objs.begin(), objs.end(), [&](const auto& p) { return p == o; })) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
        if (Region* r = o->region())
            regions.push_back(r);
        else
            local.push_back(o.get());
        objs.push_back(std::move(o));
    }
    // One common order keeps two waits over the same regions from blocking each other, and
    // dropping repeats keeps one wait from locking a region twice.
    std::sort(regions.begin(), regions.end());
    regions.erase(std::unique(regions.begin(), regions.end()), regions.end());

    const Caller me = caller();
    ThreadRec& t = self();
    const Deadline dl(ms);
    for (;;) {
        RegionLocks named(regions);
        std::unique_lock<std::mutex> lk(local_lock());
        if (t.end_wanted) {
            // end_point takes local_lock() itself and may not return, so both kinds of lock are
            // given up first.
            lk.unlock();
            named.release();
            end_point();
        }
        const DWORD r = try_take(objs, all, me);
        if (r != WAIT_TIMEOUT) return r;
        // Checked after the attempt to take, so a time-out of 0 still tries once.
        if (dl.expired()) return WAIT_TIMEOUT;
        if (regions.empty()) {
            WaiterEntry entry(local, t);
            if (dl.infinite())
                t.cv.wait(lk);
            else
                t.cv.wait_until(lk, dl.at());
        } else if (regions.size() == 1 && local.empty()) {
            // local_lock() is dropped so the rest of the process can go on, while the region is
            // still locked on entry to its wait.
            lk.unlock();
            regions.front()->wait_until(dl.within(kNamedSlice));
        } else {
            // The regions are freed before sleeping on the thread's own condition variable. Local
            // objects wake it at once; the named ones are looked at again after the slice.
            named.release();
            WaiterEntry entry(local, t);
            t.cv.wait_until(lk, dl.within(kMixedSlice));
        }
    }
}

}  // namespace
}  // namespace w32::detail

DWORD WaitForSingleObject(HANDLE h, DWORD ms) { return w32::detail::wait_objects(1, &h, false, ms); }

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD ms) {
    return w32::detail::wait_objects(count, handles, wait_all != FALSE, ms);
}
