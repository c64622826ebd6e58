#pragma once
// The file kinds that name the files of a job (4 part number ... 31 group device), with the
// display names under which the job image groups its files.
#include <string_view>

namespace filekinds {

inline constexpr int kFirst = 4;
inline constexpr int kLast = 31;

// Display name of a file kind; empty when the kind is not in the table.
std::string_view DisplayName(int kind);

// Node kind of a file record of this kind: 0 when its content holds records, 3 (recipes,
// pallets, reports), 4 (panel bitmaps) or 5 (kinds outside the table) when it is passed over.
int NodeKind(int kind);

}  // namespace filekinds
