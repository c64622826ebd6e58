#include "VirtualModule/CYebThreadMng.h"

#include "platform/KwOsInterface.h"

CYebThreadMng* g_pYebThreadMng = nullptr;

CYebThreadMng::CYebThreadMng() : m_busy(0), m_taskIds{}, m_count(0) {}

CYebThreadMng::~CYebThreadMng() = default;

int CYebThreadMng::AddTask(std::uint16_t taskId) {
    std::uint32_t idle = 0;
    if (!m_busy.compare_exchange_strong(idle, 1)) return 0;
    if (m_count < kMaxTasks) m_taskIds[m_count++] = taskId;
    m_busy = 0;
    return 1;
}

int CYebThreadMng::EndAllTasks() {
    std::uint32_t idle = 0;
    if (!m_busy.compare_exchange_strong(idle, 1)) return 0;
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
