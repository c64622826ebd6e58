#pragma once
// The item walk of one record of an open single-record or list section: every row of the item
// table is read as text and handed to the setter of its id. Shared by the board and the
// group-device units, whose sections are read record by record under their own control.
#include "JobAccess/JobAccessByMode.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"
#include "platform/KwOsInterface.h"

#include <cstdint>

inline constexpr std::uint32_t kRecordItemSize = 32;  // value buffer of one item

struct RecordWalk {
    const char* func;  // the walker's name, for the evaluator's trace lines
    std::uint32_t localData;
    std::uint32_t section;
    std::int32_t dataType;
};

// Answers 1 when every item went through its setter, and also when a failed read (other than an
// absent item, which reaches its setter as the empty text) was reported with the unit's base
// code and ended the walk; 0 when a setter answered 0 or an id has no setter (status {unit
// code, 0} and the platform's error box).
template <class Unit>
int WalkRecordItems(Unit& unit, const RecordWalk& walk, const UnitItem* items, const UnitSetter<Unit>* setters,
                    std::int32_t record, ErrStatus* status) {
    char value[kRecordItemSize];
    for (const UnitItem* item = items; item->id != 0; ++item) {
        value[0] = '\0';
        std::uint32_t length = sizeof value;
        std::int32_t valueType = 0;
        if (!JobLocalGetItemValueByMode(walk.localData, walk.section, item->name, value, &length, &valueType, status,
                                        walk.dataType)) {
            int skip = 1;
            const int answer =
                unit.ChkGetItemResult(walk.func, __LINE__, item->name, unit.ErrBase(), value, &skip, status, false);
            if (skip != 0) return answer;
        }
        const UnitSetter<Unit>* row = setters;
        while (row->id != 0 && row->id != item->id) ++row;
        if (row->id == 0) {
            *status = {unit.UnitCode(), 0};
            OSErrorCall();
            return 0;
        }
        if ((unit.*(row->set))(record, value, status) == 0) return 0;
    }
    return 1;
}
