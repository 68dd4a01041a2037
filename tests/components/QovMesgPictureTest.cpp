// What the message dialog shows on the screen, in the machine's real fonts: a few pixels are
// checked, and pictures are kept for a person to look at.
#include "DialogDriver.h"
#include "ThemeColours.h"
#include "vcl/TBitmap.h"
#include "WindowHarness.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// A colour counts as dark when each of its three low bytes is below 0x60: 0x00404040 is dark,
// while 0x00604040 is not, since its top colour byte is not below 0x60. Text, captions and focus
// dots are told from the light gradient this way.
bool IsDark(TColor rgb)
{
    return (rgb & 0xFF) < 0x60 && ((rgb >> 8) & 0xFF) < 0x60 && ((rgb >> 16) & 0xFF) < 0x60;
}

// Scans the rows from Top up to but not including Bottom, and the columns likewise from Left to
// Right, stopping at the first dark pixel; an empty area gives false.
bool AnyDark(const TBitmap& picture, const TRect& area)
{
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (IsDark(picture.Pixel(x, y)))
                return true;
    return false;
}

// Whether any pixel of the area differs from the background of its column, as row 2 shows it.
bool AnyOffBackground(const TBitmap& picture, const TRect& area)
{
    // Comparing with row 2 of the same column works because the gradient changes only from left to
    // right; it relies on row 2 showing nothing but background.
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (picture.Pixel(x, y) != picture.Pixel(x, 2))
                return true;
    return false;
}

// Takes what the dialog shows once it has painted, and keeps it as a file for a person.
void TakePicture(TMessageForm& dialog, TBitmap& picture, const std::string& fileName)
{
    // Pending paints are handled before the grab, so the picture shows the controls drawn.
    // MORVO_SCREENSHOT_DIR is joined to "/" as adjacent literals, so that macro has to be a string
    // literal.
    WindowHarness::ProcessPaints();
    WindowHarness::Grab(&dialog, picture);
    picture.SaveToFile(MORVO_SCREENSHOT_DIR "/" + fileName);
}

// Long enough to wrap into several lines within half the screen, which the three-button test
// checks by the message's height.
const char* const LongText =
    "The file Morvo53.ini holds settings, a player list, a player ban list, a filter list and "
    "triggers. Converting it writes a new file, Morvo54.ini, into the same folder and replaces a "
    "file of that name that is already there. The old file itself is not changed. Do you want to "
    "convert it now, keep the old layout, or cancel?";

} // namespace

// WhileShowing takes the dialog's result from the first function, while the second looks at the
// shown dialog and must close it; here a mouse click on A0 ends it with mrOk.
TEST(QovMesgPicture, SavedMessageWithTheMainWindowsSettings)
{
    TQovMesg mesg(nullptr);
    mesg.SetColorGradient1(clWhite);
    mesg.SetColorGradient2(clSilver);
    const auto result = WhileShowing([&] { return mesg.ShowMessage("Saved as Morvo54.ini"); }, [](TMessageForm& dialog) {
        TBitmap picture;
        TakePicture(dialog, picture, "qovmesg-saved.png");
        // The grab covers the client area only, so its pixel coordinates match the children's
        // BoundsRect.
        ASSERT_EQ(picture.Width(), dialog.ClientWidth());
        const int right = picture.Width() - 1;
        EXPECT_EQ(picture.Pixel(0, 2), clWhite) << "the gradient starts white at the left";
        // clSilver has 0xC0 in each colour byte; one step either way is allowed for rounding in
        // the gradient's last column.
        EXPECT_NEAR(picture.Pixel(right, 2) & 0xFF, 0xC0, 1) << "and ends silver at the right";
        EXPECT_EQ(picture.Pixel(right, 2), picture.Pixel(right, picture.Height() - 1)) << "the same down each column";

        const TRect image = Child(dialog, "Image")->BoundsRect();
        EXPECT_TRUE(AnyOffBackground(picture, image)) << "the icon shows";
        // The icon's top-left corner is expected to show the gradient through it, not a box of its
        // own colour.
        EXPECT_EQ(picture.Pixel(image.Left, image.Top), picture.Pixel(image.Left, 2)) << "the gradient around it";

        const TRect text = Child(dialog, "Message")->BoundsRect();
        EXPECT_TRUE(AnyDark(picture, text)) << "the text shows";
        EXPECT_EQ(picture.Pixel(text.Right - 1, text.Bottom - 1), picture.Pixel(text.Right - 1, 2))
            << "the label lets the gradient through";
        EXPECT_TRUE(AnyDark(picture, Child(dialog, "A0")->BoundsRect())) << "the button's caption shows";

        WindowHarness::Click(Child(dialog, "A0")); // with the mouse, as a person does
    });
    EXPECT_EQ(result, mrOk);
}

TEST(QovMesgPicture, ThreeButtonsUnderALongWrappedText)
{
    TQovMesg mesg(nullptr);
    mesg.SetColorGradient1(clWhite);
    mesg.SetColorGradient2(clSilver);
    mesg.SetSymbol(dgConfirmation);
    // Both values are carried out of the inspecting function, because the wrap is checked only
    // after the dialog has closed.
    int lineHeight = 0;
    int messageHeight = 0;
    const auto result = WhileShowing(
        [&] { return mesg.MessageShow(LongText, "Convert Morvo53.ini", "mbYes,mbNo,mbCancel", -1, -1); },
        [&](TMessageForm& dialog) {
            TBitmap picture;
            TakePicture(dialog, picture, "qovmesg-three-buttons.png");
            lineHeight = dialog.Canvas()->TextExtent("Morvo").y;
            messageHeight = Child(dialog, "Message")->Height();
            for (const char* name : {"A0", "A1", "A2"})
                EXPECT_TRUE(AnyDark(picture, Child(dialog, name)->BoundsRect())) << name;
            // A strip one text line high, ending at the message's bottom and as wide as the
            // dialog, must hold dark pixels, so the last wrapped line is drawn and not cut off.
            EXPECT_TRUE(AnyDark(picture, Rect(0, Child(dialog, "Message")->BoundsRect().Bottom - lineHeight,
                                              picture.Width(), Child(dialog, "Message")->BoundsRect().Bottom)))
                << "the last line shows";
            // A1 is the second button of "mbYes,mbNo,mbCancel", so this click gives mrNo.
            WindowHarness::Click(Child(dialog, "A1"));
        });
    EXPECT_EQ(result, mrNo);
    EXPECT_GE(messageHeight, 3 * lineHeight) << "wrapped within half the screen";
}

TEST(QovMesgPicture, TextAndCaptionReadInEveryThemeSystemColours)
{
    struct Case {
        const TTheme* Theme; // null: the system's colours as they are
        const char* FileName;
    };
    // In the dark and high-contrast themes the text is white: it would vanish on the main
    // window's white-to-silver gradient, which gives way to the theme's button face.
    for (const Case& c : {Case{nullptr, "qovmesg-theme-default.png"}, Case{&DarkPalette, "qovmesg-theme-dark.png"},
                          Case{&HighContrastBlack, "qovmesg-theme-high-contrast.png"}}) {
        // The optional holds a theme only when the case names one, and it lives for one pass of
        // the loop, so each dialog is shown under its own case's colours.
        std::optional<TThemeColours> theme;
        if (c.Theme)
            theme.emplace(*c.Theme);
        TQovMesg mesg(nullptr);
        mesg.SetColorGradient1(clWhite);
        mesg.SetColorGradient2(clSilver);
        double text = 0, caption = 0;
        TColor left = 0;
        WhileShowing([&] { return mesg.ShowMessage("Saved as Morvo54.ini"); }, [&](TMessageForm& dialog) {
            TBitmap picture;
            TakePicture(dialog, picture, c.FileName);
            // Contrast ratios of the message label and of the button, printed as "N:1" for a
            // person and held against MinimumTextContrast once the dialog has closed.
            text = TextContrast(picture, Child(dialog, "Message")->BoundsRect(), 2);
            caption = TextContrast(picture, Child(dialog, "A0")->BoundsRect(), 2);
            left = picture.Pixel(0, 2);
            Press(dialog, "A0");
        });
        const char* name = c.Theme ? c.Theme->Name : "default theme";
        std::printf("%s: text %.1f:1, button caption %.1f:1\n", name, text, caption);
        EXPECT_GE(text, MinimumTextContrast) << name;
        EXPECT_GE(caption, MinimumTextContrast) << name;
        // Only the default theme is checked for white at the left, since the other themes replace
        // the gradient with their button face.
        if (!c.Theme) {
            EXPECT_EQ(left, clWhite) << "the default theme keeps the gradient";
        }
    }
}

// Yes, as A0, has the focus when the dialog opens; Tab moves it to A1, and Space then presses the
// focused No button, giving mrNo. A dark pixel three in from the button's corner shows the frame.
TEST(QovMesgPicture, TheFocusedButtonShowsADottedFrameThatTabMoves)
{
    TQovMesg mesg(nullptr);
    mesg.SetColorGradient1(clWhite);
    mesg.SetColorGradient2(clSilver);
    const auto result = WhileShowing([&] { return mesg.MessageShow("Replace Morvo54.ini?", "", "mbYes,mbNo", -1, -1); },
                                     [](TMessageForm& dialog) {
        // The frame's first dot stands three pixels inside the button's top-left corner.
        const auto framed = [&dialog](const TBitmap& picture, const char* name) {
            const TRect button = Child(dialog, name)->BoundsRect();
            return IsDark(picture.Pixel(button.Left + 3, button.Top + 3));
        };
        TBitmap picture;
        TakePicture(dialog, picture, "qovmesg-focus-on-yes.png");
        EXPECT_TRUE(framed(picture, "A0"));
        EXPECT_FALSE(framed(picture, "A1"));
        WindowHarness::KeyPress(&dialog, VK_TAB);
        TakePicture(dialog, picture, "qovmesg-focus-on-no.png");
        EXPECT_FALSE(framed(picture, "A0"));
        EXPECT_TRUE(framed(picture, "A1"));
        WindowHarness::KeyPress(&dialog, VK_SPACE);
    });
    EXPECT_EQ(result, mrNo);
}
