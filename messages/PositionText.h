#pragma once
// Parts of the position texts that findings carry: feeder slots ("11012-2", module x 10000 +
// stage x 1000 + position), socket keys ("NES12") and holder IDs ("31005", module x 10000 +
// head x 1000 + holder), read from their numbers so that modules 10 and up read alike. A text too
// short for its rule is given as it is, nothing past the text's end is read.

namespace msg {

// Socket label of a socket key of at least five characters: the socket number that follows its
// three letters, without leading zeros ("NES05" 5, "NES120" 120; empty when no digits follow);
// a shorter key as it is.
void SocketLabelText(const char* key, char out[5]);

// Head number of a holder ID: (ID / 1000) % 10, the ID as it is when it is no decimal number
// (out: `size` bytes).
void HeadNumberText(const char* holderId, char* out, int size);

// Holder number of a holder ID: ID % 1000, the ID as it is when it is no decimal number.
void HolderNumberText(const char* holderId, char* out, int size);

}  // namespace msg
