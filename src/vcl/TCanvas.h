#pragma once
// A drawing surface with a font and a brush colour. Its Handle is the device context that the
// Windows calls (GradientFill, DrawTextA, GetTextExtentPointA) take. Outside painting it still
// measures text in its font. Each platform implements the whole class over its device contexts:
// while a control paints, the platform lends the canvas the surface to draw on.

#include "vcl/TFont.h"
#include "vcl/TIcon.h"

#include <memory>
#include <string_view>

// A device context, the HDC of vcl/WinApi.h.
struct HDC__;

class TCanvas : public TObject {
public:
    TCanvas();
    ~TCanvas() override;

    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value) { FFont->Assign(*value); }

    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor value) { FBrushColor = value; }

    // Fills the rectangle with the brush colour; nothing while the canvas is not painting.
    void FillRect(const TRect& rect);
    // Draws the icon in its natural size with its top-left corner at (x, y); nothing while the
    // canvas is not painting or the icon is empty.
    void Draw(int x, int y, const TIcon& icon);
    // The width and height of the text in the canvas's font.
    TPoint TextExtent(std::string_view text) const;

    HDC__* Handle() const;

private:
    // The platform's drawing surface behind Handle.
    struct TDeviceContext;

    std::unique_ptr<TFont> FFont;
    TColor FBrushColor = clBtnFace;
    std::unique_ptr<TDeviceContext> FDeviceContext;
};
