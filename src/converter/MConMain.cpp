#include "converter/MConMain.h"

#include "conversion/Conversion.h"
#include "core/Path.h"
#include "vcl/TApplication.h"
#include "vcl/TFormReader.h"
#include "vcl/WinApi.h"

#include <string>

// Defined in this order, so that the program releases them at its end in the opposite one:
// SourceDir, DedicatedField, ExeDir.
Text ExeDir;
Text DedicatedField;
Text SourceDir;

TfrmMain* frmMain = nullptr;

namespace {

// The window as it is stored, in pixels at 96 pixels per inch; the objects in the order they are
// made, so the gradient is drawn behind the buttons. Width and Height are the outer size on the
// system the window was made on; ClientWidth and ClientHeight, read after them, keep the area
// inside the frame the same on every window system. Position supersedes Left and Top.
constexpr std::string_view frmMainDescription = R"(
object frmMain: TfrmMain
  Left = 378
  Top = 122
  Width = 503
  Height = 348
  ClientWidth = 495
  ClientHeight = 314
  Caption = 'Morvo51 / 52 / 53 to Morvo54 Ini Converter'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon = 'MAINICON'
  OldCreateOrder = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  Position = poScreenCenter
  TextHeight = 13
  object Memo2: TMemo
    Left = 0
    Top = 0
    Width = 495
    Height = 273
    Align = alClient
    ScrollBars = ssBoth
    TabOrder = 2
  end
  object Panel1: TPanel
    Left = 0
    Top = 273
    Width = 495
    Height = 41
    Align = alBottom
    TabOrder = 0
    object QovGradient1: TQovGradient
      Left = 1
      Top = 1
      Width = 493
      Height = 39
      Align = alClient
      Gradient = gdHorizontal
    end
    object btnConvert: TSpeedButton
      Left = 28
      Top = 9
      Width = 97
      Height = 24
      Cursor = crHandPoint
      Caption = ' Convert'
      Flat = True
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clWindowText
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      Glyph = 'BTNCONVERT'
      ParentFont = False
      OnClick = btnConvertClick
    end
    object btnQuit: TSpeedButton
      Left = 368
      Top = 9
      Width = 97
      Height = 24
      Cursor = crHandPoint
      Anchors = [akTop, akRight]
      Caption = '  Quit'
      Flat = True
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clWindowText
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      Glyph = 'BTNQUIT'
      ParentFont = False
      OnClick = btnQuitClick
    end
  end
  object Memo1: TMemo
    Left = 148
    Top = 32
    Width = 189
    Height = 201
    ScrollBars = ssBoth
    TabOrder = 1
    Visible = False
  end
  object OpenDialog1: TOpenDialog
  end
  object QovMesg1: TQovMesg
    ColorGradient1 = clWhite
    ColorGradient2 = clSilver
    FontButton.Charset = DEFAULT_CHARSET
    FontButton.Color = clWindowText
    FontButton.Height = -11
    FontButton.Name = 'MS Sans Serif'
    FontButton.Style = []
    FontText.Charset = DEFAULT_CHARSET
    FontText.Color = clWindowText
    FontText.Height = -11
    FontText.Name = 'MS Sans Serif'
    FontText.Style = []
    SoundNum = -1
    Symbol = dgWarning
    VerticalGradient = False
  end
end
)";

// The list sections as the message names them, in the order of the account.
constexpr std::string_view ListNames[] = {"player list", "player ban list", "filter list", "trigger list"};
static_assert(std::size(ListNames) == TOldFileScan::ListCount);

// What ended the copy of a list section, as the end of a sentence.
Text CopyStop(const TListSectionAccount& list)
{
    const Text line = std::to_string(list.StopLine);
    const Text window = std::to_string(LineWindow);
    switch (list.Stop) {
    case TCopyStop::EmptyLine:
        return "an empty line at line " + line + " ends it";
    case TCopyStop::ClosingBracket:
        return "a \"]\" in line " + line + " ends it";
    case TCopyStop::LineLimit:
        return "the copy ends after line " + window;
    case TCopyStop::HeaderPastLimit:
        break;
    }
    return "its header at line " + line + " lies past line " + window;
}

// The outcome's message, then on lines of their own that the replaced Morvo54.ini was kept, and
// one sentence for each list section whose entries were not all copied.
Text OutcomeMessage(const TConversionResult& result)
{
    Text message = result.Message;
    if (result.PreviousKept)
        message += "\n" + Text(BackupMessage);
    for (std::size_t list = 0; list < result.Account.Lists.size(); ++list) {
        const TListSectionAccount& account = result.Account.Lists[list];
        if (account.EntriesLeftOut == 0)
            continue;
        const bool one = account.EntriesLeftOut == 1;
        message += "\n" + std::to_string(account.EntriesLeftOut) + (one ? " entry of the " : " entries of the ")
                   + Text(ListNames[list]) + (one ? " was" : " were") + " not copied (" + CopyStop(account) + ").";
    }
    return message;
}

} // namespace

TfrmMain::TfrmMain(TComponent* AOwner) : TForm(AOwner)
{
    TFormReader::Read(*this, frmMainDescription,
                      {{"Panel1", Panel1},
                       {"btnConvert", btnConvert},
                       {"btnQuit", btnQuit},
                       {"Memo1", Memo1},
                       {"Memo2", Memo2},
                       {"OpenDialog1", OpenDialog1},
                       {"QovMesg1", QovMesg1},
                       {"QovGradient1", QovGradient1}},
                      {{"btnQuitClick", &TfrmMain::btnQuitClick},
                       {"FormCreate", &TfrmMain::FormCreate},
                       {"btnConvertClick", &TfrmMain::btnConvertClick}});

    // What the desktop adds to the stored window: the keys, files dropped on it, a smallest size,
    // and the memo's name for screen readers (the buttons go by their captions).
    SetKeyPreview(true);
    OnKeyDown = [this](TObject* Sender, TKey& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
    SetOnDropFiles([this](TObject* Sender, const std::vector<std::string>& Files) { FormDropFiles(Sender, Files); });
    SetMinimumSize();
    Memo2->SetAccessibleName("Converted lines");
}

void TfrmMain::btnQuitClick(TObject*)
{
    Application->Terminate();
}

void TfrmMain::FormCreate(TObject*)
{
    ExeDir = ExtractFilePath(Application->ExeName());
}

void TfrmMain::btnConvertClick(TObject*)
{
    MessageBeep(MB_ICONEXCLAMATION);
    OpenDialog1->SetInitialDir(ExeDir);
    OpenDialog1->SetTitle("Select a Morvo file");
    OpenDialog1->SetFileName("Morvo5*.ini");
    OpenDialog1->SetFilter("Morvo5x files (*.ini)|*.INI");
    if (!OpenDialog1->Execute())
        return;

    // A file that cannot be read or saved leaves here as an exception, which the error box shows.
    TConvertedTogether* together = FConvertedTogether ? &*FConvertedTogether : nullptr;
    const TConversionResult result =
        RunConversion(OpenDialog1->FileName(), Memo1->Lines(), Memo2->Lines(), SourceDir, DedicatedField, together);
    MessageBeep(result.Outcome == TConversionOutcome::Saved ? MB_ICONASTERISK : MB_OK);
    // Among several messages in a row, each says first which file it is about.
    const Text aboutFile = together ? OpenDialog1->FileName() + "\n" : Text();
    QovMesg1->ShowMessage(aboutFile + OutcomeMessage(result));
}

Text TfrmMain::ConvertTriggerLine(Text entry) const
{
    return ::ConvertTriggerLine(std::move(entry), DedicatedField);
}

void TfrmMain::ConvertFiles(const std::vector<Text>& files)
{
    std::vector<Text> fullNames;
    for (const Text& file : files)
        fullNames.push_back(ExpandFileName(file));
    if (fullNames.size() > 1)
        FConvertedTogether.emplace();
    for (const Text& file : fullNames) {
        if (Application->Terminated())
            break;
        // The Convert command itself, with its dialog answered by the file; it shows its own
        // errors, so the group always ends here.
        OpenDialog1->ChooseOnce(file);
        btnConvert->Click();
    }
    FConvertedTogether.reset();
}

void TfrmMain::FormKeyDown(TObject*, TKey& Key, TShiftState Shift)
{
    if (Shift != ssCtrl)
        return;
    if (Key == 'O')
        btnConvert->Click();
    else if (Key == 'Q')
        btnQuit->Click();
    else
        return;
    Key = 0;
}

void TfrmMain::FormDropFiles(TObject*, const std::vector<std::string>& Files)
{
    ConvertFiles(Files);
}

void TfrmMain::SetMinimumSize()
{
    // Quit keeps its distance from the right edge; at the smallest width the gap between the two
    // buttons is Convert's distance from the left edge.
    const int quitMargin = Panel1->Width() - btnQuit->Left() - btnQuit->Width();
    const int width = 2 * btnConvert->Left() + btnConvert->Width() + btnQuit->Width() + quitMargin;
    SetMinClientSize(width, Memo2->HeightForLines(1) + Panel1->Height());
}
