#pragma once
// The per-area facades of the data units: each forwards to the core of its job area and the side
// that the area's coordinator selected (core index = job area x 2 + side). A facade keeps no
// program data; every answer comes from the core at the moment of the call.
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

#include <cstdint>

// For a unit's getter list (see docs/units.md): WOX_WHEN(flag, text) keeps the text when flag is
// 1 and drops it when 0; WOX_ARGS (a, b) gives a, b.
#define WOX_WHEN(flag, ...) WOX_WHEN_##flag(__VA_ARGS__)
#define WOX_WHEN_0(...)
#define WOX_WHEN_1(...) __VA_ARGS__
#define WOX_ARGS(...) __VA_ARGS__

// Job area and selected side of a facade.
class CUnitFacadeArea {
public:
    CUnitFacadeArea(int area, const char*, std::uint32_t) : m_eJobArea(area) {}
    void SetSide(std::int16_t side) { m_sSide = side; }
    std::int16_t GetSide() const { return m_sSide; }
    int JobArea() const { return m_eJobArea; }
    int CoreIndex() const { return m_eJobArea * 2 + m_sSide; }

protected:
    std::int32_t m_eJobArea;
    std::int16_t m_sSide = 0;
};

// A facade that is itself a unit (class name and error-code base of its core).
class CUnitFacadeUnit : public BUnitProdProg, public CUnitFacadeArea {
public:
    CUnitFacadeUnit(int area, const char* className, std::uint32_t errBase)
        : BUnitProdProg(className, errBase, errBase), CUnitFacadeArea(area, className, errBase) {}
};

// Self names its class (kClassName, and kErrBase for unit facades); Core is the core class.
template <class Self, class Core, class Base = CUnitFacadeArea>
class TUnitFacade : public Base {
public:
    // The facade of the job area, made on first use.
    static Self* GetInstance(int area) { return UnitInstances<Self, kJobAreas>::Get(area, Self::kClassName); }
    static void DeleteInstance(int area) { UnitInstances<Self, kJobAreas>::Delete(area); }

    explicit TUnitFacade(int area) : Base(area, Self::kClassName, Self::kErrBase) {}
    virtual ~TUnitFacade() = default;
    // Runs the per-job initialisation of the area's side-0 and side-1 cores.
    virtual void InitPerJob() {
        for (int side = 0; side < 2; ++side)
            if (Core* core = Core::GetInstance(this->m_eJobArea * 2 + side)) core->InitPerJob();
    }
    // The core of the area and the selected side.
    Core* SelectedCore() const { return Core::GetInstance(this->CoreIndex()); }

protected:
    static constexpr std::uint32_t kErrBase = 0;

    // Forwards and normalises the core's answer to 1 or 0 (0 without a core).
    template <class R, class... P, class... A>
    int Forward(R (Core::*op)(P...), A... args) const {
        Core* core = SelectedCore();
        return core != nullptr && (core->*op)(args...) != 0 ? 1 : 0;
    }
    // Forwards and answers as the core (`none` without a core).
    template <class R, class... P, class... A>
    R ForwardAs(R none, R (Core::*op)(P...), A... args) const {
        Core* core = SelectedCore();
        return core != nullptr ? (core->*op)(args...) : none;
    }
};
