/*
 * Hands out the CUnitCorePartShape instance of a core index and gives access by index to the part
 * shape records. The getters share m_pPartShapeRecords and m_sPartShapeCount, pass both to
 * PriCheckProgParam with the caller's pointers, and return its result.
 */
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCorePartShape* CUnitCorePartShape::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePartShape, kCoreIndexes>::Get(coreIndex, "CUnitCorePartShape");
}

int CUnitCorePartShape::GetProgShapeName(std::int16_t index, char* value, ErrStatus* status) {
    // The method's name and line go along because the getters share this one check.
    return PriCheckProgParam("GetProgShapeName", __LINE__, m_pPartShapeRecords, value, status, index,
                             m_sPartShapeCount);
}

int CUnitCorePartShape::GetProgHeight(std::int16_t index, double* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgHeight", __LINE__, m_pPartShapeRecords, value, status, index, m_sPartShapeCount);
}

int CUnitCorePartShape::GetProgPinLength(std::int16_t index, double* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPinLength", __LINE__, m_pPartShapeRecords, value, status, index,
                             m_sPartShapeCount);
}

// The value is a 16-bit integer here, not a double.
int CUnitCorePartShape::GetProgVisionType(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgVisionType", __LINE__, m_pPartShapeRecords, value, status, index,
                             m_sPartShapeCount);
}
