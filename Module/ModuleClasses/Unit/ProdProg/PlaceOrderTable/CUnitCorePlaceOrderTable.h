#pragma once
// Place-order table of the placements. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCorePlaceOrderTable : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5B05;
    static constexpr std::uint32_t kUnitCode = 0x5B05;

    // The core of the index, made on first use in the object pool.
    static CUnitCorePlaceOrderTable* GetInstance(int coreIndex);

    explicit CUnitCorePlaceOrderTable(int coreIndex)
        : BUnitCore("CUnitCorePlaceOrderTable", kErrBase, kUnitCode, coreIndex) {}

    // Binary search by sequence ID: 1 and the record's insert order when found, else 0.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* insertOrder);

private:
    [[maybe_unused]] const void* m_pOrderRecords = nullptr;  // read once the unit loads its records
    [[maybe_unused]] std::int16_t m_sOrderCount = 0;
};
