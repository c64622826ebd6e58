#pragma once
// Part numbers of the job. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCorePartNum : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5805;
    static constexpr std::uint32_t kUnitCode = 0x5805;

    // The core of the index, made on first use in the object pool.
    static CUnitCorePartNum* GetInstance(int coreIndex);

    explicit CUnitCorePartNum(int coreIndex) : BUnitCore("CUnitCorePartNum", kErrBase, kUnitCode, coreIndex) {}

    // Part-number records.
    int GetProgTotalPartNum(std::uint16_t* value, ErrStatus* status);
    // Part-shape records.
    int GetProgTotalPartShape(std::uint16_t* value, ErrStatus* status);
    // Package records.
    int GetProgTotalPartPackage(std::uint16_t* value, ErrStatus* status);
    // Non-zero: separate and reject the part.
    int GetProgSeparateAndReject(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // 1: LCR check used.
    int GetProgLCRCheck(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // Index of the part number's shape record.
    int GetProgPartShapeIdx(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // Index of the part number's package record.
    int GetProgPartPackageIdx(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // The part number (64 characters) of a record; 0 with {0x5801, 0} for an index outside the records.
    int GetProgPartNum(std::int16_t index, char* value, ErrStatus* status);

private:
    const void* m_pPartNumRecords = nullptr;  // record area: null until a program is loaded
    std::int16_t m_sPartNumCount = 0;
};
