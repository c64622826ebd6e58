#pragma once
// The list of the virtual module's tasks, so that they can be ended together.
#include <atomic>
#include <cstdint>

class CYebThreadMng {
public:
    static constexpr int kMaxTasks = 100;

    CYebThreadMng();
    virtual ~CYebThreadMng();

    // Appends a task id (a 101st is dropped); 0 while another operation runs.
    int AddTask(std::uint16_t taskId);
    // Ends the tasks from the last registered to the first and empties the list; 0 while another
    // operation runs.
    int EndAllTasks();
    std::uint32_t Count() const { return m_count; }

private:
    std::atomic<std::uint32_t> m_busy;
    std::uint16_t m_taskIds[kMaxTasks];
    std::uint32_t m_count;
};

// The thread manager of the virtual module (null while there is none).
extern CYebThreadMng* g_pYebThreadMng;

// Adds a task of the virtual module's communication stack to the thread manager; 1 added,
// 0 no manager or busy.
int RegisterModuleTask(std::uint16_t taskId);

// Held on the stack of each task of the virtual module: counts the tasks still running, so that
// deleting the module waits until every ended task has really gone.
class ModuleTaskScope {
public:
    ModuleTaskScope();
    ~ModuleTaskScope();
    ModuleTaskScope(const ModuleTaskScope&) = delete;
    ModuleTaskScope& operator=(const ModuleTaskScope&) = delete;
};

// Waits up to `ms` until no task of the module runs; false when some still do.
bool WaitModuleTasksEnded(std::uint32_t ms);
