#pragma once
// Line configuration (MODEL_LIST): the machine type of the line, found by the module's model
// name. One core per core index (job area x 2 + side).
//
// Codes: kMsg5420 the machine type cannot be found (no record names the model with a known TYPE,
// or MODEL/TYPE absent); kMsg5308 a job-access call failed (SubErrCode its status).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"

#include <cstdint>

class CUnitCoreLineConfigData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5308;
    static constexpr std::uint32_t kUnitCode = kMsg5420;
    static constexpr std::uint32_t kNoMachineType = kMsg5420;
    static constexpr std::int16_t kMachineWox = 1;
    static constexpr std::int16_t kMachineKes = 2;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreLineConfigData* GetInstance(int coreIndex);

    explicit CUnitCoreLineConfigData(int coreIndex)
        : BUnitCore("CUnitCoreLineConfigData", kErrBase, kUnitCode, coreIndex) {}

    // Reads "MODEL_LIST.MODEL_LIST" of the local data and sets the machine type of the record
    // whose MODEL equals `modelName` (any case): TYPE "WOX" 1, "Kes" 2. Answers 1 when found (or
    // without local data), else 0 after the report (kMsg5420 or kMsg5308).
    int CreateLineConfigData(std::uint32_t localData, const char* modelName, ErrStatus* status);
    // --- Getters (the list in LineConfigDataGetters.def) --------------------------------------
#define WOX_FIELD(name, type, member, facade) int name(type* value, ErrStatus* status);
#include "ModuleClasses/Unit/ProdProg/LineConfig/LineConfigDataGetters.def"
    // Machine type back to 0 before a new job.
    void ClearInsideData() { m_sMachineType = 0; }

private:
    int PriSetMachineType(const char* modelName, CUnitSection& section, ErrStatus* status);
    int PriMachineTypeNG(int step, std::uint32_t line, ErrStatus* status);

    std::int16_t m_sMachineType = 0;
};

// The items of MODEL_LIST.MODEL_LIST that the machine-type search reads, ended by a row of id 0.
struct LineConfigRows {
    static const UnitRow kModelList[];
};
