#pragma once
// Mark sequence. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCoreMarkSeq : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5E15;
    static constexpr std::uint32_t kUnitCode = 0x5E15;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreMarkSeq* GetInstance(int coreIndex);

    explicit CUnitCoreMarkSeq(int coreIndex) : BUnitCore("CUnitCoreMarkSeq", kErrBase, kUnitCode, coreIndex) {}

    // Mark records.
    int GetProgTotalMarkSeq(std::uint16_t* value, ErrStatus* status);
    // Type text (4 characters; the first is the kind).
    int GetProgMarkType(std::int16_t index, char* value, ErrStatus* status);
    // Board number.
    int GetProgBoardNum(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // Reference text.
    int GetProgRef(std::int16_t index, char* value, ErrStatus* status);
    // Position X, mm.
    int GetProgMarkPosX(std::int16_t index, double* value, ErrStatus* status);
    // Sequence ID.
    int GetProgSeqID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // Mark class.
    int GetProgMarkClass(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // The two counts of marks of kind 'H' kept while loading.
    std::uint16_t GetHMarkCount1() const { return m_usHMarkCount1; }
    std::uint16_t GetHMarkCount2() const { return m_usHMarkCount2; }

private:
    const void* m_pMarkSeqRecords = nullptr;  // record area: null until a program is loaded
    std::int16_t m_sMarkSeqCount = 0;
    std::uint16_t m_usHMarkCount1 = 0;
    std::uint16_t m_usHMarkCount2 = 0;
};
