#pragma once
// The item tables of the module data sections. Each row names its item in the single-head layout
// (module kinds 1, 2, 8, 9) and in the two-head layout (kinds 6, 7), the setter that takes its
// text, and the field and rule that the shared setter applies: conversion, what an empty text
// does, the range and the check code. Setters with steps of their own read the same row for
// their field, bounds and code.
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataRecord.h"
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

class CUnitCoreModuleData;
struct ModuleItem;

// One item as the walker read it.
struct ItemRead {
    const char* text;  // empty when the item is absent
    bool present;      // the read succeeded
    int needle;        // needle index of the needle sections, else 0
};

using ModuleItemSetter = int (CUnitCoreModuleData::*)(const ModuleItem& item, const ItemRead& read,
                                                      ERROR_INFO* status);

enum class FieldKind : std::uint8_t { Short, Long, Double, Text };
// What an empty text does: report missing essential data, keep the field, or store `def`.
enum class OnEmpty : std::uint8_t { Essential, Keep, Default };
// Range of the value (numbers) or of the length (texts); ZeroOutside stores 0 out of range
// without a report.
enum class Check : std::uint8_t { None, Range, ZeroOutside };

struct ModuleItem {
    std::uint16_t id;         // 0 ends a table
    const char* name;         // item of the single-head layout, null: no row
    const char* twoHeadName;  // item of the two-head layout, null: no row
    const char* func;         // the setter's name for its trace lines
    ModuleItemSetter set;
    FieldKind kind;
    bool needle;            // the field lies in the needle record of the read's index
    std::uint16_t offset;   // of the field in its record
    std::uint16_t size;     // of the field in bytes
    OnEmpty empty;
    double def;
    Check check;
    double min, max;
    std::uint32_t code;     // missing-value and out-of-range code
    const char* note;       // a text of the setter's own (trace text, head number, adapter name)
};

template <class T>
constexpr FieldKind KindOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::int16_t>) return FieldKind::Short;
    else if constexpr (std::is_same_v<U, std::int32_t>) return FieldKind::Long;
    else if constexpr (std::is_same_v<U, double>) return FieldKind::Double;
    else return FieldKind::Text;
}

// Field of the module record and of the needle record, as the row's kind, needle, offset, size.
#define WOX_MODULE_FIELD(f)                                                                    \
    KindOf<decltype(ModuleDataRecord::f)>(), false,                                            \
        static_cast<std::uint16_t>(offsetof(ModuleDataRecord, f)),                             \
        static_cast<std::uint16_t>(sizeof(ModuleDataRecord::f))
#define WOX_NEEDLE_FIELD(f)                                                                    \
    KindOf<decltype(NeedleRecord::f)>(), true, static_cast<std::uint16_t>(offsetof(NeedleRecord, f)), \
        static_cast<std::uint16_t>(sizeof(NeedleRecord::f))

// The tables, each ended by a row of id 0.
struct ModuleItemTables {
    static const ModuleItem kGeneral[];        // MACHINECONFIG.GENERAL
    static const ModuleItem kProcess[];        // MACHINECONFIG.PROCESS
    static const ModuleItem kModuleGeneral[];  // MACHINECONFIG.MODULES.<n>.GENERAL
    static const ModuleItem kModuleProcess[];  // MACHINECONFIG.MODULES.<n>.PROCESS
    static const ModuleItem kNeedleSetup[];    // MACHINECONFIG.NEEDLESETUP
    static const ModuleItem kNeedleAvail[];    // MACHINECONFIG.NEEDLEAVAIL (after NeedleAvailable)
};
