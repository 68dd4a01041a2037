#pragma once
// The pictures built into the program, found by name as the platform finds a module's resources
// (the window icon "MAINICON", the button glyphs). Each is XPM text: rows of characters, one per
// pixel, after a table of what colour each character stands for. A picture may come in several
// sizes, each drawn for its own size, so that it stays sharp on screens of high pixel density.

#include <initializer_list>
#include <string_view>
#include <vector>

class TImageResources {
public:
    using TXpm = const char* const*;

    // The source to draw a picture from, and the size in pixels to show it at.
    struct TChoice {
        TXpm Picture = nullptr;
        int Width = 0;
        int Height = 0;
    };

    // Makes a picture known by name, in the sizes it was drawn in, its size for 96 pixels per inch
    // first; the program's resource file does it as the program starts.
    static void Register(std::string_view name, std::initializer_list<TXpm> sizes);
    // The picture of that name at its size for 96 pixels per inch (letter case ignored, as the
    // platform does), or null.
    static TXpm Find(std::string_view name);
    // The picture of that name for showing `scale` times its size for 96 pixels per inch (the size
    // rounded to whole pixels): the source drawn at that size, else the next larger one, else the
    // largest. A null Picture when the program has none of that name.
    static TChoice Find(std::string_view name, double scale);
    // Every size the picture of that name was drawn in, as registered; empty when there is none.
    static std::vector<TXpm> Sizes(std::string_view name);
};
