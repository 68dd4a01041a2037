// The message dialog as its users meet it: shown modally, answered by a button or the close box.
#include "BeepRecorder.h"
#include "DialogDriver.h"
#include "components/QovGradient.h"
#include "vcl/TImage.h"
#include "vcl/TLabel.h"
#include "vcl/TScreen.h"
#include "WindowHarness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include "FixedTextMetrics.h"
#endif

namespace {

// The main window's message component: white-to-silver gradient, default fonts, silent.
struct MainWindowMesg {
#ifndef _WIN32
    // Declared first, so the fixed metrics are in force while the component builds and measures
    // its dialogs, and are removed only after it.
    TFixedTextMetrics metrics; // on Windows the prefix's MS Sans Serif measures 6 x 13 on average as well
#endif
    TQovMesg mesg{nullptr};
    // The component has no owner and so is not among Application's components. The count is
    // therefore the dialogs alone.
    int formsBefore = Application->ComponentCount();

    MainWindowMesg()
    {
        // The two colours differ, so the dialogs built here carry a gradient child.
        mesg.SetColorGradient1(clWhite);
        mesg.SetColorGradient2(clSilver);
        mesg.SetSymbol(dgWarning);
    }
    // Every dialog is freed when its call returns.
    ~MainWindowMesg() { EXPECT_EQ(Application->ComponentCount(), formsBefore); }

    std::int16_t ShowMessage(std::string_view text, const std::function<void(TMessageForm&)>& act)
    {
        return WhileShowing([&] { return mesg.ShowMessage(text); }, act);
    }
    std::int16_t MessageShow(std::string_view caption, std::string_view list, int x, int y,
                             const std::function<void(TMessageForm&)>& act)
    {
        // The message text is fixed; only the caption, the list and the position vary between
        // tests.
        return WhileShowing([&] { return mesg.MessageShow("Convert all?", caption, list, x, y); }, act);
    }
};

std::vector<std::string> ButtonCaptions(TForm& dialog)
{
    std::vector<std::string> captions;
    // The loop walks A0, A1 and so on, and stops at the first name not found, so the captions come
    // in name order.
    for (int i = 0; auto* button = Child<TQovButt>(dialog, "A" + std::to_string(i)); ++i)
        captions.push_back(button->Caption());
    return captions;
}

void PressLastButtonOrClose(TMessageForm& dialog)
{
    const auto captions = ButtonCaptions(dialog);
    // A dialog without buttons is ended by its close box, which answers mrCancel.
    if (captions.empty())
        dialog.Close();
    else
        Press(dialog, "A" + std::to_string(captions.size() - 1));
}

} // namespace

TEST(QovMesg, StartsWithItsInitialValues)
{
    TQovMesg mesg(nullptr);
    EXPECT_EQ(mesg.About_Help(), TAbout::None);
    EXPECT_TRUE(mesg.ClearButtons());
    EXPECT_EQ(mesg.Color(), clBtnFace);
    EXPECT_EQ(mesg.ColorGradient1(), clBtnFace);
    EXPECT_EQ(mesg.ColorGradient2(), clGray);
    EXPECT_EQ(*mesg.FontButton(), TFont());
    EXPECT_EQ(*mesg.FontText(), TFont());
    EXPECT_EQ(mesg.SoundNum(), -1);
    EXPECT_EQ(mesg.Symbol(), dgWarning);
    EXPECT_EQ(mesg.TextAlign(), taLeftJustify);
    EXPECT_FALSE(mesg.VerticalGradient());
    EXPECT_EQ(mesg.Xpos(), -1);
    EXPECT_EQ(mesg.Ypos(), -1);
}

TEST(QovMesg, ShowMessageWithTheMainWindowsSettings)
{
    MainWindowMesg m;
    m.mesg.SetXpos(5);
    m.mesg.SetYpos(7);
    TBeepRecorder beeps;
    const auto result = m.ShowMessage("Saved as Morvo54.ini", [](TMessageForm& dialog) {
        EXPECT_EQ(dialog.Caption(), "Information");
        EXPECT_EQ(dialog.FormStyle(), fsStayOnTop);
        // Xpos and Ypos were set to 5 and 7, yet ShowMessage still centres the dialog on both
        // axes.
        EXPECT_EQ(dialog.Left(), Screen->Width() / 2 - dialog.Width() / 2) << "centred, whatever Xpos held";
        EXPECT_EQ(dialog.Top(), Screen->Height() / 2 - dialog.Height() / 2);
        ASSERT_NE(Child<TImage>(dialog, "Image"), nullptr);
        EXPECT_EQ(Child<TImage>(dialog, "Image")->Icon()->Handle(), LoadIconA(nullptr, IDI_ASTERISK));
        EXPECT_EQ(Child<TLabel>(dialog, "Message")->Caption(), "Saved as Morvo54.ini");
        auto* gradient = Child<TQovGradient>(dialog, "Gradient");
        ASSERT_NE(gradient, nullptr);
        EXPECT_EQ(gradient->ColorBegin(), clWhite);
        EXPECT_EQ(gradient->ColorEnd(), clSilver);
        EXPECT_EQ(gradient->Gradient(), gdHorizontal);
        EXPECT_EQ(ButtonCaptions(dialog), std::vector<std::string>{"&OK"});
        EXPECT_TRUE(Child<TQovButt>(dialog, "A0")->Flat());
        Press(dialog, "A0");
    });
    EXPECT_EQ(result, mrOk);
    // ShowMessage leaves the component with the information symbol and both positions at -1,
    // whatever they held before.
    EXPECT_EQ(m.mesg.Symbol(), dgInformation);
    EXPECT_EQ(m.mesg.Xpos(), -1);
    EXPECT_EQ(m.mesg.Ypos(), -1);
    EXPECT_TRUE(beeps.Sounds().empty()) << "the main window's dialog makes no sound of its own";
}

TEST(QovMesg, CloseBoxGivesCancel)
{
    MainWindowMesg m;
    EXPECT_EQ(m.ShowMessage("Saved as Morvo54.ini", [](TMessageForm& dialog) { dialog.Close(); }), mrCancel);
}

TEST(QovMesg, ButtonListChoosesTheButtons)
{
    struct Case {
        const char* list;
        std::vector<std::string> buttons;
        TModalResult lastButtonOrClose;
    };
    // Names are matched without regard to case or separators, and text containing a name picks its
    // button, so mbNone and mbNoToAll also show &No. Buttons come in the fixed order Yes, No, OK,
    // Cancel, Abort, Retry, Ignore, not the list's order. Names without the mb prefix, and mbHelp,
    // give no buttons, and the close box then answers mrCancel.
    const Case cases[] = {
        {"mbYes,mbNo", {"&Yes", "&No"}, mrNo},
        {"MBNO mbyes", {"&Yes", "&No"}, mrNo},
        {"mBnOmByEs", {"&Yes", "&No"}, mrNo},
        {"mbNoToAll", {"&No", "No&ToAll"}, mrNoToAll},
        {"mbYesToAll", {"&Yes", "Ye&sToAll"}, mrYesToAll},
        {"mbAll", {"A&ll"}, mrAll},
        {"mbNone", {"&No"}, mrNo},
        {"mbIgnore;mbRetry;mbAbort;mbCancel;mbOk", {"&OK", "&Cancel", "&Abort", "&Retry", "&Ignore"}, mrIgnore},
        {"", {}, mrCancel},
        {"Yes,No", {}, mrCancel},
        {"mbHelp", {}, mrCancel},
    };
    // One component serves every case, so each MessageShow must leave it ready for the next.
    MainWindowMesg m;
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        const auto result = m.MessageShow("", c.list, -1, -1, [&](TMessageForm& dialog) {
            shown = ButtonCaptions(dialog);
            PressLastButtonOrClose(dialog);
        });
        EXPECT_EQ(shown, c.buttons) << c.list;
        EXPECT_EQ(result, c.lastButtonOrClose) << c.list;
    }
}

TEST(QovMesg, AcceleratorKeyPressesItsButton)
{
    struct Case {
        WORD key;
        TShiftState shift;
        TModalResult result;
    };
    // With no control to take the keys, the marked letter alone presses the button; a letter that
    // marks no button does nothing, and the dialog then ends by its close box.
    const Case cases[] = {{'N', 0, mrNo}, {'Y', ssAlt, mrYes}, {'X', 0, mrCancel}};
    MainWindowMesg m;
    for (const Case& c : cases) {
        // The pressed key goes to the dialog itself; the letter is looked up among the buttons'
        // marked letters.
        const auto result = m.MessageShow("Replace it?", "mbYes,mbNo", -1, -1,
                                          [&](TMessageForm& dialog) { WindowHarness::KeyPress(&dialog, c.key, c.shift); });
        EXPECT_EQ(result, c.result) << c.key;
    }
}

TEST(QovMesg, EnterPressesTheFirstButtonAndEscapeIsTheCloseBox)
{
    struct Case {
        const char* List;
        WORD Key;
        TModalResult Result;
    };
    const Case cases[] = {
        {"mbOk", VK_RETURN, mrOk},
        {"mbYes,mbNo,mbCancel", VK_RETURN, mrYes},
        {"mbOk", VK_ESCAPE, mrCancel},
        {"mbYes,mbNo", VK_ESCAPE, mrCancel},
        {"", VK_ESCAPE, mrCancel}, // a dialog without buttons closes on Escape too
        {"", VK_RETURN, mrCancel}, // Enter presses nothing there: the helper's close box ends it
    };
    MainWindowMesg m;
    for (const Case& c : cases) {
        // With no buttons, neither key presses anything; both end in mrCancel, by Escape or by the
        // helper's close box.
        const auto result = m.MessageShow("", c.List, -1, -1, [&](TMessageForm& dialog) { WindowHarness::KeyPress(&dialog, c.Key); });
        EXPECT_EQ(result, c.Result) << c.List << " " << c.Key;
    }
}

TEST(QovMesg, TabMovesTheFocusAlongTheButtonsAndSpaceOrEnterPressesTheFocusedOne)
{
    struct Key {
        WORD Code;
        TShiftState Shift;
    };
    struct Case {
        const char* Name;
        std::vector<Key> Keys;
        TModalResult Result;
    };
    // The focus starts on A0 (Yes). For example, Tab, Tab reaches A2 (Cancel) and Enter presses it
    // for mrCancel, while Shift+Tab from A0 wraps round to A2.
    const Case cases[] = {
        {"Space presses the first button", {{VK_SPACE, 0}}, mrYes},
        {"Tab, Space", {{VK_TAB, 0}, {VK_SPACE, 0}}, mrNo},
        {"Tab, Tab, Enter", {{VK_TAB, 0}, {VK_TAB, 0}, {VK_RETURN, 0}}, mrCancel},
        {"Shift+Tab goes round from the first to the last", {{VK_TAB, ssShift}, {VK_SPACE, 0}}, mrCancel},
        {"Tab goes round from the last to the first", {{VK_TAB, 0}, {VK_TAB, 0}, {VK_TAB, 0}, {VK_RETURN, 0}}, mrYes},
    };
    MainWindowMesg m;
    for (const Case& c : cases) {
        std::vector<std::string> focused, heardFocused, heardFocusable;
        const auto result = m.MessageShow("", "mbYes,mbNo,mbCancel", -1, -1, [&](TMessageForm& dialog) {
            // Activating puts the keyboard focus inside the dialog, so Tab moves it among the
            // buttons.
            WindowHarness::Activate(&dialog);
            for (std::size_t i = 0; i < c.Keys.size(); ++i) {
                // The focus is sampled just before the last key, the one that presses a button, so
                // the checks see which button that key acts on.
                if (i + 1 == c.Keys.size())
                    for (const std::string name : {"A0", "A1", "A2"}) {
                        if (Child<TQovButt>(dialog, name)->ShowsFocus())
                            focused.push_back(name);
                        if (WindowHarness::AccessibleFocused(Child(dialog, name)))
                            heardFocused.push_back(name);
                        if (WindowHarness::AccessibleFocusable(Child(dialog, name)))
                            heardFocusable.push_back(name);
                    }
                WindowHarness::KeyPress(&dialog, c.Keys[i].Code, c.Keys[i].Shift);
            }
        });
        EXPECT_EQ(result, c.Result) << c.Name;
        // Exactly one of the three buttons shows the focus.
        EXPECT_EQ(focused.size(), 1u) << c.Name << ": one button shows the focus";
        EXPECT_EQ(heardFocused, focused) << c.Name << ": a screen reader hears the button that shows it as focused";
        EXPECT_EQ(heardFocusable, (std::vector<std::string>{"A0", "A1", "A2"}))
            << c.Name << ": and each button that Tab reaches as focusable";
    }
}

#ifdef _WIN32
// A screen reader on Windows follows the system's focus events: the dialog is announced as it
// opens, then its framed button, and each button that Tab frames.
TEST(QovMesg, ScreenReadersHearTheFramedButtonAsTheFocusWhenTheDialogOpensAndAsTabMovesIt)
{
    MainWindowMesg m;
    const std::vector<std::string> heard = WindowHarness::FocusAnnouncedWhile([&] {
        m.MessageShow("", "mbYes,mbNo,mbCancel", -1, -1, [&](TMessageForm& dialog) {
            Application->ProcessMessages();
            WindowHarness::KeyPress(&dialog, VK_TAB);
            Application->ProcessMessages();
            WindowHarness::KeyPress(&dialog, VK_ESCAPE);
        });
    });
    // Earlier announcements include the dialog itself, so the check starts at the first "Yes".
    const auto yes = std::find(heard.begin(), heard.end(), "Yes");
    ASSERT_NE(yes, heard.end()) << "the framed button as the dialog opens";
    // After Yes comes only No, from the single Tab; Escape closes without another announcement.
    EXPECT_EQ(std::vector<std::string>(yes, heard.end()), (std::vector<std::string>{"Yes", "No"}));
}
#endif

TEST(QovMesg, DialogLargerThanTheScreenStaysWithinTheWorkAreaAndItsOkButtonAnswers)
{
    const TRect area = Screen->WorkAreaRect();
    std::string lines;
    for (int i = 0; i < 500; ++i)
        lines += "Line " + std::to_string(i) + " of a long message\n";
    // One text is too wide (5000 W on one line), and the other, of 500 lines, is too tall.
    for (const std::string& text : {std::string(5000, 'W'), lines}) {
        MainWindowMesg m;
        TRect bounds, okBounds, client;
        const auto result = m.ShowMessage(text, [&](TMessageForm& dialog) {
            bounds = dialog.BoundsRect();
            client = dialog.ClientRect();
            auto* ok = Child<TQovButt>(dialog, "A0");
            ASSERT_NE(ok, nullptr);
            okBounds = ok->BoundsRect();
            WindowHarness::Click(ok);
        });
        EXPECT_EQ(result, mrOk) << text.size();
        EXPECT_GE(bounds.Left, area.Left);
        EXPECT_GE(bounds.Top, area.Top);
        EXPECT_LE(bounds.Right, area.Right);
        EXPECT_LE(bounds.Bottom, area.Bottom);
        // The OK button lies inside the client area, so it can still be clicked on an oversized
        // message.
        EXPECT_LE(okBounds.Bottom, client.Bottom);
        EXPECT_LE(okBounds.Right, client.Right);
    }
}

TEST(QovMesg, ButtonWithoutResultLeavesTheDialogOpen)
{
    MainWindowMesg m;
    bool openAfterPress = false;
    const auto result = m.MessageShow("", "mbOk", -1, -1, [&](TMessageForm& dialog) {
        auto* ok = Child<TQovButt>(dialog, "A0");
        ASSERT_NE(ok, nullptr);
        ok->ModalResult = mrNone; // as the help button carries
        Press(dialog, "A0");
        // The posted call runs after the press has been handled, so it sees whether the press
        // ended the modal loop. Closing then gives mrCancel.
        Application->Post([&] {
            openAfterPress = dialog.ModalResult() == mrNone;
            dialog.Close();
        });
    });
    EXPECT_TRUE(openAfterPress);
    EXPECT_EQ(result, mrCancel);
}

TEST(QovMesg, CaptionGivenOrTheSymbolsOwnAndTheSymbolHeardAsItsKind)
{
    // A screen reader hears the symbol as the kind of message it marks, which a caption of the
    // caller's own does not say.
    struct Case {
        TSymbol symbol;
        const char* caption;
        const char* shown;
        const char* symbolHeard; // null: no symbol
    };
    // An empty caption, or exactly "None", takes the symbol's own caption; "none", differing in
    // case, is shown as given. With dgNone there is no default caption, so "" stays empty and
    // "NONE" is shown.
    const Case cases[] = {
        {dgWarning, "", "Warning", "Warning"}, {dgWarning, "None", "Warning", "Warning"},
        {dgWarning, "none", "none", "Warning"}, {dgError, "Title", "Title", "Error"},
        {dgInformation, "Saved", "Saved", "Information"}, {dgConfirmation, "", "Confirm", "Confirmation"},
        {dgNone, "", "", nullptr}, {dgNone, "NONE", "NONE", nullptr},
    };
    MainWindowMesg m;
    for (const Case& c : cases) {
        m.mesg.SetSymbol(c.symbol);
        std::string shown;
        bool hasImage = false;
        TAccessibleRole symbolRole{};
        std::string symbolHeard;
        m.MessageShow(c.caption, "mbOk", -1, -1, [&](TMessageForm& dialog) {
            shown = dialog.Caption();
            const TControl* image = Child(dialog, "Image");
            // Accessible is asked only when an Image child exists, and it fills the role and name
            // heard.
            hasImage = image && WindowHarness::Accessible(image, symbolRole, symbolHeard);
            Press(dialog, "A0");
        });
        EXPECT_EQ(shown, c.shown) << c.caption;
        EXPECT_EQ(hasImage, c.symbolHeard != nullptr) << c.caption;
        if (c.symbolHeard) {
            EXPECT_EQ(symbolRole, TAccessibleRole::Graphic) << c.caption;
            EXPECT_EQ(symbolHeard, c.symbolHeard) << c.caption;
        }
        EXPECT_EQ(m.mesg.Symbol(), c.symbol) << "MessageShow keeps the symbol";
    }
}

TEST(QovMesg, PositionPerAxisAndKeptAfterwards)
{
    struct Case {
        int x, y;
        bool centredX, centredY;
    };
    // Either axis set to -1 or to a negative value like -5 is centred, while 0 is a real position.
    // The values given stay in Xpos and Ypos afterwards.
    const Case cases[] = {{-1, 100, true, false}, {0, 0, false, false}, {250, -5, false, true}, {-1, -1, true, true}};
    MainWindowMesg m;
    for (const Case& c : cases) {
        TPoint at, centre;
        m.MessageShow("", "mbOk", c.x, c.y, [&](TMessageForm& dialog) {
            at = {dialog.Left(), dialog.Top()};
            centre = {Screen->Width() / 2 - dialog.Width() / 2, Screen->Height() / 2 - dialog.Height() / 2};
            Press(dialog, "A0");
        });
        EXPECT_EQ(at.x, c.centredX ? centre.x : c.x) << c.x << ", " << c.y;
        EXPECT_EQ(at.y, c.centredY ? centre.y : c.y) << c.x << ", " << c.y;
        EXPECT_EQ(m.mesg.Xpos(), c.x);
        EXPECT_EQ(m.mesg.Ypos(), c.y);
    }
}

TEST(QovMesg, BackgroundIsTheColourWhereNoGradientCovers)
{
    MainWindowMesg m;
    m.mesg.SetColor(clMaroon);
    m.mesg.SetColorGradient2(clWhite); // the same as ColorGradient1
    bool gradient = true;
    TColor colour = 0;
    m.ShowMessage("x", [&](TMessageForm& dialog) {
        // ColorGradient1 is already clWhite from the fixture, so equal colours build no gradient
        // child and the dialog's own Color fills the background.
        gradient = Child(dialog, "Gradient") != nullptr;
        colour = dialog.Color();
        dialog.Close();
    });
    EXPECT_FALSE(gradient);
    EXPECT_EQ(colour, clMaroon);
}

TEST(QovMesg, ClearButtonsChoosesFlatAndGap)
{
    MainWindowMesg m;
    for (bool clear : {false, true}) {
        m.mesg.SetClearButtons(clear);
        // Each flag starts as the opposite of the expected value, so a dialog that never ran fails
        // the check.
        bool flat = !clear;
        int gap = 0;
        m.MessageShow("", "mbYes,mbNo", -1, -1, [&](TMessageForm& dialog) {
            auto* yes = Child<TQovButt>(dialog, "A0");
            auto* no = Child<TQovButt>(dialog, "A1");
            ASSERT_TRUE(yes && no);
            flat = no->Flat();
            // The gap is the next button's left minus this one's right. MulDiv(1, 6, 4) = 1.5
            // rounds to 2 for clear buttons, and 6 is a whole average character for raised ones.
            gap = no->Left() - yes->BoundsRect().Right;
            dialog.Close();
        });
        EXPECT_EQ(flat, clear);
        EXPECT_EQ(gap, clear ? 2 : 6) << "a quarter or a whole average character (6 pixels)";
    }
}

TEST(QovMesg, FontsAreCopiedOnAssignment)
{
    TQovMesg mesg(nullptr);
    TFont font;
    font.SetName("DejaVu Serif");
    font.SetHeight(-16);
    font.SetStyle(fsBold);
    font.SetColor(clNavy);
    // Both setters take a copy, so changing the source font afterwards must not reach either one.
    mesg.SetFontText(&font);
    mesg.SetFontButton(&font);
    font.SetHeight(-30);
    EXPECT_EQ(mesg.FontText()->Height(), -16);
    EXPECT_EQ(mesg.FontText()->Name(), "DejaVu Serif");
    EXPECT_EQ(mesg.FontText()->Style(), fsBold);
    EXPECT_EQ(mesg.FontText()->Color(), clNavy);
    EXPECT_EQ(*mesg.FontButton(), *mesg.FontText());
    // The component's text font is its own object, not the one passed in.
    EXPECT_NE(mesg.FontText(), &font);
}

TEST(QovMesg, SoundNumSoundsEachDialogAndStays)
{
    MainWindowMesg m;
    TBeepRecorder beeps;
    // MB_ICONHAND has the value 16, which the recorder reports for each dialog.
    m.mesg.SetSoundNum(MB_ICONHAND);
    m.MessageShow("", "mbOk", -1, -1, [](TMessageForm& dialog) { dialog.Close(); });
    m.ShowMessage("x", [](TMessageForm& dialog) { dialog.Close(); });
    EXPECT_EQ(beeps.Sounds(), (std::vector<UINT>{16, 16}));
    EXPECT_EQ(m.mesg.SoundNum(), 16);
}

TEST(QovMesg, AboutHelpShowsTheUsageAfterTheExclamationBeep)
{
    MainWindowMesg m;
    TBeepRecorder beeps;
    std::string text, caption;
    std::vector<std::string> buttons;
    // Writing Help to About_Help shows the dialog by itself; the lambda returns 0 because the
    // setter gives no result to pass on.
    WhileShowing([&] { m.mesg.SetAbout_Help(TAbout::Help); return 0; }, [&](TMessageForm& dialog) {
        text = Child<TLabel>(dialog, "Message")->Caption();
        caption = dialog.Caption();
        buttons = ButtonCaptions(dialog);
        Press(dialog, "A0");
    });
    // 48 is the value of MB_ICONEXCLAMATION, the single beep before the usage dialog.
    EXPECT_EQ(beeps.Sounds(), std::vector<UINT>{48});
    EXPECT_EQ(text, TQovMesg::UsageText());
    EXPECT_EQ(caption, "Information");
    EXPECT_EQ(buttons, std::vector<std::string>{"&OK"});
    // The property falls back to None once the dialog closes, and writing None again shows nothing
    // and adds no beep.
    EXPECT_EQ(m.mesg.About_Help(), TAbout::None);
    EXPECT_EQ(m.mesg.Symbol(), dgInformation);

    m.mesg.SetAbout_Help(TAbout::None); // shows nothing
    EXPECT_EQ(beeps.Sounds().size(), 1u);
}

TEST(QovMesg, UsageTextNamesTheComponentAndItsCalls)
{
    const std::string usage = TQovMesg::UsageText();
    EXPECT_NE(usage.substr(0, usage.find('\n')).find("QovMesg"), std::string::npos);
    // 15 line breaks between lines and none at the end make 16 lines.
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 15) << "16 lines";
    EXPECT_NE(usage.back(), '\n');
    EXPECT_NE(usage.find("\nQovMesg1->Xpos = Integer;         // left side position\n"), std::string::npos);
    EXPECT_NE(usage.find("\nQovMesg1->MessageShow(\"Mesg\", \"Title\", \"mbYes,mbNo\", -1, -1);\n"), std::string::npos);
}

TEST(QovMesg, FailureWhileShowingFreesTheDialog)
{
    MainWindowMesg m;
    m.mesg.SetSoundNum(MB_ICONASTERISK);
    // The listener throws on the beep that SoundNum causes, so the failure comes while the dialog
    // exists. The fixture's destructor count then shows the dialog was freed all the same.
    const TMessageBeepListener previous =
        SetMessageBeepListener([](UINT) { throw std::runtime_error("no sound for you"); });
    EXPECT_THROW(m.mesg.ShowMessage("x"), std::runtime_error);
    // The previous listener is restored before any further dialog beeps.
    SetMessageBeepListener(previous);

    // The component is ready for the next dialog.
    m.mesg.SetSoundNum(-1);
    EXPECT_EQ(m.ShowMessage("x", [](TMessageForm& dialog) { Press(dialog, "A0"); }), mrOk);
}
