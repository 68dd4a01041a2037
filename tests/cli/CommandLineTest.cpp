#include "converter/Conversion.h"

#include "ProgramRun.h"
#include "TempFolder.h"
#ifdef _WIN32
#include "LockedFile.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

const Text OldFile =
    "[MorvoConfigs]\r\nMorvoPass=pw\r\n\r\n"
    "[Morvo53.MTriggers]\r\nT=(SoundFilename=a.wav,Q=0,Random=1)\r\n";

// The tool's messages as text lines: they end with CR LF on Windows, as the system's text files do.
Text Lines(std::initializer_list<Text> lines)
{
#ifdef _WIN32
    constexpr std::string_view LineEnd = "\r\n";
#else
    constexpr std::string_view LineEnd = "\n";
#endif
    Text text;
    for (const auto& line : lines)
        text.append(line).append(LineEnd);
    return text;
}

TProgramRun RunCli(const std::filesystem::path& workingDir, const std::vector<Text>& arguments)
{
    return RunProgram(MORVO_CLI, arguments, workingDir.string());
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
    folder.Write("two/Morvo51.ini", "");
    const auto run = RunCli(folder.Path(), {"one/Morvo53.ini", "two/Morvo51.ini"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, Lines({"one/Morvo53.ini: Saved as Morvo54.ini", "two/Morvo51.ini: Saved as Morvo54.ini"}));
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(ReadFileBytes(folder / "one/Morvo54.ini"), ConvertedInProcess(OldFile));
    EXPECT_EQ(ReadFileBytes(folder / "two/Morvo54.ini"), ConvertedInProcess(""));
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
    EXPECT_EQ(failed.Err, Lines({"blocked/Morvo53.ini: Cannot create file " + (folder / "blocked/Morvo54.ini"),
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
        EXPECT_NE(run.Err.find("Usage: morvo54-cli [--stdout] FILE..."), Text::npos) << arguments.size() << " arguments";
    }
    const auto help = RunCli(folder.Path(), {"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: morvo54-cli [--stdout] FILE..."));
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
         "Cannot create file " + (folder / "blocked/Morvo54.ini")},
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

TEST(CommandLineOnWindows, AFileThatAnotherProgramHoldsIsReportedAndKept)
{
    const TTempFolder folder;
    const Text oldFile = folder.Write("old/Morvo53.ini", OldFile);
    {
        const TLockedFile locked(oldFile);
        const auto run = RunCli(folder.Path(), {"old/Morvo53.ini"});
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err, Lines({"old/Morvo53.ini: Cannot open file " + oldFile}));
        EXPECT_EQ(folder.Listing("old"), "Morvo53.ini");
    }

    const Text target = folder.Write("new/Morvo54.ini", "earlier");
    folder.Write("new/Morvo53.ini", OldFile);
    {
        const TLockedFile locked(target);
        const auto run = RunCli(folder.Path(), {"new/Morvo53.ini"});
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err, Lines({"new/Morvo53.ini: Cannot create file " + target}));
        EXPECT_EQ(folder.Listing("new"), "Morvo53.ini Morvo54.ini");
    }
    EXPECT_EQ(ReadFileBytes(target), "earlier");
}
#endif
