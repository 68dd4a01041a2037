#include "core/Text.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

TEST(Text, FindGivesFirstOneBasedPositionOrZero)
{
    struct TCase {
        std::string_view Pattern, Text;
        TTextPos Expected;
    };
    const TCase cases[] = {
        {"a", "abc", 1},
        {"c", "abc", 3},
        {"b", "abab", 2},
        {"abc", "abc", 1},
        {"abcd", "abc", 0},
        {"B", "abc", 0},   // letter case counts
        {"", "abc", 0},    // empty pattern
        {"a", "", 0},      // empty text
        {"", "", 0},
        {"\0b"sv, "a\0b"sv, 2}, // NUL is an ordinary byte
        {"\xE9", "caf\xE9", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Find(c.Pattern, c.Text), c.Expected) << c.Pattern << " in " << c.Text;
}

TEST(Text, SliceAndRestFollowTheOneBasedRules)
{
    struct TCase {
        TTextPos Start, Count;
        std::string_view Expected;
    };
    const TCase cases[] = {
        {1, 3, "abc"},
        {3, 100, "cdef"},  // fewer when the text ends first
        {6, 1, "f"},
        {7, 1, ""},        // past the last character
        {0, 3, ""},        // a start below 1 is not moved to 1
        {-1, 5, ""},
        {2, 0, ""},
        {2, -1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Slice("abcdef", c.Start, c.Count), c.Expected) << c.Start << "," << c.Count;
        EXPECT_EQ(SliceView("abcdef", c.Start, c.Count), c.Expected) << c.Start << "," << c.Count;
    }
    EXPECT_EQ(Slice("", 1, 1), "");
    EXPECT_EQ(Rest("abcdef", 1), "abcdef");
    EXPECT_EQ(Rest("abcdef", 4), "def");
    EXPECT_EQ(Rest("abcdef", 7), "");
    EXPECT_EQ(Rest("abcdef", 0), "");
    EXPECT_EQ(RestView("a\0b"sv, 2), "\0b"sv);
}

TEST(Text, BlanksAreSpacesAndTabsOnlyAndNamesCompareWithoutAsciiCase)
{
    EXPECT_EQ(TrimBlanks(" \t a b \t "), "a b");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(TrimLeadingBlanks("  a  "), "a  ");
    EXPECT_EQ(TrimTrailingBlanks("  a  "), "  a");
    // A line break, a NUL or a no-break space is no blank.
    EXPECT_EQ(TrimBlanks("\r a\n"), "\r a\n");
    EXPECT_EQ(TrimBlanks("\0a\0"sv), "\0a\0"sv);
    EXPECT_EQ(TrimBlanks("\xA0" "a"), "\xA0" "a");
    EXPECT_EQ(TrimTrailingBlanks("a \t", " "), "a \t");

    EXPECT_TRUE(SameText("MorvoConfigs", "mORVOcONFIGS"));
    EXPECT_TRUE(SameText("", ""));
    EXPECT_FALSE(SameText("MorvoConfigs", "MorvoConfig"));
    EXPECT_FALSE(SameText("[", "{")); // 32 apart as "A" and "a" are, but no letters
    EXPECT_FALSE(SameText("\xC4", "\xE4")); // letters beyond ASCII keep their case
}
