/*
 * Stores the font's attributes and calls OnChange after each setter and after Assign. Size
 * converts to and from Height at 96 pixels per inch, with a minus sign marking a character height.
 */
#include "vcl/TFont.h"

#include "vcl/WinApi.h"

static_assert(DefaultCharset == DEFAULT_CHARSET);

namespace {
constexpr int ScreenPixelsPerInch = 96;
}

void TFont::Assign(const TFont& source)
{
    // Assigning a font to itself returns at once and raises no OnChange.
    if (&source == this)
        return;
    FCharset = source.FCharset;
    FColor = source.FColor;
    FHeight = source.FHeight;
    FName = source.FName;
    FStyle = source.FStyle;
    Changed();
}

void TFont::SetCharset(TFontCharset value) { FCharset = value; Changed(); }
void TFont::SetColor(TColor value) { FColor = value; Changed(); }
void TFont::SetHeight(int value) { FHeight = value; Changed(); }
void TFont::SetName(std::string_view value) { FName = value; Changed(); }
void TFont::SetStyle(TFontStyles value) { FStyle = value; Changed(); }

// MulDiv rounds to the nearest value. Height -11 gives -MulDiv(-11, 72, 96) = 8 points, and
// SetSize(8) gives -MulDiv(8, 96, 72) = -11.
int TFont::Size() const { return -MulDiv(FHeight, 72, ScreenPixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch, 72)); }

bool TFont::operator==(const TFont& other) const
{
    return FCharset == other.FCharset && FColor == other.FColor && FHeight == other.FHeight &&
           FName == other.FName && FStyle == other.FStyle;
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}
