// The buttons' glyphs at the screen's pixel density: read in the size drawn for it, never the
// 96-pixels-per-inch picture enlarged, and shown pixel for pixel. Run at a Qt scale factor of 1, 1.5
// and 2 on Linux (the device pixel ratio) and under Wine at 96 pixels per inch, each at the form
// densities of 96, 120, 144 and 192.
#include "MainWindowDriver.h"
#include "ScreenDensity.h"
#include "WindowHarness.h"
#include "vcl/EResNotFound.h"
#include "vcl/Platform.h"
#include "vcl/TImageResources.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int GlyphSide = 18;
constexpr TColor Transparent = 0x00FF00FF; // magenta, the glyphs' bottom-left colour
// 120 has no picture of its own: the one for 144 is shrunk to it.
constexpr int Densities[] = {96, 120, 144, 192};

// The colour (0x00BBGGRR) of a pixel of an XPM picture of one character per pixel.
TColor XpmPixel(TImageResources::TXpm xpm, int x, int y)
{
    int width = 0, height = 0, colours = 0;
    std::sscanf(xpm[0], "%d %d %d", &width, &height, &colours);
    const char key = xpm[1 + colours + y][x];
    for (int i = 1; i <= colours; ++i)
        if (xpm[i][0] == key) {
            unsigned rgb = 0;
            std::sscanf(xpm[i] + 5, "%6x", &rgb);
            return static_cast<TColor>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
        }
    return -1;
}

// How many of the glyph's pixels differ from the 96-pixels-per-inch picture enlarged to its size by
// repeating pixels.
int PixelsUnlikeEnlarged(const TBitmap& glyph, TImageResources::TXpm original, int side)
{
    int unlike = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            unlike += glyph.Pixel(x, y) != XpmPixel(original, x * GlyphSide / side, y * GlyphSide / side);
    return unlike;
}

// A fingerprint (FNV-1a) of a picture's pixels, to see that the hand-drawn pictures stay as drawn.
std::uint32_t Fingerprint(const TBitmap& picture, int side)
{
    std::uint32_t hash = 2166136261u;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            hash ^= static_cast<std::uint32_t>(picture.Pixel(x, y));
            hash *= 16777619u;
        }
    return hash;
}

// Whether every opaque pixel of the glyph shows in the picture, at one place, unchanged.
bool ShowsWhole(const TBitmap& picture, const TBitmap& glyph, int side)
{
    const auto showsAt = [&](int left, int top) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const TColor ink = glyph.Pixel(x, y);
                if (ink != Transparent && picture.Pixel(left + x, top + y) != ink)
                    return false;
            }
        return true;
    };
    for (int top = 0; top + side <= picture.Height(); ++top)
        for (int left = 0; left + side <= picture.Width(); ++left)
            if (showsAt(left, top))
                return true;
    return false;
}

} // namespace

TEST(Glyphs, ReadInTheSizeDrawnForTheDensity)
{
    const struct {
        const char* name;
        std::uint32_t asDrawn; // the fingerprint of the hand-drawn 18 x 18 picture
    } glyphs[] = {{"BTNCONVERT", 0xB6D21C8Fu}, {"BTNQUIT", 0xEE01C221u}};
    for (const auto& g : glyphs)
        for (const int density : Densities) {
            const int side = static_cast<int>(std::lround(GlyphSide * density / 96.0 * ScreenPixelRatio()));
            SCOPED_TRACE(std::string(g.name) + " at " + std::to_string(density) + " pixels per inch, " +
                         std::to_string(side) + " pixels");
            TBitmap glyph;
            glyph.LoadFromResourceName(HInstance, g.name, density);
            // Its room in the window's coordinates, and its own pixels.
            EXPECT_EQ(glyph.Width(), MulDiv(GlyphSide, density, 96));
            EXPECT_EQ(glyph.Height(), MulDiv(GlyphSide, density, 96));
            EXPECT_NE(glyph.Pixel(side - 1, side - 1), -1);
            EXPECT_EQ(glyph.Pixel(side, 0), -1);
            EXPECT_EQ(glyph.Pixel(0, side), -1);
            EXPECT_EQ(glyph.Pixel(0, side - 1), Transparent);
            if (side == GlyphSide)
                EXPECT_EQ(Fingerprint(glyph, side), g.asDrawn);
            else
                EXPECT_GT(PixelsUnlikeEnlarged(glyph, TImageResources::Find(g.name), side), 0)
                    << "drawn for its size, not enlarged";
        }
}

TEST(Glyphs, ChooseTheSourceDrawnForTheScaleElseTheNextLarger)
{
    const auto sourceOf = [](int side) {
        for (TImageResources::TXpm picture : TImageResources::Sizes("btnconvert"))
            if (std::atoi(picture[0]) == side)
                return picture;
        return TImageResources::TXpm{};
    };
    const struct {
        double scale;
        int source;
        int shown;
    } cases[] = {{1, 18, 18}, {1.25, 27, 23}, {1.5, 27, 27}, {1.75, 36, 32}, {2, 36, 36}, {3, 36, 54}};
    for (const auto& c : cases) {
        const TImageResources::TChoice choice = TImageResources::Find("btnconvert", c.scale);
        EXPECT_EQ(choice.Picture, sourceOf(c.source)) << c.scale;
        EXPECT_EQ(choice.Width, c.shown) << c.scale;
        EXPECT_EQ(choice.Height, c.shown) << c.scale;
    }
    EXPECT_EQ(TImageResources::Find("NOSUCHPICTURE", 2).Picture, nullptr);
    TBitmap glyph;
    EXPECT_THROW(glyph.LoadFromResourceName(HInstance, "NOSUCHPICTURE", 192), EResNotFound);
    EXPECT_THROW(glyph.LoadFromResourceName(nullptr, "BTNCONVERT", 192), EResNotFound);
}

TEST(Glyphs, ButtonsShowTheirGlyphPixelForPixel)
{
    TMainWindowDriver person;
    for (const int density : Densities) {
        SCOPED_TRACE(std::to_string(density) + " pixels per inch");
        const TScreenDensity screen(density);
        TfrmMain form(nullptr);
        form.Show();
        WindowHarness::ProcessPaints();
        for (TSpeedButton* button : {form.btnConvert, form.btnQuit}) {
            TBitmap picture;
            WindowHarness::Grab(button, picture);
            const TBitmap& glyph = *button->Glyph();
            int side = 0;
            while (glyph.Pixel(side, 0) != -1)
                ++side;
            EXPECT_TRUE(ShowsWhole(picture, glyph, side)) << button->Name();
        }
    }
}
