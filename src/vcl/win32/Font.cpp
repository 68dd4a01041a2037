#include "vcl/win32/Font.h"

#include <algorithm>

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
    const std::size_t length = std::min(font.Name().size(), sizeof(logFont.lfFaceName) - 1);
    std::copy_n(font.Name().data(), length, logFont.lfFaceName);
    return CreateFontIndirectA(&logFont);
}
