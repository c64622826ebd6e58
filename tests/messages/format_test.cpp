// Bounded line formatting and the parts of position texts.
#include <gtest/gtest.h>

#include <string>

#include "LineFormat.h"
#include "MessageReport.h"
#include "PositionText.h"
#include "platform/TextCopy.h"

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
    CopyText(one, sizeof one, "long");
    EXPECT_STREQ(one, "lo");
}

TEST(PositionText, ShortSlotAndSocketLabel) {
    // The slot: the position's last two digits (one alone below 10) and a sub-slot after '-',
    // whatever the module number's length; the socket: the number after three letters; texts
    // shorter than five characters (and slots that are no FeederID) as they are.
    struct Row {
        const char* text;
        const char* slot;
        const char* socket;
    } rows[] = {
        {"11005-2", "5", "5"},  {"11012-2", "12-2", "12"}, {"11012", "12", "12"}, {"11015", "15", "15"},
        {"11005-1", "5", "5"},  {"11012-", "12-", "12"},   {"110", "110", "110"}, {"1101", "1101", "1101"},
        {"3", "3", "3"},        {"", "", ""},              {"101012", "12", "12"},  {"321005-1", "5", "5"},
        {"101012-3", "12-3", "12"}, {"NES120", "NES1", "120"}, {"NES07", "NES0", "7"},
    };
    for (const auto& r : rows) {
        char slot[5] = "zzzz", socket[5] = "zzzz";
        msg::PriShortSlotText(r.text, slot);
        msg::SocketLabelText(r.text, socket);
        EXPECT_STREQ(slot, r.slot) << r.text;
        EXPECT_STREQ(socket, r.socket) << r.text;
    }
    char slot[5] = "zzzz";
    msg::PriShortSlotText(nullptr, slot);
    EXPECT_STREQ(slot, "");
}

TEST(PositionText, HeadAndHolderFromTheHolderId) {
    // module x 10000 + head x 1000 + holder; a text that is no decimal number as it is.
    struct Row {
        const char* text;
        const char* head;
        const char* holder;
    } rows[] = {
        {"31005", "1", "5"},   {"22012", "2", "12"}, {"31105", "1", "105"}, {"101005", "1", "5"},
        {"322999", "2", "999"}, {"310", "0", "310"}, {"", "", ""},          {"3100A", "3100A", "3100A"},
        {"1234567890", "1234567890", "1234567890"},
    };
    for (const auto& r : rows) {
        char head[16] = "z", holder[16] = "zz";
        msg::HeadNumberText(r.text, head, sizeof head);
        msg::HolderNumberText(r.text, holder, sizeof holder);
        EXPECT_STREQ(head, r.head) << r.text;
        EXPECT_STREQ(holder, r.holder) << r.text;
    }
}

}  // namespace
