/*
 * Sets the program-information pool's region and makes its single allocator inside the object
 * pool, tracing its size and address once.
 */
#include "CSRamAlloc.h"

#include "CDRamAlloc.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"

#include <cstdio>

CSRamAlloc::CSRamAlloc() {
    m_poolSize = kPoolSize;
    m_poolBase = kPoolBase;
}

CSRamAlloc* CSRamAlloc::GetInstance() {
    static CSRamAlloc* instance = nullptr;
    if (!instance) {
        // Gives null until CreatePool has succeeded on the object pool; the instance then stays
        // null and a later call tries again.
        instance = PoolNew<CSRamAlloc>(CDRamAlloc::GetInstance());
        if (!instance) {
            ReportInternalError(ERR_OBJECT_ALLOC, 0, "CSRamAlloc", "GetInstance", REPORT_EXCEPTION, __LINE__);
            return nullptr;
        }
        char text[64];
        std::snprintf(text, sizeof text, "size=%zu,adr=%08lx", sizeof(CSRamAlloc),
                      static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(instance)));
        Trace("DRamGetIns F_Adr CSRamAlloc");
        Trace(text);
    }
    return instance;
}
