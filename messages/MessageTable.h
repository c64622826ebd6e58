#pragma once
// The builders' tables, generated from the message catalogue (messages/catalogue/*.msgcat) by
// tools/msgcat: one entry per code, each a kind and a run of lines; each line a string id (or a
// fixed format of the library), the host entry it goes to, the values that fill its placeholders
// and the conditions under which it is sent.
#include <cstddef>
#include <cstdint>

namespace msgtable {

// What fills one placeholder.
enum class ValueKind : std::uint8_t {
    Arg,           // text argument `arg`; text `alt` in its place when it is empty (alt != 0)
    RepeatedArg,   // as Arg, and the line is sent once per round of arguments (see Line)
    Text,          // the text of string id `alt`
    Literal,       // the fixed text `text`
    Side,          // text 13 "Top" (lane side word 0) or 14 "Bottom"
    Name2,         // the lane entry's second further name
    Name3,         // the lane entry's third further name
    SubCode,       // SubErrCode as eight upper-case hex digits
    ScenarioCode,  // ErrCode with the low 16 bits cleared, eight upper-case hex digits
    ShortSlot,     // short slot form of argument `arg`
    SocketLabel,   // socket label of the socket key in argument `arg`
    HeadNo,        // head number of the holder ID in argument `arg`
    HolderNo,      // holder number of the holder ID in argument `arg`
    TrimmedText,   // the text of string id `alt` without its leading blanks
    Empty,         // nothing
};

struct Value {
    ValueKind kind;
    std::uint8_t arg;   // 0-based argument index
    std::uint16_t alt;  // substitute text id, 0 for none; the id of a Text or
                        // TrimmedText value
    const char* text;   // the text of a Literal value, else null
};

enum class CondKind : std::uint8_t {
    Count,         // bit `number` of the argument count set in `number`
    ArgEmpty,      // argument `arg` empty
    ArgSet,        // argument `arg` not empty
    ArgEquals,     // argument `arg` is exactly `text`
    ArgDiffers,    // it is not
    ArgBegins,     // argument `arg` begins with `text`
    ArgNotBegins,  // it does not
    ArgGiven,      // argument `arg` is supplied: within the count and not a null pointer
    ArgNotGiven,   // it is not
    ArgSkip,       // argument `arg` is the skip marker msg::kSkipMarker itself
    ArgNotSkip,    // it is not
    ThirdLane,     // the third lane has a loaded program
    NotThirdLane,  // it has not
    Code,          // the code being reported is `number`
    NotCode,       // it is not
    SubEquals,     // SubErrCode is `number`
    SubNotEquals,  // it is not
    SubAnyBits,    // SubErrCode has one of the bits of `number`
    SubNoBits,     // it has none of them
    SubIn,         // SubErrCode is below 32 and bit SubErrCode of `number` is set
    SubNotIn,      // it is not
    NamesBelow,    // the line's text with the lane's third and second names in its two
                   // placeholders stays below `number` characters
    NamesReach,    // it reaches `number` characters or more
    ArgNumberAnyBits,  // the number in argument `arg` (decimal text) has one of the bits of `number`
    ArgNumberNoBits,   // it has none of them
    Profile,       // the build's release profile has switch `number` (legacy/Release/ProfileSwitches.h)
    NotProfile,    // it lacks it
};

struct Cond {
    CondKind kind;
    std::uint8_t arg;
    std::uint32_t number;
    const char* text;
};

enum class Target : std::uint8_t { Log, Error, Warning };

// A line whose values include RepeatedArg values is sent in rounds: with lo and hi the lowest and
// highest argument of those values and stride = hi - lo + 1, round r reads argument arg + r x
// stride for each of them, and the rounds go on while hi + r x stride lies within the argument
// count (none when even round 0 does not). Its other values and its conditions stay as written.
struct Line {
    std::uint16_t id;    // string id; 0 when `fixed` holds the format
    const char* fixed;   // fixed format of the library (with its blanks), or null
    Target target;
    std::uint16_t firstValue;
    std::uint8_t valueCount;
    std::uint16_t firstCond;
    std::uint8_t condCount;
};

enum class Kind : std::uint8_t {
    Error,     // "Error : 8%07X" first
    Warning,   // counter given back, "Warning : 8%07X" first
    Scenario,  // no code line, counters unchanged
    Chosen,    // Warning when the entry's conditions hold, else Error
    Uncounted, // counter given back, "Error : 8%07X" first
};

struct Entry {
    std::uint32_t key;  // check code, or scenario code shifted into the high 16 bits
    Kind kind;
    std::uint16_t firstLine;
    std::uint16_t lineCount;
    std::uint16_t firstCond;  // conditions of a Chosen entry's warning
    std::uint8_t condCount;
    std::uint16_t firstProfile;  // Profile and NotProfile conditions: the builds that have the entry
    std::uint8_t profileCount;
};

struct Table {
    const Entry* entries;  // sorted by key; the entries of one key hold in different builds
    std::size_t entryCount;
    const Line* lines;
    const Value* values;
    const Cond* conds;
};

// The generated catalogue.
const Table& Catalogue();

// The first entry of `key`, or null.
const Entry* FindEntry(const Table& table, std::uint32_t key);

// True for a check code that the catalogue declares (`codeline`) as raised without a message of
// its own: it has no entry, and its finding prints its code line alone.
bool PrintsCodeLineAlone(std::uint32_t code);

}  // namespace msgtable
