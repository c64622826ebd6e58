#pragma once
// Placement sequence. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCorePlaceSeq : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5C05;
    static constexpr std::uint32_t kUnitCode = 0x5C05;

    // The core of the index, made on first use in the object pool.
    static CUnitCorePlaceSeq* GetInstance(int coreIndex);

    explicit CUnitCorePlaceSeq(int coreIndex) : BUnitCore("CUnitCorePlaceSeq", kErrBase, kUnitCode, coreIndex) {}

    // Placement-sequence records.
    int GetProgTotalPlaceSeq(std::uint16_t* value, ErrStatus* status);
    // Tool kind (0 to 4) the sequence is placed with.
    int GetProgToolKind(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // Feeder ID of the sequence's feeder.
    int GetProgFeederID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // Unit position ID of the sequence's feeder.
    int GetProgUnitPosID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // Sub-slot of the sequence's feeder.
    int GetProgFeederSubSlot(std::int16_t index, std::int32_t* value, ErrStatus* status);

private:
    const void* m_pPlaceSeqRecords = nullptr;  // record area: null until a program is loaded
    std::int16_t m_sPlaceSeqCount = 0;
};
