/*
 * Checks the comparisons that ignore case and the trimming of leading blanks at their edges:
 * unequal lengths, a limit beyond both ends, and a null pointer.
 */
#include "Common/TextHelpers.h"

#include <gtest/gtest.h>

TEST(TextHelpersTest, CompareWithoutCase) {
    EXPECT_EQ(StrCmpNoCase("Job_a1", "JOB_A1"), 0);
    EXPECT_NE(StrCmpNoCase("Job", "JobX"), 0);
    EXPECT_LT(StrCmpNoCase("a", "B"), 0);
    EXPECT_EQ(StrNCmpNoCase("abcX", "ABCy", 3), 0);
    EXPECT_EQ(StrNCmpNoCase("ab", "AB", 10), 0);
    EXPECT_NE(StrNCmpNoCase("ab", "ABC", 10), 0);
}

TEST(TextHelpersTest, TrimLeadingBlanks) {
    char text[] = "   \tname";
    // Only the three spaces go, and their number is returned; the tab stops the trimming and
    // stays.
    EXPECT_EQ(TrimLeadingBlanks(text), 3);
    EXPECT_STREQ(text, "\tname");
    EXPECT_EQ(TrimLeadingBlanks(nullptr), -1);
}
