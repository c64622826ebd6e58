#pragma once
// The item tables that the inspection and solder-inspection units share, built from each unit's
// codes: the order lines, the skip item and the sequence lines (with the inspection's lighting
// pattern, a field of its own record, where the unit gives it a code). The fields lie in the
// common record part (area 0).
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TSeqUnit.h"

#include <cstdint>

struct IspSeqCodes {
    std::uint32_t id, insertOrder, moduleNum;  // the order lines
    std::uint32_t skip;
    std::uint32_t posX, posY;
    std::uint32_t lighting;  // 0: no lighting-pattern row
    std::uint32_t mainMark, subMark, subMark1, subMark2;
};

// Each table ends with its first row of id 0.
struct IspSeqTables {
    UnitRow order[4];
    UnitRow skip[2];
    UnitRow rest[8];
};

#define WOX_ISP_F(f) WOX_ROW_FIELD(IspSeqRecordBase, f, 0)

template <class Record>
IspSeqTables MakeIspSeqTables(const IspSeqCodes& c) {
    using T = TSeqUnit<Record>;
    constexpr OnEmpty E = OnEmpty::Essential;
    constexpr OnEmpty K = OnEmpty::Keep;
    constexpr Check R = Check::Range;
    IspSeqTables t{};
    // id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note
    t.order[0] = {1, "ID", "ID", "PriSetId", &T::PriSetItem, WOX_ISP_F(SeqID), E, 0, Check::Exact, 0, kNoMax, c.id,
                  nullptr, WOX_SEQ_ORDER_NUMBER};
    t.order[1] = {2, "InsertOrder1", "InsertOrder1", "PriSetInsertOrder", &T::PriSetItem,
                  WOX_ROW_FIELD_AS(Short, IspSeqRecordBase, InsertOrder, 0), E, 0, Check::Exact, 0, kNoMax,
                  c.insertOrder, nullptr, WOX_SEQ_ORDER_NUMBER};
    t.order[2] = {3, "ModuleNumber", "ModuleNumber", "PriSetModuleNum", &T::PriSetItem, WOX_ISP_F(ModuleNum), E, 0, R,
                  1, 32, c.moduleNum, nullptr, WOX_ROW_PLAIN, Args::Record};
    t.skip[0] = {1, "GSQSS", "GSQSS", "PriSetSeqSkip", &T::PriSetItem, WOX_ISP_F(SeqSkip), E, 0, R, 0, 1, c.skip,
                 nullptr};
    std::uint16_t id = 0;
    const auto add = [&](UnitRow row) {
        row.id = ++id;
        t.rest[id - 1] = row;
    };
    add({0, "GSQX", "GSQX", "PriSetInspectionPosX", &T::PriSetItem, WOX_ISP_F(InspPosX), E, 0, R, -2000.0, 2000.0,
         c.posX, nullptr});
    add({0, "GSQY", "GSQY", "PriSetInspectionPosY", &T::PriSetItem, WOX_ISP_F(InspPosY), E, 0, R, -2000.0, 2000.0,
         c.posY, nullptr});
    if (c.lighting != 0)
        add({0, "LightingPattern", "LightingPattern", "PriSetLightingPattern", &T::PriSetItem, FieldKind::Short, 1, 0,
             2, E, 0, R, 0, 3, c.lighting, nullptr});
    add({0, "GSQMMSTR", "GSQMMSTR", "PriSetMainMark", &T::PriSetItem, WOX_ISP_F(MainMark), E, 0, R, 0, 29, c.mainMark,
         nullptr});
    add({0, "GSQSMSTR", "GSQSMSTR", "PriSetSubMark", Set(&T::PriSetSubMark), WOX_ISP_F(SubMark), E, 0, R, 0, 29,
         c.subMark, nullptr});
    add({0, "GSQSM1STR", "GSQSM1STR", "PriSetSubMark1", Set(&T::PriSetSubMark1), WOX_ISP_F(SubMark1), K, 0, R, 0, 29,
         c.subMark1, nullptr});
    add({0, "GSQSM2STR", "GSQSM2STR", "PriSetSubMark2", Set(&T::PriSetSubMark2), WOX_ISP_F(SubMark2), K, 0, R, 0, 29,
         c.subMark2, nullptr});
    return t;
}

#undef WOX_ISP_F
