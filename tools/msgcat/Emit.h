#pragma once
// The generator's four outputs from one catalogue.
#include <string>
#include <vector>

#include "Catalogue.h"

namespace msgcat {

// A C++ string literal of a text (its bytes as they are, control characters in octal).
std::string Literal(const std::string& s);

// A line as the builders format it: every conversion takes the next value as text, "%%" is '%',
// a '%' that starts no conversion stays; cut at 255 characters.
std::string Fill(const std::string& fmt, const std::vector<std::string>& values);

// Checks what only the whole catalogue can tell: every substitute text exists, every
// scenario entry has a line, every line has at most 8 values and 4 conditions.
bool Validate(const Catalogue& cat, std::string& error);

// The string table: one line per id, "ID<TAB>text", in id order, text with C escapes; an id whose
// text is empty is left out (the table has no text there, which loads as an empty text alike).
bool WriteStrings(const Catalogue& cat, const std::string& path, std::string& error);

// The builders' tables as C++ source (the types of messages/MessageTable.h).
bool WriteTables(const Catalogue& cat, const std::string& path, std::string& error);

// Test cases: for every code the lines its message sends for two fixed findings (all sixteen
// arguments given, top side; no arguments, bottom side, third lane loaded), as C++ initialisers.
bool WriteCases(const Catalogue& cat, const std::string& path, std::string& error);

// The code names as a C++ header: enum MsgCode names every code by its kind, kMsg<hex> a
// catalogue entry, kScn<hex> a scenario entry, kLine<hex> a code raised without a message and
// kFault<hex> a unit's own fault code; enum StringId names the string ids that `text` lines name.
// The file is written only when its text changes, so that what includes it is not rebuilt for
// every catalogue edit.
bool WriteCodes(const Catalogue& cat, const std::string& path, std::string& error);

}  // namespace msgcat
