#pragma once
// The common part of every core unit: its core index (job area x 2 + side) and the program pool
// of that index, bound by the per-job initialisation.
#include "MemoryAllocator/CPrgAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"

class BUnitCore : public BUnitProdProg {
public:
    BUnitCore(const char* className, std::uint32_t errBase, std::uint32_t unitCode, int coreIndex,
              std::int16_t classNumber = 0)
        : BUnitProdProg(className, errBase, unitCode, classNumber), m_eOwnJobArea(coreIndex) {}
    // Binds the program pool of the core index (only the side-0 indexes have a region).
    void InitPerJob() override { m_pPrgAlloc = CPrgAlloc::GetInstance(m_eOwnJobArea); }

    int CoreIndex() const { return m_eOwnJobArea; }
    CPrgAlloc* ProgramPool() const { return m_pPrgAlloc; }

protected:
    // The parameter check of a getter of a unit of records: a status to answer in, records
    // loaded (else `noData`) and record `n` among the `count` loaded (else `indexRange`); each
    // failure traced with the getter's name and the core index.
    int ChkRecordParam(const char* func, const void* records, std::int32_t n, std::int32_t count,
                       std::uint32_t noData, std::uint32_t indexRange, ErrStatus* status) const;

    int m_eOwnJobArea;
    CPrgAlloc* m_pPrgAlloc = nullptr;
};
