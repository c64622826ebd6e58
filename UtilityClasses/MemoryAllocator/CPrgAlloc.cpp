/*
 * Keeps one program-memory allocator per core index in a table, each made in the object pool when
 * first asked for.
 */
#include "CPrgAlloc.h"

#include "CDRamAlloc.h"
#include "platform/ErrorReport.h"

namespace {
constexpr std::uint32_t kBases[CPrgAlloc::kCoreIndexes] = {0x0E700000, 0, 0x0EB00000, 0, 0x0E100000, 0};
}

// Does not check the index; GetInstance rejects values outside 0 to 5 before constructing.
CPrgAlloc::CPrgAlloc(int coreIndex) {
    m_poolSize = kPoolSize;
    m_poolBase = kBases[coreIndex];
}

CPrgAlloc* CPrgAlloc::GetInstance(int coreIndex) {
    static CPrgAlloc* table[kCoreIndexes] = {};
    if (coreIndex < 0 || coreIndex >= kCoreIndexes) return nullptr;
    // A reference, so the new allocator is stored in the table itself.
    CPrgAlloc*& slot = table[coreIndex];
    if (!slot) {
        slot = PoolNew<CPrgAlloc>(CDRamAlloc::GetInstance(), coreIndex);
        if (!slot) ReportInternalError(ERR_OBJECT_ALLOC, 0, "CPrgAlloc", "GetInstance", REPORT_EXCEPTION, __LINE__);
    }
    return slot;
}
