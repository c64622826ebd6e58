#pragma once
// Checks of a module's heads against its production mode, 1.5-inch parts, auto-tool stations,
// conveyor, flux units, placed-part deviation checks and the jetting head's temperature. Each
// finding is reported with its texts, the status cleared, and the check answers 1 (only
// CheckPlaceDeviateHeadType answers 0, when a getter fails).
//
// Codes: kMsg54E2 (dispensing head in JAV paired production), kMsg5421 (nest of a head), kMsgAB1C and
// kMsgAB23 (1.5-inch parts on the module and head), kMsgAB9B (large part without the 1.5-inch
// camera), kMsgAB07 (auto-tool station of the head), kMsgAB47 and kMsgAB48 (ZODD head on the conveyor
// type and triple conveyor), kMsgAB1E (ZH head temperature), kMsgAB43 (dipping head and flux unit),
// kMsgAB62 (placed-part deviation check of the head), kMsgB02C (pin transfer of a part shape).
#include "ModuleClasses/Unit/ProdProg/Feeder/FeederUnitTables.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// Head type 1 of 101 or 102: kMsg54E2 without texts.
int CheckJAVPairModuleHeadType(CUnitCoreModuleData& module, ErrStatus* status);
// With "Supports1_5inchParts" 1: kMsgAB1C with the module type name unless the module is of kind
// 2 and revision 5 to 9; kMsgAB23 with the head type name unless head type 1 is 4, 6, 8, 17, 20,
// 25 or 27.
int CheckSupports1_5inchParts(CUnitCoreModuleData& module, ErrStatus* status);
// The large-part flag set without "Supports1_5inchParts": kMsgAB9B without texts.
int CheckLargePartMarkCamera(CUnitCoreModuleData& module, ErrStatus* status);
// A head without tools beside an auto-tool station 1 (neither "NONE" nor empty, any case):
// kMsgAB07 with the head type name, "1" and the station's nickname.
int CheckToolStationForPlainHead(CUnitCoreModuleData& module, ErrStatus* status);
// A tool head needs an auto-tool station 1 (a ZW head one of "XULAA", "XULEA", "XULIA"):
// otherwise kMsgAB07 as above.
int CheckToolStationForToolHead(CUnitCoreModuleData& module, ErrStatus* status);
// Head type 1 of 21 with conveyor type 2: kMsgAB47 with the module type and conveyor type names.
int CheckZODDConveyorType(CUnitCoreModuleData& module, ErrStatus* status);
// Head type 1 of 21 with the triple conveyor mode (3): kMsgAB48 with the head type name, "Triple".
int CheckZODDConveyorMode(CUnitCoreModuleData& module, ErrStatus* status);
// A ZH head (type 102) whose needle temperature lies outside 30 to 45 degrees: kMsgAB1E with the
// temperature, "30" and "45", once per head (only head 1 on module kinds 1 and 2).
int CheckTemperatureForZHHead(CUnitCoreModuleData& module, ErrStatus* status);
// When a placement dips: head type 1 must be 15 or 9 beside a flux unit of recognition code
// 121, else one of 4, 5, 8, 10, 16, 17, 19, 25, 27; otherwise kMsgAB43 with the head type name.
int ChkDipFluxHeadCombi(CUnitCoreModuleData& module, ErrStatus* status);
// The rule of ChkDipFluxHeadCombi: 1 when the head type may dip beside the flux units given.
int IsDipHeadOfFluxUnit(std::int16_t headType, const FluxUnitTable& flux);
// The first feeder whose part's shape asks a placed-part deviation check that head type 1 cannot
// do: kMsgAB62 with the head type name and "ReCheck" or "Recovery". 0 when a getter fails.
int CheckPlaceDeviateHeadType(CUnitCoreModuleData& module, ErrStatus* status);

// The pin-transfer sequence of a part shape needs head type 1 of 10, 19, 5 or 15; otherwise
// kMsgB02C with the shape's name and the low byte of the setting. Answers 1.
int CheckPinTransferHead(CUnitCoreModuleData& module, std::int16_t shapeIndex, std::int32_t setting,
                         ErrStatus* status);

// The nests' nozzle types (kMsg5545) and, for a ZK or ZW head, the tool types of the nest sockets
// (kMsg5546), as the nest data answers them.
int CheckNestNozzleTypeOfModule(CUnitCoreModuleData& module, ErrStatus* status);
int CheckToolHeadNestSocket(CUnitCoreModuleData& module, ErrStatus* status);
// The tool-socket check of the module by head type 1: none passes; a ZK or ZW head checks its
// auto-tool station, its sockets and the nests' nozzle types; any other head that it has no
// auto-tool station. 0 when a step answers 0.
int CheckToolSocketByHead(CUnitCoreModuleData& module, ErrStatus* status);
// The nests against the head types: head 1 against nest 1 on module kinds 1 and 2, both heads
// against their nests and the nozzle-changer nests of ZEJ heads on the others; each nest that
// does not suit its head is a value-range error kMsg5421 with the nest's name and the head type
// name (a head type that cannot be read suits no nest). Answers 1.
int PriIsNestMatchForHeadType(CUnitCoreModuleData& module, ErrStatus* status);
// The consistency pass of the module data after loading: the head types, the nests of the heads,
// the tool heads' nest sockets, the custom pallet and the 1.5-inch rules, stopping at a step that
// answers 0.
int IsOkModuleDataConsistency(CUnitCoreModuleData& module, ErrStatus* status);
// A custom pallet (InnerPalletHeight above 0) beside automatic backup pins (kMsg54A1), paired
// production (kMsg54A2), revision 0 or 1 (kMsg54A3 with the module type) or a soft clamp (kMsg54A4).
// Answers 1.
int CheckInnerPalletHeight(CUnitCoreModuleData& module, ErrStatus* status);
// The head and conveyor checks as the data check runs them: 1 when the check answers non-zero.
int CheckHeadConveyorType(CUnitCoreModuleData& module, ErrStatus* status);
int CheckHeadTripleConveyor(CUnitCoreModuleData& module, ErrStatus* status);
