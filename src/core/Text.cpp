/*
 * Helpers for byte texts: 1-based finding and slicing, UTF-8 checks and prefix lengths, blank
 * trimming, and ASCII-only case mapping and comparison. The view functions return parts of the
 * text they are given and copy nothing; Slice and Rest copy those views into a Text. Case goes
 * only through AsciiLower and AsciiUpper, so bytes from 0x80 up never change.
 */
#include "core/Text.h"

#include <algorithm>


TTextPos Find(std::string_view pattern, std::string_view text)
{
    if (pattern.empty() || text.empty())
        return 0;
    const auto index = text.find(pattern);
    // npos becomes 0, and a match is shifted to 1-based: Find("b", "abc") gives 2.
    return index == std::string_view::npos ? 0 : static_cast<TTextPos>(index) + 1;
}

namespace {

// Whether the 8 bytes at p are all ASCII: the common case, which the compiler tests a word at a
// time.
bool AllAscii8(const unsigned char* p)
{
    unsigned char any = 0;
    for (int k = 0; k < 8; ++k)
        any |= p[k];
    // The OR of the eight bytes stays below 0x80 only when no byte has its high bit set.
    return any < 0x80;
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Skips eight ASCII bytes at a time while eight remain. The tail, and any block that holds
        // a non-ASCII byte, go byte by byte.
        if (i + 8 <= size && AllAscii8(bytes + i)) {
            i += 8;
            continue;
        }
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length and the range the second byte must lie in, which rules
        // out overlong forms, surrogates and code points past U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        // Bytes 0x80 to 0xC1 and 0xF5 and above start no sequence and give false. This covers a
        // stray continuation byte, and C0 or C1, which could only start an overlong two-byte form.
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 needs a second byte of at least A0, so E0 80 80, an overlong U+0000, is refused.
            // ED stops at 9F, which shuts out the surrogates.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else
            return false;
        // A sequence cut off by the end of the text is refused. The range check on the second byte
        // also proves it is a continuation byte.
        if (size - i < length || bytes[i + 1] < low || bytes[i + 1] > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if (!IsContinuation(bytes[i + k]))
                return false;
        i += length;
    }
    return true;
}

std::size_t CharacterPrefixBytes(std::string_view text, std::size_t characters, bool utf8)
{
    // Without UTF-8 a character is one byte, so the count is clamped to the text's size.
    if (!utf8)
        return characters < text.size() ? characters : text.size();
    std::size_t i = 0;
    for (std::size_t counted = 0; i < text.size() && counted < characters; ++counted) {
        // Each character takes its lead byte and the continuation bytes after it. For C3 A9 62 and
        // 1 character, i stops at 2.
        ++i;
        while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i])))
            ++i;
    }
    return i;
}

std::string_view SliceView(std::string_view text, TTextPos p, TTextPos n)
{
    const auto length = static_cast<TTextPos>(text.size());
    // p is 1-based, and substr shortens n when the text ends first. SliceView("abcdef", 3, 2)
    // gives "cd"; SliceView("abc", 2, 9) gives "bc".
    if (p < 1 || p > length || n <= 0)
        return {};
    return text.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n));
}

std::string_view RestView(std::string_view text, TTextPos p)
{
    // The text's size is always enough characters to reach the end from any position.
    return SliceView(text, p, static_cast<TTextPos>(text.size()));
}

Text Slice(std::string_view text, TTextPos p, TTextPos n)
{
    return Text(SliceView(text, p, n));
}

Text Rest(std::string_view text, TTextPos p)
{
    return Text(RestView(text, p));
}

// Every line of a file that is read for its settings is trimmed, so the blanks are looked for
// in a plain loop: find_first_not_of would search the set of blanks once for each character.
namespace {

bool IsOneOf(char c, std::string_view blanks)
{
    for (const char blank : blanks)
        if (c == blank)
            return true;
    return false;
}

} // namespace

std::string_view TrimLeadingBlanks(std::string_view text, std::string_view blanks)
{
    while (!text.empty() && IsOneOf(text.front(), blanks))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimTrailingBlanks(std::string_view text, std::string_view blanks)
{
    while (!text.empty() && IsOneOf(text.back(), blanks))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimBlanks(std::string_view text, std::string_view blanks)
{
    // A text of blanks only comes back empty.
    return TrimTrailingBlanks(TrimLeadingBlanks(text, blanks), blanks);
}

std::string_view WithoutByteOrderMark(std::string_view firstLine)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (firstLine.starts_with(ByteOrderMark))
        firstLine.remove_prefix(ByteOrderMark.size());
    return firstLine;
}

Text AsciiLowerCase(std::string_view text)
{
    Text lower(text);
    // Maps the copy in place, byte by byte.
    std::ranges::transform(lower, lower.begin(), AsciiLower);
    return lower;
}

Text AsciiUpperCase(std::string_view text)
{
    Text upper(text);
    std::ranges::transform(upper, upper.begin(), AsciiUpper);
    return upper;
}

bool SameText(std::string_view a, std::string_view b)
{
    // The four-iterator equal also compares lengths, so "ab" and "abc" differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}
