/*
 * Provides the shared job area manager and small helpers for job areas, head types and records.
 * The manager is created from the DRAM pool on first use, and a failed allocation is reported.
 */
#include "JobArea/CJobAreaManager.h"

#include "MemoryAllocator/CDRamAlloc.h"
#include "MessageCodes.gen.h"
#include "platform/ErrorReport.h"

#include <cstring>

CJobAreaManager* CJobAreaManager::GetInstance() {
    static CJobAreaManager* instance = nullptr;
    if (instance == nullptr) {
        instance = PoolNew<CJobAreaManager>(CDRamAlloc::GetInstance());
        if (instance == nullptr)
            ReportInternalError(ERR_OBJECT_ALLOC, kFault2101, "CJobAreaManager", "GetInstance", REPORT_EXCEPTION, __LINE__);
    }
    return instance;
}

int CJobAreaManager::GetArea(int listIndex) const {
    return listIndex >= 0 && listIndex < kAreaCount ? kAreas[listIndex] : -1;
}

// Only the low 16 bits are tested, as unsigned: -1 becomes 65535 and fails.
bool IsValidJobArea(std::int32_t area) { return static_cast<std::uint16_t>(area) < 3; }

bool IsInspectionHeadA(std::int32_t headType) { return headType == 301 || headType == 305; }

void InitMarkGroupSeqRecord(MarkGroupSeqRecord* r) {
    if (r == nullptr) return;
    // Zeroing has to come first, or it would wipe out the -1 entries set below.
    std::memset(r, 0, sizeof *r);
    for (std::int32_t& id : r->RefList) id = -1;
    for (std::int16_t& mark : r->MarkIndex) mark = -1;
    for (std::int16_t& ref : r->RefMarkIndex) ref = -1;
}

void InitPaintDiameterRecord(PaintDiameterRecord* r) {
    if (r == nullptr) return;
    std::memset(r, 0, sizeof *r);
    r->Number = 300;
    r->GlueMark = -1;
}
