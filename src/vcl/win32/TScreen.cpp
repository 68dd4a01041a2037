#include "vcl/TScreen.h"

#include "vcl/win32/SystemHeaders.h"

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

TRect TScreen::WorkAreaRect() const
{
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        return Bounds(0, 0, Width(), Height());
    return Rect(area.left, area.top, area.right, area.bottom);
}

int TScreen::PixelsPerInch() const
{
    // The program declares itself aware of the screen's density (its manifest): the system then
    // reports the real one and leaves the scaling of stored sizes to the program.
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}
