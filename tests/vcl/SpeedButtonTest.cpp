/*
 * Tests TSpeedButton's defaults, drawing and clicks by grabbing its pixels through WindowHarness
 * after each change. The fixture puts a 40 x 22 button at (10, 10) on a maroon form, counts
 * OnClick calls, and can give the button an 8 x 8 glyph whose magenta pixels are transparent.
 * GlyphLeft grabs anew and finds the first column showing glyph ink. Pixel positions in the tests
 * are relative to the button's own grab, not to the form.
 */
#include "vcl/TForm.h"
#include "vcl/TSpeedButton.h"
#include "WindowHarness.h"

#include <gtest/gtest.h>

namespace {

// The form's colour: where a flat or transparent button draws nothing, its grab shows exactly this
// value.
constexpr TColor Background = clMaroon;
constexpr TColor GlyphInk = clBlue;
constexpr TColor GlyphPaper = 0x00FF00FF; // magenta, the glyph's transparent colour

struct SpeedButtonTest : testing::Test {
    TForm form{nullptr};
    // Created with the form as owner and not deleted by the fixture.
    TSpeedButton* button = new TSpeedButton(&form);
    TBitmap picture;
    int clicks = 0;

    SpeedButtonTest()
    {
        form.SetColor(Background);
        button->SetParent(&form);
        button->SetBounds(10, 10, 40, 22);
        // The lambda captures this, so each click raises the fixture's own counter.
        button->OnClick = [this](TObject*) { ++clicks; };
    }
    // Each grab overwrites picture, so a test that needs an earlier picture copies it first.
    void Grab() { WindowHarness::Grab(button, picture); }
    // An 8 x 8 glyph: a 4 x 4 ink square in its top-left corner, transparent paper elsewhere.
    void GiveGlyph()
    {
        TBitmap glyph;
        glyph.SetSize(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                glyph.SetPixel(x, y, x < 4 && y < 4 ? GlyphInk : GlyphPaper);
        button->SetGlyph(&glyph);
    }
    // The leftmost column that shows glyph ink, or -1.
    int GlyphLeft()
    {
        // Grabs anew so the column found reflects the latest caption and spacing.
        Grab();
        // The outer loop runs over columns, so the first match is in the leftmost inked column.
        for (int x = 0; x < picture.Width(); ++x)
            for (int y = 0; y < picture.Height(); ++y)
                if (picture.Pixel(x, y) == GlyphInk)
                    return x;
        return -1;
    }
};

} // namespace

TEST_F(SpeedButtonTest, NewButtonHasThePlatformDefaults)
{
    // A separate button without an owner, so the fixture's bounds don't apply to it.
    TSpeedButton fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 23);
    EXPECT_EQ(fresh.Height(), 22);
    EXPECT_EQ(fresh.Spacing(), 4);
    EXPECT_FALSE(fresh.Flat());
    EXPECT_TRUE(fresh.Transparent());
    EXPECT_TRUE(fresh.Glyph()->Empty());
}

TEST_F(SpeedButtonTest, FlatButtonShowsItsFrameOnlyUnderTheMouse)
{
    const TColor light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
    button->SetFlat(true);
    Grab();
    // Flat and not under the mouse, the corners show the form colour: no frame is drawn.
    EXPECT_EQ(picture.Pixel(0, 0), Background);
    EXPECT_EQ(picture.Pixel(39, 21), Background);

    WindowHarness::MouseEnter(button);
    Grab();
    EXPECT_EQ(picture.Pixel(0, 0), light) << "raised";
    EXPECT_EQ(picture.Pixel(39, 21), dark);

    // Pressing swaps the bevel colours: the top-left corner turns dark and the bottom-right light.
    WindowHarness::MouseDown(button, 5, 5);
    Grab();
    EXPECT_EQ(picture.Pixel(0, 0), dark) << "sunken while pressed";
    EXPECT_EQ(picture.Pixel(39, 21), light);

    WindowHarness::MouseUp(button, 5, 5);
    WindowHarness::MouseLeave(button);
    Grab();
    EXPECT_EQ(picture.Pixel(0, 0), Background);
}

TEST_F(SpeedButtonTest, TransparentButtonLetsTheBackgroundShow)
{
    button->SetFlat(true);
    Grab();
    // (20, 11) is the middle of the 40 x 22 button.
    EXPECT_EQ(picture.Pixel(20, 11), Background);
    button->SetTransparent(false);
    Grab();
    EXPECT_EQ(picture.Pixel(20, 11), ColorToRGB(clBtnFace));
}

TEST_F(SpeedButtonTest, ClickComesOnReleaseInside)
{
    WindowHarness::MouseDown(button, 5, 5);
    EXPECT_EQ(clicks, 0);
    WindowHarness::MouseUp(button, 5, 5);
    EXPECT_EQ(clicks, 1);

    WindowHarness::MouseDown(button, 5, 5);
    WindowHarness::MouseUp(button, 60, 5);
    EXPECT_EQ(clicks, 1) << "released outside";
    // The first release ended the press, so this second release has no press before it.
    WindowHarness::MouseUp(button, 5, 5);
    EXPECT_EQ(clicks, 1) << "released without a press";

    // Click makes a whole press and release, which counts once.
    WindowHarness::Click(button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(SpeedButtonTest, GlyphPaperColourIsTransparent)
{
    button->SetFlat(true);
    GiveGlyph();
    // Alone, the 8 x 8 glyph stands in the middle of the 40 x 22 button.
    EXPECT_EQ(GlyphLeft(), 16);
    // The glyph is centred: (40 - 8) / 2 = 16 across and (22 - 8) / 2 = 7 down, so the ink covers
    // columns 16 to 19 and rows 7 to 10.
    EXPECT_EQ(picture.Pixel(16, 7), GlyphInk);
    // (23, 14) is the glyph's bottom-right pixel, which is paper.
    EXPECT_EQ(picture.Pixel(23, 14), Background) << "the glyph's paper shows what is behind";
}

TEST_F(SpeedButtonTest, SpacingSeparatesGlyphAndCaption)
{
    GiveGlyph();
    button->SetCaption("Go");
    button->SetSpacing(0);
    const int close = GlyphLeft();
    // Setting the spacing to 10 adds 10 pixels to the glyph-and-caption group, half of which is
    // taken off its left.
    button->SetSpacing(10);
    const int apart = GlyphLeft();
    // Glyph and caption stay centred together: the glyph moves left by half the extra space.
    EXPECT_EQ(close - apart, 5);
}

TEST_F(SpeedButtonTest, AmpersandUnderlinesTheNextLetter)
{
    button->SetFlat(true);
    button->SetCaption("W");
    Grab();
    TBitmap plain;
    plain.Assign(picture);
    button->SetCaption("&W");
    Grab();

    // The same letter, with extra ink only below it.
    int firstChangedRow = -1;
    for (int y = 0; y < picture.Height() && firstChangedRow < 0; ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Pixel(x, y) != plain.Pixel(x, y)) {
                firstChangedRow = y;
                break;
            }
    ASSERT_GE(firstChangedRow, 0) << "no underline drawn";
    // Rows 0 to 11 are unchanged, so the only extra ink lies below the letter.
    EXPECT_GT(firstChangedRow, 11) << "the letter itself changed";
}
