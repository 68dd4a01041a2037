/*
 * Checks that a 30 x 20 panel draws its bevel in its outermost pixels: the highlight colour on the
 * left and top, the shadow colour on the right and bottom.
 */
#include "vcl/TForm.h"
#include "vcl/TPanel.h"
#include "WindowHarness.h"

#include <gtest/gtest.h>

TEST(Panel, BevelRunsAlongTheOuterEdges)
{
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 30, 20);
    TBitmap picture;
    WindowHarness::Grab(panel, picture);

    const TColor light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow), face = ColorToRGB(clBtnFace);
    EXPECT_EQ(picture.Pixel(0, 10), light);
    EXPECT_EQ(picture.Pixel(15, 0), light);
    EXPECT_EQ(picture.Pixel(29, 10), dark);
    EXPECT_EQ(picture.Pixel(15, 19), dark);
    // (28, 18) is one pixel inside both the right and the bottom edge, so the bevel there is one
    // pixel wide.
    EXPECT_EQ(picture.Pixel(28, 18), face);
}
