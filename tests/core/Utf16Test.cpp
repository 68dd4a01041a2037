/*
 * Checks that folder names convert from UTF-8 to UTF-16 and back byte for byte, including lone or
 * reversed surrogates written as their own three-byte sequences. Malformed UTF-8 must become
 * U+FFFD rather than some other character. ShownUtf16 keeps well-formed UTF-8 and reads every
 * other byte as Windows-1252.
 */
#include "core/Utf16.h"

#include <gtest/gtest.h>

namespace {

struct TNameCase {
    const char* Case;
    std::string Utf8;
    std::u16string Utf16;
};

// Names of folders that users have, in the system's UTF-16 and the program's UTF-8.
const TNameCase NameCases[] = {
    {"ascii", "C:\\Games\\Morvo53\\Morvo53.ini", u"C:\\Games\\Morvo53\\Morvo53.ini"},
    {"polish", "\xC5\x81ukasz", u"\u0141ukasz"},
    {"cyrillic", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", u"\u0418\u0433\u0440\u044B"},
    {"greek", "\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1",
     u"\u03A0\u03B1\u03B9\u03C7\u03BD\u03AF\u03B4\u03B9\u03B1"},
    {"japanese", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0", u"\u30B2\u30FC\u30E0"},
    {"emoji outside the basic plane", "\xF0\x9F\x8E\xAE Spiele", u"\U0001F3AE Spiele"},
    {"lone high surrogate", "a\xED\xA0\xBDz", std::u16string{u'a', char16_t(0xD83D), u'z'}},
    {"lone low surrogate at the end", "a\xED\xBE\xAE", std::u16string{u'a', char16_t(0xDFAE)}},
    {"low before high", "\xED\xBE\xAE\xED\xA0\xBD", std::u16string{char16_t(0xDFAE), char16_t(0xD83D)}},
    {"empty", "", u""},
};

TEST(Utf16, NamesGoToTheSystemAndComeBackUnchanged)
{
    for (const TNameCase& name : NameCases) {
        SCOPED_TRACE(name.Case);
        EXPECT_EQ(Utf16FromUtf8(name.Utf8), name.Utf16);
        EXPECT_EQ(Utf8FromUtf16(name.Utf16), name.Utf8);
    }
}

TEST(Utf16, BytesThatAreNoUtf8BecomeTheReplacementCharacterNeverALookAlike)
{
    // Windows-1252 "Lükasz", an overlong "/", a sequence cut short, a code point past U+10FFFF.
    EXPECT_EQ(Utf16FromUtf8("L\xFCkasz"), u"L\uFFFDkasz");
    // Each byte of an overlong or out-of-range sequence becomes its own U+FFFD: two for C0 AF and
    // four for F4 90 80 80. The cut-short E3 82 also gives two.
    EXPECT_EQ(Utf16FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(Utf16FromUtf8("a\xE3\x82"), u"a\uFFFD\uFFFD");
    EXPECT_EQ(Utf16FromUtf8("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(Utf16, ShownTextKeepsUtf8AndReadsOtherBytesAsWindows1252)
{
    EXPECT_EQ(ShownUtf16("Cannot open file C:\\\xE6\x97\xA5\xE6\x9C\xAC\\Morvo53.ini"),
              u"Cannot open file C:\\\u65E5\u672C\\Morvo53.ini");
    // 0x80 and 0x9F are mapped through the Windows-1252 table to U+20AC and U+0178, not kept as
    // control codes.
    EXPECT_EQ(ShownUtf16("[J\xFCrgen \x80 \x9F]"), u"[J\u00FCrgen \u20AC \u0178]");
    // C5 81 is decoded as one UTF-8 character, but the final C5 has no continuation and falls back
    // to Windows-1252 U+00C5.
    EXPECT_EQ(ShownUtf16("\xC5\x81 \xC5"), u"\u0141 \u00C5");
}

} // namespace
