#pragma once
// The instance tables of the unit, facade and coordinator classes: one table per class (six
// entries by core index, three by job area), objects made on first use in the object pool (the
// program-information records in the program-information pool) and kept until they are deleted
// (the engine deletes the per-area objects when the library ends).
#include "MemoryAllocator/CDRamAlloc.h"
#include "MemoryAllocator/CSRamAlloc.h"
#include "platform/ErrorReport.h"

#include <cstdint>

template <class T, int N, class Pool = CDRamAlloc>
class UnitInstances {
public:
    // The instance of the index, made on first use; null for an index outside the table, or after
    // the internal fault 0xEB000B (sub-code as given, the class name) when the pool has no room.
    static T* Get(int index, const char* className, std::uint32_t subCode = 0) {
        if (index < 0 || index >= N) return nullptr;
        T*& slot = Table()[index];
        if (slot == nullptr) {
            slot = PoolNew<T>(Pool::GetInstance(), index);
            if (slot == nullptr)
                ReportInternalError(ERR_OBJECT_ALLOC, subCode, className, "GetInstance", REPORT_EXCEPTION, __LINE__);
        }
        return slot;
    }
    // The instance when it exists (never makes one).
    static T* Existing(int index) { return index >= 0 && index < N ? Table()[index] : nullptr; }
    // Destroys the instance of the index, if any, and clears its entry: the next Get makes a new one.
    static void Delete(int index) {
        if (index < 0 || index >= N) return;
        T*& slot = Table()[index];
        PoolDelete(slot, Pool::GetInstance());
        slot = nullptr;
    }

private:
    static T** Table() {
        static T* table[N] = {};
        return table;
    }
};

inline constexpr int kCoreIndexes = 6;  // job area x 2 + side
inline constexpr int kJobAreas = 3;
