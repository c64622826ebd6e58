// The shared region of named objects: one file in /dev/shm per root folder and user, mode 0600,
// created fully initialised (written under a temporary name, then linked into place) and
// removed again when its last object goes.
#include "named_region.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/futex.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "w32/path.h"

namespace w32::detail {
namespace {

constexpr std::uint64_t kMagic = 0x314F4E3233584F57ull;  // "WOX32NO1"
constexpr std::uint32_t kVersion = 2;
constexpr size_t kSlots = 256;
constexpr size_t kHolders = 16;  // processes holding one object at the same time
constexpr int kAttempts = 100;   // bound on retries against concurrent creation and removal

// A process holding handles to an object.
struct Holder {
    std::int32_t pid;
    std::uint32_t count;  // 0: entry free
    std::uint64_t start;
};

struct Slot {
    std::uint32_t used;
    std::uint32_t global;
    std::uint64_t gen;  // tells a reused slot apart
    char name[MAX_PATH + 1];
    ObjState st;
    Holder holders[kHolders];
};

struct Shared {
    std::uint64_t magic;
    std::uint32_t version;
    std::uint32_t size;
    std::uint32_t retired;  // removed from /dev/shm: map the region anew
    std::uint64_t next_gen;
    pthread_mutex_t mu;
    // Counts the changes; the waits sleep on it as a futex word, which holds nothing of a waiter,
    // so a waiter that dies inside its wait leaves nothing behind.
    alignas(std::atomic_ref<std::uint32_t>::required_alignment) std::uint32_t changes;
    char root[PATH_MAX];  // the root folder, for the clean-up of regions whose root is gone
    Slot slots[kSlots];
};

long futex(std::uint32_t* word, int op, std::uint32_t value, const timespec* at) {
    return ::syscall(SYS_futex, word, op, value, at, nullptr, FUTEX_BITSET_MATCH_ANY);
}

class SharedRegion : public Region {
public:
    SharedRegion(std::string path, Shared* s) : path_(std::move(path)), s_(s) {}
    ~SharedRegion() override { ::munmap(s_, sizeof(Shared)); }
    void lock() override {
        if (::pthread_mutex_lock(&s_->mu) == EOWNERDEAD) ::pthread_mutex_consistent(&s_->mu);
    }
    void unlock() override { ::pthread_mutex_unlock(&s_->mu); }
    // The steady clock is CLOCK_MONOTONIC, the clock of FUTEX_WAIT_BITSET's absolute time.
    void wait_until(Clock::time_point until) override {
        const std::uint32_t seen = changes().load();
        unlock();
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch()).count();
        const timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        futex(&s_->changes, FUTEX_WAIT_BITSET, seen, &ts);
        lock();
    }
    // Under the lock: wakes every wait on the region.
    void broadcast() {
        changes().fetch_add(1);
        futex(&s_->changes, FUTEX_WAKE, INT_MAX, nullptr);
    }
    Shared& shared() { return *s_; }
    const std::string& path() const { return path_; }

private:
    std::atomic_ref<std::uint32_t> changes() { return std::atomic_ref<std::uint32_t>(s_->changes); }

    std::string path_;
    Shared* s_;
};

// The regions this process has mapped, by path.
struct Cache {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<SharedRegion>> regions;
    bool exit_hook = false;
};

Cache& cache() {
    static Cache& c = *new Cache;
    return c;
}

std::string region_path_of(const std::string& root) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a of the root folder
    for (unsigned char ch : root) h = (h ^ ch) * 1099511628211ull;
    char buf[96];
    std::snprintf(buf, sizeof buf, "/dev/shm/wox-w32-%u-%016llx", static_cast<unsigned>(::geteuid()),
                  static_cast<unsigned long long>(h));
    return buf;
}

void init_shared(Shared& s, const std::string& root) {
    std::memset(&s, 0, sizeof s);
    std::snprintf(s.root, sizeof s.root, "%s", root.c_str());
    pthread_mutexattr_t ma;
    ::pthread_mutexattr_init(&ma);
    ::pthread_mutexattr_setpshared(&ma, PTHREAD_PROCESS_SHARED);
    ::pthread_mutexattr_setrobust(&ma, PTHREAD_MUTEX_ROBUST);
    ::pthread_mutex_init(&s.mu, &ma);
    ::pthread_mutexattr_destroy(&ma);
    s.magic = kMagic;
    s.version = kVersion;
    s.size = sizeof(Shared);
}

Shared* map_fd(int fd) {
    void* m = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return m == MAP_FAILED ? nullptr : static_cast<Shared*>(m);
}

// Maps an existing region; only one of this user's, owner-only and of this layout.
std::shared_ptr<SharedRegion> attach(int fd, const std::string& path, DWORD& err) {
    struct stat st;
    err = ERROR_ACCESS_DENIED;
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0 ||
        st.st_size != static_cast<off_t>(sizeof(Shared)))
        return nullptr;
    Shared* s = map_fd(fd);
    if (!s) return nullptr;
    if (s->magic != kMagic || s->version != kVersion || s->size != sizeof(Shared)) {
        ::munmap(s, sizeof(Shared));
        return nullptr;
    }
    return std::make_shared<SharedRegion>(path, s);
}

std::shared_ptr<SharedRegion> map_region(const std::string& path, const std::string& root, DWORD& err) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            auto r = attach(fd, path, err);
            ::close(fd);
            return r;
        }
        if (errno != ENOENT) break;
        char tmp[160];
        std::snprintf(tmp, sizeof tmp, "%s.%d.%u", path.c_str(), static_cast<int>(::getpid()), serial++);
        fd = ::open(tmp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) break;
        Shared* s = nullptr;
        if (::fchmod(fd, 0600) == 0 && ::ftruncate(fd, sizeof(Shared)) == 0) s = map_fd(fd);
        ::close(fd);
        if (s) init_shared(*s, root);
        const bool linked = s && ::link(tmp, path.c_str()) == 0;
        const int link_err = errno;
        ::unlink(tmp);
        if (linked) return std::make_shared<SharedRegion>(path, s);
        if (s) ::munmap(s, sizeof(Shared));
        if (!s || link_err != EEXIST) break;
        // Another process linked its region first: use that one.
    }
    err = ERROR_ACCESS_DENIED;
    return nullptr;
}

std::shared_ptr<SharedRegion> current_region(DWORD& err) {
    const std::string root = root_folder();
    const std::string path = region_path_of(root);
    Cache& c = cache();
    std::lock_guard<std::mutex> lk(c.lock);
    auto& r = c.regions[path];
    if (!r) r = map_region(path, root, err);
    if (!r) {
        c.regions.erase(path);
        return nullptr;
    }
    if (!c.exit_hook) {
        c.exit_hook = true;
        std::atexit(release_named_holds);
    }
    return r;
}

void forget(const std::shared_ptr<SharedRegion>& r) {
    Cache& c = cache();
    std::lock_guard<std::mutex> lk(c.lock);
    const auto it = c.regions.find(r->path());
    if (it != c.regions.end() && it->second == r) c.regions.erase(it);
}

std::vector<std::shared_ptr<SharedRegion>> mapped_regions() {
    Cache& c = cache();
    std::lock_guard<std::mutex> lk(c.lock);
    std::vector<std::shared_ptr<SharedRegion>> out;
    for (auto& [path, r] : c.regions) out.push_back(r);
    return out;
}

bool has_holders(const Slot& s) {
    for (const Holder& h : s.holders)
        if (h.count) return true;
    return false;
}

void free_slot(Slot& s) { std::memset(&s, 0, sizeof s); }

// Under the lock: a mutex whose owning process ended is abandoned.
void abandon_if_owner_dead(ObjState& st, const Caller& me) {
    if (st.kind != Kind::mutex || st.count == 0) return;
    if (st.owner_pid == me.pid && st.owner_start == me.start) return;  // threads of this process end themselves
    if (!process_alive(st.owner_pid, st.owner_start)) state_abandon(st);
}

// Under the lock: drops the holds of ended processes and the objects nobody holds any more.
void prune(Shared& sh, const Caller& me) {
    for (Slot& s : sh.slots) {
        if (!s.used) continue;
        for (Holder& h : s.holders)
            if (h.count && !(h.pid == me.pid && h.start == me.start) && !process_alive(h.pid, h.start)) h.count = 0;
        if (!has_holders(s))
            free_slot(s);
        else
            abandon_if_owner_dead(s.st, me);
    }
}

// Under the lock: gives up the holds of process `me` and the mutexes it owns.
void drop_holds(Shared& sh, const Caller& me) {
    for (Slot& s : sh.slots) {
        if (!s.used) continue;
        for (Holder& h : s.holders)
            if (h.pid == me.pid && h.start == me.start) h.count = 0;
        if (s.st.kind == Kind::mutex && s.st.count > 0 && s.st.owner_pid == me.pid) state_abandon(s.st);
        if (!has_holders(s)) free_slot(s);
    }
}

// Under the lock: removes a region that holds no object, so that /dev/shm keeps nothing behind.
void retire_if_empty(SharedRegion& r) {
    Shared& sh = r.shared();
    if (sh.retired) return;  // the path may already name a newer region
    for (const Slot& s : sh.slots)
        if (s.used) return;
    sh.retired = 1;
    ::unlink(r.path().c_str());
}

bool add_holder(Slot& s, const Caller& me) {
    for (Holder& h : s.holders)
        if (h.count && h.pid == me.pid && h.start == me.start) return ++h.count, true;
    for (Holder& h : s.holders)
        if (!h.count) return h = {me.pid, 1, me.start}, true;
    return false;
}

// A handle's view of a named object.
class NamedSync : public SyncObject {
public:
    NamedSync(std::shared_ptr<SharedRegion> r, size_t index, std::uint64_t gen, Kind kind, const Caller& holder)
        : r_(std::move(r)), index_(index), gen_(gen), kind_(kind), holder_(holder) {}
    ~NamedSync() override;
    Region* region() const override { return r_.get(); }
    Kind kind() const override { return kind_; }
    bool signaled(const Caller& c) override {
        Slot* s = slot();
        if (!s) return false;
        abandon_if_owner_dead(s->st, c);
        return state_signaled(s->st, c);
    }
    DWORD satisfy(const Caller& c) override {
        Slot* s = slot();
        if (!s) return WAIT_OBJECT_0;
        if (kind_ == Kind::mutex) self().owns_named = true;
        return state_satisfy(s->st, c);
    }
    DWORD update(const std::function<DWORD(ObjState&)>& op) override {
        r_->lock();
        Slot* s = slot();
        const DWORD err = s ? op(s->st) : ERROR_INVALID_HANDLE;
        r_->broadcast();
        r_->unlock();
        return err;
    }

private:
    // Under the lock: the object's slot, or null once this process gave it up (at its end).
    Slot* slot() {
        Slot& s = r_->shared().slots[index_];
        return s.used && s.gen == gen_ ? &s : nullptr;
    }

    std::shared_ptr<SharedRegion> r_;
    size_t index_;
    std::uint64_t gen_;
    Kind kind_;
    Caller holder_;
};

NamedSync::~NamedSync() {
    if (::getpid() != holder_.pid) return;  // a forked copy: the holds are the parent's
    r_->lock();
    if (Slot* s = slot()) {
        for (Holder& h : s->holders)
            if (h.count && h.pid == holder_.pid && h.start == holder_.start) {
                --h.count;
                break;
            }
        if (!has_holders(*s)) free_slot(*s);
        prune(r_->shared(), holder_);  // ended processes' holds must not keep the region alive
        retire_if_empty(*r_);
    }
    r_->unlock();
}

// Runs op on the current region under its lock, mapping the region anew after its removal.
template <class Op>
NamedResult with_region(Op op) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        DWORD err = ERROR_SUCCESS;
        const auto r = current_region(err);
        if (!r) return {nullptr, false, err};
        r->lock();
        if (r->shared().retired) {
            r->unlock();
            forget(r);
            continue;
        }
        NamedResult res = op(r);
        if (!res.obj) retire_if_empty(*r);
        r->unlock();
        return res;
    }
    return {nullptr, false, ERROR_ACCESS_DENIED};
}

Slot* find(Shared& sh, const std::string& name, bool global) {
    for (Slot& s : sh.slots)
        if (s.used && s.global == (global ? 1u : 0u) && name == s.name) return &s;
    return nullptr;
}

NamedResult holding(const std::shared_ptr<SharedRegion>& r, Slot& s, const Caller& me, bool existed) {
    if (!add_holder(s, me)) return {nullptr, false, ERROR_NOT_ENOUGH_MEMORY};
    const size_t index = static_cast<size_t>(&s - r->shared().slots);
    return {std::make_shared<NamedSync>(r, index, s.gen, s.st.kind, me), existed, ERROR_SUCCESS};
}

}  // namespace

NamedResult named_create(const std::string& name, bool global, const ObjState& initial) {
    return with_region([&](const std::shared_ptr<SharedRegion>& r) -> NamedResult {
        const Caller me = caller();
        Shared& sh = r->shared();
        prune(sh, me);
        if (Slot* s = find(sh, name, global)) {
            if (s->st.kind != initial.kind) return {nullptr, false, ERROR_INVALID_HANDLE};
            return holding(r, *s, me, true);
        }
        for (Slot& s : sh.slots) {
            if (s.used) continue;
            s.used = 1;
            s.global = global ? 1 : 0;
            s.gen = ++sh.next_gen;
            std::memcpy(s.name, name.c_str(), name.size() + 1);
            s.st = initial;
            return holding(r, s, me, false);
        }
        return {nullptr, false, ERROR_NOT_ENOUGH_MEMORY};
    });
}

NamedResult named_open(const std::string& name, bool global, Kind kind) {
    return with_region([&](const std::shared_ptr<SharedRegion>& r) -> NamedResult {
        const Caller me = caller();
        Shared& sh = r->shared();
        prune(sh, me);
        Slot* s = find(sh, name, global);
        if (!s) return {nullptr, false, ERROR_FILE_NOT_FOUND};
        if (s->st.kind != kind) return {nullptr, false, ERROR_INVALID_HANDLE};
        return holding(r, *s, me, false);
    });
}

void abandon_named_mutexes(const Caller& c) {
    for (const auto& r : mapped_regions()) {
        r->lock();
        for (Slot& s : r->shared().slots)
            if (s.used && state_owned_by(s.st, c.pid, c.tid)) state_abandon(s.st);
        r->broadcast();
        r->unlock();
    }
}

void release_named_holds() {
    const Caller me = process_caller();
    for (const auto& r : mapped_regions()) {
        r->lock();
        if (!r->shared().retired) {
            drop_holds(r->shared(), me);
            prune(r->shared(), me);  // nor may the holds of ended processes keep the region
            retire_if_empty(*r);
            r->broadcast();
        }
        r->unlock();
    }
}

}  // namespace w32::detail

namespace w32 {
namespace {

// Drops from the region at `path` the objects that no running process holds (nor this one with
// `drop_own`), and the region once none is left, when `wanted` takes its root folder. True when
// no region is left at `path`.
template <class Wanted>
bool sweep_region(const std::string& path, Wanted wanted, bool drop_own = false) {
    using namespace detail;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    DWORD err = ERROR_SUCCESS;
    const auto r = attach(fd, path, err);
    ::close(fd);
    if (!r) return false;
    r->lock();
    Shared& sh = r->shared();
    if (!sh.retired && wanted(std::string(sh.root, ::strnlen(sh.root, sizeof sh.root)))) {
        if (drop_own) drop_holds(sh, process_caller());
        prune(sh, process_caller());
        retire_if_empty(*r);
        r->broadcast();
    }
    const bool gone = sh.retired != 0;
    r->unlock();
    return gone;
}

const auto kAnyRoot = [](const std::string&) { return true; };

}  // namespace

bool remove_abandoned_named_objects(const std::string& root) {
    return sweep_region(detail::region_path_of(root), kAnyRoot);
}

void remove_named_objects_of_gone_roots() {
    const std::string prefix = "wox-w32-" + std::to_string(::geteuid()) + "-";
    DIR* shm = ::opendir("/dev/shm");
    if (!shm) return;
    std::vector<std::string> regions;
    while (const dirent* e = ::readdir(shm)) {
        const std::string name = e->d_name;
        // A name with a dot is a region being made.
        if (name.starts_with(prefix) && name.find('.') == std::string::npos) regions.push_back("/dev/shm/" + name);
    }
    ::closedir(shm);
    for (const std::string& path : regions)
        sweep_region(path, [](const std::string& root) {
            struct stat st;
            return root.starts_with('/') && ::lstat(root.c_str(), &st) != 0 && errno == ENOENT;
        });
}

void release_named_objects(const std::string& root) {
    sweep_region(detail::region_path_of(root), kAnyRoot, true);
}

}  // namespace w32
