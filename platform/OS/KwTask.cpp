// Tasks: the task table, creation, deletion, sleep and wake-up.
#include "OS/KwInternal.h"

#include <algorithm>

namespace kw {
namespace {

// Entry 0 never holds a task. Made on first use (the layer may start during static
// initialisation) and never destroyed: tasks may run while the process exits.
std::shared_ptr<TaskRecord>* tasks() {
    static auto* table = new std::shared_ptr<TaskRecord>[KW_TASK_MAX];
    return table;
}

// The calling thread's entry: set by the start routine of a layer task, or on the first use by a
// thread the layer did not create (released again when that thread ends).
struct ThreadSlot {
    std::shared_ptr<TaskRecord> task;
    ~ThreadSlot();
};
thread_local ThreadSlot t_self;

// Compares the record, not just the number. If task 5 was deleted and 5 given to a new task, the
// old thread's end still carries id 5 but must not free the new entry.
void release_entry_locked(const std::shared_ptr<TaskRecord>& task) {
    if (task && task->id > 0 && task->id < KW_TASK_MAX && tasks()[task->id] == task) tasks()[task->id].reset();
}

// Runs as the thread ends. For a task that was already deleted, release_entry_locked finds its
// entry empty or reused and leaves it alone.
ThreadSlot::~ThreadSlot() {
    std::lock_guard lock(table_lock());
    release_entry_locked(task);
}

// Returns 0 for a full table, which is unambiguous because entry 0 is never given out.
int first_free_locked() {
    for (int id = 1; id < KW_TASK_MAX; ++id)
        if (!tasks()[id]) return id;
    return 0;
}

// Lower numbers are more urgent. For example, 64 maps to ABOVE_NORMAL, 65 to NORMAL and 98 to
// LOWEST.
int thread_priority(int priority) {
    if (priority == 0) return THREAD_PRIORITY_TIME_CRITICAL;
    if (priority <= 40) return THREAD_PRIORITY_HIGHEST;
    if (priority <= 64) return THREAD_PRIORITY_ABOVE_NORMAL;
    if (priority <= 80) return THREAD_PRIORITY_NORMAL;
    if (priority <= 96) return THREAD_PRIORITY_BELOW_NORMAL;
    return THREAD_PRIORITY_LOWEST;
}

// Carries a counted reference into the new thread, so the record outlives an early deletion of the
// task.
struct StartInfo {
    std::shared_ptr<TaskRecord> task;
};

unsigned task_start(void* p) {
    // Takes ownership of the StartInfo. It is freed before the entry runs, because t_self then
    // holds the record for as long as the task lives.
    std::unique_ptr<StartInfo> info(static_cast<StartInfo*>(p));
    t_self.task = info->task;
    info.reset();
    t_self.task->entry(t_self.task->arg);
    return 0;
}

// Table lock held. Returns a counted copy, so the record survives the release of its table entry;
// null for id 0.
std::shared_ptr<TaskRecord> entry_of(std::uint16_t id) {
    return id > 0 && id < KW_TASK_MAX ? tasks()[id] : nullptr;
}

// Requests the end of another task: it ends inside its current or next wait, sleep or socket
// call. Its entry is free at once.
std::uint32_t end_task_locked(const std::shared_ptr<TaskRecord>& task) {
    // A thread the layer did not create has no handle here, so it cannot be ended and keeps its
    // entry.
    if (!task->thread || !TerminateThread(task->thread, 0)) return KW_E_SYSTEM;
    release_entry_locked(task);
    return 0;
}

}  // namespace

// Runs when the last holder lets go, not when the entry is freed. Closing the thread handle does
// not end the thread.
TaskRecord::~TaskRecord() {
    if (wake) CloseHandle(wake);
    if (thread) CloseHandle(thread);
}

std::mutex& table_lock() {
    static auto* m = new std::mutex;
    return *m;
}

// Must not be called with the table lock held: a first call from a thread takes it, and std::mutex
// is not recursive. Later calls return the thread's own record without locking.
std::shared_ptr<TaskRecord> current_task() {
    if (t_self.task) return t_self.task;
    std::lock_guard lock(table_lock());
    int id = first_free_locked();
    if (id == 0) return nullptr;
    auto task = std::make_shared<TaskRecord>();
    task->id = static_cast<std::uint16_t>(id);
    task->threadId = GetCurrentThreadId();
    tasks()[id] = task;
    t_self.task = task;
    return task;
}

HANDLE wake_event_locked(TaskRecord& task) {
    // Auto-reset and initially unsignalled, so one signal ends one wait, and a signal sent before
    // the wait is kept for it.
    if (!task.wake) task.wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    return task.wake;
}

// Makes the calling thread task 1 and drops all other entries. A caller that already had an entry,
// say 3, keeps its record and moves to 1.
bool tasks_init() {
    std::lock_guard lock(table_lock());
    auto self = t_self.task;
    for (int id = 0; id < KW_TASK_MAX; ++id) {
        if (tasks()[id] != self) tasks()[id].reset();
    }
    if (self && self->id != 1) {
        tasks()[self->id].reset();
        self->id = 1;
    }
    if (!self) {
        self = std::make_shared<TaskRecord>();
        self->id = 1;
        self->threadId = GetCurrentThreadId();
        t_self.task = self;
        }
    tasks()[1] = self;
    return true;
}

}  // namespace kw

using namespace kw;

int Kw_CreateTask(int startMode, KwTaskEntry entry, void* arg, int priority, std::uint32_t stackSize,
                  std::uint16_t* taskId, ERROR_INFO* err, int chk) {
    if ((startMode != 0 && startMode != 1) || priority < 0 || priority > 126 || !entry)
        return Kw_SetResult(KW_E_PARAM, err, chk);
    std::shared_ptr<TaskRecord> task;
    {
        // Held from the search to the table entry, so no other thread can take the same number in
        // between.
        std::lock_guard lock(table_lock());
        int id = first_free_locked();
        if (id == 0) return Kw_SetResult(KW_E_FULL, err, chk);
        task = std::make_shared<TaskRecord>();
        task->id = static_cast<std::uint16_t>(id);
        task->entry = entry;
        task->arg = arg;
        // Belongs to task_start once the thread exists; only a failed creation frees it here.
        auto* info = new StartInfo{task};
        unsigned threadId = 0;
        // Created suspended so that the handle, the table entry and the priority are in place
        // before the task's code runs.
        auto handle = _beginthreadex(nullptr, std::max(stackSize, KW_MIN_STACK), task_start, info, CREATE_SUSPENDED,
                                     &threadId);
        if (!handle) {
            delete info;
            return Kw_SetResult(KW_E_SYSTEM, err, chk);
        }
        task->thread = reinterpret_cast<HANDLE>(handle);
        task->threadId = threadId;
        tasks()[id] = task;
    }
    if (taskId) *taskId = task->id;
    SetThreadPriority(task->thread, thread_priority(priority));
    // With start mode 0 the thread stays suspended until Kw_StartTask.
    if (startMode == 1) ResumeThread(task->thread);
    return Kw_SetResult(0, err, chk);
}

int Kw_StartTask(std::uint16_t taskId, ERROR_INFO* err, int chk) {
    if (taskId >= KW_TASK_MAX) return Kw_SetResult(KW_E_ID, err, chk);
    std::lock_guard lock(table_lock());
    auto task = entry_of(taskId);
    if (!task || !task->thread) return Kw_SetResult(KW_E_ID, err, chk);
    if (ResumeThread(task->thread) == static_cast<DWORD>(-1)) return Kw_SetResult(KW_E_SYSTEM, err, chk);
    return Kw_SetResult(0, err, chk);
}

int Kw_DeleteTask(std::uint16_t taskId, ERROR_INFO* err, int chk) {
    if (taskId == 0 || taskId >= KW_TASK_MAX) return Kw_SetResult(KW_E_ID, err, chk);
    // Ending oneself goes through Kw_ExitTask, and before the lock, since that function takes the
    // table lock itself.
    if (t_self.task && t_self.task->id == taskId) return Kw_ExitTask(0, err, chk);
    std::lock_guard lock(table_lock());
    auto task = entry_of(taskId);
    if (!task) return Kw_SetResult(KW_E_ID, err, chk);
    return Kw_SetResult(end_task_locked(task), err, chk);
}

int Kw_ExitTask(std::uint16_t taskId, ERROR_INFO* err, int chk) {
    if (taskId >= KW_TASK_MAX) return Kw_SetResult(KW_E_ID, err, chk);
    if (taskId == 0 || (t_self.task && t_self.task->id == taskId)) {
        // The copy keeps the record and its thread handle valid after the entry is released and
        // t_self is reset.
        auto self = t_self.task;
        {
            std::lock_guard lock(table_lock());
            release_entry_locked(self);
        }
        // A layer task ends here; a thread the layer did not create (the host's) only gives up
        // its entry.
        if (self && self->thread) TerminateThread(self->thread, 0);
        t_self.task.reset();  // a later call takes a new entry
        return Kw_SetResult(0, err, chk);
    }
    std::lock_guard lock(table_lock());
    auto task = entry_of(taskId);
    if (!task) return Kw_SetResult(KW_E_NOOBJ, err, chk);
    return Kw_SetResult(end_task_locked(task), err, chk);
}

// Not a pure query: a thread without an entry is registered by this call, and a full table gives
// KW_E_SYSTEM.
int Kw_GetTaskId(std::uint16_t* taskId, ERROR_INFO* err, int chk) {
    if (!taskId) return Kw_SetResult(KW_E_PARAM, err, chk);
    auto self = current_task();
    if (!self) return Kw_SetResult(KW_E_SYSTEM, err, chk);
    *taskId = self->id;
    return Kw_SetResult(0, err, chk);
}

// Success means the wake event fired. Sleeping the full time gives KW_E_TIMEOUT, for which
// Kw_SetResult returns 0 but does not call OSErrorCall even with chk set.
int Kw_Sleep(std::uint32_t ms, ERROR_INFO* err, int chk) {
    auto self = current_task();
    if (!self) return Kw_SetResult(KW_E_SYSTEM, err, chk);
    HANDLE wake;
    {
        std::lock_guard lock(table_lock());
        wake = wake_event_locked(*self);
    }
    if (!wake) return Kw_SetResult(KW_E_SYSTEM, err, chk);
    // Offers the processor to another thread, after which the wait with 0 ms merely polls the
    // event.
    if (ms == 0) SwitchToThread();
    switch (task_wait(wake, ms)) {
        case WAIT_OBJECT_0: return Kw_SetResult(0, err, chk);
        case WAIT_TIMEOUT: return Kw_SetResult(KW_E_TIMEOUT, err, chk);
        default: return Kw_SetResult(KW_E_SYSTEM, err, chk);
    }
}

int Kw_WakeTask(std::uint16_t taskId, ERROR_INFO* err, int chk) {
    if (taskId >= KW_TASK_MAX) return Kw_SetResult(KW_E_ID, err, chk);
    // The caller's own record is fetched before the lock, because current_task may take that same
    // lock.
    std::shared_ptr<TaskRecord> task = taskId == 0 ? current_task() : nullptr;
    std::lock_guard lock(table_lock());
    if (taskId != 0) task = entry_of(taskId);
    if (!task) return Kw_SetResult(KW_E_ID, err, chk);
    // Creates the event if the task has not slept yet; the signal is then kept and its next sleep
    // returns at once.
    HANDLE wake = wake_event_locked(*task);
    if (!wake || !SetEvent(wake)) return Kw_SetResult(KW_E_SYSTEM, err, chk);
    return Kw_SetResult(0, err, chk);
}
