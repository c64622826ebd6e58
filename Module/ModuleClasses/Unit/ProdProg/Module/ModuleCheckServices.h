#pragma once
// Services of the module data that the module consistency checks, the coordinators and the
// sequence units share: the module's model code, the reporters of head combinations, the
// logical number of the paired module, and the panel-edge protrusion amounts per core index.
#include "platform/NumericHelpers.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>
#include <type_traits>

// A module data value as a 32-bit number, whatever the getter's width; 0 when it cannot be read
// (`ok` tells which).
template <class T>
std::int32_t ModuleValue(CUnitCoreModuleData* module, int (CUnitCoreModuleData::*get)(T*, ErrStatus*),
                         bool* ok = nullptr) {
    T value{};
    ErrStatus local{0, 0};
    const bool read = module != nullptr && (module->*get)(&value, &local) != 0;
    if (ok != nullptr) *ok = read;
    if (!read) return 0;
    if constexpr (std::is_floating_point_v<T>) return TruncToInt(value);
    else return static_cast<std::int32_t>(value);
}

// The host's model code of a module family (1 or 2) and revision: 101, 201, 501, ... for family
// 1 (1 for other revisions), 102, 202, 302, ... for family 2 (2 for others), 0 for any other
// family.
std::int32_t ModuleModelCode(std::int16_t moduleType, std::int16_t revision);
// The model code of the module's record into `code` (0 first); answers 1.
int GetModuleModelCode(CUnitCoreModuleData& module, std::int32_t* code);

// Reports the status (ErrCode set by the caller) with a1 "1 - Head Type:<name>" and a2 "NULL"
// for module kinds 1 and 2, else "2 - Head Type:<name>"; clears it and answers 1.
int ReportHeadTypes(CUnitCoreModuleData& module, ErrStatus* status);
// Reports the status (ErrCode set by the caller) with a1 the number of the module being loaded;
// clears it and answers 1 (0 after the trace "<func> PrgNG1" when the number cannot be had).
int PriErrorModuleHeadConb(const BUnitProdProg& unit, ErrStatus* status, const char* func = "PriErrorModuleHeadConb");
// kMsg547D reported as a head combination of the module.
int ModuleZOKMConbination(const BUnitProdProg& unit, ErrStatus* status);

// The logical number of the paired module: board flow 0 gives module + 1 for an odd pair value
// and module - 1 for an even one; any other board flow the other way round.
std::int32_t FellowsLogical(std::int32_t moduleNumber, std::int32_t pairValue, std::int32_t boardFlow);
// FellowsLogical of the module under examination into `logical`; 0 without paired-module
// production ("GetProgFellowsLogical NotPair") or when the engine values cannot be had.
int GetProgFellowsLogical(CUnitCoreModuleData& module, std::int32_t* logical, ErrStatus* status);

// The panel-edge protrusion amounts of one core index (0 at start and after Clear).
class CPnlEdgeProtrusion {
public:
    // The amounts of the core index (0 to 5); null for another index.
    static CPnlEdgeProtrusion* Of(int coreIndex);
    // Each amount is replaced by a new value of 0 or one larger than the stored one, so the
    // amounts keep the largest value since the last 0.
    void Set(std::int32_t left, std::int32_t right);
    void Get(std::int32_t* left, std::int32_t* right) const;
    void Clear() { m_lLeft = m_lRight = 0; }

private:
    std::int32_t m_lLeft = 0;
    std::int32_t m_lRight = 0;
};
