#pragma once
// Lends a device context to a canvas for the length of one paint: meanwhile the canvas's Handle is
// that device context, with the canvas's font and text colour chosen and text drawn without a
// background. Outside a paint a canvas measures on a device context of its own, and what it draws
// there shows nowhere. Paints may nest; the caller saves and restores the device context's state.

#include "vcl/TCanvas.h"
#include "vcl/win32/SystemHeaders.h"

class TPaintScope {
public:
    TPaintScope(const TCanvas& canvas, HDC dc);
    ~TPaintScope();

    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

    // The device context lent to the canvas, or null while it paints nowhere.
    static HDC LentTo(const TCanvas& canvas);

private:
    const TCanvas& FCanvas;
    HDC FDc;
    const TPaintScope* FOuter;
};
