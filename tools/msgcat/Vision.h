#pragma once
// The vision message catalogue (vision_messages/catalogue/*.viscat) and what msgcat --vision
// makes of it.
//
// File format (one item per line, '#' starts a comment line):
//   text <id> "<text>"                     a string loaded by id outside any kind
//   head <name> | path <name>              a named run of lines that kinds begin with
//     +<blanks> "<text>" [w<N> [null]]     a line: its blanks, its text, the word of the finding
//                                          record that fills its "%s" (4 to 12), and "null" when
//                                          an empty word is shown as text 1 ("Null")
//   kind <hex> <ids> <head> <path|->       a kind: its string ids in line order ("3-7",
//     <lines>                              "121-124,126"), its head and path, then its own lines
//   kind <hex> generic                     a kind sent by the generic range builder
// A kind's lines are its head's, its path's and its own, in this order; it names exactly one id
// per line. An id given twice must carry the same text; an empty text is left out of the table.
#include <map>
#include <string>
#include <vector>

namespace msgcat {

struct VisionLine {
    int id = 0;
    int indent = 0;
    std::string text;  // without the leading blanks
    int word = 0;      // 4 to 12, 0 for a line without placeholder
    bool null = false;

    std::string full() const { return std::string(static_cast<std::size_t>(indent), ' ') + text; }
};

struct VisionKind {
    int kind = 0;
    bool generic = false;
    std::vector<VisionLine> lines;
    std::string where;
};

struct VisionCatalogue {
    std::map<int, std::string> texts;
    std::map<int, VisionKind> kinds;
};

// Reads one catalogue file into `cat`; false with `error` on the first fault (syntax, an id
// count that differs from the line count, a placeholder without its word or a word without its
// placeholder, an id given two texts, a kind twice).
bool ReadVisionCatalogue(const std::string& path, VisionCatalogue& cat, std::string& error);

// What only the whole catalogue can tell: texts 1 and 2, and 806 to 808 for a generic kind.
bool ValidateVision(const VisionCatalogue& cat, std::string& error);

// The string table "ID<TAB>text" (as msgcat writes the checker's), and the same ids with marker
// texts "#<id>" followed by " %s" per placeholder, for the tests that check the ids.
bool WriteVisionStrings(const VisionCatalogue& cat, const std::string& path, bool markers, std::string& error);

// The builders' table (the types of vision_messages/VisionMessageTable.h).
bool WriteVisionTables(const VisionCatalogue& cat, const std::string& path, std::string& error);

// Test cases: for every kind the lines sent for a full finding (severity "E", code 0xD400 plus
// the kind, words 4 to 12 "w04" to "w12") and an empty one (severity "W", code 0xDA00 plus the
// kind, every word empty), with the texts and with the marker texts.
bool WriteVisionCases(const VisionCatalogue& cat, const std::string& path, std::string& error);

}  // namespace msgcat
