#include "vcl/TCanvas.h"

#include "vcl/win32/Font.h"
#include "vcl/win32/NativeWindow.h"
#include "vcl/win32/PaintScope.h"

namespace {
const TPaintScope* InnermostPaint = nullptr;
}

TPaintScope::TPaintScope(const TCanvas& canvas, HDC dc) : FCanvas(canvas), FDc(dc), FOuter(InnermostPaint)
{
    InnermostPaint = this;
}

TPaintScope::~TPaintScope()
{
    InnermostPaint = FOuter;
}

HDC TPaintScope::LentTo(const TCanvas& canvas)
{
    for (const TPaintScope* scope = InnermostPaint; scope; scope = scope->FOuter)
        if (&scope->FCanvas == &canvas)
            return scope->FDc;
    return nullptr;
}

// The canvas's font as a font handle, and the device context it measures on outside paints (made
// on first use).
struct TCanvas::TDeviceContext {
    HFONT Font = nullptr;
    HDC MeasuringDc = nullptr;

    ~TDeviceContext()
    {
        if (MeasuringDc)
            DeleteDC(MeasuringDc);
        if (Font)
            DeleteObject(Font);
    }

    // Gives the device context the canvas's font and text colour; text draws without a background.
    void Prepare(HDC dc, const TFont& font) const
    {
        SelectObject(dc, Font);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(font.Color())));
        SetBkMode(dc, TRANSPARENT);
    }
};

TCanvas::TCanvas() : FFont(std::make_unique<TFont>()), FDeviceContext(std::make_unique<TDeviceContext>())
{
    FDeviceContext->Font = CreateFontOf(*FFont);
    FFont->OnChange = [this] {
        HFONT previous = FDeviceContext->Font;
        FDeviceContext->Font = CreateFontOf(*FFont);
        // The device contexts that hold the old font take the new one before it goes.
        if (FDeviceContext->MeasuringDc)
            FDeviceContext->Prepare(FDeviceContext->MeasuringDc, *FFont);
        if (HDC lent = TPaintScope::LentTo(*this))
            FDeviceContext->Prepare(lent, *FFont);
        DeleteObject(previous);
    };
}

TCanvas::~TCanvas() = default;

HDC TCanvas::Handle() const
{
    // A lent device context is prepared at every call: the painter restores its state between
    // paints, and the next paint may get the same handle.
    if (HDC lent = TPaintScope::LentTo(*this)) {
        FDeviceContext->Prepare(lent, *FFont);
        return lent;
    }
    if (!FDeviceContext->MeasuringDc) {
        FDeviceContext->MeasuringDc = CreateCompatibleDC(nullptr);
        FDeviceContext->Prepare(FDeviceContext->MeasuringDc, *FFont);
    }
    return FDeviceContext->MeasuringDc;
}

void TCanvas::FillRect(const TRect& rect)
{
    HDC dc = TPaintScope::LentTo(*this);
    if (!dc)
        return;
    const RECT area = {rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::FillRect(dc, &area, TSolidBrush(FBrushColor));
}

void TCanvas::Draw(int x, int y, const TIcon& icon)
{
    HDC dc = TPaintScope::LentTo(*this);
    if (dc && !icon.Empty())
        DrawIconEx(dc, x, y, icon.Handle(), 0, 0, 0, nullptr, DI_NORMAL);
}

TPoint TCanvas::TextExtent(std::string_view text) const
{
    SIZE extent{};
    GetTextExtentPoint32A(Handle(), text.data(), static_cast<int>(text.size()), &extent);
    return {extent.cx, extent.cy};
}
