#include "converter/Conversion.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const Text OldFile =
    "[MorvoConfigs]\r\nMorvoPass=pw\r\n\r\n"
    "[Morvo53.MTriggers]\r\nT=(SoundFilename=a.wav,Q=0,Random=1)\r\n";

struct TCliRun {
    int Status;
    Text Out, Err;
};

// Runs the tool in workingDir with arguments (already quoted for the shell), its output and
// errors captured, or standard output sent where standardOutput says. runner, when given, is a
// command that runs the tool (such as `timeout 10`).
TCliRun RunCli(const Text& workingDir, const Text& arguments, const Text& standardOutput = {},
               const Text& runner = {})
{
    const TTempFolder capture;
    const Text out = standardOutput.empty() ? "'" + (capture / "out") + "'" : standardOutput;
    const Text command = "cd '" + workingDir + "' && " + runner + " '" MORVO_CLI "' " + arguments + " >" + out
                         + " 2>'" + (capture / "err") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(capture / "out"),
            ReadFileBytes(capture / "err")};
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
    const auto run = RunCli(folder.Path(), "one/Morvo53.ini two/Morvo51.ini");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "one/Morvo53.ini: Saved as Morvo54.ini\ntwo/Morvo51.ini: Saved as Morvo54.ini\n");
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(ReadFileBytes(folder / "one/Morvo54.ini"), ConvertedInProcess(OldFile));
    EXPECT_EQ(ReadFileBytes(folder / "two/Morvo54.ini"), ConvertedInProcess("[MorvoConfigs]\n"));
}

TEST(CommandLine, ExitStatusIsThatOfTheWorstFile)
{
    const TTempFolder folder;
    folder.Write("ok/Morvo53.ini", OldFile);
    folder.Write("blocked/Morvo53.ini", OldFile);
    folder.Write("blocked/Morvo54.ini/a folder stands here", "");
    folder.Write("Morvo50/Morvo53.ini", OldFile);

    const auto rejected = RunCli(folder.Path(), "Morvo50/Morvo53.ini ok/Morvo53.ini");
    EXPECT_EQ(rejected.Status, 1);
    EXPECT_EQ(rejected.Out, "ok/Morvo53.ini: Saved as Morvo54.ini\n");
    EXPECT_EQ(rejected.Err, "Morvo50/Morvo53.ini: File must be a Morvo 51-53 file!\n");

    // A failing file is reported and the files after it are still converted.
    std::filesystem::remove(folder / "ok/Morvo54.ini");
    const auto failed = RunCli(folder.Path(), "blocked/Morvo53.ini Morvo50/Morvo53.ini ok/Morvo53.ini");
    EXPECT_EQ(failed.Status, 2);
    EXPECT_EQ(failed.Out, "ok/Morvo53.ini: Saved as Morvo54.ini\n");
    EXPECT_EQ(failed.Err, "blocked/Morvo53.ini: Cannot create file " + (folder / "blocked/Morvo54.ini")
                              + "\nMorvo50/Morvo53.ini: File must be a Morvo 51-53 file!\n");
    EXPECT_EQ(folder.Listing("ok"), "Morvo53.ini Morvo54.ini");
}

TEST(CommandLine, NamesAreMadeAbsoluteForTheAcceptanceTest)
{
    const TTempFolder folder;
    folder.Write("Morvo5x/old.ini", OldFile);
    folder.Write("Morvo50/Morvo53.ini", OldFile);
    EXPECT_EQ(RunCli(folder / "Morvo5x", "old.ini").Status, 0);
    EXPECT_EQ(folder.Listing("Morvo5x"), "Morvo54.ini old.ini");
    EXPECT_EQ(RunCli(folder / "Morvo50", "Morvo53.ini").Status, 1);
    EXPECT_EQ(RunCli(folder.Path(), "missing/Morvo53.ini").Status, 1);
}

TEST(CommandLine, StdoutGivesTheNewFileInsteadOfSavingIt)
{
    const TTempFolder folder;
    folder.Write("Morvo53.ini", OldFile);
    const auto run = RunCli(folder.Path(), "--stdout Morvo53.ini");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, ConvertedInProcess(OldFile));
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(folder.Listing(), "Morvo53.ini");

    const auto rejected = RunCli(folder.Path(), "--stdout morvo53.ini");
    EXPECT_EQ(rejected.Status, 1);
    EXPECT_EQ(rejected.Out, "");
    EXPECT_EQ(rejected.Err, "morvo53.ini: File must be a Morvo 51-53 file!\n");
}

TEST(CommandLine, MistakesGiveUsageAndStatus2)
{
    const TTempFolder folder;
    for (const Text arguments : {"", "--bogus Morvo53.ini", "--stdout a/Morvo53.ini b/Morvo53.ini"}) {
        const auto run = RunCli(folder.Path(), arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_EQ(run.Out, "") << arguments;
        EXPECT_NE(run.Err.find("Usage: morvo54-cli [--stdout] [--strict] [--quiet] [--] FILE..."), Text::npos) << arguments;
    }
    const auto help = RunCli(folder.Path(), "--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: morvo54-cli [--stdout] [--strict] [--quiet] [--] FILE..."));
    EXPECT_NE(help.Out.find("\n  --         end of the options"), Text::npos);
    const auto version = RunCli(folder.Path(), "--version");
    EXPECT_EQ(version.Status, 0);
    EXPECT_TRUE(version.Out.starts_with("morvo54-cli "));
    EXPECT_EQ(folder.Listing(), "");
}

TEST(CommandLine, SaysWhatTheConversionLeftOut)
{
    // A blank line inside the triggers, a player named with brackets, and a section of the game's.
    const Text lossy = "[MorvoConfigs]\r\nMorvoPass=pw\r\n[Engine.GameInfo]\r\nx=1\r\n"
                       "[Morvo53.MPlayerList]\r\nP=Ann\r\nP=[GG]Zed\r\n"
                       "[Morvo53.MTriggers]\r\nT=(SoundFilename=a.wav,Q=0,Random=1)\r\n\r\n"
                       "T=(SoundFilename=b.wav,Q=0,Random=1)\r\nT=(SoundFilename=c.wav,Q=0,Random=1)\r\n";
    const Text account =
        "lossy/Morvo53.ini: warning: 1 entry of [Morvo53.MPlayerList] not copied: the copy stopped at line 7, "
        "an entry holding \"]\"\n"
        "lossy/Morvo53.ini: warning: 2 entries of [Morvo53.MTriggers] not copied: the copy stopped at line 10, "
        "an empty line\n"
        "lossy/Morvo53.ini: note: section [Engine.GameInfo] is not part of the new layout\n";
    const TTempFolder folder;
    folder.Write("lossy/Morvo53.ini", lossy);
    folder.Write("clean/Morvo53.ini", OldFile);
    folder.Write("Morvo50/Morvo53.ini", OldFile);

    struct TCase {
        Text Arguments;
        int Status;
        Text Err;
    };
    const TCase cases[] = {
        {"clean/Morvo53.ini", 0, ""},
        {"--strict clean/Morvo53.ini", 0, ""},
        {"lossy/Morvo53.ini", 0, account},
        {"--strict lossy/Morvo53.ini", 3, account},
        {"--quiet lossy/Morvo53.ini", 0, ""},
        {"--quiet --strict lossy/Morvo53.ini", 3, ""},
        // A rejected file is worse than one saved with warnings.
        {"--strict --quiet lossy/Morvo53.ini Morvo50/Morvo53.ini", 1,
         "Morvo50/Morvo53.ini: File must be a Morvo 51-53 file!\n"},
    };
    for (const auto& c : cases) {
        const auto run = RunCli(folder.Path(), c.Arguments);
        EXPECT_EQ(run.Status, c.Status) << c.Arguments;
        EXPECT_EQ(run.Err, c.Err) << c.Arguments;
        EXPECT_NE(run.Out.find("/Morvo53.ini: Saved as Morvo54.ini\n"), Text::npos) << c.Arguments;
    }
    // The saved bytes are the window's, losses or not.
    EXPECT_EQ(ReadFileBytes(folder / "lossy/Morvo54.ini"), ConvertedInProcess(lossy));

    // With --stdout the new file goes to standard output and the account to standard error.
    const auto piped = RunCli(folder.Path(), "--stdout --strict lossy/Morvo53.ini");
    EXPECT_EQ(piped.Status, 3);
    EXPECT_EQ(piped.Out, ConvertedInProcess(lossy));
    EXPECT_EQ(piped.Err, account);
}

TEST(CommandLine, TextFromTheFileCannotSteerTheTerminal)
{
    const TTempFolder folder;
    folder.Write("Morvo53.ini", "[Morvo53\x1b[2J.MPlayerList]\r\n\r\nP=1\r\n[Game\x07\x7f]\r\n");
    const auto run = RunCli(folder.Path(), "Morvo53.ini");
    // Quoted as a file name with control characters is.
    EXPECT_EQ(run.Err, "Morvo53.ini: warning: 1 entry of '[Morvo53'$'\\033''[2J.MPlayerList]' not copied: the copy "
                       "stopped at line 2, an empty line\n"
                       "Morvo53.ini: note: section '[Game'$'\\a\\177'']' is not part of the new layout\n");
}

TEST(CommandLine, OnlyOldLayoutFilesOfAGameFolderAreConverted)
{
    // What a glob over a game's System folder gives: the old file, the new one the user has edited
    // since, another program's settings, a program and a FIFO.
    const TTempFolder folder;
    folder.Write("Morvo53/System/Morvo53.ini", OldFile);
    const Text edited = ConvertedInProcess(OldFile) + "Player=(Name=\"added by hand\")\r\n";
    folder.Write("Morvo53/System/Morvo54.ini", edited);
    folder.Write("Morvo53/System/User.ini", "[Engine.Input]\r\nF1=Help\r\n");
    constexpr char Program[] = "\x7F" "ELF\x02\x01\x01\0\0\r\n]";
    folder.Write("Morvo53/System/Morvo53.u", Text(Program, sizeof Program - 1));
    ASSERT_EQ(mkfifo((folder / "Morvo53/System/Morvo53.pipe").c_str(), 0600), 0);

    // Not one of them is converted, and nothing waits on the FIFO.
    const auto rejected = RunCli(folder / "Morvo53/System", "Morvo54.ini User.ini Morvo53.u Morvo53.pipe", {}, "timeout 10");
    EXPECT_EQ(rejected.Status, 1);
    EXPECT_EQ(rejected.Out, "");
    EXPECT_EQ(rejected.Err, "Morvo54.ini: File must be a Morvo 51-53 file!\nUser.ini: File must be a Morvo 51-53 file!\n"
                            "Morvo53.u: File must be a Morvo 51-53 file!\nMorvo53.pipe: File must be a Morvo 51-53 file!\n");
    EXPECT_EQ(ReadFileBytes(folder / "Morvo53/System/Morvo54.ini"), edited);

    // The old file among them is.
    const auto glob = RunCli(folder.Path(), "Morvo53/System/*", {}, "timeout 10");
    EXPECT_EQ(glob.Status, 1);
    EXPECT_EQ(glob.Out, "Morvo53/System/Morvo53.ini: Saved as Morvo54.ini\n");
    EXPECT_EQ(ReadFileBytes(folder / "Morvo53/System/Morvo54.ini"), ConvertedInProcess(OldFile));
}

TEST(CommandLine, AReadOnlyMorvo54IniIsRefusedToAnOrdinaryUser)
{
    const TTempFolder folder;
    const Text old = folder.Write("Morvo53/Morvo53.ini", OldFile);
    const Text existing = folder.Write("Morvo53/Morvo54.ini", "read-only settings");
    chmod(existing.c_str(), 0444);
    // The administrator runs the tool as "nobody", who owns the folder and the files.
    Text runner;
    if (geteuid() == 0) {
        for (const Text& path : {folder.Path().string(), folder / "Morvo53", old, existing})
            ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        runner = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    const auto run = RunCli(folder / "Morvo53", "Morvo53.ini", {}, runner);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "Morvo53.ini: Cannot create file " + existing + "\n");
    EXPECT_EQ(ReadFileBytes(existing), "read-only settings");
    EXPECT_EQ(folder.Listing("Morvo53"), "Morvo53.ini Morvo54.ini");
}

TEST(CommandLine, TerminatedDuringALargeConversionLeavesNoHiddenFile)
{
    // Entries megabytes long make a new file that takes a while to write and flush.
    Text oldFile = "[MorvoConfigs]\r\n\r\n[Morvo53.MPlayerList]\r\n";
    for (int entry = 0; entry < 16; ++entry)
        oldFile += "Player=(Name=\"" + Text(4 * 1024 * 1024, 'a' + entry) + "\")\r\n";
    const TTempFolder folder;
    folder.Write("Morvo53/Morvo53.ini", oldFile);
    folder.Write("Morvo53/Morvo54.ini", "the earlier Morvo54.ini");

    const pid_t tool = fork();
    if (tool == 0) {
        std::signal(SIGTERM, SIG_DFL);
        execl(MORVO_CLI, MORVO_CLI, (folder / "Morvo53/Morvo53.ini").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Waits for the hidden file, then ends the tool as a system shutting down would.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool ended = false;
    while (!ended && HiddenFiles(folder / "Morvo53") == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ended = waitpid(tool, &status, WNOHANG) == tool;
    }
    ASSERT_FALSE(ended) << "the tool ended before its hidden file was seen";
    kill(tool, SIGTERM);
    waitpid(tool, &status, 0);

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    EXPECT_EQ(HiddenFiles(folder / "Morvo53"), 0);
    EXPECT_EQ(ReadFileBytes(folder / "Morvo53/Morvo54.ini"), "the earlier Morvo54.ini");
}

TEST(CommandLine, AReportThatCannotBeWrittenFailsTheRun)
{
    const TTempFolder folder;
    folder.Write("Morvo53.ini", OldFile);
    const auto full = RunCli(folder.Path(), "Morvo53.ini", "/dev/full");
    EXPECT_EQ(full.Status, 2);
    EXPECT_EQ(full.Err, "morvo54-cli: Cannot write to standard output\n");
    EXPECT_EQ(RunCli(folder.Path(), "--help", "/dev/full").Status, 2);
    const Text errorsToFullDisk = "cd '" + folder.Path().string() + "' && '" MORVO_CLI "' missing.ini 2>/dev/full";
    const int status = std::system(errorsToFullDisk.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_EQ(RunCli(folder.Path(), "--stdout Morvo53.ini", "/dev/full").Status, 2);
}

TEST(CommandLine, EveryFileIsOneReportLine)
{
    const TTempFolder folder;
    folder.Write("Morvo53/new\nline.ini", OldFile);
    folder.Write("Morvo53/tab\there's.ini", "");
    folder.Write("-dash/Morvo53.ini", OldFile);
    folder.Write("Morvo5\x1B[31m/Morvo53.ini", OldFile);
    folder.Write("Morvo5\x1B[31m/Morvo54.ini/a folder stands here", "");

    const auto run = RunCli(folder.Path(), "Morvo53/new*line.ini Morvo53/tab*.ini '' 'Morvo5'*/Morvo53.ini");
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "'Morvo53/new'$'\\n''line.ini': Saved as Morvo54.ini\n");
    EXPECT_EQ(run.Err, "'Morvo53/tab'$'\\t''here'\\''s.ini': File must be a Morvo 51-53 file!\n"
                       "'': File must be a Morvo 51-53 file!\n"
                       "'Morvo5'$'\\033''[31m/Morvo53.ini': Cannot create file '"
                           + folder.Path().string() + "/Morvo5'$'\\033''[31m/Morvo54.ini'\n");

    // A name that starts with "-" follows "--".
    const auto dash = RunCli(folder / "-dash", "-- -dash.ini ../-dash/Morvo53.ini");
    EXPECT_EQ(dash.Err, "-dash.ini: File must be a Morvo 51-53 file!\n");
    EXPECT_EQ(dash.Out, "../-dash/Morvo53.ini: Saved as Morvo54.ini\n");
}
