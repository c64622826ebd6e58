#pragma once
// Every data unit of the production program in one list, one row per unit: its core's per-job
// initialisation, its facade's side and start-up, and the item tables its loader reads. The
// coordinators walk the list; a new unit adds its row.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"

#include <cstdint>
#include <span>

// One item table of a unit: its section (or lines) and its rows.
struct UnitItemTable {
    const char* name;
    const UnitRow* rows;  // ended by a row of id 0, unless single
    bool single = false;  // one row
};

// An object of a job area that the engine's start-up makes and the library's end deletes.
struct AreaObject {
    bool (*make)(int area);  // false when the pool has no room for it
    void (*destroy)(int area);
};

template <class T>
inline constexpr AreaObject kAreaObject = {[](int area) { return T::GetInstance(area) != nullptr; },
                                           [](int area) { T::DeleteInstance(area); }};

struct UnitEntry {
    const char* name;
    void (*initCore)(int coreIndex);               // the per-job initialisation of the unit's core
    void (*setSide)(int area, std::int16_t side);  // hands the area's facade its side; null: no facade
    const AreaObject* startUp;  // the area's facade made at the engine's start-up; null: on first use
    std::span<const UnitItemTable> tables;
};

// The units in the order their cores are initialised.
std::span<const UnitEntry> Units();

// Runs the per-job initialisation of the core of a core index (nothing without one).
template <class Core>
void InitCore(int coreIndex) {
    if (Core* core = Core::GetInstance(coreIndex)) core->InitPerJob();
}

// Hands the facade of a job area the side.
template <class Facade>
void SetSideOf(int area, std::int16_t side) {
    if (Facade* facade = Facade::GetInstance(area)) facade->SetSide(side);
}

