#pragma once
// Per job area and dynamic sequence number (0 to 999) a record of the dynamic placement
// sequence: the feeder index and a flag (not 0: the sequence's own feeder data is used).
#include <cstdint>

class CUnitDynamicPlaceSeqData {
public:
    static constexpr int kSequences = 1000;

    // The record, made on first use in the object pool with both words 0; null for an index
    // outside the table or after an internal fault.
    static CUnitDynamicPlaceSeqData* GetInstance(int area, int sequence);

    std::int32_t m_lFeederIndex = 0;  // a 16-bit value
    std::int32_t m_lOwnFeederData = 0;
};
