/*
 * Keeps the ids of registered tasks so that they can be deleted together, and separately counts
 * the tasks still running. Deleting does not wait: WaitModuleTasksEnded watches the count that
 * ModuleTaskScope raises and lowers.
 */
#include "VirtualModule/CYebThreadMng.h"

#include "platform/KwOsInterface.h"

#include <chrono>
#include <thread>

namespace {
std::atomic<int> g_runningTasks{0};
}  // namespace

CYebThreadMng* g_pYebThreadMng = nullptr;

CYebThreadMng::CYebThreadMng() : m_busy(0), m_taskIds{}, m_count(0) {}

CYebThreadMng::~CYebThreadMng() = default;

int CYebThreadMng::AddTask(std::uint16_t taskId) {
    std::uint32_t idle = 0;
    // The exchange works as a lock that nobody waits for; a caller that gets 0 has to try again
    // itself.
    if (!m_busy.compare_exchange_strong(idle, 1)) return 0;
    if (m_count < kMaxTasks) m_taskIds[m_count++] = taskId;
    m_busy = 0;
    return 1;
}

int CYebThreadMng::EndAllTasks() {
    std::uint32_t idle = 0;
    if (!m_busy.compare_exchange_strong(idle, 1)) return 0;
    // m_busy stays 1 throughout, so a task registering meanwhile gets 0.
    while (m_count > 0) {
        --m_count;
        Kw_DeleteTask(m_taskIds[m_count], nullptr, 0);
        m_taskIds[m_count] = 0;
    }
    m_busy = 0;
    return 1;
}

int RegisterModuleTask(std::uint16_t taskId) {
    return g_pYebThreadMng ? g_pYebThreadMng->AddTask(taskId) : 0;
}

ModuleTaskScope::ModuleTaskScope() { ++g_runningTasks; }
ModuleTaskScope::~ModuleTaskScope() { --g_runningTasks; }

bool WaitModuleTasksEnded(std::uint32_t ms) {
    // The steady clock keeps the limit unaffected by changes of the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (g_runningTasks.load() > 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
