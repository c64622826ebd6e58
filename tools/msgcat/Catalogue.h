#pragma once
// The message catalogue as the generator reads it: one entry per code (or per set of codes that
// share their lines), each a kind and an ordered list of lines with their string id, indentation,
// text, the values that fill the placeholders, the host entry and the conditions that select it.
//
// File format (one item per line, '#' starts a comment line):
//   text <id> [<Name>] "<text>"          a string loaded by id outside any entry (e.g. "Null");
//                                        a name gives the id a generated name kStr<Name>
//   code <hex> [<hex>...] <E|W|S|U>      an entry: error, warning, scenario (no code line), or an
//                                        error line whose count is given back (uncounted)
//   code <hex> [<hex>...] EW if <cond>... an entry that is a warning when the conditions hold
//   code <hex> ... <kind> profile:NAME   an entry of the builds whose release profile has switch
//   code <hex> ... <kind> !profile:NAME  NAME (or lacks it); several such words may follow the
//                                        kind. A code may have several entries when any two of
//                                        them carry one switch with opposite signs.
//   codeline <hex> [<hex>...]            codes a unit raises without a message: no entry, the
//                                        finding prints its code line alone
//   fault <hex> [<hex>...]               a unit's own fault codes (no record, index, memory):
//                                        no entry, the code line alone as well
//     <id>|fixed +<blanks> "<text>" [value...] [to E|W] [if <cond>]...
// Values: aN (text argument N), aN* ("Null", text 12, when empty), aN*<id> (text <id> when empty),
// aN+ (a repeated argument: the line is sent once per round of arguments, see MessageTable.h),
// side, name2, name3, sub (SubErrCode "%08X"), scode (scenario code "%08X"), slot:aN, socket:aN,
// head:aN, holder:aN (parts of a position text), text:<id> (the text of a string id), trim:<id>
// (the same without its leading blanks), "<text>" (a fixed text), - (a placeholder left empty).
// Conditions (all must hold): n=3,5  n!=3  n>4 (argument count), aN="" aN!="" (empty or not),
// aN=="NULL" aN<>"NULL" (exactly the text or not), aN^"1" aN!^"1" (begins with the text or not),
// aN=null aN!=null (a null pointer, or none supplied), aN=skip aN!=skip (the skip marker),
// lane3 !lane3 (third lane loaded), code=<hex> code!=<hex>, sub=<hex> sub!=<hex> (SubErrCode
// equal or not), sub=<hex>,<hex>... sub!=<hex>,<hex>... (one of these values below 0x20 or not),
// sub&<hex> sub!&<hex> (any or none of these SubErrCode bits set), names<N names>=N (the line's
// text with the third and second names in its two placeholders is shorter than N characters, or
// not; lines only), aN&<hex> aN!&<hex> (any or none of these bits set in the number that
// argument N holds as decimal text), profile:NAME !profile:NAME (the build's release profile has
// switch NAME of legacy/Release/ProfileSwitches.h, or lacks it).
// Texts take the escapes \" \\ and \n (a line break inside the line).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace msgcat {

struct Value {
    std::string kind;  // arg, repeat, text, trim, literal, side, name2, name3, sub, scode, slot, socket,
                       // head, holder, empty
    int arg = 0;       // 1-based argument number for arg, repeat, slot, socket, head, holder
    int alt = 0;       // text id shown when the argument is empty (0: none); the id of a text or
                       // trim value
    std::string text;  // the text of a literal value
};

struct Cond {
    // count, empty, set, equals, differs, begins, notbegins, null, given, skip, notskip, lane3,
    // notlane3, code, notcode, subeq, subne, subin, subnotin, subany, subnone, namesbelow,
    // namesreach, numany, numnone, profile, notprofile
    std::string kind;
    std::uint32_t mask = 0;  // count: bit n set when count n selects; code: the code; sub*: the value
                             // (subin, subnotin: bit v set for each value v); names*: the length;
                             // num*: the bits; profile, notprofile: the switch's index
    int arg = 0;
    std::string text;
};

struct Line {
    int id = 0;        // string id; 0 for a fixed format of the builder
    int indent = 0;    // leading blanks
    std::string text;  // without the leading blanks
    std::vector<Value> values;
    char target = 'L';  // L log information, E error entry, W warning entry
    std::vector<Cond> conds;

    std::string full() const { return std::string(static_cast<std::size_t>(indent), ' ') + text; }
};

struct Entry {
    std::vector<std::uint32_t> codes;
    char kind = 'E';  // E error, W warning, S scenario, U uncounted error, C chosen: warning when
                      // warnIf holds
    std::vector<Cond> warnIf;
    std::vector<Cond> profile;  // profile and notprofile conditions: the builds that have the entry
    std::vector<Line> lines;
    std::string where;  // file:line of the code line, for messages
};

struct Catalogue {
    std::map<int, std::string> texts;  // every string id with its full text
    std::vector<Entry> entries;
    std::vector<std::uint32_t> codeLineOnly;  // the codes declared by `codeline`
    std::vector<std::uint32_t> unitFaults;    // the codes declared by `fault`
    std::map<int, std::string> textNames;     // the string ids that a `text` line names
};

// Reads one catalogue file into `cat`; answers false and fills `error` on the first fault
// (syntax, unknown value or condition, a string id given two different texts or two names, a code
// twice, also as an entry and a `codeline` or `fault` declaration).
bool ReadCatalogue(const std::string& path, Catalogue& cat, std::string& error);

}  // namespace msgcat
