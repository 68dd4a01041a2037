// Drawing of the speed button: frame, glyph and caption, with the system's own calls.
#include "vcl/TSpeedButton.h"

#include "vcl/win32/BitmapImage.h"
#include "vcl/win32/NativeWindow.h"

namespace {

// A bevel of one pixel: `light` along the top and left edges, `dark` along the bottom and right.
void DrawBevel(HDC dc, const RECT& r, TColor light, TColor dark)
{
    const RECT edges[] = {{r.left, r.top, r.right, r.top + 1},
                          {r.left, r.top, r.left + 1, r.bottom},
                          {r.left, r.bottom - 1, r.right, r.bottom},
                          {r.right - 1, r.top, r.right, r.bottom}};
    for (int i = 0; i < 4; ++i)
        FillRect(dc, &edges[i], TSolidBrush(i < 2 ? light : dark));
}

// Draws the glyph with its top-left corner at (x, y); every pixel of the colour of its bottom-left
// pixel lets what is behind it show.
void DrawGlyph(HDC dc, int x, int y, const TBitmapImage& glyph)
{
    GdiFlush();
    const std::uint32_t paper = glyph.Pixels[(glyph.Height - 1) * glyph.Width];
    const COLORREF transparent = RGB((paper >> 16) & 0xFF, (paper >> 8) & 0xFF, paper & 0xFF);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, glyph.Bitmap);
    GdiTransparentBlt(dc, x, y, glyph.Width, glyph.Height, source, 0, 0, glyph.Width, glyph.Height, transparent);
    SelectObject(source, previous);
    DeleteDC(source);
}

} // namespace

void TSpeedButton::Paint()
{
    HDC dc = Canvas()->Handle();
    const RECT area = {0, 0, Width(), Height()};
    const bool down = MousePressed();

    if (!FFlat || !FTransparent)
        FillRect(dc, &area, TSolidBrush(Color()));
    if (!FFlat) {
        // The raised (or, while pressed, sunken) two-pixel frame of a push button.
        DrawBevel(dc, area, down ? cl3DDkShadow : clBtnHighlight, down ? clBtnHighlight : cl3DDkShadow);
        const RECT inner = {1, 1, Width() - 1, Height() - 1};
        DrawBevel(dc, inner, down ? clBtnShadow : clBtnFace, down ? clBtnFace : clBtnShadow);
    } else if (down) {
        DrawBevel(dc, area, clBtnShadow, clBtnHighlight);
    } else if (FMouseInControl) {
        DrawBevel(dc, area, clBtnHighlight, clBtnShadow);
    }

    // Glyph and caption are centred together and move with the pressed face. "&" underlines the
    // letter after it, as DrawTextA draws it.
    RECT textArea = {0, 0, 0, 0};
    if (!FCaption.empty())
        DrawTextA(dc, FCaption.c_str(), static_cast<int>(FCaption.size()), &textArea, DT_CALCRECT | DT_SINGLELINE);
    const int textWidth = textArea.right;
    const int glyphWidth = FGlyph->Empty() ? 0 : FGlyph->Width();
    const int gap = glyphWidth > 0 && textWidth > 0 ? FSpacing : 0;
    const int offset = down ? 1 : 0;
    int x = (Width() - (glyphWidth + gap + textWidth)) / 2 + offset;
    if (glyphWidth > 0) {
        DrawGlyph(dc, x, (Height() - FGlyph->Height()) / 2 + offset, FGlyph->Image());
        x += glyphWidth + gap;
    }
    if (textWidth > 0) {
        RECT caption = {x, offset, x + textWidth, Height() + offset};
        DrawTextA(dc, FCaption.c_str(), static_cast<int>(FCaption.size()), &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}
