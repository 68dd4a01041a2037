#include "vcl/TCanvas.h"

#include "vcl/Platform.h"
#include "vcl/TBitmap.h"

TCanvas::TCanvas() : FFont(std::make_unique<TFont>()), FPeer(MakeCanvasPeer(*this))
{
    FPeer->FontChanged(*FFont);
    FFont->OnChange = [this] { FPeer->FontChanged(*FFont); };
}

TCanvas::~TCanvas() = default;

HDC__* TCanvas::Handle() const
{
    return FPeer->Handle();
}

void TCanvas::FillRect(const TRect& rect)
{
    FPeer->FillRect(rect, FBrushColor);
}

void TCanvas::DrawBevel(const TRect& rect, TColor light, TColor dark)
{
    FPeer->DrawBevel(rect, light, dark);
}

void TCanvas::Draw(int x, int y, const TIcon& icon)
{
    if (!icon.Empty())
        FPeer->DrawIcon(x, y, icon);
}

void TCanvas::DrawGlyph(int x, int y, const TBitmap& glyph)
{
    if (!glyph.Empty())
        FPeer->DrawGlyph(x, y, glyph);
}

void TCanvas::TextRect(const TRect& rect, std::string_view text, TAlignment alignment, TAmpersands ampersands)
{
    FPeer->TextRect(rect, text, alignment, ampersands, FFont->Color());
}

int TCanvas::TextRectWidth(std::string_view text, TAmpersands ampersands) const
{
    return FPeer->TextRectWidth(text, ampersands);
}

TPoint TCanvas::TextExtent(std::string_view text) const
{
    return FPeer->TextExtent(text);
}
