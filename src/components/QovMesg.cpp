#include "components/QovMesg.h"

#include "components/MessageLayout.h"
#include "components/QovGradient.h"
#include "core/Text.h"
#include "vcl/TApplication.h"
#include "vcl/TFormReader.h"
#include "vcl/TImage.h"
#include "vcl/TLabel.h"
#include "vcl/TScreen.h"
#include "vcl/TScrollBox.h"
#include "vcl/WinApi.h"

#include <algorithm>
#include <array>

// ---- TQovButt ----------------------------------------------------------------------------------

TQovButt::TQovButt(TComponent* AOwner) : TSpeedButton(AOwner)
{
    SetCursor(crHandPoint);
    SetParentFont(false);
    SetFlat(true);
    SetSpacing(0);
    SetWidth(75);
    SetTransparent(true);
}

TQovButt::~TQovButt() = default;

void TQovButt::Paint()
{
    TSpeedButton::Paint();
    if (!ShowsFocus())
        return;
    // Every other pixel of a frame three pixels inside the edges, in the caption's colour.
    const TRect frame = Rect(3, 3, Width() - 3, Height() - 3);
    TCanvas* canvas = Canvas();
    canvas->SetBrushColor(Font()->Color());
    for (int x = frame.Left; x < frame.Right; x += 2) {
        canvas->FillRect(Rect(x, frame.Top, x + 1, frame.Top + 1));
        canvas->FillRect(Rect(x, frame.Bottom - 1, x + 1, frame.Bottom));
    }
    for (int y = frame.Top; y < frame.Bottom; y += 2) {
        canvas->FillRect(Rect(frame.Left, y, frame.Left + 1, y + 1));
        canvas->FillRect(Rect(frame.Right - 1, y, frame.Right, y + 1));
    }
}

// ---- The unit's tables ---------------------------------------------------------------------------

namespace {

struct SymbolKind {
    const char* DefaultCaption;
    LPCSTR Icon; // a standard icon, null for none
    // What a screen reader says of the symbol: the kind of message it marks, which a caption of
    // the caller's own does not tell.
    const char* SpokenName;
};

const std::array<SymbolKind, 5> Symbols{{
    {"Warning", IDI_EXCLAMATION, "Warning"},
    {"Error", IDI_HAND, "Error"},
    {"Information", IDI_ASTERISK, "Information"},
    {"Confirm", IDI_QUESTION, "Confirmation"},
    {"", nullptr, ""},
}};

struct ButtonKind {
    const char* Caption;
    TModalResult Result;
};

// Indexed by TMessageButton.
constexpr std::array<ButtonKind, 11> Buttons{{
    {"&Yes", mrYes},
    {"&No", mrNo},
    {"&OK", mrOk},
    {"&Cancel", mrCancel},
    {"&Abort", mrAbort},
    {"&Retry", mrRetry},
    {"&Ignore", mrIgnore},
    {"A&ll", mrAll},
    {"No&ToAll", mrNoToAll},
    {"Ye&sToAll", mrYesToAll},
    {"&Help", mrNone},
}};

struct ButtonName {
    const char* Name; // upper case
    TMessageButton Button;
};

// The names a button list may hold; none of them gives mbHelp.
constexpr std::array<ButtonName, 10> ButtonNames{{
    {"MBOK", mbOk},
    {"MBCANCEL", mbCancel},
    {"MBABORT", mbAbort},
    {"MBRETRY", mbRetry},
    {"MBIGNORE", mbIgnore},
    {"MBYES", mbYes},
    {"MBNO", mbNo},
    {"MBALL", mbAll},
    {"MBNOTOALL", mbNoToAll},
    {"MBYESTOALL", mbYesToAll},
}};

constexpr TFormStyle FormStyleOf(TDialogStyle style)
{
    return style == dsStayOnTop ? fsStayOnTop : fsNormal;
}

// The side of the system's standard icons at 96 pixels per inch; on a denser screen the system
// gives them larger, in proportion (48 at 144, 64 at 192).
constexpr int IconSize = 32;

// How many kinds of the button table the set holds (its bits 11 to 15 are not looked at).
int CountButtons(TMessageButtons buttons)
{
    int count = 0;
    for (std::size_t member = 0; member < Buttons.size(); ++member)
        count += (buttons >> member) & 1;
    return count;
}

TMessageButtons ParseButtonList(std::string_view buttonList)
{
    const std::string list = AsciiUpperCase(buttonList);
    TMessageButtons buttons = 0;
    for (const ButtonName& name : ButtonNames)
        if (list.find(name.Name) != std::string::npos)
            buttons |= ButtonSet(name.Button);
    return buttons;
}

// Makes a child of the form, named, on its parent: the form itself or a box on it.
template <class TChild>
TChild* AddChild(TMessageForm& form, TWinControl& parent, std::string_view name)
{
    auto* child = new TChild(&form);
    child->SetName(name);
    child->SetParent(&parent);
    return child;
}

} // namespace

// ---- TQovMesg ------------------------------------------------------------------------------------

TQovMesg::TQovMesg(TComponent* AOwner) : TComponent(AOwner)
{
    SetTextAlign(taLeftJustify);
    FFontText = std::make_unique<TFont>();
    FFontButton = std::make_unique<TFont>();
    FButtons = ButtonSet(mbOk);
    SetYpos(-1);
    SetXpos(-1);
    SetSoundNum(-1);
    FCaption.clear();
    SetColor(clBtnFace);
    SetClearButtons(true);
    SetColorGradient1(clBtnFace);
    SetColorGradient2(clGray);
}

TQovMesg::~TQovMesg() = default;

void TQovMesg::SetClearButtons(bool value)
{
    FClearButtons = value;
    FButtonSpacing = value ? 1 : 4;
}

std::int16_t TQovMesg::ShowMessage(std::string_view text)
{
    FButtons = ButtonSet(mbOk);
    SetSymbol(dgInformation);
    FCaption.clear();
    SetXpos(-1);
    SetYpos(-1);
    return static_cast<std::int16_t>(ShowMessageForm(text, FSymbol, FButtons, FXpos, FYpos));
}

std::int16_t TQovMesg::MessageShow(std::string_view text, std::string_view caption, std::string_view buttonList,
                                   int x, int y)
{
    FCaption = caption;
    FButtons = ParseButtonList(buttonList);
    SetXpos(x);
    SetYpos(y);
    return static_cast<std::int16_t>(ShowMessageForm(text, FSymbol, FButtons, FXpos, FYpos));
}

int TQovMesg::ShowMessageForm(std::string_view text, TSymbol symbol, TMessageButtons buttons, int x, int y)
{
    // The form is freed when the dialog ends, also when colouring, placing, sounding or showing
    // it fails.
    const std::unique_ptr<TMessageForm> form(CreateMessageForm(text, symbol, buttons));
    FMessageForm = form.get();
    struct Forget {
        TMessageForm*& Form;
        ~Forget() { Form = nullptr; }
    } forget{FMessageForm};

    form->SetColor(FColor);
    // Each axis on its own: a negative value keeps the dialog centred on that axis, by its outer
    // frame once the window system has framed it.
    if (x >= 0)
        form->SetLeft(x);
    if (y >= 0)
        form->SetTop(y);
    form->SetCentredOnScreen(x < 0, y < 0);
    if (FSoundNum >= 0)
        MessageBeep(static_cast<UINT>(FSoundNum));
    return form->ShowModal();
}

void TQovMesg::ButtonClick(TObject* Sender)
{
    if (FMessageForm)
        FMessageForm->SetModalResult(static_cast<TQovButt*>(Sender)->ModalResult);
}

TPoint TQovMesg::AverageCharSize(TCanvas* canvas) const
{
    std::array<char, 52> letters{};
    for (int i = 0; i < 26; ++i) {
        letters[static_cast<std::size_t>(i)] = static_cast<char>('A' + i);
        letters[static_cast<std::size_t>(26 + i)] = static_cast<char>('a' + i);
    }
    SIZE extent;
    GetTextExtentPointA(canvas->Handle(), letters.data(), static_cast<int>(letters.size()), &extent);
    return {extent.cx / 52, extent.cy};
}

int TQovMesg::Larger(int a, int b) const
{
    return a > b ? a : b;
}

TMessageForm* TQovMesg::CreateMessageForm(std::string_view text, TSymbol symbol, TMessageButtons buttons)
{
    auto* form = new TMessageForm(Application);
    form->SetFormStyle(FormStyleOf(FDialogStyle));
    form->SetBorderStyle(bsDialog);

    // Measure, lay out, size and place the window, then add its parts where the layout puts them.
    const SymbolKind& kind = Symbols[static_cast<std::size_t>(symbol)];
    const int symbolSize = kind.Icon ? MulDiv(IconSize, Screen->PixelsPerInch(), 96) : 0;
    const TMessageFonts fonts = FontsForScreen();
    const TMessageLayout layout =
        LayOutMessage(MeasureMessage(*form, fonts, text, symbolSize, CountButtons(buttons)));
    form->SetClientWidth(layout.ClientSize.x);
    form->SetClientHeight(layout.ClientSize.y);
    form->SetLeft(layout.Origin.x);
    form->SetTop(layout.Origin.y);
    const bool ownCaption = !FCaption.empty() && FCaption != "None";
    form->SetCaption(ownCaption ? std::string_view(FCaption) : std::string_view(kind.DefaultCaption));

    // The children, from the back: gradient, symbol, text, buttons.
    if (FColorGradient1 != FColorGradient2)
        AddGradient(*form);
    if (kind.Icon)
        AddSymbol(*form, symbol, layout.Symbol);
    AddMessage(*form, *fonts.Text, text, layout);
    AddKeys(*form, AddButtons(*form, *fonts.Button, buttons, layout));
    return form;
}

// The fonts are given in pixels at 96 pixels per inch, as the symbol's size is: on a denser screen
// the text grows in proportion, with the symbol and the window.
TQovMesg::TMessageFonts TQovMesg::FontsForScreen() const
{
    const auto forScreen = [](const TFont& font) {
        auto scaled = std::make_unique<TFont>();
        scaled->Assign(font);
        scaled->SetHeight(MulDiv(font.Height(), Screen->PixelsPerInch(), 96));
        return scaled;
    };
    return {forScreen(*FFontText), forScreen(*FFontButton)};
}

TMessageMeasures TQovMesg::MeasureMessage(TMessageForm& form, const TMessageFonts& fonts, std::string_view text,
                                          int symbolSize, int buttonCount) const
{
    TMessageMeasures measures;
    form.Canvas()->SetFont(fonts.Button.get());
    measures.ButtonChar = AverageCharSize(form.Canvas());
    form.Canvas()->SetFont(fonts.Text.get());
    measures.TextChar = AverageCharSize(form.Canvas());
    measures.ButtonSpacing = FButtonSpacing;
    measures.ButtonCount = buttonCount;
    measures.SymbolSize = symbolSize;

    // The text wraps within half the screen's width. It is measured whole, however long, so that
    // the dialog holds all that its label shows.
    RECT textRect;
    SetRect(&textRect, 0, 0, Screen->Width() / 2, 0);
    DrawTextA(form.Canvas()->Handle(), text.data(), static_cast<int>(text.size()), &textRect,
              DT_CALCRECT | DT_WORDBREAK);
    measures.TextSize = {textRect.right, textRect.bottom};

    measures.ScreenSize = {Screen->Width(), Screen->Height()};
    measures.WorkArea = Screen->WorkAreaRect();
    measures.FrameNow = {form.Width() - form.ClientWidth(), form.Height() - form.ClientHeight()};
    measures.FrameShown = form.ExpectedFrameSize();
    measures.ScrollBarExtent = ScrollBarExtent();
    return measures;
}

void TQovMesg::AddGradient(TMessageForm& form) const
{
    auto* gradient = AddChild<TQovGradient>(form, form, "Gradient");
    gradient->SetAlign(alClient);
    gradient->SetColorBegin(FColorGradient1);
    gradient->SetColorEnd(FColorGradient2);
    gradient->SetGradient(gdHorizontal);
    if (FVerticalGradient)
        gradient->SetGradient(gdVertical);
}

void TQovMesg::AddSymbol(TMessageForm& form, TSymbol symbol, const TRect& bounds) const
{
    const SymbolKind& kind = Symbols[static_cast<std::size_t>(symbol)];
    auto* image = AddChild<TImage>(form, form, "Image");
    image->Icon()->SetHandle(LoadIconA(nullptr, kind.Icon));
    image->SetAccessibleName(kind.SpokenName);
    image->SetBoundsRect(bounds);
}

void TQovMesg::AddMessage(TMessageForm& form, const TFont& font, std::string_view text,
                          const TMessageLayout& layout) const
{
    // In a dialog cut to the work area the text stands in a box that scrolls, and which grows and
    // shrinks with the dialog.
    TWinControl* parent = &form;
    if (layout.Scroller) {
        auto* scroller = AddChild<TScrollBox>(form, form, "MessageScroller");
        scroller->SetBoundsRect(*layout.Scroller);
        scroller->SetAnchors(akLeft | akTop | akRight | akBottom);
        parent = scroller;
    }
    auto* message = AddChild<TLabel>(form, *parent, "Message");
    message->SetWordWrap(true);
    message->SetAutoSize(false);
    message->SetAlignment(FTextAlign);
    message->SetFont(&font);
    message->SetCaption(text);
    message->SetTransparent(true);
    message->SetBoundsRect(layout.Message);
}

std::vector<TQovButt*> TQovMesg::AddButtons(TMessageForm& form, const TFont& font, TMessageButtons buttons,
                                            const TMessageLayout& layout)
{
    std::vector<TQovButt*> row;
    const auto addButton = [&](const ButtonKind& kind) {
        auto* button = AddChild<TQovButt>(form, form, "A" + std::to_string(row.size()));
        button->SetFont(&font);
        button->SetFlat(FClearButtons);
        button->SetTabStop(true);
        button->SetTransparent(true);
        button->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
        button->SetCaption(kind.Caption);
        button->ModalResult = kind.Result;
        button->SetBoundsRect(layout.Buttons[row.size()]);
        // In a dialog cut to the work area the row keeps to the foot, centred, if the dialog's
        // size changes once its frame is known.
        if (layout.Scroller)
            button->SetAnchors(akBottom);
        row.push_back(button);
    };
    for (std::size_t member = 0; member < Buttons.size(); ++member)
        if ((buttons >> member) & 1)
            addButton(Buttons[member]);
    return row;
}

void TQovMesg::AddKeys(TMessageForm& form, std::vector<TQovButt*> row)
{
    // The first button shows the focus, and Tab and Shift+Tab move it along the row, round from
    // one end to the other. Enter and Space press the button that shows it, Escape does what the
    // close box does; the letters marked in the captions press their buttons (TForm::DialogChar).
    if (!row.empty())
        row.front()->SetShowsFocus(true);
    form.SetKeyPreview(true);
    form.OnKeyDown = [&form, row = std::move(row), focus = std::size_t{0}](TObject*, WORD& Key, TShiftState Shift) mutable {
        if (Key == VK_TAB && (Shift == 0 || Shift == ssShift)) {
            if (!row.empty()) {
                row[focus]->SetShowsFocus(false);
                focus = (focus + (Shift == ssShift ? row.size() - 1 : 1)) % row.size();
                row[focus]->SetShowsFocus(true);
            }
        } else if (Shift != 0) {
            return;
        } else if (Key == VK_RETURN || Key == VK_SPACE) {
            if (!row.empty())
                row[focus]->Click();
        } else if (Key == VK_ESCAPE) {
            form.Close();
        } else {
            return;
        }
        Key = 0;
    };
}

void TQovMesg::SetAbout_Help(TAbout value)
{
    if (value != TAbout::Help)
        return;
    MessageBeep(MB_ICONEXCLAMATION);
    ShowMessage(UsageText());
    FAbout_Help = TAbout::None;
}

std::string TQovMesg::UsageText()
{
    return "QovMesg - the message dialog component, how to use it\n"
           "\n"
           "QovMesg1->SoundNum = Integer; // 0,16,32,48,64\n"
           "QovMesg1->Xpos = Integer;         // left side position\n"
           "QovMesg1->Ypos = Integer;         // top position\n"
           "\n"
           "QovMesg1->ShowMessage(string); // Ok button only\n"
           "\n"
           "QovMesg1->MessageShow(String1, String2, String3, XPos, Ypos);\n"
           "\n"
           "QovMesg1->MessageShow(\"Mesg\", \"Title\", \"mbYes,mbNo\", -1, -1);\n"
           "\n"
           "mbOk,mbCancel,mbAbort,mbRetry,mbIgnore\n"
           "mbYes,mbNo,mbAll,mbNoToAll,mbYesToAll\n"
           "\n"
           "Return = mrYes, mrNo, mrCancel etc...";
}

bool TQovMesg::ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader)
{
    if (name == "ColorGradient1")
        SetColorGradient1(reader.Color(value));
    else if (name == "ColorGradient2")
        SetColorGradient2(reader.Color(value));
    else if (name.starts_with("FontButton."))
        return reader.FontAttribute(*FFontButton, name.substr(11), value);
    else if (name.starts_with("FontText."))
        return reader.FontAttribute(*FFontText, name.substr(9), value);
    else if (name == "SoundNum")
        SetSoundNum(reader.Integer(value));
    else if (name == "Symbol")
        SetSymbol(reader.Enumeration<TSymbol>(value, {{"dgWarning", dgWarning}, {"dgError", dgError},
                                                     {"dgInformation", dgInformation}, {"dgConfirmation", dgConfirmation},
                                                     {"dgNone", dgNone}}));
    else if (name == "VerticalGradient")
        SetVerticalGradient(reader.Boolean(value));
    else
        return TComponent::ReadProperty(name, value, reader);
    return true;
}
