#pragma once
// AVL data: the part numbers that may be supplied by one AVL entry. One core per core index (job area x 2 + side); the
// getters follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCoreAVLData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x4009;
    static constexpr std::uint32_t kUnitCode = 0x4009;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreAVLData* GetInstance(int coreIndex);

    explicit CUnitCoreAVLData(int coreIndex) : BUnitCore("CUnitCoreAVLData", kErrBase, kUnitCode, coreIndex) {}

    // The part-number indexes of an AVL entry: the list and its count.
    int GetPartNumFirstIndexPointer(std::int16_t avlIndex, const std::int16_t** list, std::uint16_t* count,
                                    ErrStatus* status);

private:
    const void* m_pAVLRecords = nullptr;  // record area: null until a program is loaded
    [[maybe_unused]] std::int16_t m_sAVLCount = 0;  // read once the unit loads its records
};
