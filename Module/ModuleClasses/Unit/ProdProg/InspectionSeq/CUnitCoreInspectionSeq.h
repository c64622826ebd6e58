#pragma once
// Inspection sequence. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCoreInspectionSeq : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x215C;
    static constexpr std::uint32_t kUnitCode = 0x5C82;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreInspectionSeq* GetInstance(int coreIndex);

    explicit CUnitCoreInspectionSeq(int coreIndex)
        : BUnitCore("CUnitCoreInspectionSeq", kErrBase, kUnitCode, coreIndex) {}

    // Binary search of the records (ordered by sequence ID): 1 with the record index and insert
    // order in the outputs given, 0 when absent; no record area: kind 1 with the unit code, 0.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* recordIndex, std::int32_t* insertOrder, ErrStatus* status);

private:
    const void* m_pIspSeqRecords = nullptr;  // record area: null until a program is loaded
    [[maybe_unused]] std::int16_t m_sIspSeqCount = 0;  // read once the unit loads its records
};
