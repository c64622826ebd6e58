#pragma once
// The item rows that a nest type and an auto-tool station type share, set by the shared setter.
// Each takes the unit's field macro F (F(field): the row's field columns) and, in parentheses,
// the unit's columns after the note (its pass test, report arguments, sub-code, list and the
// fault text of an entry index past its table).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Framework/RowNames.h"

// The short names of the station tables' columns: the shared ones, R for the empty rule Range
// and CR for the range check.
namespace stationrows {
using rownames::D;
using rownames::E;
using rownames::K;
using rownames::NC;
inline constexpr OnEmpty R = OnEmpty::Range;
inline constexpr Check CR = Check::Range;
inline constexpr Check X = Check::Exact;
// The station type named first (a socket: the nickname and the socket number or key).
inline constexpr Args A = Args::Record;
}  // namespace stationrows

#define WOX_STATION_TAIL(...) __VA_ARGS__
// The columns of a parenthesized tail in a unit's own rows.
#define WOX_STATION_COLUMNS(tail) WOX_STATION_TAIL tail

// NESTCONFIG: the station type's name, 1 to 32 characters (setter name `func`).
#define WOX_STATION_TYPE_ROW(F, field, func, tail)                                                               \
    {2, "NECNAME", nullptr, func, &BUnitProdProg::PriSetItem, F(field), OnEmpty::Essential, 0, Check::Range, 1, 32, \
     kMsg550C, nullptr, WOX_STATION_TAIL tail}

// HEADER: the socket total, 1 to 255 (through `totalSet`), and the unit ID, up to 5 characters.
#define WOX_STATION_HEADER_ROWS(F, total, unitId, totalSet, totalTail, unitTail)                                  \
    {1, "NESTSN", nullptr, "PriSetSocketTotal", totalSet, F(total), OnEmpty::Essential, 0, Check::Range, 1, 255,  \
     kMsg550F, nullptr, WOX_STATION_TAIL totalTail},                                                               \
    {2, "NESUNITID", nullptr, "PriSetUnitID", &BUnitProdProg::PriSetItem, F(unitId), OnEmpty::Essential, 0,        \
     Check::Range, 0, 5, kMsg551A, nullptr, WOX_STATION_TAIL unitTail}

// HEADER: the module and stage codes the station serves, as out of range when empty.
#define WOX_STATION_USE_ROWS(F, module, stage, check, moduleTail, stageTail)                                     \
    {4, "NESUSEMODULE", nullptr, "PriSetModuleType", &BUnitProdProg::PriSetItem, F(module), OnEmpty::Range, 0,     \
     check, 0, 0, kMsg551C, nullptr, WOX_STATION_TAIL moduleTail},                                                 \
    {5, "NESUSESTAGE", nullptr, "PriSetStageType", &BUnitProdProg::PriSetItem, F(stage), OnEmpty::Range, 0, check, \
     0, 0, kMsg551D, nullptr, WOX_STATION_TAIL stageTail}

// MARK: the mark's number, 1 or 2, and its position, within 600 mm.
#define WOX_STATION_MARK_ROWS(F, tail)                                                                           \
    {1, "NESMKN", nullptr, "PriSetMarkNumber", &BUnitProdProg::PriSetItem, F(number), OnEmpty::Essential, 0,       \
     Check::Range, 1, 2, kMsg5520, nullptr, WOX_STATION_TAIL tail},                                                \
    {2, "NESMKX", nullptr, "PriSetMarkPositionX", &BUnitProdProg::PriSetItem, F(x), OnEmpty::Essential, 0,         \
     Check::Range, -600.0, 600.0, kMsg5521, nullptr, WOX_STATION_TAIL tail},                                       \
    {3, "NESMKY", nullptr, "PriSetMarkPositionY", &BUnitProdProg::PriSetItem, F(y), OnEmpty::Essential, 0,         \
     Check::Range, -600.0, 600.0, kMsg5522, nullptr, WOX_STATION_TAIL tail}

// NOZZLEID: the place's number, 1 to `places`, and its position, within 30 mm (setter names
// "PriSet" `kind` "Number" and so on).
#define WOX_STATION_NOZZLE_ID_ROWS(F, kind, places, tail)                                                        \
    {1, "NESNZIDN", nullptr, "PriSet" kind "Number", &BUnitProdProg::PriSetItem, F(number), OnEmpty::Essential, 0, \
     Check::Range, 1, places, kMsg5525, nullptr, WOX_STATION_TAIL tail},                                           \
    {2, "NESNZIDX", nullptr, "PriSet" kind "PositionX", &BUnitProdProg::PriSetItem, F(x), OnEmpty::Essential, 0,   \
     Check::Range, -30.0, 30.0, kMsg5526, nullptr, WOX_STATION_TAIL tail},                                         \
    {3, "NESNZIDY", nullptr, "PriSet" kind "PositionY", &BUnitProdProg::PriSetItem, F(y), OnEmpty::Essential, 0,   \
     Check::Range, -30.0, 30.0, kMsg5527, nullptr, WOX_STATION_TAIL tail}

// NEST: a socket's position (600 mm), height (100 mm) and angle (0 to 359.99 degrees).
#define WOX_STATION_SOCKET_ROWS(F, x, y, height, q, tail)                                                        \
    {2, "NESX", nullptr, "PriSetSocketPosX", &BUnitProdProg::PriSetItem, F(x), OnEmpty::Essential, 0,              \
     Check::Range, -600.0, 600.0, kMsg5513, nullptr, WOX_STATION_TAIL tail},                                       \
    {3, "NESY", nullptr, "PriSetSocketPosY", &BUnitProdProg::PriSetItem, F(y), OnEmpty::Essential, 0,              \
     Check::Range, -600.0, 600.0, kMsg5514, nullptr, WOX_STATION_TAIL tail},                                       \
    {4, "NESH", nullptr, "PriSetSocketHeight", &BUnitProdProg::PriSetItem, F(height), OnEmpty::Essential, 0,       \
     Check::Range, -100.0, 100.0, kMsg5515, nullptr, WOX_STATION_TAIL tail},                                       \
    {5, "NESQ", nullptr, "PriSetSocketPosQ", &BUnitProdProg::PriSetItem, F(q), OnEmpty::Essential, 0,              \
     Check::Range, 0.0, 359.99, kMsg5516, nullptr, WOX_STATION_TAIL tail}
