#include "converter/Conversion.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace {

const Text OldFile =
    "[MorvoConfigs]\r\nMorvoPass=pw\r\n\r\n"
    "[Morvo53.MTriggers]\r\nT=(SoundFilename=a.wav,Q=0,Random=1)\r\n";

struct TCliRun {
    int Status;
    Text Out, Err;
};

// Runs the tool in workingDir with arguments (already quoted for the shell).
TCliRun RunCli(const Text& workingDir, const Text& arguments)
{
    const TTempFolder capture;
    const Text command = "cd '" + workingDir + "' && '" MORVO_CLI "' " + arguments + " >'" + (capture / "out")
                         + "' 2>'" + (capture / "err") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(capture / "out"),
            ReadFileBytes(capture / "err")};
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
    const auto run = RunCli(folder.Path(), "one/Morvo53.ini two/Morvo51.ini");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "one/Morvo53.ini: Saved as Morvo54.ini\ntwo/Morvo51.ini: Saved as Morvo54.ini\n");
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
        EXPECT_NE(run.Err.find("Usage: morvo54-cli [--stdout] [--strict] [--quiet] FILE..."), Text::npos) << arguments;
    }
    const auto help = RunCli(folder.Path(), "--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: morvo54-cli [--stdout] [--strict] [--quiet] FILE..."));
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
    EXPECT_EQ(run.Err, "Morvo53.ini: warning: 1 entry of [Morvo53\\x1B[2J.MPlayerList] not copied: the copy stopped "
                       "at line 2, an empty line\nMorvo53.ini: note: section [Game\\x07\\x7F] is not part of the new layout\n");
}
