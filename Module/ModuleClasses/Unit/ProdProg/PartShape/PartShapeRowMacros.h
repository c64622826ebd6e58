#pragma once
// The columns of the part-shape item tables (PartShapeItems.cpp, PartShapeProcessItems.cpp).
// A row names the item, its setter, its field, whether the validation call requires it (Q) or
// not (O), its range (C) or none (NC) with the bounds, its code, the report's label and the
// condition that passes the row over in the validation call.
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <cstddef>

namespace shaperows {

using U = CUnitCorePartShape;
inline constexpr OnEmpty Q = OnEmpty::Essential;  // required: missing is reported in the validation call
inline constexpr OnEmpty O = OnEmpty::Keep;       // optional
inline constexpr Check C = Check::Range;
inline constexpr Check NC = Check::None;

}  // namespace shaperows

#define WOX_SHAPE_F(f) WOX_ROW_FIELD(PartShapeRecord, f, 0)
#define WOX_SHAPE_B(f) WOX_ROW_FIELD_AS(Short, PartShapeRecord, f, 0)  // an 8-bit field
#define WOX_SHAPE_U(f) WOX_ROW_FIELD_AS(Long, PartShapeRecord, f, 0)   // an unsigned 32-bit field
// id, item, setter name, setter, field, required, check, min, max, code, label, condition
#define WOX_SHAPE_ROW(id, item, func, set, field, req, check, min, max, code, label, pass) \
    {id, item, item, func, set, field, req, 0, check, min, max, code, label, pass}
// A row of the shared setter, checked in the shape's validation call: its value reported in the
// printf form `shown` ("%d" a whole number, "%.2f" a real with two decimals) with the shape name
// and the label; whole numbers are checked as read, held to 32 bits.
#define WOX_SHAPE_SHARED(shown, id, item, func, field, req, check, min, max, code, label, pass)             \
    {id, item, item, func, &U::PriSetItem, field, req, 0, check, min, max, code, label, pass, false, 0, nullptr, \
     Args::Record, false, WholeRead::Held, 0, shown, nullptr, nullptr, true}
#define WOX_SHAPE_END {0, nullptr, nullptr, nullptr, nullptr, FieldKind::Short, 0, 0, 0, O, 0, NC, 0, 0, 0, nullptr}
