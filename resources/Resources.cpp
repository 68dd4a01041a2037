// The program's own pictures, built into it: the window icon and the two button glyphs, 16 colours
// each. The glyphs' bottom-left colour (magenta) is their transparent colour. Each comes as drawn
// by hand for 96 pixels per inch, and redrawn for 1.5 and 2 times that density by
// scripts/draw-pictures.py from the same shapes.
#include "vcl/TImageResources.h"

#include "btnconvert-27.xpm"
#include "btnconvert-36.xpm"
#include "btnconvert.xpm"
#include "btnquit-27.xpm"
#include "btnquit-36.xpm"
#include "btnquit.xpm"
#include "mainicon-48.xpm"
#include "mainicon-64.xpm"
#include "mainicon.xpm"

namespace {

const bool Registered = [] {
    TImageResources::Register("MAINICON", {mainicon_xpm, mainicon_48_xpm, mainicon_64_xpm});
    TImageResources::Register("BTNCONVERT", {btnconvert_xpm, btnconvert_27_xpm, btnconvert_36_xpm});
    TImageResources::Register("BTNQUIT", {btnquit_xpm, btnquit_27_xpm, btnquit_36_xpm});
    return true;
}();

} // namespace
