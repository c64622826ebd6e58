#pragma once
// The common part of every core unit: its core index (job area x 2 + side) and the program pool
// of that index, bound by the per-job initialisation.
#include "MemoryAllocator/CPrgAlloc.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"

class BUnitCore : public BUnitProdProg {
public:
    BUnitCore(const char* className, std::uint32_t errBase, std::uint32_t unitCode, int coreIndex)
        : BUnitProdProg(className, errBase, unitCode), m_eOwnJobArea(coreIndex) {}
    // Binds the program pool of the core index (only the side-0 indexes have a region).
    void InitPerJob() override { m_pPrgAlloc = CPrgAlloc::GetInstance(m_eOwnJobArea); }

    int CoreIndex() const { return m_eOwnJobArea; }
    CPrgAlloc* ProgramPool() const { return m_pPrgAlloc; }

protected:
    int m_eOwnJobArea;
    CPrgAlloc* m_pPrgAlloc = nullptr;
};
