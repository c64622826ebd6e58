/*
 * Keeps one count table for each pair of job area and board number and adds devices to it one at a
 * time. A caller fetches the table through GetInstance, may zero it with Clear, and passes it to
 * SetGroupDeviceCount for each device. The static pointer array makes later calls with the same
 * pair share one table, so the counts add up until they are cleared.
 */
#include "ModuleClasses/Unit/ProdProg/Shared/CGrpDevCountTable.h"

#include "MemoryAllocator/CDRamAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "platform/Trace.h"

CGrpDevCountTable* CGrpDevCountTable::GetInstance(int area, int boardNum) {
    static CGrpDevCountTable* tables[kJobAreas][kBoards] = {};
    if (area < 0 || area >= kJobAreas || boardNum < 0 || boardNum >= kBoards) return nullptr;
    CGrpDevCountTable*& slot = tables[area][boardNum];
    if (slot == nullptr) {
        slot = PoolNew<CGrpDevCountTable>(CDRamAlloc::GetInstance());
        if (slot == nullptr) ReportInternalError(ERR_OBJECT_ALLOC, 0, "", "GetInstance", REPORT_EXCEPTION, __LINE__);
    }
    return slot;
}

void CGrpDevCountTable::Clear(CGrpDevCountTable* table) {
    if (table != nullptr) *table = CGrpDevCountTable{};
}

int SetGroupDeviceCount(CGrpDevCountTable* table, std::int16_t product, std::int16_t device, std::int32_t twoProducts,
                        ErrStatus* status) {
    if (status == nullptr || table == nullptr) {
        ReportNullError(0, "", "SetGroupDeviceCount", __LINE__);
        return 0;
    }
    if (product != 1 && !(product == 2 && twoProducts == 1)) {
        Trace("SetGroupDeviceCount AreaErr!!");
        return 0;
    }
    const int p = product - 1;
    auto counted = [&](int row, std::int16_t count) {
        TracePrintf("%s %ld %ld %ld %ld", "SetGroupDeviceCount", static_cast<long>(product), static_cast<long>(device),
                    static_cast<long>(row), static_cast<long>(count));
        return 1;
    };
    // Look for the device's own row before taking a free one; otherwise a device could be split
    // over two rows and fill the table early.
    for (int r = 0; r < CGrpDevCountTable::kRows; ++r) {
        CGrpDevCountTable::Row& row = table->m_row[r];
        const bool used = row.count[0] != 0 || (twoProducts == 1 && row.count[1] != 0);
        // An unused row may still hold device number 0, so the number alone does not prove a
        // match.
        if (used && row.device == device) return counted(r, ++row.count[p]);
    }
    for (int r = 0; r < CGrpDevCountTable::kRows; ++r) {
        CGrpDevCountTable::Row& row = table->m_row[r];
        const bool free = row.count[0] == 0 && (twoProducts != 1 || row.count[1] == 0);
        if (!free) continue;
        row.device = device;
        row.count[p] = 1;
        return counted(r, 1);
    }
    // Four other devices already hold the rows, so a fifth is not counted.
    return 0;
}
