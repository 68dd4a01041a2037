#include "conversion/Conversion.h"

#include "ProgramRun.h"
#include "SystemReasons.h"
#include "TempFolder.h"
#ifdef _WIN32
#include "LockedFile.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

const Text OldFile =
    "[MorvoConfigs]\r\nMorvoPass=pw\r\n\r\n"
    "[Morvo53.MTriggers]\r\nT=(SoundFilename=a.wav,Q=0,Random=1)\r\n";

// The tool's messages are text lines: they end with CR LF on Windows, as the system's text files do.
#ifdef _WIN32
const Text LineEnd = "\r\n";
#else
const Text LineEnd = "\n";
#endif

Text Lines(std::initializer_list<Text> lines)
{
    Text text;
    for (const auto& line : lines)
        text.append(line).append(LineEnd);
    return text;
}

// Runs the tool in workingDir with arguments. runner, when given, is a program with its first
// arguments that runs the tool (such as {"/usr/bin/timeout", "10"}); standardOutput, when given,
// is the file its standard output goes to instead of being captured (such as /dev/full).
TProgramRun RunCli(const std::filesystem::path& workingDir, const std::vector<Text>& arguments,
                   const std::vector<Text>& runner = {}, const Text& standardOutput = {})
{
    if (runner.empty())
        return RunProgram(MORVO_CLI, arguments, workingDir.string(), standardOutput);
    std::vector<Text> runnerArguments(runner.begin() + 1, runner.end());
    runnerArguments.push_back(MORVO_CLI);
    runnerArguments.insert(runnerArguments.end(), arguments.begin(), arguments.end());
    return RunProgram(runner.front(), runnerArguments, workingDir.string(), standardOutput);
}

// The hidden files a save leaves in folder (none, when all went well).
int HiddenFiles(const Text& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().front() == '.';
    return count;
}

// What the window would save for the same old file.
Text ConvertedInProcess(const Text& oldFile)
{
    const TTempFolder folder;
    TLineList input, output;
    Text sourceDir, dedicatedField;
    (void)RunConversion(folder.Write("Morvo53.ini", oldFile), input, output, sourceDir, dedicatedField);
    return ReadFileBytes(folder / "Morvo54.ini");
}

} // namespace

TEST(CommandLine, SavesEachFileAsTheWindowWould)
{
    const TTempFolder folder;
    folder.Write("one/Morvo53.ini", OldFile);
    folder.Write("two/Morvo51.ini", "[MorvoConfigs]\n");
    const auto run = RunCli(folder.Path(), {"one/Morvo53.ini", "two/Morvo51.ini"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, Lines({"one/Morvo53.ini: Saved as Morvo54.ini", "two/Morvo51.ini: Saved as Morvo54.ini"}));
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(ReadFileBytes(folder / "one/Morvo54.ini"), ConvertedInProcess(OldFile));
    EXPECT_EQ(ReadFileBytes(folder / "two/Morvo54.ini"), ConvertedInProcess("[MorvoConfigs]\n"));
}

TEST(CommandLine, ThePreviousMorvo54IniIsKeptWhenItsBytesDiffer)
{
    const TTempFolder folder;
    folder.Write("Morvo53/Morvo53.ini", OldFile);
    const Text saved = "Morvo53.ini: Saved as Morvo54.ini";
    const Text kept = "Morvo53.ini: The previous Morvo54.ini is kept as Morvo54.ini.bak.";
    struct TStep {
        const char* Name;
        const char* Morvo54Before; // written over Morvo54.ini before the run, if any
        Text Out;
        const char* Backup;        // Morvo54.ini.bak after the run
    };
    const TStep steps[] = {
        {"first conversion", nullptr, Lines({saved}), "<missing>"},
        {"the same again: nothing to keep", nullptr, Lines({saved}), "<missing>"},
        {"after an edit by hand", "edited by hand", Lines({saved, kept}), "edited by hand"},
        {"another edit: one backup, the latest", "edited again", Lines({saved, kept}), "edited again"},
    };
    for (const TStep& step : steps) {
        if (step.Morvo54Before)
            folder.Write("Morvo53/Morvo54.ini", step.Morvo54Before);
        const auto run = RunCli(folder / "Morvo53", {"Morvo53.ini"});
        EXPECT_EQ(run.Status, 0) << step.Name;
        EXPECT_EQ(run.Out, step.Out) << step.Name;
        EXPECT_EQ(ReadFileBytes(folder / "Morvo53/Morvo54.ini"), ConvertedInProcess(OldFile)) << step.Name;
        EXPECT_EQ(ReadFileBytes(folder / "Morvo53/Morvo54.ini.bak"), step.Backup) << step.Name;
    }

    // A backup that cannot be kept stops the save: the edited file stays as it is.
    folder.Write("Morvo53/Morvo54.ini", "edited once more");
    std::filesystem::remove(folder / "Morvo53/Morvo54.ini.bak");
    folder.Write("Morvo53/Morvo54.ini.bak/a folder stands here", "");
    const auto blocked = RunCli(folder / "Morvo53", {"Morvo53.ini"});
    EXPECT_EQ(blocked.Status, 2);
    EXPECT_EQ(blocked.Out, "");
    EXPECT_EQ(blocked.Err, Lines({"Morvo53.ini: Cannot create file " + (folder / "Morvo53/Morvo54.ini.bak") + FolderInTheWay()}));
    EXPECT_EQ(ReadFileBytes(folder / "Morvo53/Morvo54.ini"), "edited once more");
    EXPECT_EQ(HiddenFiles(folder / "Morvo53"), 0);
}

TEST(CommandLine, FilesOfOneFolderNeverReplaceEachOthersResult)
{
    const TTempFolder folder;
    const Text first = folder.Write("Morvo5x/Morvo52.ini", OldFile);
    folder.Write("Morvo5x/Morvo53.ini", "[MorvoConfigs]\nDedicated=False\n");
    folder.Write("Morvo5x/User.ini", "[Engine.Input]\n");
    folder.Write("other/Morvo51.ini", OldFile);
    const Text refused = ": Not converted: its Morvo54.ini would replace the one just converted from " + first;

    // A file that is no old file is rejected as ever, and takes no result from the others.
    const auto run = RunCli(folder.Path(), {"Morvo5x/User.ini", "Morvo5x/Morvo52.ini", "other/Morvo51.ini",
                                            "Morvo5x/Morvo53.ini", "Morvo5x/Morvo52.ini"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, Lines({"Morvo5x/Morvo52.ini: Saved as Morvo54.ini", "other/Morvo51.ini: Saved as Morvo54.ini"}));
    EXPECT_EQ(run.Err, Lines({"Morvo5x/User.ini: File must be a Morvo 51-53 file!", "Morvo5x/Morvo53.ini" + refused,
                              "Morvo5x/Morvo52.ini" + refused}));
    EXPECT_EQ(ReadFileBytes(folder / "Morvo5x/Morvo54.ini"), ConvertedInProcess(OldFile));
    EXPECT_EQ(folder.Listing("Morvo5x"), "Morvo52.ini Morvo53.ini Morvo54.ini User.ini");

#ifndef _WIN32
    // The same folder by another way: a link to it.
    std::filesystem::create_directory_symlink(folder / "Morvo5x", folder / "Morvo5-link");
    const auto linked = RunCli(folder.Path(), {"Morvo5x/Morvo52.ini", "Morvo5-link/Morvo53.ini"});
    EXPECT_EQ(linked.Status, 2);
    EXPECT_EQ(linked.Err, Lines({"Morvo5-link/Morvo53.ini" + refused}));
#endif
}

TEST(CommandLine, ExitStatusIsThatOfTheWorstFile)
{
    const TTempFolder folder;
    folder.Write("ok/Morvo53.ini", OldFile);
    folder.Write("blocked/Morvo53.ini", OldFile);
    folder.Write("blocked/Morvo54.ini/a folder stands here", "");
    folder.Write("Morvo50/Morvo53.ini", OldFile);

    const auto rejected = RunCli(folder.Path(), {"Morvo50/Morvo53.ini", "ok/Morvo53.ini"});
    EXPECT_EQ(rejected.Status, 1);
    EXPECT_EQ(rejected.Out, Lines({"ok/Morvo53.ini: Saved as Morvo54.ini"}));
    EXPECT_EQ(rejected.Err, Lines({"Morvo50/Morvo53.ini: File must be a Morvo 51-53 file!"}));

    // A failing file is reported and the files after it are still converted.
    std::filesystem::remove(folder / "ok/Morvo54.ini");
    const auto failed = RunCli(folder.Path(), {"blocked/Morvo53.ini", "Morvo50/Morvo53.ini", "ok/Morvo53.ini"});
    EXPECT_EQ(failed.Status, 2);
    EXPECT_EQ(failed.Out, Lines({"ok/Morvo53.ini: Saved as Morvo54.ini"}));
    EXPECT_EQ(failed.Err, Lines({"blocked/Morvo53.ini: Cannot create file " + (folder / "blocked/Morvo54.ini") + FolderInTheWay(),
                                  "Morvo50/Morvo53.ini: File must be a Morvo 51-53 file!"}));
    EXPECT_EQ(folder.Listing("ok"), "Morvo53.ini Morvo54.ini");
}

TEST(CommandLine, NamesAreMadeAbsoluteForTheAcceptanceTest)
{
    const TTempFolder folder;
    folder.Write("Morvo5x/old.ini", OldFile);
    folder.Write("Morvo50/Morvo53.ini", OldFile);
    EXPECT_EQ(RunCli(folder / "Morvo5x", {"old.ini"}).Status, 0);
    EXPECT_EQ(folder.Listing("Morvo5x"), "Morvo54.ini old.ini");
    EXPECT_EQ(RunCli(folder / "Morvo50", {"Morvo53.ini"}).Status, 1);
    EXPECT_EQ(RunCli(folder.Path(), {"missing/Morvo53.ini"}).Status, 1);
}

TEST(CommandLine, StdoutGivesTheNewFileInsteadOfSavingIt)
{
    const TTempFolder folder;
    folder.Write("Morvo53.ini", OldFile);
    const auto run = RunCli(folder.Path(), {"--stdout", "Morvo53.ini"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, ConvertedInProcess(OldFile));
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(folder.Listing(), "Morvo53.ini");

    const auto rejected = RunCli(folder.Path(), {"--stdout", "morvo53.ini"});
    EXPECT_EQ(rejected.Status, 1);
    EXPECT_EQ(rejected.Out, "");
    EXPECT_EQ(rejected.Err, Lines({"morvo53.ini: File must be a Morvo 51-53 file!"}));
}

TEST(CommandLine, MistakesGiveUsageAndStatus2)
{
    const TTempFolder folder;
    const std::vector<Text> mistakes[] = {{}, {"--bogus", "Morvo53.ini"}, {"--stdout", "a/Morvo53.ini", "b/Morvo53.ini"}};
    for (const auto& arguments : mistakes) {
        const auto run = RunCli(folder.Path(), arguments);
        EXPECT_EQ(run.Status, 2) << arguments.size() << " arguments";
        EXPECT_EQ(run.Out, "") << arguments.size() << " arguments";
        EXPECT_NE(run.Err.find("Usage: morvo54-cli [--stdout] [--strict] [--quiet] [--] FILE..."), Text::npos)
            << arguments.size() << " arguments";
    }
    const auto help = RunCli(folder.Path(), {"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: morvo54-cli [--stdout] [--strict] [--quiet] [--] FILE..."));
    EXPECT_NE(help.Out.find(LineEnd + "  --         end of the options"), Text::npos);
    const auto version = RunCli(folder.Path(), {"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_TRUE(version.Out.starts_with("morvo54-cli "));
    EXPECT_EQ(folder.Listing(), "");
}

TEST(CommandLine, BadInputGivesItsMessageAndStatusAndWritesNothing)
{
    struct TCase {
        const char* Name;
        Text File;                  // under the test's folder
        int Status;
        Text Message;               // after "FILE: "; a full path follows "file " in it
    };
    const TTempFolder folder;
    folder.Write("folder/Morvo53.ini/inside.txt", "kept");
    folder.Write("large/Morvo53.ini", "");
    std::filesystem::resize_file(folder / "large/Morvo53.ini", 256 * 1024 * 1024 + 1);
    folder.Write("blocked/Morvo53.ini", OldFile);
    folder.Write("blocked/Morvo54.ini/inside.txt", "kept");
    const TCase cases[] = {
        {"missing file", "missing/Morvo53.ini", 1, "File must be a Morvo 51-53 file!"},
        {"a folder", "folder/Morvo53.ini", 1, "File must be a Morvo 51-53 file!"},
        {"past capacity", "large/Morvo53.ini", 2, "Text exceeds memo capacity"},
        {"a folder where Morvo54.ini goes", "blocked/Morvo53.ini", 2,
         "Cannot create file " + (folder / "blocked/Morvo54.ini") + FolderInTheWay()},
    };
    for (const auto& c : cases) {
        const auto run = RunCli(folder.Path(), {c.File});
        EXPECT_EQ(run.Status, c.Status) << c.Name;
        EXPECT_EQ(run.Out, "") << c.Name;
        EXPECT_EQ(run.Err, Lines({c.File + ": " + c.Message})) << c.Name;
    }
    EXPECT_EQ(folder.Listing("folder/Morvo53.ini"), "inside.txt");
    EXPECT_EQ(folder.Listing("large"), "Morvo53.ini");
    EXPECT_EQ(folder.Listing("blocked"), "Morvo53.ini Morvo54.ini");
    EXPECT_EQ(folder.Listing("blocked/Morvo54.ini"), "inside.txt");
}

TEST(CommandLine, SaysWhatTheConversionLeftOut)
{
    // A blank line inside the triggers, a player named with brackets, and a section of the game's.
    const Text lossy = "[MorvoConfigs]\r\nMorvoPass=pw\r\n[Engine.GameInfo]\r\nx=1\r\n"
                       "[Morvo53.MPlayerList]\r\nP=Ann\r\nP=[GG]Zed\r\n"
                       "[Morvo53.MTriggers]\r\nT=(SoundFilename=a.wav,Q=0,Random=1)\r\n\r\n"
                       "T=(SoundFilename=b.wav,Q=0,Random=1)\r\nT=(SoundFilename=c.wav,Q=0,Random=1)\r\n";
    const Text account = Lines({
        "lossy/Morvo53.ini: warning: 1 entry of [Morvo53.MPlayerList] not copied: the copy stopped at line 7, "
        "an entry holding \"]\"",
        "lossy/Morvo53.ini: warning: 2 entries of [Morvo53.MTriggers] not copied: the copy stopped at line 10, "
        "an empty line",
        "lossy/Morvo53.ini: note: section [Engine.GameInfo] is not part of the new layout",
    });
    const TTempFolder folder;
    folder.Write("lossy/Morvo53.ini", lossy);
    folder.Write("clean/Morvo53.ini", OldFile);
    folder.Write("Morvo50/Morvo53.ini", OldFile);

    struct TCase {
        std::vector<Text> Arguments;
        int Status;
        Text Err;
    };
    const TCase cases[] = {
        {{"clean/Morvo53.ini"}, 0, ""},
        {{"--strict", "clean/Morvo53.ini"}, 0, ""},
        {{"lossy/Morvo53.ini"}, 0, account},
        {{"--strict", "lossy/Morvo53.ini"}, 3, account},
        {{"--quiet", "lossy/Morvo53.ini"}, 0, ""},
        {{"--quiet", "--strict", "lossy/Morvo53.ini"}, 3, ""},
        // A rejected file is worse than one saved with warnings.
        {{"--strict", "--quiet", "lossy/Morvo53.ini", "Morvo50/Morvo53.ini"}, 1,
         Lines({"Morvo50/Morvo53.ini: File must be a Morvo 51-53 file!"})},
    };
    for (const auto& c : cases) {
        const auto run = RunCli(folder.Path(), c.Arguments);
        EXPECT_EQ(run.Status, c.Status) << testing::PrintToString(c.Arguments);
        EXPECT_EQ(run.Err, c.Err) << testing::PrintToString(c.Arguments);
        EXPECT_NE(run.Out.find("/Morvo53.ini: Saved as Morvo54.ini" + LineEnd), Text::npos) << testing::PrintToString(c.Arguments);
    }
    // The saved bytes are the window's, losses or not.
    EXPECT_EQ(ReadFileBytes(folder / "lossy/Morvo54.ini"), ConvertedInProcess(lossy));

    // With --stdout the new file goes to standard output and the account to standard error.
    const auto piped = RunCli(folder.Path(), {"--stdout", "--strict", "lossy/Morvo53.ini"});
    EXPECT_EQ(piped.Status, 3);
    EXPECT_EQ(piped.Out, ConvertedInProcess(lossy));
    EXPECT_EQ(piped.Err, account);
}

TEST(CommandLine, TextFromTheFileCannotSteerTheTerminal)
{
    const TTempFolder folder;
    folder.Write("Morvo53.ini", "[Morvo53\x1b[2J.MPlayerList]\r\n\r\nP=1\r\n[Game\x07\x7f]\r\n");
    const auto run = RunCli(folder.Path(), {"Morvo53.ini"});
    // Quoted as a file name with control characters is.
    EXPECT_EQ(run.Err, Lines({"Morvo53.ini: warning: 1 entry of '[Morvo53'$'\\033''[2J.MPlayerList]' not copied: the "
                              "copy stopped at line 2, an empty line",
                              "Morvo53.ini: note: section '[Game'$'\\a\\177'']' is not part of the new layout"}));
}

TEST(CommandLine, OnlyOldLayoutFilesOfAGameFolderAreConverted)
{
    // What a glob over a game's System folder gives: the old file, the new one the user has edited
    // since, another program's settings, a program, and names that are no files to read.
    const TTempFolder folder;
    folder.Write("Morvo53/System/Morvo53.ini", OldFile);
    const Text edited = ConvertedInProcess(OldFile) + "Player=(Name=\"added by hand\")\r\n";
    folder.Write("Morvo53/System/Morvo54.ini", edited);
    folder.Write("Morvo53/System/User.ini", "[Engine.Input]\r\nF1=Help\r\n");
    constexpr char Program[] = "\x7F" "ELF\x02\x01\x01\0\0\r\n]";
    folder.Write("Morvo53/System/Morvo53.u", Text(Program, sizeof Program - 1));
    std::vector<Text> others = {"Morvo54.ini", "User.ini", "Morvo53.u"};
#ifdef _WIN32
    // Windows' device names, which name the device in every folder, whatever follows a dot.
    std::vector<Text> runner;
    others.insert(others.end(), {"NUL", "CON", "COM1", "NUL.ini", "CON.Morvo53.ini"});
#else
    // A tool that waited on the FIFO would be ended, and the test fail.
    const std::vector<Text> runner = {"/usr/bin/timeout", "10"};
    ASSERT_EQ(mkfifo((folder / "Morvo53/System/Morvo53.pipe").c_str(), 0600), 0);
    others.push_back("Morvo53.pipe");
#endif

    // Not one of them is converted, and nothing waits.
    const auto rejected = RunCli(folder / "Morvo53/System", others, runner);
    EXPECT_EQ(rejected.Status, 1);
    EXPECT_EQ(rejected.Out, "");
    Text rejections;
    for (const Text& other : others)
        rejections += Lines({other + ": File must be a Morvo 51-53 file!"});
    EXPECT_EQ(rejected.Err, rejections);
    EXPECT_EQ(ReadFileBytes(folder / "Morvo53/System/Morvo54.ini"), edited);

    // The old file among them is.
    std::vector<Text> all = {"Morvo53.ini"};
    all.insert(all.end(), others.begin(), others.end());
    const auto glob = RunCli(folder / "Morvo53/System", all, runner);
    EXPECT_EQ(glob.Status, 1);
    // The user's edited Morvo54.ini is kept beside the new one.
    EXPECT_EQ(glob.Out, Lines({"Morvo53.ini: Saved as Morvo54.ini",
                               "Morvo53.ini: The previous Morvo54.ini is kept as Morvo54.ini.bak."}));
    EXPECT_EQ(ReadFileBytes(folder / "Morvo53/System/Morvo54.ini"), ConvertedInProcess(OldFile));
    EXPECT_EQ(ReadFileBytes(folder / "Morvo53/System/Morvo54.ini.bak"), edited);
}

TEST(CommandLine, AReadOnlyMorvo54IniIsRefusedToAnOrdinaryUser)
{
    const TTempFolder folder;
    const Text old = folder.Write("Morvo53/Morvo53.ini", OldFile);
    const Text existing = folder.Write("Morvo53/Morvo54.ini", "read-only settings");
    // On Windows: the file's read-only flag.
    std::filesystem::permissions(existing, std::filesystem::perms::owner_write | std::filesystem::perms::group_write
                                               | std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    std::vector<Text> runner;
#ifndef _WIN32
    // The administrator runs the tool as "nobody", who owns the folder and the files.
    if (geteuid() == 0) {
        for (const Text& path : {folder.Path().string(), folder / "Morvo53", old, existing})
            ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        runner = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
#endif
    const auto run = RunCli(folder / "Morvo53", {"Morvo53.ini"}, runner);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, Lines({"Morvo53.ini: Cannot create file " + existing + MayNotWrite()}));
    EXPECT_EQ(ReadFileBytes(existing), "read-only settings");
    EXPECT_EQ(folder.Listing("Morvo53"), "Morvo53.ini Morvo54.ini");
}

TEST(CommandLine, EveryFileIsOneReportLine)
{
    const TTempFolder folder;
    folder.Write("-dash/Morvo53.ini", OldFile);
    // An empty name names no file.
    const auto empty = RunCli(folder.Path(), {""});
    EXPECT_EQ(empty.Status, 1);
    EXPECT_EQ(empty.Err, Lines({"'': File must be a Morvo 51-53 file!"}));

    // A name that starts with "-" follows "--".
    const auto dash = RunCli(folder / "-dash", {"--", "-dash.ini", "../-dash/Morvo53.ini"});
    EXPECT_EQ(dash.Err, Lines({"-dash.ini: File must be a Morvo 51-53 file!"}));
    EXPECT_EQ(dash.Out, Lines({"../-dash/Morvo53.ini: Saved as Morvo54.ini"}));

#ifndef _WIN32
    // Control characters, which Windows' file names cannot hold, are quoted as the shell does.
    folder.Write("Morvo53/new\nline.ini", OldFile);
    folder.Write("Morvo53/tab\there's.ini", "");
    folder.Write("Morvo5\x1B[31m/Morvo53.ini", OldFile);
    folder.Write("Morvo5\x1B[31m/Morvo54.ini/a folder stands here", "");
    const auto run = RunCli(folder.Path(), {"Morvo53/new\nline.ini", "Morvo53/tab\there's.ini", "Morvo5\x1B[31m/Morvo53.ini"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "'Morvo53/new'$'\\n''line.ini': Saved as Morvo54.ini\n");
    EXPECT_EQ(run.Err, "'Morvo53/tab'$'\\t''here'\\''s.ini': File must be a Morvo 51-53 file!\n"
                       "'Morvo5'$'\\033''[31m/Morvo53.ini': Cannot create file '"
                           + folder.Path().string() + "/Morvo5'$'\\033''[31m/Morvo54.ini': Is a directory\n");
#endif
}

// ---- Interrupted runs ----------------------------------------------------------------------

namespace {

// The tool converting one file in the background, until a user or the system interrupts it: on
// Linux with SIGTERM, as a system shutting down does; on Windows with Ctrl+C in its console window.
class TBackgroundCli {
public:
    explicit TBackgroundCli(const Text& file)
    {
#ifdef _WIN32
        // A console of its own, which the test can then send Ctrl+C to without being in it.
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        Text commandLine = "\"" MORVO_CLI "\" \"" + file + "\"";
        FStarted = CreateProcessA(MORVO_CLI, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                                  nullptr, &startup, &FProcess);
#else
        FProcess = fork();
        if (FProcess == 0) {
            std::signal(SIGTERM, SIG_DFL);
            execl(MORVO_CLI, MORVO_CLI, file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        FStarted = FProcess > 0;
#endif
    }

    [[nodiscard]] bool Started() const { return FStarted; }

    [[nodiscard]] bool Ended()
    {
#ifdef _WIN32
        return WaitForSingleObject(FProcess.hProcess, 0) == WAIT_OBJECT_0;
#else
        return FEnded = FEnded || waitpid(FProcess, &FStatus, WNOHANG) == FProcess;
#endif
    }

    // Interrupts the tool and waits for it to end. Gives whether it ended as the interruption
    // ends a program.
    bool Interrupt()
    {
#ifdef _WIN32
        // The test ignores Ctrl+C itself while it shares the tool's console for the keystroke.
        SetConsoleCtrlHandler(nullptr, TRUE);
        FreeConsole();
        const bool sent = AttachConsole(FProcess.dwProcessId) && GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        FreeConsole();
        const bool ended = WaitForSingleObject(FProcess.hProcess, 60'000) == WAIT_OBJECT_0;
        SetConsoleCtrlHandler(nullptr, FALSE);
        // Windows ends the program with STATUS_CONTROL_C_EXIT, and Wine with 0: the files tell.
        return sent && ended;
#else
        kill(FProcess, SIGTERM);
        waitpid(FProcess, &FStatus, 0);
        return WIFSIGNALED(FStatus) && WTERMSIG(FStatus) == SIGTERM;
#endif
    }

#ifdef _WIN32
    ~TBackgroundCli()
    {
        if (FStarted) {
            TerminateProcess(FProcess.hProcess, 1);
            CloseHandle(FProcess.hThread);
            CloseHandle(FProcess.hProcess);
        }
    }

private:
    PROCESS_INFORMATION FProcess{};
#else
private:
    pid_t FProcess = -1;
    int FStatus = 0;
    bool FEnded = false;
#endif
    bool FStarted = false;
};

} // namespace

TEST(CommandLine, InterruptedDuringALargeConversionLeavesNoHiddenFile)
{
    // Entries megabytes long make a new file that takes a while to write and flush.
    Text oldFile = "[MorvoConfigs]\r\n\r\n[Morvo53.MPlayerList]\r\n";
    for (int entry = 0; entry < 16; ++entry)
        oldFile += "Player=(Name=\"" + Text(4 * 1024 * 1024, 'a' + entry) + "\")\r\n";
    const TTempFolder folder;
    folder.Write("Morvo53/Morvo53.ini", oldFile);
    folder.Write("Morvo53/Morvo54.ini", "the earlier Morvo54.ini");

    TBackgroundCli tool(folder / "Morvo53/Morvo53.ini");
    ASSERT_TRUE(tool.Started());
    // Waits for the hidden file, then interrupts the tool.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!tool.Ended() && HiddenFiles(folder / "Morvo53") == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_FALSE(tool.Ended()) << "the tool ended before its hidden file was seen";
    EXPECT_TRUE(tool.Interrupt());

    EXPECT_EQ(HiddenFiles(folder / "Morvo53"), 0);
    EXPECT_EQ(ReadFileBytes(folder / "Morvo53/Morvo54.ini").substr(0, 64), "the earlier Morvo54.ini");
}

#ifndef _WIN32
// ---- Linux: a full disk ----------------------------------------------------------------------

TEST(CommandLine, AReportThatCannotBeWrittenFailsTheRun)
{
    const TTempFolder folder;
    folder.Write("Morvo53.ini", OldFile);
    const auto full = RunCli(folder.Path(), {"Morvo53.ini"}, {}, "/dev/full");
    EXPECT_EQ(full.Status, 2);
    EXPECT_EQ(full.Err, "morvo54-cli: Cannot write to standard output\n");
    EXPECT_EQ(RunCli(folder.Path(), {"--help"}, {}, "/dev/full").Status, 2);
    const Text errorsToFullDisk = "cd '" + folder.Path().string() + "' && '" MORVO_CLI "' missing.ini 2>/dev/full";
    const int status = std::system(errorsToFullDisk.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_EQ(RunCli(folder.Path(), {"--stdout", "Morvo53.ini"}, {}, "/dev/full").Status, 2);
}
#endif

#ifdef _WIN32
// ---- Windows: paths as users type them, files that other programs hold -----------------------

namespace {

// The same place as path ("C:\...") on the network: the administrative share \\localhost\C$,
// which the tests' Wine prefix provides too.
Text AsNetworkPath(const Text& path)
{
    return "\\\\localhost\\" + path.substr(0, 1) + "$" + path.substr(2);
}

Text WithForwardSlashes(Text path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

TEST(CommandLineOnWindows, TakesPathsAsWindowsUsersTypeThem)
{
    struct TCase {
        const char* Name;
        Text WorkingDir, File;
    };
    const TTempFolder folder;
    const Text oldFile = folder.Write("Morvo53/System/Morvo53.ini", OldFile);
    const Text system = folder / "Morvo53/System";
    const Text drive = oldFile.substr(0, 2);
    const TCase cases[] = {
        {"drive letter", folder / "", oldFile},
        {"forward slashes", folder / "", WithForwardSlashes(oldFile)},
        {"both separators", folder / "", drive + WithForwardSlashes(oldFile.substr(2, 20)) + oldFile.substr(22)},
        {"relative", folder / "", "Morvo53\\System\\Morvo53.ini"},
        {"relative, up and down", system, "..\\System\\Morvo53.ini"},
        {"relative to the drive's folder", system, drive + "Morvo53.ini"},
        {"network path", folder / "", AsNetworkPath(oldFile)},
        {"network path, forward slashes", folder / "", WithForwardSlashes(AsNetworkPath(oldFile))},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(system + "\\Morvo54.ini");
        const auto run = RunCli(c.WorkingDir, {c.File});
        EXPECT_EQ(run.Status, 0) << c.Name;
        EXPECT_EQ(run.Out, Lines({c.File + ": Saved as Morvo54.ini"})) << c.Name;
        EXPECT_EQ(run.Err, "") << c.Name;
        EXPECT_EQ(ReadFileBytes(system + "\\Morvo54.ini"), ConvertedInProcess(OldFile)) << c.Name;
    }
}

// Folders named in the letters of users' own languages and paths past the system's classic limit
// of 260 characters: each file is converted into its own folder, with the bytes the Linux tool
// gives for the same old file (the golden files), and the report names it in its own letters.
TEST(CommandLineOnWindows, ConvertsInFoldersOfEveryScriptAndLength)
{
    struct TCase {
        const char* Name;
        Text Folder;
    };
    const TCase cases[] = {
        {"Polish, beside a look-alike folder", "\xC5\x81ukasz/Morvo53"},
        {"Cyrillic", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B/Morvo53"},
        {"Greek", "\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1/Morvo53"},
        {"Japanese", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0/Morvo53"},
        {"emoji, outside the Basic Multilingual Plane", "\xF0\x9F\x8E\xAE Spiele/Morvo53"},
        {"more than 300 characters", Text(100, 'a') + "/" + Text(100, 'b') + "/" + Text(100, 'c') + "/Morvo53"},
    };
    const TTempFolder folder;
    const Text oldBytes = ReadFileBytes(Text(MORVO_GOLDEN) + "/typical.old.ini");
    const Text expected = ReadFileBytes(Text(MORVO_GOLDEN) + "/typical.new.ini");
    // The look-alike folder's own file converts into other bytes: a mix-up could not pass unseen.
    folder.Write("Lukasz/Morvo53/Morvo53.ini", ReadFileBytes(Text(MORVO_GOLDEN) + "/section-ends.old.ini"));
    std::vector<Text> files;
    for (const auto& c : cases)
        files.push_back(folder.Write(c.Folder + "/Morvo53.ini", oldBytes));
    ASSERT_GT(files.back().size(), 300U);

    const auto run = RunCli(folder.Path(), files);
    EXPECT_EQ(run.Status, 0) << run.Err;
    Text report;
    for (const auto& file : files)
        report += file + ": Saved as Morvo54.ini" + LineEnd;
    EXPECT_EQ(run.Out, report) << "a report to a file is UTF-8";
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadFileBytes(folder / (cases[i].Folder + "/Morvo54.ini")), expected) << cases[i].Name;
    EXPECT_EQ(folder.Listing("Lukasz/Morvo53"), "Morvo53.ini") << "the look-alike folder stays as it was";

    // The long path again in the system's long-path spelling.
    const Text longFolder = folder / (cases[5].Folder + "/");
    std::filesystem::remove(LongPathSpelling(std::u8string(longFolder.begin(), longFolder.end())) / "Morvo54.ini");
    const auto prefixed = RunCli(folder.Path(), {"\\\\?\\" + files.back()});
    EXPECT_EQ(prefixed.Status, 0) << prefixed.Err;
    EXPECT_EQ(ReadFileBytes(longFolder + "Morvo54.ini"), expected) << "\\\\?\\ spelling";
}

TEST(CommandLineOnWindows, AFileThatAnotherProgramHoldsIsReportedAndKept)
{
    const TTempFolder folder;
    const Text oldFile = folder.Write("old/Morvo53.ini", OldFile);
    {
        const TLockedFile locked(oldFile);
        const auto run = RunCli(folder.Path(), {"old/Morvo53.ini"});
        EXPECT_EQ(run.Status, 2);
        // The system's own words for it ("The process cannot access the file because it is being
        // used by another process." on Windows).
        EXPECT_EQ(run.Err, Lines({"old/Morvo53.ini: Cannot open file " + oldFile + HeldByAnotherProgram()}));
        EXPECT_EQ(folder.Listing("old"), "Morvo53.ini");
    }

    const Text target = folder.Write("new/Morvo54.ini", "earlier");
    folder.Write("new/Morvo53.ini", OldFile);
    {
        const TLockedFile locked(target);
        const auto run = RunCli(folder.Path(), {"new/Morvo53.ini"});
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err, Lines({"new/Morvo53.ini: Cannot create file " + target + HeldByAnotherProgram()}));
        EXPECT_EQ(folder.Listing("new"), "Morvo53.ini Morvo54.ini");
    }
    EXPECT_EQ(ReadFileBytes(target), "earlier");
}
#endif
