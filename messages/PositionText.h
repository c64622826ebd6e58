#pragma once
// Parts of the position texts that findings carry: feeder slots ("11012-2"), socket keys and
// holder IDs ("31005", module x 10000 + head x 1000 + holder). Characters are counted from 1; a
// text too short for its rule is given as it is, nothing past the text's end is read.

namespace msg {

// Socket label of a socket key of at least five characters: character 5 alone when character 4
// is '0', else characters 4 and 5 (out: 3 bytes); a shorter key as it is (out: 5 bytes).
void SocketLabelText(const char* key, char out[5]);

// Head number of a holder ID: (ID / 1000) % 10, the ID as it is when it is no decimal number
// (out: `size` bytes).
void HeadNumberText(const char* holderId, char* out, int size);

// Holder number of a holder ID: ID % 1000, the ID as it is when it is no decimal number.
void HolderNumberText(const char* holderId, char* out, int size);

}  // namespace msg
