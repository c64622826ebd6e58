#pragma once
// The short names that an item table's rows use for the empty rules and the checks; a table file
// takes them with `using namespace rownames;`. A table ends with the row `{}` (id 0).
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"

namespace rownames {
inline constexpr OnEmpty E = OnEmpty::Essential;
inline constexpr OnEmpty K = OnEmpty::Keep;
inline constexpr OnEmpty D = OnEmpty::Default;
inline constexpr Check NC = Check::None;
inline constexpr Check R = Check::Range;
}  // namespace rownames
