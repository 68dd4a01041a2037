/*
 * Turns XPM text into pixels: the header gives the size, colour count and key length, the colour
 * lines build a key-to-colour map, and each row is cut into keys looked up there; a bad header or
 * a short line gives an empty picture.
 */
#include "vcl/win32/XpmPicture.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

TXpmPicture ReadXpm(TImageResources::TXpm xpm)
{
    int width = 0, height = 0, colors = 0, charsPerPixel = 0;
    if (!xpm || std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colors, &charsPerPixel) != 4 || width < 1 ||
        height < 1 || colors < 1 || charsPerPixel < 1)
        return {};

    std::map<std::string, std::uint32_t> palette;
    for (int i = 1; i <= colors; ++i) {
        const char* line = xpm[i];
        if (std::strlen(line) < static_cast<std::size_t>(charsPerPixel))
            return {};
        const std::string key(line, static_cast<std::size_t>(charsPerPixel));
        const char* hex = std::strstr(line + charsPerPixel, "c #");
        unsigned rgb = 0;
        // Reads up to six hex digits after "c #", so "c #FF8000" gives 0xFF8000.
        if (hex && std::sscanf(hex + 3, "%6x", &rgb) == 1)
            palette[key] = rgb;
        else
            palette[key] = 0; // "None" and colour names: black, as a picture without them shows
    }

    TXpmPicture picture{width, height, {}};
    picture.Pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + colors + y];
        // Each pixel takes charsPerPixel characters, so a row 16 pixels wide with 2-character keys
        // needs at least 32.
        if (std::strlen(row) < static_cast<std::size_t>(width * charsPerPixel))
            return {};
        for (int x = 0; x < width; ++x) {
            const auto found = palette.find(std::string(row + x * charsPerPixel, static_cast<std::size_t>(charsPerPixel)));
            // A key missing from the palette reads as black.
            picture.Pixels.push_back(found == palette.end() ? 0 : found->second);
        }
    }
    return picture;
}
