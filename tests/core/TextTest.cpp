/*
 * Table-driven tests for the byte-level text helpers: the one-based Find, the UTF-8 validity
 * check, character-bounded prefixes, the one-based Slice and Rest with their view forms, blank
 * trimming, and case-insensitive name comparison. Each table row carries its own expected result
 * and is streamed on failure, so a failing case names itself. Positions count from 1. A zero from
 * Find means no match, and a start of zero or below makes Slice and Rest return empty text.
 */
#include "core/Text.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

// The pattern comes first and the text second. The sv literals keep their embedded NUL in the
// length, so "a\0b" is three bytes and "\0b" is found at byte 2.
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

TEST(Text, Utf8IsRecognisedOnlyWhenWellFormed)
{
    struct TCase {
        const char* Name;
        std::string_view Text;
        bool Valid;
    };
    // The rows cover each sequence length and each kind of malformed input: stray continuation,
    // truncation at the end or inside, overlong, surrogate, above U+10FFFF, and bad lead. The last
    // row puts the bad byte right after eight ASCII bytes.
    const TCase cases[] = {
        {"empty", "", true},
        {"ASCII longer than a word", "Player=(Name=\"Ann\",Level=2)", true},
        {"two-byte", "J\xC3\xBCrgen", true},
        {"two-byte, Polish", "\xC5\x81ukasz", true},
        {"three-byte", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", true},
        {"four-byte", "\xF0\x9F\x8E\xAE", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"Windows-1252 umlaut", "J\xFCrgen", false},
        {"lone continuation byte", "a\x80", false},
        {"cut sequence at the end", "ab\xE6\x97", false},
        {"cut sequence inside", "\xE6\x97" "abc", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"invalid lead", "\xFF", false},
        {"invalid byte after eight ASCII", "abcdefgh\xFE", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.Text), c.Valid) << c.Name;
}

TEST(Text, CharacterPrefixNeverSplitsACharacter)
{
    // The bool argument says whether the text is read as UTF-8. With true, each of these
    // characters takes three bytes.
    const std::string_view japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"; // three characters, nine bytes
    // Two characters of three bytes give 6. Asking for 5 of only 3 characters gives the whole 9.
    EXPECT_EQ(CharacterPrefixBytes(japanese, 2, true), 6u);
    EXPECT_EQ(CharacterPrefixBytes(japanese, 5, true), 9u);
    EXPECT_EQ(CharacterPrefixBytes(japanese, 0, true), 0u);
    // "J" is one byte and the ü after it is two, so two characters take 3 bytes.
    EXPECT_EQ(CharacterPrefixBytes("J\xC3\xBCrgen", 2, true), 3u);
    // Windows-1252: one byte, one character.
    EXPECT_EQ(CharacterPrefixBytes("J\xFCrgen", 2, false), 2u);
    // Read byte per character, the count is capped at the text's 3 bytes.
    EXPECT_EQ(CharacterPrefixBytes("abc", 9, false), 3u);
}

TEST(Text, SliceAndRestFollowTheOneBasedRules)
{
    struct TCase {
        TTextPos Start, Count;
        std::string_view Expected;
    };
    // "abcdef" has six characters, so start 6 is the last one. A start or count below 1 yields
    // empty text and is never clamped.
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
    // Both the copying and the view form run on every row, so the two must agree.
    for (const auto& c : cases) {
        EXPECT_EQ(Slice("abcdef", c.Start, c.Count), c.Expected) << c.Start << "," << c.Count;
        EXPECT_EQ(SliceView("abcdef", c.Start, c.Count), c.Expected) << c.Start << "," << c.Count;
    }
    EXPECT_EQ(Slice("", 1, 1), "");
    EXPECT_EQ(Rest("abcdef", 1), "abcdef");
    EXPECT_EQ(Rest("abcdef", 4), "def");
    EXPECT_EQ(Rest("abcdef", 7), "");
    // As with Slice, start 0 gives empty text rather than the whole text.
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
    // With only " " given as the set, the trailing tab is not trimmed, so trimming stops there and
    // the space before it stays.
    EXPECT_EQ(TrimTrailingBlanks("a \t", " "), "a \t");

    EXPECT_TRUE(SameText("MorvoConfigs", "mORVOcONFIGS"));
    EXPECT_TRUE(SameText("", ""));
    EXPECT_FALSE(SameText("MorvoConfigs", "MorvoConfig"));
    EXPECT_FALSE(SameText("[", "{")); // 32 apart as "A" and "a" are, but no letters
    EXPECT_FALSE(SameText("\xC4", "\xE4")); // letters beyond ASCII keep their case
}
