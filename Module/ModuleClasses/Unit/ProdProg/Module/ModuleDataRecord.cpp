/*
 * Brings a module record to its starting values by clearing it whole and then setting the
 * exceptions, so the clearing must stay first.
 */
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataRecord.h"

#include <cstring>

ModuleDataRecord* InitModuleDataRecord(ModuleDataRecord* record) {
    if (record == nullptr) return nullptr;
    // Every number 0 and every text empty, the few items with another initial value after.
    std::memset(record, 0, sizeof *record);
    record->NumberOfSlotsOccupied = 1;
    // Taken by reference, so that the five entries of both heads change in the record itself, not
    // in copies.
    for (auto& head : record->TrayFeederAdapter)
        for (std::int32_t& adapter : head) adapter = 1;
    record->UseManualBackupPin = 1;
    record->PanelEdgeScanAreaX = 9.0;
    record->PanelEdgeScanAreaY = 9.0;
    record->PanelEdgeShutterSpeed = 12;
    record->ForeignObjectDetected = 1;
    record->SolderPitchTolerance = 0.2;
    record->SolderQAngleTolerance = 2.5;
    record->MultiMarkReadingRange = 8.0;
    record->OptimizePerLane = -1;
    return record;
}
