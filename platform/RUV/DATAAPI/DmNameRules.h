#pragma once
// Length limits and character rules of the texts in data-manager requests.

namespace dmnames {

enum class Table { JobNames, LineNames, Fields };

// True when `text` (null counts as empty) is valid for field `id` of `table`: an id the table
// lacks, a text over the limit or a refused character make it invalid; an empty text is
// valid only for the field ids 1, 2, 3, 5, 7, 9 and 13 of the field table.
bool Valid(Table table, unsigned id, const char* text);

}  // namespace dmnames
