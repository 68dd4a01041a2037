#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text is a string of single-byte characters, copied by value; its length counts bytes.
// Files are read and written byte for byte, so a text never carries an encoding of its own.
using Text = std::string;

// Positions in a text are 1-based and counts may be negative, as the conversion computes them
// from the positions it finds; a signed type keeps that arithmetic plain.
using TTextPos = std::ptrdiff_t;

// True when text is well-formed UTF-8: every sequence the shortest form of a code point up to
// U+10FFFF that is not a surrogate. Plain ASCII is UTF-8; so is the empty text. The window shows
// such a text as UTF-8 and any other text as Windows-1252; the bytes themselves never change.
[[nodiscard]] bool IsValidUtf8(std::string_view text);

// How many bytes the first `characters` characters of text take: UTF-8 sequences when utf8 is
// true (text must then be valid UTF-8), single bytes otherwise. The whole text when it holds
// fewer characters. A cut there never splits a character.
[[nodiscard]] std::size_t CharacterPrefixBytes(std::string_view text, std::size_t characters, bool utf8);

// Position of the first occurrence of pattern in text, comparing bytes exactly (letter case
// counts). Gives 0 when pattern does not occur, when pattern is empty and when text is empty.
[[nodiscard]] TTextPos Find(std::string_view pattern, std::string_view text);

// The characters of text from position p, at most n of them, fewer when the text ends first.
// Empty when p is below 1 (a start below 1 is not moved to 1), when p is past the last
// character, or when n is 0 or below.
[[nodiscard]] Text Slice(std::string_view text, TTextPos p, TTextPos n);

// Slice(text, p, length of text): everything from position p to the end.
[[nodiscard]] Text Rest(std::string_view text, TTextPos p);

// Slice and Rest as views into text, for callers that cut one text many times; the view is valid
// only while text lives unchanged.
[[nodiscard]] std::string_view SliceView(std::string_view text, TTextPos p, TTextPos n);
[[nodiscard]] std::string_view RestView(std::string_view text, TTextPos p);

// The blanks that INI files put around names and values: space and tab.
inline constexpr std::string_view Blanks = " \t";
// The white space of the C locale, for texts of our own making such as a form description.
inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

// text without the blanks at its start, at its end, or both; a view into text.
[[nodiscard]] std::string_view TrimLeadingBlanks(std::string_view text, std::string_view blanks = Blanks);
[[nodiscard]] std::string_view TrimTrailingBlanks(std::string_view text, std::string_view blanks = Blanks);
[[nodiscard]] std::string_view TrimBlanks(std::string_view text, std::string_view blanks = Blanks);

// A file's first line without the UTF-8 byte-order mark that some editors write at its start:
// every reader of an INI file skips it, as the Windows profile functions do.
[[nodiscard]] std::string_view WithoutByteOrderMark(std::string_view firstLine);

// c with A to Z made lower case (a to z upper case); every other byte as it is, whatever the
// locale, so a name means the same on every machine.
[[nodiscard]] constexpr char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
[[nodiscard]] constexpr char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// text with AsciiLower (AsciiUpper) applied to every byte.
[[nodiscard]] Text AsciiLowerCase(std::string_view text);
[[nodiscard]] Text AsciiUpperCase(std::string_view text);

// True when a and b hold the same bytes apart from the letter case of A to Z, as INI section and
// key names are compared.
[[nodiscard]] bool SameText(std::string_view a, std::string_view b);
