/*
 * Sets the object pool's region and makes its single allocator on the general heap, as it cannot
 * live in the pool it has yet to create.
 */
#include "CDRamAlloc.h"

#include "platform/ErrorReport.h"

CDRamAlloc::CDRamAlloc() {
    m_poolSize = kPoolSize;
    m_poolBase = kPoolBase;
}

CDRamAlloc* CDRamAlloc::GetInstance() {
    static CDRamAlloc* instance = nullptr;
    if (!instance) {
        instance = new (std::nothrow) CDRamAlloc();
        if (!instance) ReportInternalError(ERR_OBJECT_ALLOC, 0, "CDRamAlloc", "GetInstance", REPORT_EXCEPTION, __LINE__);
    }
    return instance;
}
