/*
 * Passes each part-number query on by giving Forward a pointer to the CUnitCorePartNum method of
 * the same name, together with the caller's arguments. Nothing is checked or stored here, so the
 * answer is whatever Forward returns.
 */
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitPartNum.h"

int CUnitPartNum::GetProgTotalPartNum(std::uint16_t* value, ErrStatus* status) {
    return Forward(&CUnitCorePartNum::GetProgTotalPartNum, value, status);
}

int CUnitPartNum::GetProgTotalPartShape(std::uint16_t* value, ErrStatus* status) {
    return Forward(&CUnitCorePartNum::GetProgTotalPartShape, value, status);
}

int CUnitPartNum::GetProgPartNum(std::int16_t index, char* value, ErrStatus* status) {
    return Forward(&CUnitCorePartNum::GetProgPartNum, index, value, status);
}

int CUnitPartNum::GetProgSeparateAndReject(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return Forward(&CUnitCorePartNum::GetProgSeparateAndReject, index, value, status);
}

int CUnitPartNum::GetProgLCRCheck(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return Forward(&CUnitCorePartNum::GetProgLCRCheck, index, value, status);
}
