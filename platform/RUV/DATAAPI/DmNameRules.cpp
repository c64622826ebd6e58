/*
 * Checks a text in three steps: the id selects a row of the chosen table, the row's limit bounds
 * the length in bytes, and the row's rule decides on the characters. Empty texts are settled
 * before the character rule is reached.
 */
#include "RUV/DATAAPI/DmNameRules.h"

#include <cstring>
#include <string_view>

namespace dmnames {
namespace {

enum class Rule { None, Name, Path, Text, Bit, Oct };

struct Field {
    // Both ends are inclusive; an id that falls between the rows, such as 12 in the job names, is
    // invalid.
    unsigned first, last;  // field ids
    unsigned limit;
    Rule rule;
};

// Limit 0 makes id 1 invalid for every text here, since a name table refuses the empty text too;
// id 129 of the line names works the same way.
constexpr Field kJobNames[] = {
    {1, 1, 0, Rule::None},      {2, 2, 30, Rule::Name},     {3, 3, 127, Rule::Name},
    {4, 7, 127, Rule::Text},    {11, 11, 127, Rule::Text},  {8, 10, 127, Rule::Name},
    {13, 31, 127, Rule::Name},
};
constexpr Field kLineNames[] = {
    {129, 129, 0, Rule::None},  {130, 131, 30, Rule::Name}, {135, 136, 30, Rule::Name},
    {132, 133, 63, Rule::Name}, {134, 134, 127, Rule::Name}, {137, 143, 127, Rule::Name},
};
constexpr Field kFields[] = {
    {1, 1, 255, Rule::None}, {2, 2, 15, Rule::Name},  {3, 3, 255, Rule::Path},  {4, 4, 15, Rule::None},
    {5, 5, 20, Rule::None},  {7, 7, 20, Rule::None},  {6, 6, 14, Rule::None},   {8, 8, 127, Rule::None},
    {10, 10, 127, Rule::None}, {9, 9, 765, Rule::None}, {11, 11, 1, Rule::Bit}, {12, 12, 1, Rule::Oct},
    {13, 13, 260, Rule::Name},
};

bool Allowed(Rule rule, std::string_view s) {
    constexpr std::string_view kNameRefused = "\\/:;*?\"<>|";
    // Unlike a name, a path may contain slashes and backslashes.
    constexpr std::string_view kPathRefused = ":;*?\"<>|";
    switch (rule) {
        case Rule::None: return true;
        case Rule::Name: return s.find_first_of(kNameRefused) == std::string_view::npos;
        case Rule::Path: return s.find_first_of(kPathRefused) == std::string_view::npos;
        case Rule::Text:
            // Blanks are refused only at the two ends; the emptiness test guards front() and
            // back().
            return s.find('"') == std::string_view::npos && (s.empty() || (s.front() != ' ' && s.back() != ' '));
        case Rule::Bit: return s.find_first_not_of("01") == std::string_view::npos;
        case Rule::Oct: return s.find_first_not_of("01234567") == std::string_view::npos;
    }
    return false;
}

template <std::size_t N>
const Field* Lookup(const Field (&table)[N], unsigned id) {
    for (const Field& f : table)
        if (id >= f.first && id <= f.last) return &f;
    return nullptr;
}

}  // namespace

bool Valid(Table table, unsigned id, const char* text) {
    const std::string_view s = text ? std::string_view(text) : std::string_view();
    const Field* f = table == Table::JobNames    ? Lookup(kJobNames, id)
                     : table == Table::LineNames ? Lookup(kLineNames, id)
                                                 : Lookup(kFields, id);
    // A text exactly as long as the limit passes.
    if (!f || s.size() > f->limit) return false;
    if (s.empty()) {
        constexpr unsigned kMayBeEmpty[] = {1, 2, 3, 5, 7, 9, 13};
        if (table != Table::Fields) return false;
        for (unsigned e : kMayBeEmpty)
            if (e == id) return true;
        return false;
    }
    return Allowed(f->rule, s);
}

}  // namespace dmnames
