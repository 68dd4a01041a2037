#pragma once
// Plays the person at the main window: answers the file-open dialog with a chosen path (or
// Cancel), reads each message dialog and presses its OK button, and collects what the error box
// would have shown. The dialog's chooser is this driver's for its life.

#include "components/QovMesg.h"
#include "converter/MConMain.h"
#include "vcl/TApplication.h"
#include "vcl/TLabel.h"
#include "WindowHarness.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TMainWindowDriver {
public:
    TMainWindowDriver()
        : FPreviousChooser(TOpenDialog::SetChooser([this](const TOpenDialog& dialog) {
              Dialogs.push_back({dialog.InitialDir(), dialog.Title(), dialog.FileName(), dialog.Filter()});
              if (FAsAReader)
                  Application->Post([this] { AnswerMessage(); });
              return FChoice;
          }))
    {
        ExeDir.clear();
        SourceDir.clear();
        DedicatedField.clear();
        Application->OnShowException = [this](const std::string& message) { Errors.push_back(message); };
    }
    ~TMainWindowDriver()
    {
        Application->OnShowException = nullptr;
        TOpenDialog::SetChooser(std::move(FPreviousChooser));
    }

    TMainWindowDriver(const TMainWindowDriver&) = delete;
    TMainWindowDriver& operator=(const TMainWindowDriver&) = delete;

    // Clicks Convert; the dialog is answered with choice (nothing: Cancel).
    void Convert(TfrmMain& form, std::optional<std::string> choice)
    {
        FChoice = std::move(choice);
        Application->Post([this] { AnswerMessage(); });
        form.btnConvert->Click();
        // A command that showed no message leaves the posted answer waiting: it finds no dialog.
        Application->ProcessMessages();
    }

    // Hands the files to the window as its command line or a file manager's "Open with" does,
    // and answers the message of each.
    void OpenWith(TfrmMain& form, const std::vector<std::string>& files)
    {
        Application->Post([this, count = files.size()] { AnswerMessages(count); });
        form.ConvertFiles(files);
        Application->ProcessMessages();
    }

    // Drops the files on the window from a file manager, and answers the message of each.
    void Drop(TfrmMain& form, const std::vector<std::string>& files)
    {
        WindowHarness::DropFiles(&form, files);
        // The window takes the drop once the program waits: first the conversion, whose message
        // then finds the answer waiting behind it.
        Application->Post([this, count = files.size()] { AnswerMessages(count); });
        Application->ProcessMessages();
    }

    // Presses a key in the window, Ctrl held, with the answer to a message it may bring waiting.
    void PressCtrl(TfrmMain& form, WORD key, std::optional<std::string> choice)
    {
        FChoice = std::move(choice);
        Application->Post([this] { AnswerMessage(); });
        WindowHarness::KeyPress(&form, key, ssCtrl);
        Application->ProcessMessages();
    }

    // Presses the control as a screen reader does, through the platform's accessibility; the file
    // dialog is answered with choice, and the message is read and its button pressed the same way.
    // False when the control offers the reader no action.
    bool PressAsAReader(TControl* control, std::optional<std::string> choice)
    {
        FChoice = std::move(choice);
        FAsAReader = true;
        const bool pressed = WindowHarness::AccessiblePress(control);
        Application->ProcessMessages();
        FAsAReader = false;
        return pressed;
    }

    // A message as a screen reader met it: its role and name, the text of its "Message", the name
    // of its symbol, whether its first button was heard as focused and offered the reader an
    // action.
    struct ReadMessage {
        TAccessibleRole Role{};
        std::string Name, Text, Symbol;
        bool ButtonFocused = false;
        bool ButtonPressed = false;
    };
    std::vector<ReadMessage> ReadMessages;

    struct DialogSetup {
        std::string InitialDir, Title, FileName, Filter;
        bool operator==(const DialogSetup&) const = default;
    };
    std::vector<DialogSetup> Dialogs;
    std::vector<std::string> Captions; // of the message dialogs, in order
    std::vector<std::string> Messages; // their texts
    std::vector<std::string> Errors;   // what the error box showed

private:
    // Answers the message showing and then, each as it shows, the next ones: count in all. A
    // message shows only once the one before it is answered, so each answer waits in the queue
    // for the modal loop of its own message.
    void AnswerMessages(std::size_t count)
    {
        if (AnswerMessage() && count > 1)
            Application->Post([this, count] { AnswerMessages(count - 1); });
    }

    // Reads the message showing and presses its OK button; gives false when none shows.
    bool AnswerMessage()
    {
        for (int i = Application->ComponentCount() - 1; i >= 0; --i) {
            auto* dialog = dynamic_cast<TMessageForm*>(Application->Components(i));
            if (!dialog || !dialog->Visible())
                continue;
            Captions.push_back(dialog->Caption());
            auto* message = static_cast<TLabel*>(dialog->FindComponent("Message"));
            Messages.push_back(message->Caption());
            auto* first = static_cast<TControl*>(dialog->FindComponent("A0"));
            if (FAsAReader) {
                ReadMessage read;
                WindowHarness::Activate(dialog);
                WindowHarness::Accessible(dialog, read.Role, read.Name);
                read.Text = WindowHarness::AccessibleText(message);
                TAccessibleRole symbolRole{};
                if (auto* symbol = static_cast<TControl*>(dialog->FindComponent("Image")))
                    WindowHarness::Accessible(symbol, symbolRole, read.Symbol);
                read.ButtonFocused = first && WindowHarness::AccessibleFocused(first);
                // The press clicks the button once the dialog waits again; without one, the test
                // closes the dialog rather than wait for ever.
                read.ButtonPressed = first && WindowHarness::AccessiblePress(first);
                ReadMessages.push_back(read);
                if (read.ButtonPressed)
                    return true;
            }
            first ? first->Click() : dialog->Close();
            return true;
        }
        return false;
    }

    std::optional<std::string> FChoice;
    bool FAsAReader = false;
    TOpenDialog::TChooser FPreviousChooser;
};
