#pragma once
// The builders' table of the vision messages, generated from catalogue/*.viscat by
// tools/msgcat --vision: for every kind (the low byte of the message code) its form and its run
// of detail lines; each line a string id, the word of the finding record that fills its "%s"
// and whether an empty word is shown as text 1 ("Null").
#include <cstdint>

namespace vismsg {

enum class Form : std::uint8_t {
    None,     // no builder: nothing is sent
    Lines,    // the first line, then the kind's lines
    Generic,  // the generic range message (words 4 to 12 locate, limit and name the item)
};

struct Line {
    std::uint16_t id;
    std::uint8_t word;  // 4 to 12; 0 for a line without placeholder
    bool nullWhenEmpty;
};

struct Kind {
    Form form;
    std::uint16_t firstLine;
    std::uint8_t lineCount;
};

struct Table {
    const Kind* kinds;  // 256, indexed by kind
    const Line* lines;
};

// The generated table.
const Table& Catalogue();

}  // namespace vismsg
