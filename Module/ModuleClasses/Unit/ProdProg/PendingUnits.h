#pragma once
// The data units whose issues have not come yet: each keeps the identity (class name, error-code
// base, unit code), the instance table and the getter shape that the coordinators and the other
// units call, without records. A unit that is built moves out into its own folder.
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

// --- MarkGroupSeq --------------------------------------------------------------------------------

// Mark-group sequence. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

class CUnitCoreMarkGroupSeq : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5E15;
    static constexpr std::uint32_t kUnitCode = 0x5E15;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreMarkGroupSeq* GetInstance(int coreIndex);

    explicit CUnitCoreMarkGroupSeq(int coreIndex)
        : BUnitCore("CUnitCoreMarkGroupSeq", kErrBase, kUnitCode, coreIndex) {}
};

// The per-area facade of the mark-group sequence: forwards to the core of its job area and selected side.

class CUnitMarkGroupSeq : public TUnitFacade<CUnitMarkGroupSeq, CUnitCoreMarkGroupSeq> {
public:
    static constexpr const char* kClassName = "CUnitMarkGroupSeq";

    using TUnitFacade::TUnitFacade;
};
