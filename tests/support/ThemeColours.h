#pragma once
// Themes for the tests of what a user reads: a theme given as the system's colours of text and
// backgrounds, installed for the life of an object (the colours it replaced come back), and the
// contrast of a text in a picture against what is behind it.

#include "components/Contrast.h"
#include "vcl/TBitmap.h"
#include "vcl/WinApi.h"

#include <algorithm>
#include <array>

struct TTheme {
    const char* Name;
    COLORREF WindowText, Window, BtnFace, BtnText; // 0x00BBGGRR
};

// A dark palette: the "darker" colour scheme of Qt's configuration tool, white text on grey
// buttons (#424245) and fields (#3d3d3d).
inline constexpr TTheme DarkPalette{"dark palette", 0x00FFFFFF, 0x003D3D3D, 0x00454242, 0x00FFFFFF};
// High contrast: white text on black, as the system's "High Contrast Black" scheme has it.
inline constexpr TTheme HighContrastBlack{"high contrast", 0x00FFFFFF, 0x00000000, 0x00000000, 0x00FFFFFF};

class TThemeColours {
public:
    explicit TThemeColours(const TTheme& theme)
    {
        for (std::size_t i = 0; i < Elements.size(); ++i)
            FPrevious[i] = GetSysColor(Elements[i]);
        const std::array<COLORREF, 4> colours{theme.WindowText, theme.Window, theme.BtnFace, theme.BtnText};
        SetSysColors(static_cast<int>(Elements.size()), Elements.data(), colours.data());
    }
    ~TThemeColours() { SetSysColors(static_cast<int>(Elements.size()), Elements.data(), FPrevious.data()); }

    TThemeColours(const TThemeColours&) = delete;
    TThemeColours& operator=(const TThemeColours&) = delete;

private:
    static constexpr std::array<INT, 4> Elements{COLOR_WINDOWTEXT, COLOR_WINDOW, COLOR_BTNFACE, COLOR_BTNTEXT};
    std::array<COLORREF, 4> FPrevious{};
};

// The contrast of the text in the picture's area against what is behind it, where the picture's
// row `backgroundRow` shows the background alone: the text's colour is the pixel that stands out
// most from the background of its column, and its contrast the lowest it has against the
// background of any column of the area.
inline double TextContrast(const TBitmap& picture, const TRect& area, int backgroundRow)
{
    TColor ink = picture.Pixel(area.Left, backgroundRow);
    double mostApart = 1;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (const double c = ContrastRatio(picture.Pixel(x, y), picture.Pixel(x, backgroundRow)); c > mostApart) {
                mostApart = c;
                ink = picture.Pixel(x, y);
            }
    double lowest = 21;
    for (int x = area.Left; x < area.Right; ++x)
        lowest = std::min(lowest, ContrastRatio(ink, picture.Pixel(x, backgroundRow)));
    return lowest;
}
