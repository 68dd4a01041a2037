#pragma once
// A drawing surface with a font and a brush colour, and the few ways the program draws on it. While
// a control paints, the platform lends the canvas the window system's surface; outside painting it
// draws nothing but still measures text in its font. Its Handle is the device context that the
// Windows calls of vcl/WinApi.h (GradientFill, DrawTextA, GetTextExtentPointA) take.

#include "vcl/TFont.h"
#include "vcl/TIcon.h"

#include <cstdint>
#include <memory>
#include <string_view>

class TBitmap;
class TCanvasPeer;
// A device context, the HDC of vcl/WinApi.h.
struct HDC__;

// What "&" means in a text that TextRect draws: it marks the next letter as the accelerator key
// (the letter is underlined, the "&" itself is neither shown nor measured, "&&" shows one "&"), or
// it is a character like any other.
enum class TAmpersands : std::uint8_t { MarkAccelerator, AsText };

class TCanvas : public TObject {
public:
    TCanvas();
    ~TCanvas() override;

    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value) { FFont->Assign(*value); }

    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor value) { FBrushColor = value; }

    // Fills the rectangle with the brush colour.
    void FillRect(const TRect& rect);
    // A bevel one pixel wide along the rectangle's inner edges: light along the top and left, dark
    // along the bottom and right.
    void DrawBevel(const TRect& rect, TColor light, TColor dark);
    // Draws the icon in its natural size with its top-left corner at (x, y); nothing for an empty
    // icon.
    void Draw(int x, int y, const TIcon& icon);
    // Draws the glyph with its top-left corner at (x, y); its pixels of the colour of its
    // bottom-left pixel let what is behind them show.
    void DrawGlyph(int x, int y, const TBitmap& glyph);
    // Draws the text as one line in the font and its colour, centred from top to bottom in the
    // rectangle and placed across it by alignment (taLeftJustify or taCenter), on no background.
    void TextRect(const TRect& rect, std::string_view text, TAlignment alignment, TAmpersands ampersands);
    // How wide TextRect draws the text, in the font's own metrics.
    int TextRectWidth(std::string_view text, TAmpersands ampersands) const;
    // The width and height of the text in the canvas's font, as GetTextExtentPointA measures it.
    TPoint TextExtent(std::string_view text) const;

    HDC__* Handle() const;

private:
    std::unique_ptr<TFont> FFont;
    TColor FBrushColor = clBtnFace;
    std::unique_ptr<TCanvasPeer> FPeer;
};
