#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include "platform/ErrorReport.h"
#include "platform/Trace.h"

int BUnitCore::ChkRecordParam(const char* func, const void* records, std::int32_t n, std::int32_t count,
                              std::uint32_t noData, std::uint32_t indexRange, ErrStatus* status) const {
    if (status == nullptr) {
        ReportNullError(UnitCode(), ClassName(), func, __LINE__);
        return 0;
    }
    if (records == nullptr) {
        Trace("ChkParam:[Null Data Object]");
        TracePrintf("   %s", func);
        TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(m_eOwnJobArea));
        *status = {noData, 0};
        return 0;
    }
    if (n < 0 || n >= count) {
        Trace("ChkParam:[Index Range Error]");
        TracePrintf("   Index:[%d]", static_cast<int>(n));
        TracePrintf("   %s", func);
        TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(m_eOwnJobArea));
        *status = {indexRange, 0};
        return 0;
    }
    return 1;
}
