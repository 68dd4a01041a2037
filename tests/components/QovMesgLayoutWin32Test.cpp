// How the message form is laid out on Windows, where the system measures the fonts: in the test
// prefix's "MS Sans Serif" (a 6 x 13 average cell at 8 points, digits 6 pixels wide) the worked
// examples of the dialog's layout come out to the pixel.
#include "components/QovMesg.h"
#include "vcl/TLabel.h"
#include "vcl/TScreen.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Twenty digits: 120 x 13 in the default font.
const std::string Text120 = "12345678901234567890";

struct Built {
    TQovMesg mesg{nullptr};
    std::unique_ptr<TMessageForm> form;

    void Build(std::string_view text, TMessageButtons buttons)
    {
        form.reset(mesg.CreateMessageForm(text, dgWarning, buttons));
    }
    TControl* Child(std::string_view name) const { return dynamic_cast<TControl*>(form->FindComponent(name)); }
};

TMessageButtons Set(std::initializer_list<TMessageButton> members)
{
    TMessageButtons set = 0;
    for (TMessageButton m : members)
        set |= ButtonSet(m);
    return set;
}

} // namespace

TEST(MessageFormWin32, TheWorkedExampleTextMeasures120By13)
{
    TQovMesg mesg(nullptr);
    TCanvas canvas;
    EXPECT_EQ(mesg.AverageCharSize(&canvas), (TPoint{6, 13}));
    EXPECT_EQ(canvas.TextExtent(Text120), (TPoint{120, 13}));
}

TEST(MessageFormWin32, WorkedExampleWithOneButton)
{
    Built b;
    b.Build(Text120, Set({mbOk}));
    EXPECT_EQ(b.form->ClientWidth(), 191);
    EXPECT_EQ(b.form->ClientHeight(), 98);
    EXPECT_EQ(b.form->Left(), Screen->Width() / 2 - b.form->Width() / 2);
    EXPECT_EQ(b.form->Top(), Screen->Height() / 2 - b.form->Height() / 2);
    EXPECT_EQ(b.Child("Image")->BoundsRect(), Bounds(12, 13, 32, 32));
    EXPECT_EQ(b.Child("Message")->BoundsRect(), Bounds(59, 13, 120, 13));
    EXPECT_EQ(b.Child("A0")->BoundsRect(), Bounds(61, 61, 69, 24));
}

TEST(MessageFormWin32, WorkedExampleWithRaisedButtons)
{
    Built b;
    b.mesg.SetClearButtons(false);
    b.Build(Text120, Set({mbCancel, mbNo, mbYes}));
    EXPECT_EQ(b.form->ClientWidth(), 243);
    std::vector<int> lefts;
    for (const char* name : {"A0", "A1", "A2"})
        lefts.push_back(b.Child(name)->Left());
    EXPECT_EQ(lefts, (std::vector<int>{12, 87, 162}));
    EXPECT_EQ(b.Child("Message")->Left(), 59);
}

TEST(MessageFormWin32, EachFontMeasuresItsOwnPart)
{
    Built b;
    b.mesg.FontButton()->SetHeight(-16);
    TCanvas canvas;
    canvas.SetFont(b.mesg.FontButton());
    ASSERT_EQ(b.mesg.AverageCharSize(&canvas), (TPoint{9, 20})) << "the 12-point face of MS Sans Serif";
    b.Build(Text120, Set({mbYes, mbNo}));
    // Buttons 104 x 38 with a gap of 2 from the button font; margins and spacings from the text font.
    EXPECT_EQ(b.Child("A0")->BoundsRect(), Bounds(12, 61, 104, 38));
    EXPECT_EQ(b.Child("A1")->BoundsRect(), Bounds(12 + 104 + 2, 61, 104, 38));
    EXPECT_EQ(b.form->ClientWidth(), 2 * 104 + 2 + 24);
    EXPECT_EQ(b.form->ClientHeight(), 32 + 38 + 16 + 26);
    EXPECT_EQ(b.Child("Message")->BoundsRect(), Bounds(59, 13, 120, 13));
}

TEST(MessageFormWin32, LongTextWrapsWithinHalfTheScreen)
{
    Built b;
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "1234 ";
    text += "5678";
    b.Build(text, Set({mbOk}));
    TControl* message = b.Child("Message");
    // "1234" is 24 pixels and a blank 3: a line holds as many words as fit in half the screen
    // (the system may count the blank at the line's end), and the label is as high as the lines.
    const int half = Screen->Width() / 2;
    EXPECT_LE(message->Width(), half);
    EXPECT_GT(message->Width(), half - 2 * 27);
    const int perLine = (message->Width() + 3) / 27;
    const int lines = (201 + perLine - 1) / perLine;
    EXPECT_EQ(message->Height(), lines * 13);
    EXPECT_EQ(b.form->ClientHeight(), lines * 13 + 24 + 16 + 26);
    EXPECT_EQ(static_cast<TLabel*>(message)->Caption(), text);
}
