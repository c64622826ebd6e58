/*
 * Answers part-number queries by handing each one to PriCheckProgParam with the method's name, the
 * source line, the record pointer and the caller's value and status. The three totals stop there,
 * while queries about one record add the index and m_sPartNumCount. The answer of that call is
 * returned unchanged.
 */
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCorePartNum* CUnitCorePartNum::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePartNum, kCoreIndexes>::Get(coreIndex, "CUnitCorePartNum");
}

int CUnitCorePartNum::GetProgTotalPartNum(std::uint16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgTotalPartNum", __LINE__, m_pPartNumRecords, value, status);
}

int CUnitCorePartNum::GetProgTotalPartShape(std::uint16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgTotalPartShape", __LINE__, m_pPartNumRecords, value, status);
}

int CUnitCorePartNum::GetProgTotalPartPackage(std::uint16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgTotalPartPackage", __LINE__, m_pPartNumRecords, value, status);
}

int CUnitCorePartNum::GetProgSeparateAndReject(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgSeparateAndReject", __LINE__, m_pPartNumRecords, value, status, index,
                             m_sPartNumCount);
}

int CUnitCorePartNum::GetProgLCRCheck(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgLCRCheck", __LINE__, m_pPartNumRecords, value, status, index, m_sPartNumCount);
}

int CUnitCorePartNum::GetProgPartShapeIdx(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPartShapeIdx", __LINE__, m_pPartNumRecords, value, status, index, m_sPartNumCount);
}

int CUnitCorePartNum::GetProgPartPackageIdx(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPartPackageIdx", __LINE__, m_pPartNumRecords, value, status, index,
                             m_sPartNumCount);
}

int CUnitCorePartNum::GetProgPartNum(std::int16_t index, char* value, ErrStatus* status) {
    (void)value;
    // Tested before PriCheckProgParam runs, so a bad index is answered here with 0x5801 and never
    // reaches the common check. With 3 records, 0 to 2 pass and 3 is refused; with no records
    // every index is refused. A null status is tolerated on this path, and the answer is still 0.
    if (index < 0 || index >= m_sPartNumCount) {
        if (status != nullptr) *status = {0x5801, 0};
        return 0;
    }
    return PriCheckProgParam("GetProgPartNum", __LINE__, m_pPartNumRecords, value, status, index, m_sPartNumCount);
}
