#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitPartShape.h"

int CUnitPartShape::GetProgShapeName(std::int16_t index, char* value, ErrStatus* status) {
    return Forward(&CUnitCorePartShape::GetProgShapeName, index, value, status);
}

int CUnitPartShape::GetProgHeight(std::int16_t index, double* value, ErrStatus* status) {
    return Forward(&CUnitCorePartShape::GetProgHeight, index, value, status);
}

int CUnitPartShape::GetProgPinLength(std::int16_t index, double* value, ErrStatus* status) {
    return Forward(&CUnitCorePartShape::GetProgPinLength, index, value, status);
}

int CUnitPartShape::GetProgVisionType(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return Forward(&CUnitCorePartShape::GetProgVisionType, index, value, status);
}
