// How the message form is built: its children, their names, captions and fonts, put where the
// layout says (MessageLayoutTest.cpp checks the layout itself), from fonts measured as the
// platform measures them. On Linux the text metrics are fixed; on Windows the test prefix's
// "MS Sans Serif" measures the same: 6 x 13 on average at 8 points, digits 6 pixels wide.
#include "components/QovGradient.h"
#include "components/QovMesg.h"
#include "vcl/TApplication.h"
#include "vcl/TImage.h"
#include "vcl/TLabel.h"
#include "vcl/TScreen.h"
#include "vcl/TScrollBox.h"
#include "vcl/WinApi.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#ifndef _WIN32
#include "FixedTextMetrics.h"
#endif

namespace {

// Twenty digits: 120 x 13 in the default font.
const std::string Text120 = "12345678901234567890";

struct Built {
#ifndef _WIN32
    // Declared first, so the fixed metrics are in force while the form is built and measured, and
    // are destroyed after the form and the component.
    TFixedTextMetrics metrics;
#endif
    TQovMesg mesg{nullptr};
    // Each Build frees the previous form through reset and keeps the new one, built but not shown.
    std::unique_ptr<TMessageForm> form;

    void Build(std::string_view text, TSymbol symbol, TMessageButtons buttons)
    {
        form.reset(mesg.CreateMessageForm(text, symbol, buttons));
    }
    template <class T = TControl>
    T* Child(std::string_view name) const { return dynamic_cast<T*>(form->FindComponent(name)); }

    struct Button {
        std::string Caption;
        TModalResult Result;
        TRect Bounds;
        bool operator==(const Button&) const = default;
    };
    std::vector<Button> Buttons() const
    {
        std::vector<Button> buttons;
        // Buttons are collected from A0 upward until the first missing number.
        for (int i = 0; auto* b = Child<TQovButt>("A" + std::to_string(i)); ++i)
            buttons.push_back({b->Caption(), b->ModalResult, b->BoundsRect()});
        return buttons;
    }
};

// Googletest prints Button values through this in failure messages.
void PrintTo(const Built::Button& b, std::ostream* os)
{
    *os << b.Caption << " " << b.Result << " (" << b.Bounds.Left << ", " << b.Bounds.Top << ", "
        << b.Bounds.Width() << " x " << b.Bounds.Height() << ")";
}

// This ORs the ButtonSet bit of each member; an empty list gives 0 and so no buttons.
TMessageButtons Set(std::initializer_list<TMessageButton> members)
{
    TMessageButtons set = 0;
    for (TMessageButton m : members)
        set |= ButtonSet(m);
    return set;
}

// The size of a text in the default font, as the form measures it.
TPoint Extent(std::string_view text)
{
    TCanvas canvas;
    // A fresh canvas has the default font, the same as the form's default text font.
    return canvas.TextExtent(text);
}

} // namespace

TEST(MessageForm, WorkedExampleWithOneButton)
{
    Built b;
    // This is an ASSERT because every size below depends on the text measuring 120 x 13.
    ASSERT_EQ(Extent(Text120), (TPoint{120, 13}));
    b.Build(Text120, dgWarning, Set({mbOk}));
    TMessageForm& form = *b.form;

    // Width is message left 59 + 120 + right margin 12 = 191. Height is 13 + icon 32 + 16 + button
    // 24 + 13 = 98, the 32-pixel icon being taller than the 13-pixel text.
    EXPECT_EQ(form.ClientWidth(), 191);
    EXPECT_EQ(form.ClientHeight(), 98);
    EXPECT_EQ(form.Left(), Screen->Width() / 2 - form.Width() / 2);
    EXPECT_EQ(form.Top(), Screen->Height() / 2 - form.Height() / 2);
    EXPECT_EQ(form.Owner(), Application);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.FormStyle(), fsStayOnTop);
    EXPECT_EQ(form.BorderStyle(), bsDialog);
    EXPECT_EQ(form.Caption(), "Warning");

    // Gradient, symbol, text and button, drawn in that order.
    ASSERT_EQ(form.ControlCount(), 4);
    auto* gradient = b.Child<TQovGradient>("Gradient");
    auto* image = b.Child<TImage>("Image");
    auto* message = b.Child<TLabel>("Message");
    ASSERT_TRUE(gradient && image && message);
    EXPECT_EQ(form.Controls(0), gradient);
    EXPECT_EQ(form.Controls(1), image);
    EXPECT_EQ(form.Controls(2), message);
    EXPECT_EQ(form.Controls(3), b.Child("A0"));

    EXPECT_EQ(gradient->Align(), alClient);
    EXPECT_EQ(gradient->BoundsRect(), Bounds(0, 0, 191, 98));
    EXPECT_EQ(gradient->ColorBegin(), clBtnFace);
    EXPECT_EQ(gradient->ColorEnd(), clGray);
    EXPECT_EQ(gradient->Gradient(), gdHorizontal);

    EXPECT_EQ(image->BoundsRect(), Bounds(12, 13, 32, 32));
    EXPECT_EQ(image->Icon()->Handle(), LoadIconA(nullptr, IDI_EXCLAMATION));

    EXPECT_EQ(message->BoundsRect(), Bounds(59, 13, 120, 13));
    EXPECT_EQ(message->Caption(), Text120);
    EXPECT_TRUE(message->WordWrap());
    EXPECT_FALSE(message->AutoSize());
    EXPECT_TRUE(message->Transparent());
    EXPECT_EQ(message->Alignment(), taLeftJustify);

    // 69 = MulDiv(46, 6, 4), and 24 comes from MulDiv(15, 13, 8) = 24.375 rounded. The left of 61
    // = (191 - 69) / 2 centres the single button.
    EXPECT_EQ(b.Buttons(), (std::vector<Built::Button>{{"&OK", mrOk, Bounds(61, 61, 69, 24)}}));
    auto* ok = b.Child<TQovButt>("A0");
    EXPECT_TRUE(ok->Flat());
    EXPECT_TRUE(ok->Transparent());
}

TEST(MessageForm, WorkedExampleWithRaisedButtonsInMemberOrder)
{
    Built b;
    b.mesg.SetClearButtons(false);
    b.Build(Text120, dgWarning, Set({mbCancel, mbNo, mbYes}));

    // 12 + 3 * 69 + 2 * 6 + 12 = 243, the raised buttons being 6 pixels apart. The row is wider
    // than the 191 the text needs, so it sets the width.
    EXPECT_EQ(b.form->ClientWidth(), 243);
    // The set listed Cancel first, yet the buttons follow the fixed member order Yes, No, Cancel.
    EXPECT_EQ(b.Buttons(), (std::vector<Built::Button>{
                               {"&Yes", mrYes, Bounds(12, 61, 69, 24)},
                               {"&No", mrNo, Bounds(87, 61, 69, 24)},
                               {"&Cancel", mrCancel, Bounds(162, 61, 69, 24)},
                           }));
    EXPECT_FALSE(b.Child<TQovButt>("A0")->Flat());
    EXPECT_EQ(b.Child("Message")->Left(), 59);
}

TEST(MessageForm, ButtonTableCaptionsAndResults)
{
    Built b;
    // 0x07FF sets the low eleven bits, one for each kind of button. Help carries result 0 and so
    // does not end the dialog.
    b.Build("x", dgWarning, 0x07FF);
    std::vector<std::pair<std::string, TModalResult>> shown;
    for (const auto& button : b.Buttons())
        shown.emplace_back(button.Caption, button.Result);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, TModalResult>>{
                         {"&Yes", 6}, {"&No", 7}, {"&OK", 1}, {"&Cancel", 2}, {"&Abort", 3}, {"&Retry", 4},
                         {"&Ignore", 5}, {"A&ll", 8}, {"No&ToAll", 9}, {"Ye&sToAll", 10}, {"&Help", 0}}));

    b.Build("x", dgWarning, 0xF800);
    EXPECT_TRUE(b.Buttons().empty()) << "bits past the eleven kinds are not looked at";
}

TEST(MessageForm, SymbolsGiveIconAndDefaultCaption)
{
    struct Case {
        TSymbol symbol;
        const char* caption;
        LPCSTR icon;
    };
    for (const Case& c : {Case{dgWarning, "Warning", IDI_EXCLAMATION}, Case{dgError, "Error", IDI_HAND},
                          Case{dgInformation, "Information", IDI_ASTERISK},
                          Case{dgConfirmation, "Confirm", IDI_QUESTION}}) {
        Built b;
        b.Build(Text120, c.symbol, Set({mbOk}));
        EXPECT_EQ(b.form->Caption(), c.caption);
        ASSERT_NE(b.Child<TImage>("Image"), nullptr) << c.caption;
        EXPECT_EQ(b.Child<TImage>("Image")->Icon()->Handle(), LoadIconA(nullptr, c.icon));
    }
    Built none;
    none.Build(Text120, dgNone, Set({mbOk}));
    EXPECT_EQ(none.Child("Image"), nullptr);
    EXPECT_EQ(none.form->Caption(), "");
    // Without a symbol, the message moves in to the left margin of 12.
    EXPECT_EQ(none.Child("Message")->BoundsRect(), Bounds(12, 13, 120, 13));
}

TEST(MessageForm, EachFontMeasuresItsOwnPart)
{
    Built b;
    b.mesg.FontButton()->SetHeight(-16);
    TCanvas canvas;
    canvas.SetFont(b.mesg.FontButton());
    const TPoint buttonChar = b.mesg.AverageCharSize(&canvas);
    ASSERT_NE(buttonChar, (TPoint{6, 13}));
    b.Build(Text120, dgWarning, Set({mbYes, mbNo}));
    // The buttons' size and gap in units of the button font, margins and spacings in those of
    // the text font.
    const int width = MulDiv(46, buttonChar.x, 4), height = MulDiv(15, buttonChar.y, 8);
    const int gap = MulDiv(1, buttonChar.x, 4);
    // The text font is left at its default, so the image and message keep the same places as with
    // default button fonts.
    EXPECT_EQ(b.Child("A0")->BoundsRect(), Bounds(12, 61, width, height));
    EXPECT_EQ(b.Child("A1")->BoundsRect(), Bounds(12 + width + gap, 61, width, height));
    EXPECT_EQ(b.Child("Image")->BoundsRect(), Bounds(12, 13, 32, 32));
    EXPECT_EQ(b.Child("Message")->BoundsRect(), Bounds(59, 13, 120, 13));
    EXPECT_EQ(b.Child("A0")->Font()->Height(), -16);
    // -11 is the default text font's height, untouched by the button font's change.
    EXPECT_EQ(b.Child("Message")->Font()->Height(), -11);
}

TEST(MessageForm, LongTextWrapsWithinHalfTheScreen)
{
    Built b;
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "1234 ";
    text += "5678";
    b.Build(text, dgWarning, Set({mbOk}));
    TControl* message = b.Child("Message");
    // A line holds as many words as fit in half the screen (the system may count the blank at
    // the line's end), and the label is as high as the lines.
    const int word = Extent("1234").x, blank = Extent(" ").x, lineHeight = Extent("1234").y;
    const int half = Screen->Width() / 2;
    EXPECT_LE(message->Width(), half);
    EXPECT_GT(message->Width(), half - 2 * (word + blank));
    // For example, 21 words per line gives (201 + 20) / 21 = 10 lines, a rounded-up division over
    // the 200 "1234" words and the final "5678".
    const int perLine = (message->Width() + blank) / (word + blank);
    const int lines = (201 + perLine - 1) / perLine;
    EXPECT_EQ(message->Height(), lines * lineHeight);
    // 24 + 16 + 26 is the button height, the gap above the buttons, and the top and bottom margins
    // of 13 each.
    EXPECT_EQ(b.form->ClientHeight(), lines * lineHeight + 24 + 16 + 26);
    EXPECT_EQ(b.Child<TLabel>("Message")->Caption(), text);
}

TEST(MessageForm, TextBeyond1024CharactersIsMeasuredWhole)
{
    Built b;
    // 150 lines of ten characters with their line ends: the first 1024 characters hold only 103.
    std::string text = std::string(9, 'x');
    for (int i = 1; i < 150; ++i)
        text += "\n" + std::string(9, 'x');
    ASSERT_GT(text.size(), 1024u);
    b.Build(text, dgNone, 0);
    // All 150 lines are measured at 13 pixels each, not just those in the first 1024 characters.
    EXPECT_EQ(b.Child("Message")->Height(), 150 * 13);
    EXPECT_EQ(b.Child<TLabel>("Message")->Caption(), text);
}

TEST(MessageForm, EqualGradientColoursGiveNoGradient)
{
    Built b;
    b.mesg.SetColorGradient1(clWhite);
    b.mesg.SetColorGradient2(clWhite);
    b.Build(Text120, dgWarning, Set({mbOk}));
    EXPECT_EQ(b.Child("Gradient"), nullptr);
    // Only the image, the message and the button remain.
    EXPECT_EQ(b.form->ControlCount(), 3);
}

TEST(MessageForm, GradientTakesTheComponentsColoursAndDirection)
{
    Built b;
    b.mesg.SetColorGradient1(clWhite);
    b.mesg.SetColorGradient2(clSilver);
    b.mesg.SetVerticalGradient(true);
    b.mesg.SetTextAlign(taCenter);
    b.Build(Text120, dgWarning, Set({mbOk}));
    auto* gradient = b.Child<TQovGradient>("Gradient");
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->ColorBegin(), clWhite);
    EXPECT_EQ(gradient->ColorEnd(), clSilver);
    EXPECT_EQ(gradient->Gradient(), gdVertical);
    EXPECT_EQ(b.Child<TLabel>("Message")->Alignment(), taCenter);
}

TEST(MessageForm, AverageCharSizeAndLarger)
{
#ifdef _WIN32
    const TPoint at12Points{9, 20}; // the 12-point face of MS Sans Serif
#else
    TFixedTextMetrics metrics;
    const TPoint at12Points{8, 18}; // 16 * 6 / 11 per character: 416 / 52
#endif
    TQovMesg mesg(nullptr);
    TCanvas canvas;
    EXPECT_EQ(mesg.AverageCharSize(&canvas), (TPoint{6, 13}));
    canvas.Font()->SetHeight(-16);
    EXPECT_EQ(mesg.AverageCharSize(&canvas), at12Points);
    // Larger returns the greater value, and returns it unchanged when both are equal.
    EXPECT_EQ(mesg.Larger(3, 2), 3);
    EXPECT_EQ(mesg.Larger(2, 3), 3);
    EXPECT_EQ(mesg.Larger(-1, -1), -1);
}

TEST(MessageForm, TextTooLargeForTheWorkAreaScrollsInABoxAboveTheButtons)
{
    const TRect area = Screen->WorkAreaRect();
    std::string lines = "Line of twenty chars";
    for (int i = 1; i < 500; ++i)
        lines += "\nLine of twenty chars";
    for (const std::string& text : {std::string(5000, 'W'), lines}) {
        SCOPED_TRACE(text.substr(0, 20));
        Built b;
        b.Build(text, dgWarning, Set({mbOk}));
        TMessageForm& form = *b.form;
        EXPECT_LE(form.Width(), area.Width());
        EXPECT_LE(form.Height(), area.Height());
        EXPECT_GE(form.Left(), area.Left);
        EXPECT_GE(form.Top(), area.Top);

        // The label shows the whole text, on a box that scrolls where the text would stand and
        // follows the dialog's size; the button keeps to the foot.
        auto* scroller = b.Child<TScrollBox>("MessageScroller");
        auto* message = b.Child<TLabel>("Message");
        ASSERT_TRUE(scroller && message);
        EXPECT_EQ(message->Parent(), scroller);
        EXPECT_EQ(message->BoundsRect().Left, 0);
        EXPECT_EQ(message->BoundsRect().Top, 0);
        // The label is larger than its box in at least one direction, so the box has something to
        // scroll.
        EXPECT_TRUE(message->Width() > scroller->Width() || message->Height() > scroller->Height());
        EXPECT_EQ(message->Caption(), text);
        EXPECT_EQ(scroller->BoundsRect().Left, 59);
        EXPECT_EQ(scroller->BoundsRect().Top, 13);
        EXPECT_EQ(scroller->Anchors(), akLeft | akTop | akRight | akBottom);
        auto* ok = b.Child<TQovButt>("A0");
        ASSERT_NE(ok, nullptr);
        // Anchored only to the bottom, the button keeps its 13-pixel foot margin as the dialog is
        // resized.
        EXPECT_EQ(ok->BoundsRect().Bottom, form.ClientHeight() - 13);
        EXPECT_EQ(ok->Anchors(), akBottom);
    }
}
