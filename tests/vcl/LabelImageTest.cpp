// Labels that size themselves to their text, and images that show the standard icons. On Windows the
// labels are measured in the real fonts (MeasuredTextWin32Test.cpp).
#include "vcl/TForm.h"
#include "vcl/TImage.h"
#include "vcl/TLabel.h"
#include "WindowHarness.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>

#ifndef _WIN32
#include "FixedTextMetrics.h"

TEST(Label, AutoSizeFitsTheCaption)
{
    TFixedTextMetrics metrics;
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(100, 10, 65, 17);

    label->SetCaption("Morvo");
    EXPECT_EQ(label->BoundsRect(), Bounds(100, 10, 30, 13));
    label->SetCaption("");
    EXPECT_EQ(label->BoundsRect(), Bounds(100, 10, 6, 13)) << "an empty label keeps one line";

    label->SetAlignment(taRightJustify);
    label->SetCaption("Morvo54");
    EXPECT_EQ(label->BoundsRect(), Bounds(64, 10, 42, 13)) << "keeps its right edge";

    label->SetAlignment(taLeftJustify);
    label->SetWordWrap(true);
    label->SetCaption("one two three");
    EXPECT_EQ(label->BoundsRect(), Bounds(64, 10, 42, 26)) << "wraps within its width";

    label->Font()->SetHeight(-22);
    EXPECT_EQ(label->Height(), 3 * 24) << "follows its font";
}

TEST(Label, ShowsAndMeasuresUtf8AndWindows1252Alike)
{
    // Pairs of captions with the same characters: UTF-8 bytes, and Windows-1252 bytes. The last
    // pair's first caption holds a UTF-8 sequence but is no UTF-8 as a whole: all of it shows as
    // Windows-1252, the sequence as two characters ("Ã¼"). On Windows every text is the bytes of
    // the system's code page, shown as the system shows them, so this is Linux's alone.
    const std::pair<const char*, const char*> pairs[] = {
        {"J\xC3\xBCrgen M\xC3\xBCller", "J\xFCrgen M\xFCller"},
        {"J\xC3\xBCrgen\r\n\xFC", "J\xC3\x83\xC2\xBCrgen\r\n\xC3\xBC"},
    };
    TForm form(nullptr);
    form.SetClientWidth(300);
    form.SetClientHeight(100);
    form.Show();
    for (const auto& [first, second] : pairs) {
        TBitmap pictures[2];
        int widths[2] = {};
        for (int i = 0; i < 2; ++i) {
            TLabel label(nullptr);
            label.SetParent(&form);
            label.SetColor(clWhite);
            label.SetCaption(i == 0 ? first : second);
            widths[i] = label.Width();
            WindowHarness::ProcessPaints();
            WindowHarness::Grab(&label, pictures[i]);
        }
        EXPECT_EQ(widths[0], widths[1]) << second;
        ASSERT_EQ(pictures[0].Width(), pictures[1].Width());
        for (int y = 0; y < pictures[0].Height(); ++y)
            for (int x = 0; x < pictures[0].Width(); ++x)
                ASSERT_EQ(pictures[0].Pixel(x, y), pictures[1].Pixel(x, y)) << second << " at " << x << "," << y;
    }
}

#endif

TEST(Label, WithoutAutoSizeKeepsItsBounds)
{
    TLabel label(nullptr);
    label.SetAutoSize(false);
    label.SetBounds(1, 2, 3, 4);
    label.SetCaption("a text far wider than three pixels");
    EXPECT_EQ(label.BoundsRect(), Bounds(1, 2, 3, 4));
}

TEST(Icons, StandardIconsAreShared32x32Pictures)
{
    std::set<HICON> handles;
    for (LPCSTR id : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        const HICON icon = LoadIconA(nullptr, id);
        ASSERT_NE(icon, nullptr) << reinterpret_cast<std::uintptr_t>(id);
        EXPECT_EQ(LoadIconA(nullptr, id), icon) << "shared: " << reinterpret_cast<std::uintptr_t>(id);
        handles.insert(icon);
    }
    EXPECT_EQ(handles.size(), 4u);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(0)), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(32600)), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, "MAINICON"), nullptr);
}

TEST(Icons, ImageHoldsTheIconItIsGiven)
{
    TImage image(nullptr);
    EXPECT_EQ(image.BoundsRect(), Bounds(0, 0, 105, 105));
    EXPECT_TRUE(image.Icon()->Empty());
    image.Icon()->SetHandle(LoadIconA(nullptr, IDI_ASTERISK));
    EXPECT_FALSE(image.Icon()->Empty());
}
