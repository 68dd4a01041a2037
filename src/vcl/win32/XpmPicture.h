#pragma once
// Reads the program's own pictures (TImageResources), which are XPM text: a line "width height
// colours characters-per-pixel", then one line per colour ("key c #RRGGBB" or "key c None"), then
// one line per row of pixels.

#include "vcl/TImageResources.h"

#include <cstdint>
#include <vector>

struct TXpmPicture {
    int Width = 0;
    int Height = 0;
    // Each pixel as 0x00RRGGBB, top row first; a "None" pixel is black.
    std::vector<std::uint32_t> Pixels;
};

// The picture the XPM text describes; an empty picture for text that is not an XPM picture. The
// program's own pictures are made with it, so a fault there is a fault of the program itself.
TXpmPicture ReadXpm(TImageResources::TXpm xpm);
