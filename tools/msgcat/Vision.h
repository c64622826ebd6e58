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
//   kind <hex> like <hex>                  a kind that sends the lines of another kind
// Release conditions (switches of vision_messages/release/VisionRelease.h): words behind a kind
// choose the builds that have it (profile:NAME, !profile:NAME), texts:profile:NAME (or
// texts:!profile:NAME) the builds whose table holds its texts (the others send its lines empty);
// "if" and such words behind a line choose the builds that send the line.
// A kind's lines are its head's, its path's and its own, in this order; it names exactly one id
// per line. Within one build an id carries one text, and a kind is given once; an empty text is
// left out of the table.
#include <map>
#include <string>
#include <vector>

#include "vision_messages/release/VisionRelease.h"

namespace msgcat {

// A switch of a build, or its absence.
struct VisionCond {
    unsigned index = 0;
    bool negate = false;
};

struct VisionLine {
    int id = 0;
    int indent = 0;
    std::string text;  // without the leading blanks
    int word = 0;      // 4 to 12, 0 for a line without placeholder
    bool null = false;
    std::vector<VisionCond> conds;

    std::string full() const { return std::string(static_cast<std::size_t>(indent), ' ') + text; }
};

struct VisionKind {
    int kind = 0;
    bool generic = false;
    int like = 0;  // the kind whose lines it sends; 0 none
    std::vector<VisionLine> lines;
    std::vector<VisionCond> conds, textConds;
    std::string where;
};

struct VisionCatalogue {
    // As read: the texts loaded by id and every kind entry with its conditions.
    std::map<int, std::string> idTexts;
    std::vector<VisionKind> entries;
    // Of one build (SelectVisionRelease): its string table and its kinds with their lines.
    std::map<int, std::string> texts;
    std::map<int, VisionKind> kinds;
};

// Reads one catalogue file into `cat`; false with `error` on the first fault (syntax, an id
// count that differs from the line count, a placeholder without its word or a word without its
// placeholder, an unknown switch).
bool ReadVisionCatalogue(const std::string& path, VisionCatalogue& cat, std::string& error);

// Picks the kinds and lines of one build and its string table; false with `error` for a kind
// given twice or an id given two texts in that build, or a "like" kind that names no kind.
bool SelectVisionRelease(VisionCatalogue& cat, vismsg::VisionRelease release, std::string& error);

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

// The vision-type table that a build carries as its resource: the text of a Vision.ini (three
// header lines, then rows of eleven fields) with the columns of that build's table, every line
// ended by CR LF.
bool WriteVisionData(const std::string& visionIni, vismsg::VisionRelease release, const std::string& path,
                     std::string& error);

}  // namespace msgcat
