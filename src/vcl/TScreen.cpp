/*
 * Answers each TScreen query from the platform's screen measurements; Screen points at the one
 * instance made here.
 */
#include "vcl/TScreen.h"

#include "vcl/Platform.h"

namespace {
TScreen TheScreen;
}
TScreen* Screen = &TheScreen;

int TScreen::Width() const { return ScreenRect().Width(); }
int TScreen::Height() const { return ScreenRect().Height(); }
TRect TScreen::WorkAreaRect() const { return ScreenWorkArea(); }
int TScreen::PixelsPerInch() const { return ScreenPixelsPerInch(); }
