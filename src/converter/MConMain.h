#pragma once
// Unit MConMain: the converter's main window, the Convert command and the program-wide texts.

#include "components/QovGradient.h"
#include "components/QovMesg.h"
#include "conversion/ConvertedTogether.h"
#include "core/Text.h"
#include "vcl/TForm.h"
#include "vcl/TMemo.h"
#include "vcl/TOpenDialog.h"
#include "vcl/TPanel.h"
#include "vcl/TSpeedButton.h"

#include <optional>
#include <string>
#include <vector>

// The one window of the program: the output on view in Memo2, and below it a strip with a
// gradient and the Convert and Quit buttons. It is built from its stored description, whose
// handlers are the three below.
class TfrmMain : public TForm {
public:
    explicit TfrmMain(TComponent* AOwner);

    TPanel* Panel1 = nullptr;             // the bottom strip
    TSpeedButton* btnConvert = nullptr;
    TSpeedButton* btnQuit = nullptr;
    TMemo* Memo1 = nullptr;               // hidden: the chosen file's lines
    TMemo* Memo2 = nullptr;               // the new file's lines, on view
    TOpenDialog* OpenDialog1 = nullptr;
    TQovMesg* QovMesg1 = nullptr;         // tells the outcome of a Convert
    TQovGradient* QovGradient1 = nullptr; // the strip's background

    // Ends the program.
    void btnQuitClick(TObject* Sender);
    // Records the program's folder in ExeDir.
    void FormCreate(TObject* Sender);
    // The Convert command: exclamation sound, the file-open dialog, the conversion of the chosen
    // file, then the outcome's sound and message. Cancelling the dialog ends it after the first
    // sound. A file that cannot be read or saved ends it with the error box instead of an outcome.
    void btnConvertClick(TObject* Sender);
    // One old trigger entry in the new layout, with this run's DedicatedField.
    Text ConvertTriggerLine(Text entry) const;

    // Converts each file, in turn, as the Convert command does when the file is chosen in its
    // dialog: the same sounds, message and lines on view. A relative name is taken from the
    // current folder. How the program's command line and a drop on the window hand it files.
    // Several files are converted together: each message names its file first, on a line of its
    // own, and a file whose Morvo54.ini an earlier one of them saved is not converted but
    // refused, with the default beep and a message naming that earlier file.
    void ConvertFiles(const std::vector<Text>& files);
    // Ctrl+O is the Convert command and Ctrl+Q the Quit command, wherever the focus is.
    void FormKeyDown(TObject* Sender, TKey& Key, TShiftState Shift);
    // Files dropped from a file manager are converted as ConvertFiles does.
    void FormDropFiles(TObject* Sender, const std::vector<std::string>& Files);

private:
    // The smallest window in which Quit keeps clear of Convert and the memo shows a line.
    void SetMinimumSize();

    // While ConvertFiles converts several files in one go: the files converted so far, so that
    // none replaces another's result and each message names its file. Empty otherwise.
    std::optional<TConvertedTogether> FConvertedTogether;
};

extern TfrmMain* frmMain;

// The program-wide texts, empty until first set; each keeps its last value.
extern Text ExeDir;         // the program's folder, with its trailing separator (FormCreate)
extern Text DedicatedField; // "DedicatedOnly=" + the old Dedicated value + "," (each accepted run)
extern Text SourceDir;      // the chosen file's folder, with its trailing separator (each accepted run)
