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

    // The program of a core index as its coordinator hands it when it sets up the job and when the
    // program changes: whether one is current and the side it was downloaded for (0 top, 1 bottom).
    static void SetCurrentProg(int coreIndex, bool current, std::uint16_t side);
    // 1 with the side of the current program of the core index; 0 with {kFault2139, 0} when none is
    // current, 0 alone for a null side or an index outside the table.
    static int GetCurrentProgSide(int coreIndex, std::int16_t* side, ErrStatus* status);
    int GetCurrentProgSide(std::int16_t* side, ErrStatus* status) const {
        return GetCurrentProgSide(m_eOwnJobArea, side, status);
    }

protected:
    // The parameter check of a getter of a unit of records: a status to answer in, records
    // loaded (else `noData`) and record `n` among the `count` loaded (else `indexRange`); each
    // failure traced with the getter's name and the core index.
    int ChkRecordParam(const char* func, const void* records, std::int32_t n, std::int32_t count,
                       std::uint32_t noData, std::uint32_t indexRange, ErrStatus* status) const {
        if (status != nullptr && records != nullptr && n >= 0 && n < count) return 1;
        return PriRecordParamFailed(func, records, n, count, noData, indexRange, status);
    }

    // The steps of a setter whose reports carry arguments of the unit's own. The number: no
    // record area: "Null Data Object" with the unit code, 0; an empty text as the row's `empty`
    // says (Essential: reported with SubErrCode `sub`; Range: reported; Default: `def` is the
    // value; Keep: 1); else converted at the row's kind and, when `checked`, range-checked (out of
    // range reported). kStore when *value is to be stored.
    static constexpr int kStore = 2;
    int PriSetNumberStep(const UnitRow& row, const void* area, std::uint32_t sub, const char* text, int count,
                         const char* const* args, ErrStatus* status, double* value, bool checked = true) const;
    // The text: as the number up to the empty text, then checked against `list` (any case) or,
    // without a list, its length against the row's bounds (out: reported); a text that passes is
    // stored in `field` (the row's size less one characters) when given, and answers kStore.
    int PriSetTextStep(const UnitRow& row, const char* const* list, const void* area, std::uint32_t sub,
                       const char* text, char* field, int count, const char* const* args, ErrStatus* status) const;

    int m_eOwnJobArea;
    CPrgAlloc* m_pPrgAlloc = nullptr;

private:
    // ChkRecordParam's failures: reported or traced, the status set; 0.
    int PriRecordParamFailed(const char* func, const void* records, std::int32_t n, std::int32_t count,
                             std::uint32_t noData, std::uint32_t indexRange, ErrStatus* status) const;
};
