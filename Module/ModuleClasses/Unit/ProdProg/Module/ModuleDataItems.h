#pragma once
// The item tables of the module data sections. Each row names its item in the single-head layout
// (module kinds 1, 2, 8, 9) and in the two-head layout (kinds 6, 7), the setter that takes its
// text, and the field and rule that the shared setter applies: conversion, what an empty text
// does, the range and the check code. Setters with steps of their own read the same row for
// their field, bounds and code.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"

// The tables, each ended by a row of id 0.
struct ModuleItemTables {
    static const UnitRow kGeneral[];        // MACHINECONFIG.GENERAL
    static const UnitRow kProcess[];        // MACHINECONFIG.PROCESS
    static const UnitRow kModuleGeneral[];  // MACHINECONFIG.MODULES.<n>.GENERAL
    static const UnitRow kModuleProcess[];  // MACHINECONFIG.MODULES.<n>.PROCESS
    static const UnitRow kNeedleSetup[];    // MACHINECONFIG.NEEDLESETUP
    static const UnitRow kNeedleAvail[];    // MACHINECONFIG.NEEDLEAVAIL (after NeedleAvailable)
};
