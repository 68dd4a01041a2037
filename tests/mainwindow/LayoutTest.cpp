// The main window as it is built and laid out.
#include "MainWindowDriver.h"
#include "ScreenDensity.h"
#include "ThemeColours.h"
#include "WindowHarness.h"
#include "core/Path.h"
#include "vcl/TScreen.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

// The form is built with nothing shown, so every value checked here comes from the stored form and
// what FormCreate sets.
TEST(MainWindow, IsBuiltWithItsStoredValues)
{
    // The driver clears ExeDir, SourceDir and DedicatedField and takes over the open dialog's
    // chooser and the error box; it is made before the form so that ExeDir can only hold what the
    // form's creation wrote.
    TMainWindowDriver person;
    TfrmMain form(nullptr);
    EXPECT_EQ(form.Caption(), "Morvo51 / 52 / 53 to Morvo54 Ini Converter");
    EXPECT_EQ(form.ClientRect(), Rect(0, 0, 495, 314));
    EXPECT_EQ(form.Position(), poScreenCenter);
    // A negative height gives the font's character height in pixels, 11 at the stored density.
    EXPECT_EQ(form.Font()->Height(), -11);
    EXPECT_EQ(form.Font()->Name(), "MS Sans Serif");
    EXPECT_FALSE(form.Icon()->Empty());
    // FormCreate ran once everything existed: the program's folder, with its separator.
    EXPECT_EQ(ExeDir, ExtractFilePath(Application->ExeName()));
#ifdef _WIN32
    // The folder ends with the platform's separator, so a file name appended to it needs none.
    EXPECT_TRUE(ExeDir.ends_with('\\'));
#else
    EXPECT_TRUE(ExeDir.ends_with('/'));
#endif

    // The fields hold the stored objects, in the window's ownership.
    EXPECT_EQ(form.FindComponent("Memo2"), form.Memo2);
    EXPECT_EQ(form.QovGradient1->Parent(), form.Panel1);
    EXPECT_EQ(form.OpenDialog1->Owner(), &form);

    EXPECT_EQ(form.btnConvert->Caption(), " Convert");
    EXPECT_EQ(form.btnQuit->Caption(), "  Quit");
    for (TSpeedButton* button : {form.btnConvert, form.btnQuit}) {
        EXPECT_TRUE(button->Flat());
        EXPECT_EQ(button->Cursor(), crHandPoint);
        EXPECT_EQ(button->Font()->Style(), fsBold);
        EXPECT_FALSE(button->ParentFont());
        // 18 by 18 at the stored density; the density tests expect the glyph drawn at 36 for 192
        // pixels per inch.
        EXPECT_EQ(button->Glyph()->Width(), 18);
        EXPECT_EQ(button->Glyph()->Height(), 18);
    }
    EXPECT_EQ(form.Memo1->ScrollBars(), ssBoth);
    EXPECT_EQ(form.Memo2->ScrollBars(), ssBoth);
    EXPECT_EQ(form.QovGradient1->Gradient(), gdHorizontal);
    EXPECT_EQ(form.QovMesg1->ColorGradient1(), clWhite);
    EXPECT_EQ(form.QovMesg1->ColorGradient2(), clSilver);
    EXPECT_EQ(form.QovMesg1->SoundNum(), -1);
    EXPECT_EQ(form.QovMesg1->Symbol(), dgWarning);
    EXPECT_EQ(form.QovMesg1->FontText()->Height(), -11);
    EXPECT_EQ(form.QovMesg1->FontButton()->Style(), 0);
}

TEST(MainWindow, KeepsItsLayoutWhenResized)
{
    TMainWindowDriver person;
    TfrmMain form(nullptr);
    // Memo2 fills what the 41-pixel panel leaves: 314 - 41 = 273 high.
    EXPECT_EQ(form.Memo2->BoundsRect(), Bounds(0, 0, 495, 273));
    EXPECT_EQ(form.Panel1->BoundsRect(), Bounds(0, 273, 495, 41));
    // The gradient sits one pixel inside the panel on each side: 495 - 2 = 493 wide, 41 - 2 = 39
    // high.
    EXPECT_EQ(form.QovGradient1->BoundsRect(), Bounds(1, 1, 493, 39));
    EXPECT_EQ(form.btnConvert->BoundsRect(), Bounds(28, 9, 97, 24));
    EXPECT_EQ(form.btnQuit->BoundsRect(), Bounds(368, 9, 97, 24));
    // Memo1 keeps fixed bounds inside the window; it is hidden, as the next test shows.
    EXPECT_EQ(form.Memo1->BoundsRect(), Bounds(148, 32, 189, 201));

    // Width and height are set one at a time, and each setting lays the controls out again.
    form.SetClientWidth(800);
    form.SetClientHeight(600);
    // 600 - 41 = 559, the panel keeping its height at the bottom.
    EXPECT_EQ(form.Memo2->BoundsRect(), Bounds(0, 0, 800, 559));
    EXPECT_EQ(form.Panel1->BoundsRect(), Bounds(0, 559, 800, 41));
    EXPECT_EQ(form.QovGradient1->BoundsRect(), Bounds(1, 1, 798, 39));
    // Convert stays anchored to the left and top, unmoved by the wider window.
    EXPECT_EQ(form.btnConvert->BoundsRect(), Bounds(28, 9, 97, 24));
    // Quit keeps its 30 pixels from the right edge.
    EXPECT_EQ(form.btnQuit->BoundsRect(), Bounds(800 - 30 - 97, 9, 97, 24));
}

TEST(MainWindow, OpensCentredWithTheFocusInTheVisibleMemo)
{
    TMainWindowDriver person;
    TfrmMain form(nullptr);
    form.Show();
    // Lets the show, placement and focus messages be handled before the window is checked.
    Application->ProcessMessages();
    // poScreenCenter, with integer division: a 1920-wide screen and a 511-wide window give (1920 -
    // 511) / 2 = 704.
    EXPECT_EQ(form.Left(), (Screen->Width() - form.Width()) / 2);
    EXPECT_EQ(form.Top(), (Screen->Height() - form.Height()) / 2);
    EXPECT_TRUE(form.Memo2->Showing());
    EXPECT_FALSE(form.Memo1->Showing());
    EXPECT_TRUE(form.Memo2->Focused());
    // Memo1 is not showing, so it cannot take the focus.
    EXPECT_FALSE(form.Memo1->CanFocus());
}

TEST(MainWindow, ScalesToTheScreensPixelDensity)
{
    TMainWindowDriver person;
    // Made before the form so that the form is read at 144 pixels per inch, 1.5 times the stored
    // 96.
    const TScreenDensity screen(144);
    TfrmMain form(nullptr);
    // 495 × 1.5 = 742.5 gives 743; 314 × 1.5 = 471.
    EXPECT_EQ(form.ClientRect(), Rect(0, 0, 743, 471));
    // The panel's 41 × 1.5 = 61.5 gives 62, so it starts at 471 - 62 = 409.
    EXPECT_EQ(form.Panel1->BoundsRect(), Bounds(0, 471 - 62, 743, 62));
    // 28, 9, 97 and 24 times 1.5 give 42, 13.5 to 14, 145.5 to 146, and 36.
    EXPECT_EQ(form.btnConvert->BoundsRect(), Bounds(42, 14, 146, 36));
    // -11 × 1.5 = -16.5 gives -17, for the buttons' own font as for the form's.
    EXPECT_EQ(form.btnConvert->Font()->Height(), -17);
    EXPECT_EQ(form.Font()->Height(), -17);
}

TEST(MainWindow, StripCaptionsReadInEveryThemeSystemColours)
{
    TMainWindowDriver person;
    // nullptr runs the default theme, with no colours object made.
    for (const TTheme* theme : {static_cast<const TTheme*>(nullptr), &DarkPalette, &HighContrastBlack}) {
        std::optional<TThemeColours> colours;
        if (theme)
            colours.emplace(*theme);
        // The form is declared after the colours, so each pass builds it in that theme and
        // destroys it before the colours go.
        TfrmMain form(nullptr);
        form.Show();
        // The strip must be painted before it is grabbed into the bitmap.
        WindowHarness::ProcessPaints();
        TBitmap picture;
        WindowHarness::Grab(form.Panel1, picture);
        // The right half of each button holds its caption alone, the glyph standing left of it;
        // row 4 of the strip shows the gradient alone.
        const auto captionContrast = [&picture](const TSpeedButton* button) {
            const TRect bounds = button->BoundsRect();
            // For Convert at left 28, width 97: columns 28 + 97 / 2 = 76 up to 125, rows 9 to 33.
            return TextContrast(picture, Rect(bounds.Left + bounds.Width() / 2, bounds.Top, bounds.Right, bounds.Bottom), 4);
        };
        const double convert = captionContrast(form.btnConvert), quit = captionContrast(form.btnQuit);
        const char* name = theme ? theme->Name : "default theme";
        // The ratios are printed for every theme, so the log shows them even when the checks pass.
        std::printf("%s: Convert %.1f:1, Quit %.1f:1\n", name, convert, quit);
        EXPECT_GE(convert, MinimumTextContrast) << name;
        EXPECT_GE(quit, MinimumTextContrast) << name;
        if (!theme) {
            // At the stored width this is column 493, the gradient's last column, since the
            // gradient spans 1 to 493.
            EXPECT_EQ(picture.Pixel(form.Panel1->Width() - 2, 4), clGray) << "the default theme keeps the gradient";
        }
    }
}
