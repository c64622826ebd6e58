// Bounded line formatting and the parts of position texts.
#include <gtest/gtest.h>

#include <string>

#include "LineFormat.h"
#include "MessageReport.h"
#include "PositionText.h"

namespace {

std::string Format(const char* fmt, std::vector<const char*> values, std::size_t size = 256) {
    std::vector<char> out(size, 'z');
    msg::FormatLine(out.data(), size, fmt, values.data(), values.size());
    return out.data();
}

TEST(LineFormat, PlaceholdersTakeTextsInOrder) {
    struct Row {
        const char* fmt;
        std::vector<const char*> values;
        const char* expected;
    } rows[] = {
        {"Size X : %s [mm]", {"1.5"}, "Size X : 1.5 [mm]"},
        {"%s to %s", {"a", "b"}, "a to b"},
        {"SubError : %08X", {"0000ABCD"}, "SubError : 0000ABCD"},
        {"%-10s|%ld|%5.2f", {"a", "b", "c"}, "a|b|c"},
        {"%s and %s", {"only"}, "only and "},
        {"no placeholder", {"surplus"}, "no placeholder"},
        {"100%% sure %s", {"x"}, "100% sure x"},
        {"trailing %", {"x"}, "trailing %"},
        {"odd %! here", {"x"}, "odd %! here"},
        {"%s", {nullptr}, ""},
    };
    for (const auto& r : rows) EXPECT_EQ(Format(r.fmt, r.values), r.expected) << r.fmt;
}

TEST(LineFormat, CutsAtTheBufferSize) {
    EXPECT_EQ(Format("abc %s", {"defgh"}, 6), "abc d");
    EXPECT_EQ(Format("abcdefgh", {}, 4), "abc");
    EXPECT_EQ(Format("%s", {"x"}, 1), "");
    char one[3] = "zz";
    msg::CopyText(one, sizeof one, "long");
    EXPECT_STREQ(one, "lo");
}

TEST(PositionText, ShortSlotAndHolderParts) {
    struct Row {
        const char* text;
        const char* slot;
        const char* head;
        const char* holder;
    } rows[] = {
        {"11005-2", "5", "1", "5"},   {"11012-2", "12-2", "1", "12"}, {"11012", "12", "1", "12"},
        {"31005", "5", "1", "5"},     {"22012", "12", "2", "12"},     {"31105", "5", "1", "5"},
        {"110", "", "1", ""},         {"1101", "1", "1", "1"},        {"", "", "", ""},
        {"11012-", "12-", "1", "12"},
    };
    for (const auto& r : rows) {
        char slot[5] = "zzzz", head[2] = "z", holder[3] = "zz";
        msg::PriShortSlotText(r.text, slot);
        msg::HeadNumberText(r.text, head);
        msg::HolderNumberText(r.text, holder);
        EXPECT_STREQ(slot, r.slot) << r.text;
        EXPECT_STREQ(head, r.head) << r.text;
        EXPECT_STREQ(holder, r.holder) << r.text;
    }
}

}  // namespace
