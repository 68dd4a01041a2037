#include "vcl/win32/Font.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>

namespace {

HFONT CreateFontNamed(LOGFONTA logFont, const std::string& face)
{
    const std::size_t length = std::min(face.size(), sizeof(logFont.lfFaceName) - 1);
    std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), '\0');
    std::copy_n(face.data(), length, logFont.lfFaceName);
    return CreateFontIndirectA(&logFont);
}

TEXTMETRICA MetricsOf(HFONT font)
{
    TEXTMETRICA metrics{};
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return metrics;
}

// A font drawn as fixed bitmaps (neither vector nor TrueType) exists only in the sizes it was drawn
// at; the system gives the nearest one it has. Only a sans-serif one has a stand-in below.
bool IsBitmapSansSerif(const TEXTMETRICA& metrics)
{
    const bool bitmap = (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) == 0;
    return bitmap && (metrics.tmPitchAndFamily & 0xF0) == FF_SWISS;
}

// Whether the realised font has the height asked for: a negative height is the letters' height
// (the cell without its internal leading), a positive one the cell's, 0 any height.
bool HasTheHeight(const TEXTMETRICA& metrics, LONG height)
{
    if (height < 0)
        return metrics.tmHeight - metrics.tmInternalLeading == -height;
    return height == 0 || metrics.tmHeight == height;
}

bool HasOutlineFace(const char* face)
{
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::copy_n(face, std::min(std::char_traits<char>::length(face), sizeof(wanted.lfFaceName) - 1),
                wanted.lfFaceName);
    // The system may answer for a face it lacks with the one it maps it to: only the face itself
    // counts.
    struct TSearch {
        const char* Face;
        bool Found;
    } search{face, false};
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(
        screen, &wanted,
        [](const LOGFONTA* found, const TEXTMETRICA*, DWORD type, LPARAM data) -> int {
            auto* search = reinterpret_cast<TSearch*>(data);
            if ((type & TRUETYPE_FONTTYPE) && lstrcmpiA(found->lfFaceName, search->Face) == 0)
                search->Found = true;
            return 1;
        },
        reinterpret_cast<LPARAM>(&search), 0);
    ReleaseDC(nullptr, screen);
    return search.Found;
}

// Whether the font asked for would be a bitmap sans-serif face without the height asked for. Found
// out once for each face, height, weight and character set: the program makes the same few fonts
// again and again, and finding out makes a font.
bool LacksTheSize(const LOGFONTA& logFont, const std::string& face)
{
    using TKey = std::tuple<std::string, LONG, LONG, BYTE, BYTE>;
    static std::map<TKey, bool> known;
    const auto [found, added] = known.try_emplace(
        TKey{face, logFont.lfHeight, logFont.lfWeight, logFont.lfItalic, logFont.lfCharSet}, false);
    if (added) {
        HFONT probe = CreateFontNamed(logFont, face);
        const TEXTMETRICA metrics = MetricsOf(probe);
        DeleteObject(probe);
        found->second = IsBitmapSansSerif(metrics) && !HasTheHeight(metrics, logFont.lfHeight);
    }
    return found->second;
}

// The font asked for in an outline sans-serif face: by name, or with an empty name the system's own
// choice of one.
LOGFONTA AsOutlineSansSerif(LOGFONTA logFont)
{
    logFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    return logFont;
}

// How wide the face draws the stem of an "l" 40 pixels tall at that weight.
UINT StemWidth(const std::string& face, LONG weight)
{
    LOGFONTA logFont{};
    logFont.lfHeight = -40;
    logFont.lfWeight = weight;
    logFont.lfCharSet = DEFAULT_CHARSET;
    HFONT font = CreateFontNamed(AsOutlineSansSerif(logFont), face);
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    ABC widths{};
    GetCharABCWidthsW(screen, L'l', L'l', &widths);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return widths.abcB;
}

// The outline face that stands in for a bitmap sans-serif face at sizes it lacks: the one drawn to
// its measures, else the dialog face every Windows since 2000 has, else the system's own choice
// (the empty name). Of the first two, one is taken only where the machine has it and its bold
// draws heavier strokes than its regular, so that bold text stays bold: a machine's copy of a face
// may carry a bold that is its regular drawn again (Wine's Tahoma).
const std::string& OutlineSansSerif()
{
    static const std::string face = [] {
        for (const char* candidate : std::array{"Microsoft Sans Serif", "Tahoma"})
            if (HasOutlineFace(candidate) && StemWidth(candidate, FW_BOLD) > StemWidth(candidate, FW_NORMAL))
                return std::string(candidate);
        return std::string();
    }();
    return face;
}

} // namespace

HFONT CreateFontOf(const TFont& font)
{
    LOGFONTA logFont{};
    // The height is in pixels as stored: a form made for another pixel density has scaled it.
    logFont.lfHeight = font.Height();
    logFont.lfWeight = (font.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = (font.Style() & fsItalic) != 0;
    logFont.lfUnderline = (font.Style() & fsUnderline) != 0;
    logFont.lfStrikeOut = (font.Style() & fsStrikeOut) != 0;
    logFont.lfCharSet = font.Charset();
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // "MS Sans Serif" is such a bitmap face: at 192 pixels per inch, asked for 22-pixel letters,
    // it gives 16 and loses its bold, while the window around the text has grown 2x. At the sizes
    // it has (8 points at 96 pixels per inch) it stays, pixel for pixel.
    if (LacksTheSize(logFont, font.Name()))
        return CreateFontNamed(AsOutlineSansSerif(logFont), OutlineSansSerif());
    return CreateFontNamed(logFont, font.Name());
}
