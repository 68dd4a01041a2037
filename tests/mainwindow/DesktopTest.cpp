// The window as a desktop user meets it beyond its buttons: files handed over by "Open with" or a
// drop, the keys, its smallest size, and what a screen reader is told.
#include "BeepRecorder.h"
#include "MainWindowDriver.h"
#include "TempFolder.h"
#include "vcl/Platform.h"
#include "WindowHarness.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr char OldFile[] = "[MorvoConfigs]\r\nDedicated=True\r\n"
                           "[Morvo53.MPlayerList]\r\nPlayer=(Name=\"Ann\",Level=2)\r\n";

class Desktop : public testing::Test {
protected:
    const TBeepRecorder Quiet;
    TTempFolder Folder;
    TMainWindowDriver Person;
    TfrmMain Form{nullptr};
};

} // namespace

TEST_F(Desktop, OpenWithConvertsAsTheConvertCommandDoes)
{
    Folder.Write("Games/Morvo53/Morvo53.ini", OldFile);
    // A file manager may hand over a name relative to the folder it started the program in.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(Folder.Path() / "Games");
    const TBeepRecorder beeps;
    Person.OpenWith(Form, {"Morvo53/Morvo53.ini"});
    std::filesystem::current_path(previous);

    EXPECT_EQ(beeps.Sounds(), (std::vector<UINT>{MB_ICONEXCLAMATION, MB_ICONASTERISK}));
    EXPECT_EQ(Person.Messages, std::vector<std::string>{"Saved as Morvo54.ini"});
    EXPECT_TRUE(Person.Dialogs.empty()); // the file was chosen already: no dialog shows
    EXPECT_EQ(SourceDir, Folder / "Games/Morvo53/");
    EXPECT_EQ(Form.Memo2->Lines().Strings(0), "[Morvo54.MorvoConfigs]");
    EXPECT_TRUE(std::filesystem::exists(Folder / "Games/Morvo53/Morvo54.ini"));

    // The next Convert shows its dialog again.
    Person.Convert(Form, std::nullopt);
    EXPECT_EQ(Person.Dialogs.size(), 1u);
}

TEST_F(Desktop, OpenWithAFileThatIsNoOldFileGivesTheRejection)
{
    const TBeepRecorder beeps;
    Person.OpenWith(Form, {Folder.Write("notes/todo.ini", OldFile)});
    EXPECT_EQ(beeps.Sounds(), (std::vector<UINT>{MB_ICONEXCLAMATION, MB_OK}));
    EXPECT_EQ(Person.Messages, std::vector<std::string>{"File must be a Morvo 51-53 file!"});
}

TEST_F(Desktop, DroppedFileIsConverted)
{
    Form.Show();
    const TBeepRecorder beeps;
    Person.Drop(Form, {Folder.Write("Morvo52/Morvo52.ini", OldFile)});
    EXPECT_EQ(beeps.Sounds(), (std::vector<UINT>{MB_ICONEXCLAMATION, MB_ICONASTERISK}));
    EXPECT_EQ(Person.Messages, std::vector<std::string>{"Saved as Morvo54.ini"});
    EXPECT_TRUE(std::filesystem::exists(Folder / "Morvo52/Morvo54.ini"));
}

TEST_F(Desktop, SeveralFilesAtOnceNameTheirFileAndNeverReplaceEachOthersResult)
{
    struct TWay {
        const char* Name;
        void (TMainWindowDriver::*HandOver)(TfrmMain&, const std::vector<std::string>&);
    };
    const TWay ways[] = {{"open with", &TMainWindowDriver::OpenWith}, {"drop", &TMainWindowDriver::Drop}};
    for (const TWay& way : ways) {
        const TTempFolder folder;
        const std::string first = folder.Write("Morvo5x/Morvo52.ini", OldFile);
        const std::string second = folder.Write("Morvo5x/Morvo53.ini", "[MorvoConfigs]\r\nDedicated=False\r\n");
        const std::string elsewhere = folder.Write("Games/Morvo51/Morvo51.ini", OldFile);
        Form.Show();
        Person.Messages.clear();
        const TBeepRecorder beeps;
        (Person.*way.HandOver)(Form, {first, second, elsewhere});

        EXPECT_EQ(Person.Messages,
                  (std::vector<std::string>{
                      first + "\nSaved as Morvo54.ini",
                      second + "\nNot converted: its Morvo54.ini would replace the one just converted from " + first,
                      elsewhere + "\nSaved as Morvo54.ini"}))
            << way.Name;
        EXPECT_EQ(beeps.Sounds(), (std::vector<UINT>{MB_ICONEXCLAMATION, MB_ICONASTERISK, MB_ICONEXCLAMATION, MB_OK,
                                                     MB_ICONEXCLAMATION, MB_ICONASTERISK}))
            << way.Name;
        // The first file's result, with its player.
        EXPECT_NE(ReadFileBytes(folder / "Morvo5x/Morvo54.ini").find("Ann"), std::string::npos) << way.Name;
        EXPECT_EQ(Form.Memo2->Lines().Strings(21), "Player=(Name=\"Ann\",Level=2)") << way.Name;
        EXPECT_EQ(SourceDir, folder / "Games/Morvo51/") << way.Name;
    }

    // One file alone is converted as the Convert command converts it, its message unchanged.
    Person.Messages.clear();
    Person.OpenWith(Form, {Folder.Write("Morvo53/Morvo53.ini", OldFile)});
    EXPECT_EQ(Person.Messages, std::vector<std::string>{"Saved as Morvo54.ini"});
}

TEST_F(Desktop, CtrlOIsConvertAndCtrlQIsQuitWhereverTheFocusIs)
{
    Form.Show();
    Application->ProcessMessages();
    ASSERT_TRUE(Form.Memo2->Focused());
    const std::string old = Folder.Write("Morvo51/Morvo51.ini", OldFile);
    const TBeepRecorder beeps;
    Person.PressCtrl(Form, 'O', old);
    EXPECT_EQ(Person.Dialogs.size(), 1u);
    EXPECT_EQ(Person.Messages, std::vector<std::string>{"Saved as Morvo54.ini"});
    EXPECT_EQ(beeps.Sounds(), (std::vector<UINT>{MB_ICONEXCLAMATION, MB_ICONASTERISK}));

    // Quit ends the application for good, so the test listens at the button instead.
    bool quit = false;
    Form.btnQuit->OnClick = [&](TObject*) { quit = true; };
    Person.PressCtrl(Form, 'Q', std::nullopt);
    EXPECT_TRUE(quit);
    // O without Ctrl is a letter like any other: no command.
    Person.Dialogs.clear();
    WindowHarness::KeyPress(&Form, 'O');
    Application->ProcessMessages();
    EXPECT_TRUE(Person.Dialogs.empty());
}

TEST_F(Desktop, SmallestWindowKeepsTheButtonsApartAndOneLineOnView)
{
    Form.SetClientWidth(200);
    Form.SetClientHeight(120);
    Form.SetClientHeight(60);
    const int convertRight = Form.btnConvert->Left() + Form.btnConvert->Width();
    EXPECT_GT(Form.btnQuit->Left(), convertRight);
    EXPECT_EQ(Form.btnQuit->Left() - convertRight, Form.btnConvert->Left()); // as wide a gap as Convert's margin
    EXPECT_EQ(Form.ClientWidth(), Form.MinClientWidth());
    EXPECT_EQ(Form.Memo2->Height(), Form.Memo2->HeightForLines(1));
    EXPECT_GT(Form.Memo2->HeightForLines(1), 0);
    // Larger sizes are the user's to choose.
    Form.SetClientWidth(700);
    EXPECT_EQ(Form.ClientWidth(), 700);
}

TEST_F(Desktop, ScreenReadersHearTheWindowByItsCaptionTheButtonsByTheirsAndTheMemoAsTheConvertedLines)
{
    struct TCase {
        TControl* Control;
        TAccessibleRole Role;
        std::string Name;
    };
    const TCase cases[] = {
        {&Form, TAccessibleRole::Window, "Morvo51 / 52 / 53 to Morvo54 Ini Converter"},
        {Form.btnConvert, TAccessibleRole::PushButton, "Convert"},
        {Form.btnQuit, TAccessibleRole::PushButton, "Quit"},
        {Form.Memo2, TAccessibleRole::EditableText, "Converted lines"},
    };
    for (const TCase& c : cases) {
        TAccessibleRole role{};
        std::string name;
        ASSERT_TRUE(WindowHarness::Accessible(c.Control, role, name)) << c.Name;
        EXPECT_EQ(role, c.Role) << c.Name;
        EXPECT_EQ(name, c.Name);
    }
}

// Through the platform's accessibility, as a screen reader works (AT-SPI's objects on Linux,
// IAccessible on Windows): Convert asks for the old file, the message is a dialog whose text the
// reader reads, whose symbol it hears as "Information" and whose OK, framed, it hears as focused
// and presses, the memo reads the new lines, and Quit is pressed too.
TEST_F(Desktop, AScreenReaderConvertsReadsTheMessageAndTheNewLinesAndQuits)
{
    Form.Show();
    Application->ProcessMessages();
    const std::string old = Folder.Write("Morvo53/Morvo53.ini", OldFile);
    ASSERT_TRUE(Person.PressAsAReader(Form.btnConvert, old));
    ASSERT_EQ(Person.Dialogs.size(), 1u);
    EXPECT_EQ(Person.Dialogs[0].Title, "Select a Morvo file");
    ASSERT_EQ(Person.ReadMessages.size(), 1u);
    const TMainWindowDriver::ReadMessage& read = Person.ReadMessages[0];
    EXPECT_EQ(read.Role, TAccessibleRole::Dialog);
    EXPECT_EQ(read.Name, "Information");
    EXPECT_EQ(read.Text, "Saved as Morvo54.ini");
    EXPECT_EQ(read.Symbol, "Information");
    EXPECT_TRUE(read.ButtonFocused) << "OK, framed, is the focus the reader announces";
    EXPECT_TRUE(read.ButtonPressed);

    const std::string shown = WindowHarness::AccessibleText(Form.Memo2);
    EXPECT_EQ(shown.rfind("[Morvo54.MorvoConfigs]", 0), 0u) << shown.substr(0, 80);
    EXPECT_NE(shown.find(Form.Memo2->Lines().Strings(1)), std::string::npos);

    bool quit = false;
    Form.btnQuit->OnClick = [&](TObject*) { quit = true; };
    EXPECT_TRUE(Person.PressAsAReader(Form.btnQuit, std::nullopt));
    EXPECT_TRUE(quit);
}

TEST_F(Desktop, FileDialogStartsInTheProgramsFolderOnlyWhenTheUserMayWriteThere)
{
    // The tests run from the build folder, which the user may write to, as a game folder is.
    Form.OpenDialog1->SetInitialDir(ExeDir);
    EXPECT_EQ(Form.OpenDialog1->StartFolder(), ExeDir);
    // A folder the user cannot create files in (here: one that is not there) gives the home folder.
    Form.OpenDialog1->SetInitialDir(Folder / "gone/");
    EXPECT_EQ(Form.OpenDialog1->StartFolder(), HomeFolder());
}

#ifdef _WIN32
#include "vcl/win32/NativeWindow.h"

TEST_F(Desktop, TheSystemHoldsTheUserToTheSmallestSize)
{
    // As the user drags the frame: the system asks the window its smallest size and keeps to it.
    Form.Show();
    HWND window = WindowOf(&Form);
    SetWindowPos(window, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Application->ProcessMessages();
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, Form.MinClientWidth());
    EXPECT_EQ(client.bottom, Form.MinClientHeight());
    EXPECT_EQ(Form.ClientWidth(), Form.MinClientWidth());
    EXPECT_EQ(Form.Memo2->Height(), Form.Memo2->HeightForLines(1));
}
#endif
