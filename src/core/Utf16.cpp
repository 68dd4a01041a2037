/*
 * Converts names between UTF-16 code units and UTF-8, carrying a lone surrogate as its own
 * three-byte sequence both ways. It also makes display text that falls back to Windows-1252 for
 * bytes that are not UTF-8. DecodeAt reads one sequence for both UTF-8 readers and marks a bad
 * byte as U+FFFD with length 1, so each caller moves on by a single byte. AppendUtf8 and
 * AppendUtf16 each write one code point.
 */
#include "core/Utf16.h"

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf8(Text& text, char32_t code)
{
    // The ranges give 1 to 4 bytes, and a lone surrogate falls in the three-byte branch. U+00E9
    // gives 0xC0|3 = C3, then 0x80|0x29 = A9.
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendUtf16(std::u16string& units, char32_t code)
{
    if (code < 0x10000) {
        units += static_cast<char16_t>(code);
    } else {
        // A code point past U+FFFF becomes a pair. U+1F600 less 0x10000 is 0xF600; its top ten
        // bits, 0x3D, give D83D, and its low ten, 0x200, give DE00.
        code -= 0x10000;
        units += static_cast<char16_t>(0xD800 + (code >> 10));
        units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
}

// The code point of the sequence at text[i], and its length; U+FFFD and 1 for a byte that starts
// no well-formed sequence. Surrogates are let through (a lone one is how a name keeps it);
// overlong forms and code points past U+10FFFF are not.
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t& length)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    length = 1;
    if (lead < 0x80)
        return lead;
    std::size_t size = 0;
    char32_t code = 0, smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        size = 2, code = lead & 0x1F, smallest = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        size = 3, code = lead & 0x0F, smallest = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        size = 4, code = lead & 0x07, smallest = 0x10000;
    else
        return ReplacementCharacter;
    // A sequence cut off by the text's end is bad. length is still 1, so only the lead byte is
    // replaced.
    if (text.size() - i < size)
        return ReplacementCharacter;
    for (std::size_t k = 1; k < size; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return ReplacementCharacter;
        code = (code << 6) | (next & 0x3F);
    }
    // code < smallest catches overlong forms such as F0 80 80 80, and the upper bound catches F4
    // 90 and above. The ED range is not checked, so surrogates pass.
    if (code < smallest || code > 0x10FFFF)
        return ReplacementCharacter;
    length = size;
    return code;
}

// The characters of Windows-1252's bytes 0x80 to 0x9F; the five it leaves unassigned stand for
// the control characters of the same number, as the system's own conversion gives them.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Windows1252Character(unsigned char byte)
{
    // Only 0x80 to 0x9F differ from Latin-1. Every other byte is the character of the same number.
    return byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

} // namespace

Text Utf8FromUtf16(std::u16string_view units)
{
    Text text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        // A high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + 0xF400 +
        // 0x200 = U+1F600. Any other surrogate is written on its own.
        if (IsHighSurrogate(code) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        AppendUtf8(text, code);
    }
    return text;
}

std::u16string Utf16FromUtf8(std::string_view text)
{
    std::u16string units;
    // A code point never takes more UTF-16 units than it has UTF-8 bytes, so the byte count is
    // enough room.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        AppendUtf16(units, DecodeAt(text, i, length));
        i += length;
    }
    return units;
}

std::u16string ShownUtf16(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t code = DecodeAt(text, i, length);
        // A real U+FFFD in the text decodes with length 3, so only bad bytes fall back to
        // Windows-1252.
        if (code == ReplacementCharacter && length == 1)
            units += Windows1252Character(static_cast<unsigned char>(text[i]));
        else
            AppendUtf16(units, code);
        i += length;
    }
    return units;
}
