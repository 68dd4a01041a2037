// On Windows the system measures and draws text (DrawTextA, GetTextExtentPointA) in the machine's
// fonts: here the test prefix's "MS Sans Serif", whose 8-point face is a 6 x 13 cell on average, as
// on Windows, with digits exactly 6 pixels wide. Layouts follow the measures.
#include "vcl/TCanvas.h"
#include "vcl/TForm.h"
#include "vcl/TLabel.h"
#include "vcl/WinApi.h"

#include <gtest/gtest.h>

TEST(MeasuredText, TheDefaultFontIsMsSansSerifAt6By13)
{
    TCanvas canvas;
    char face[LF_FACESIZE] = {};
    GetTextFaceA(canvas.Handle(), LF_FACESIZE, face);
    EXPECT_STREQ(face, "MS Sans Serif") << "the prefix lacks the fonts the program's layout is made for";

    SIZE letters{};
    ASSERT_TRUE(GetTextExtentPointA(canvas.Handle(), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters));
    EXPECT_EQ(letters.cx / 52, 6);
    EXPECT_EQ(letters.cy, 13);
    EXPECT_EQ(canvas.TextExtent("1234567890"), (TPoint{60, 13}));
}

TEST(MeasuredText, CanvasMeasuresInItsFontBeforeAnythingShows)
{
    TCanvas canvas;
    const TPoint small = canvas.TextExtent("Morvo");
    canvas.Font()->SetHeight(-16);
    const TPoint large = canvas.TextExtent("Morvo");
    EXPECT_GT(large.x, small.x);
    EXPECT_GT(large.y, small.y);
    canvas.Font()->SetStyle(fsBold);
    EXPECT_GT(canvas.TextExtent("Morvo").x, large.x) << "bold is wider";

    // DrawTextA wraps between words within the rectangle's width, in the same font.
    canvas.Font()->SetHeight(-11);
    canvas.Font()->SetStyle(0);
    RECT rect = {0, 0, 40, 0};
    EXPECT_EQ(DrawTextA(canvas.Handle(), "1234 5678 9012", -1, &rect, DT_CALCRECT | DT_WORDBREAK), 3 * 13);
    EXPECT_GE(rect.right, 24);
    EXPECT_LE(rect.right, 40);
}

TEST(Label, AutoSizeFitsTheCaptionAsTheSystemMeasuresIt)
{
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(100, 10, 65, 17);

    label->SetCaption("12345");
    EXPECT_EQ(label->BoundsRect(), Bounds(100, 10, 30, 13));
    label->SetCaption("");
    const int blank = label->Canvas()->TextExtent(" ").x;
    EXPECT_EQ(label->BoundsRect(), Bounds(100, 10, blank, 13)) << "an empty label keeps one line";

    label->SetAlignment(taRightJustify);
    label->SetCaption("1234567");
    EXPECT_EQ(label->BoundsRect(), Bounds(100 + blank - 42, 10, 42, 13)) << "keeps its right edge";

    label->SetAlignment(taLeftJustify);
    label->SetWordWrap(true);
    label->SetCaption("123 456 789");
    EXPECT_EQ(label->Height(), 26) << "wraps within its width";

    label->Font()->SetHeight(-16);
    EXPECT_EQ(label->Height(), 3 * label->Canvas()->TextExtent("1").y) << "follows its font";
}

// The stored 8-point font scaled as a form read at each density scales it: the text grows with
// the window, within 10%, and bold stays bold, in heavier strokes. The bitmap face lacks those
// sizes, so an outline face of the same kind stands in.
TEST(MeasuredText, TextGrowsWithThePixelDensityAndKeepsItsBold)
{
    TCanvas canvas;
    const auto stemOfL = [&canvas] {
        canvas.TextExtent("l");
        ABC widths{};
        GetCharABCWidthsW(canvas.Handle(), L'l', L'l', &widths);
        return widths.abcB;
    };
    const TPoint at96 = canvas.TextExtent("Convert");
    for (const int pixelsPerInch : {144, 192}) {
        SCOPED_TRACE(pixelsPerInch);
        const double scale = pixelsPerInch / 96.0;
        canvas.Font()->SetHeight(MulDiv(-11, pixelsPerInch, 96));
        canvas.Font()->SetStyle(0);
        const TPoint regular = canvas.TextExtent("Convert");
        EXPECT_NEAR(regular.y / double(at96.y), scale, 0.1 * scale);
        const UINT regularStem = stemOfL();

        canvas.Font()->SetStyle(fsBold);
        EXPECT_GT(stemOfL(), regularStem) << "bold draws heavier strokes";
        TEXTMETRICA metrics{};
        GetTextMetricsA(canvas.Handle(), &metrics);
        EXPECT_NE(metrics.tmPitchAndFamily & TMPF_TRUETYPE, 0) << "an outline face, drawn at the size";
    }
}
