#include "platform/TextCopy.h"

#include <gtest/gtest.h>

#include <cstring>

// The copy keeps size - 1 characters, ends the text and clears the rest of the field.
TEST(TextCopy, CutsEndsAndClearsTheField) {
    struct Case {
        const char* from;
        const char* kept;
    };
    const Case cases[] = {{"ABC", "ABC"}, {"ABCDEFGH", "ABCDEFG"}, {"", ""}, {nullptr, ""}};
    for (const Case& c : cases) {
        char field[8];
        std::memset(field, 'x', sizeof field);
        CopyText(field, c.from);
        EXPECT_STREQ(field, c.kept);
        for (std::size_t i = std::strlen(c.kept); i < sizeof field; ++i) EXPECT_EQ(field[i], '\0') << i;
    }
    char untouched = 'x';
    CopyText(&untouched, 0, "A");
    EXPECT_EQ(untouched, 'x');
}
