/*
 * Draws through a device context that holds the canvas's font as a QFont, with its TFont as the
 * source, and the painter a TDeviceContextScope on the canvas's Handle lends it, as the panel's
 * paint does. Drawing calls do nothing while no painter is lent.
 */
#include "vcl/TCanvas.h"

#include "vcl/qt/DeviceContext.h"
#include "vcl/qt/Icon.h"
#include "vcl/qt/QtConvert.h"

// The canvas's device context is the one the Windows calls take.
struct TCanvas::TDeviceContext : HDC__ {};

TCanvas::TCanvas() : FFont(std::make_unique<TFont>()), FDeviceContext(std::make_unique<TDeviceContext>())
{
    FDeviceContext->Font = ToQFont(*FFont);
    FDeviceContext->Source = FFont.get();
    // Keeps the QFont in step with every later font change, and hands it to a painter already in
    // use so the change shows at once.
    FFont->OnChange = [this] {
        FDeviceContext->Font = ToQFont(*FFont);
        if (FDeviceContext->Painter)
            FDeviceContext->Painter->setFont(FDeviceContext->Font);
    };
}

TCanvas::~TCanvas() = default;

HDC TCanvas::Handle() const
{
    return FDeviceContext.get();
}

void TCanvas::FillRect(const TRect& rect)
{
    if (FDeviceContext->Painter)
        FDeviceContext->Painter->fillRect(ToQRect(rect), ToQColor(FBrushColor));
}

void TCanvas::Draw(int x, int y, const TIcon& icon)
{
    if (FDeviceContext->Painter && !icon.Empty())
        FDeviceContext->Painter->drawImage(x, y, icon.Handle()->Picture);
}

TPoint TCanvas::TextExtent(std::string_view text) const
{
    return MeasureText(FDeviceContext.get(), text);
}
