#include "vcl/Platform.h"

#include "vcl/win32/SystemHeaders.h"

TRect ScreenRect()
{
    return Bounds(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

TRect ScreenWorkArea()
{
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        return ScreenRect();
    return Rect(area.left, area.top, area.right, area.bottom);
}

int ScreenPixelsPerInch()
{
    // The program declares itself aware of the screen's density (its manifest): the system then
    // reports the real one and leaves the scaling of stored sizes to the program.
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

double ScreenPixelRatio()
{
    // The program scales its windows itself (ScreenPixelsPerInch): they count device pixels.
    return 1.0;
}
