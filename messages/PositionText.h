#pragma once
// Parts of the position texts that findings carry: feeder slots ("11012-2") and holder IDs
// ("31005", module x 10000 + head x 1000 + holder). Characters are counted from 1; a character
// that the text does not have is left out, nothing past the text's end is read.

namespace msg {

// Head number of a holder ID: character 2 (out: 2 bytes).
void HeadNumberText(const char* holderId, char out[2]);

// Holder number of a holder ID: characters 4 and 5, or 5 alone when 4 is '0' (out: 3 bytes).
void HolderNumberText(const char* holderId, char out[3]);

}  // namespace msg
