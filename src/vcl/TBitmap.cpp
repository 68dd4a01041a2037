#include "vcl/TBitmap.h"

#include "vcl/EResNotFound.h"
#include "vcl/Platform.h"
#include "vcl/TScreen.h"
#include "vcl/WinApi.h"

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name, int pixelsPerInch)
{
    const int density = pixelsPerInch > 0 ? pixelsPerInch : Screen->PixelsPerInch();
    const double scale = density / 96.0 * ScreenPixelRatio();
    const TImageResources::TChoice choice = instance == HInstance ? TImageResources::Find(name, scale)
                                                                   : TImageResources::TChoice{};
    if (!choice.Picture)
        throw EResNotFound(name);
    SetPicture(choice);
    Changed();
}

void TBitmap::Changed()
{
    if (OnChange)
        OnChange();
}
