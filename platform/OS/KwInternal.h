#pragma once
// Shared state of the OS layer's modules: the task table and the wait that every layer wait uses.
#include "platform/KwOsInterface.h"

#include "w32/handle.h"
#include "w32/sync.h"
#include "w32/thread.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace kw {

// One task entry. The table and the task's own thread both hold it, so its events stay valid
// while the thread still waits on them after the entry was freed.
struct TaskRecord {
    std::uint16_t id = 0;
    HANDLE thread = nullptr;   // null for a thread the layer did not create
    HANDLE wake = nullptr;     // auto-reset wake-up event, created on first use
    DWORD threadId = 0;
    void* arg = nullptr;
    KwTaskEntry entry = nullptr;
    ~TaskRecord();
};

// Guards the task table, semaphore creation and the pool table (the layer's semaphore 0).
std::mutex& table_lock();
// Guards the event-flag table and the wait list (the layer's semaphore 1).
std::mutex& flag_lock();

// The calling thread's task; a thread without an entry gets the first free one. Null when the
// table is full.
std::shared_ptr<TaskRecord> current_task();
// The task's wake-up event, created when it has none (null when that fails). Table lock held.
HANDLE wake_event_locked(TaskRecord& task);
// Waits for the object up to ms. A task whose end was requested (Kw_DeleteTask) unwinds and ends
// inside the wait; code around a wait must let that unwind pass (a catch (...) rethrows).
inline DWORD task_wait(HANDLE object, DWORD ms) { return WaitForSingleObject(object, ms); }

// Steps of Kw_Init, each under its module's own lock.
bool tasks_init();
bool sems_init();
void pools_init();
void flags_init();

}  // namespace kw
