/*
 * Runs whole conversions on files in a temporary folder. It checks which paths RunConversion
 * accepts, where Morvo54.ini is written, and what each run leaves in the caller's line lists and
 * strings. TRunState holds that state the way the window does, so successive runs share it and a
 * later run can be checked against an earlier one. OldFile is a small old file with settings, one
 * player and one trigger. Each error case checks the thrown exception's message, and also checks
 * that the folder and any earlier output are left unchanged.
 */
#include "converter/Conversion.h"

#include "core/Exception.h"
#include "TempFolder.h"
#ifdef _WIN32
#include "LockedFile.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Everything a conversion run reads and writes besides the files, as the window keeps it.
struct TRunState {
    // Input receives the lines read from the old file, and Output the converted lines that are
    // saved.
    TLineList Input, Output;
    // SourceDir ends with a slash, as the folder / "first/" checks show. DedicatedField holds the
    // text put into every trigger, for example "DedicatedOnly=False,".
    Text SourceDir, DedicatedField;

    // Each call passes the same members, so a run sees, and may replace, whatever an earlier run
    // left in them.
    TConversionResult Run(const Text& path) { return RunConversion(path, Input, Output, SourceDir, DedicatedField); }
};

// Its Dedicated=False setting is what makes the dedicated field "DedicatedOnly=False,". The blank
// lines between sections are CR LF pairs.
const Text OldFile =
    "[MorvoConfigs]\r\nMorvoPass=pw\r\nDedicated=False\r\n\r\n"
    "[Morvo53.MPlayerList]\r\nPlayer=(Name=\"A\")\r\n\r\n"
    "[Morvo53.MTriggers]\r\nT=(SoundFilename=a.wav,Q=0,Random=1)\r\n";

} // namespace

// Matching looks at the whole path and is case-sensitive. A path is accepted when it holds
// "Morvo5" and holds no "Morvo50". The empty path holds neither, so it is refused.
TEST(Conversion, AcceptsAPathWithMorvo5AndWithoutMorvo50Anywhere)
{
    struct TCase {
        Text Path;
        bool Accepted;
    };
    const TCase cases[] = {
        {"/games/Morvo53.ini", true},
        {"/games/Morvo51.ini", true},
        {"/games/Morvo50.ini", false},
        {"/games/Morvo500.ini", false},
        {"/Morvo50/Morvo53.ini", false}, // the folder counts
        {"/Morvo5x/old.ini", true},      // the file name need not hold "Morvo5"
        {"/games/morvo53.ini", false},   // letter case counts
        {"/games/Morvo54.ini", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsMorvoPath(c.Path), c.Accepted) << c.Path;
}

TEST(Conversion, SavesBesideAFileAcceptedByItsFolder)
{
    const TTempFolder folder;
    TRunState state;
    // Only the folder name holds "Morvo5". The new file still lands in that folder, beside
    // old.ini.
    const auto result = state.Run(folder.Write("Morvo5x/old.ini", OldFile));
    EXPECT_EQ(result.Outcome, TConversionOutcome::Saved);
    EXPECT_EQ(state.SourceDir, folder / "Morvo5x/");
    EXPECT_EQ(state.DedicatedField, "DedicatedOnly=False,");
    EXPECT_EQ(folder.Listing("Morvo5x"), "Morvo54.ini old.ini");
}

// A good run comes first, so the checks after the loop can show that rejected runs leave every
// piece of that run's state in place.
TEST(Conversion, ARejectedRunReadsWritesAndChangesNothing)
{
    const TTempFolder folder;
    folder.Write("Morvo50/Morvo53.ini", OldFile);
    folder.Write("games/morvo53.ini", OldFile);
    // A folder carrying the old file's name is refused with the same message as a missing file.
    std::filesystem::create_directories(folder / "folder/Morvo53.ini");

    TRunState state;
    ASSERT_EQ(state.Run(folder.Write("first/Morvo53.ini", OldFile)).Outcome, TConversionOutcome::Saved);
    const Text savedBefore = ReadFileBytes(folder / "first/Morvo54.ini");
    const std::size_t outputLines = state.Output.Count();

    for (const Text& rejected : {folder / "Morvo50/Morvo53.ini", folder / "games/morvo53.ini",
                                 folder / "missing/Morvo53.ini", folder / "folder/Morvo53.ini"}) {
        const auto result = state.Run(rejected);
        EXPECT_EQ(result.Outcome, TConversionOutcome::Rejected) << rejected;
        EXPECT_EQ(result.Message, "File must be a Morvo 51-53 file!");
    }
    EXPECT_EQ(state.SourceDir, folder / "first/");
    EXPECT_EQ(state.DedicatedField, "DedicatedOnly=False,");
    // An unchanged Output and Input mean a refused path is turned away before anything is read
    // into the lists.
    EXPECT_EQ(state.Output.Count(), outputLines);
    EXPECT_EQ(state.Input.Strings(0), "[MorvoConfigs]");
    EXPECT_EQ(ReadFileBytes(folder / "first/Morvo54.ini"), savedBefore);
    EXPECT_EQ(folder.Listing("Morvo50") + "|" + folder.Listing("games"), "Morvo53.ini|morvo53.ini");
}

TEST(Conversion, ConvertsMorvo54IniItselfInPlace)
{
    const TTempFolder folder;
    TRunState state;
    // Morvo54.ini holds "Morvo5", so it is accepted as input and overwritten by its own
    // conversion. The result must match a normal conversion done in another folder.
    const Text path = folder.Write("Morvo54.ini", OldFile);
    ASSERT_EQ(state.Run(path).Outcome, TConversionOutcome::Saved);

    TRunState fresh;
    const Text expected = ReadFileBytes(path);
    ASSERT_EQ(fresh.Run(folder.Write("again/Morvo53.ini", OldFile)).Outcome, TConversionOutcome::Saved);
    EXPECT_EQ(expected, ReadFileBytes(folder / "again/Morvo54.ini"));
    EXPECT_NE(expected.find("DedicatedOnly=False,Filename=a.wav"), Text::npos);
    // Only the overwritten file and the second folder remain, so nothing temporary or extra is
    // left beside it.
    EXPECT_EQ(folder.Listing(), "Morvo54.ini again");
}

TEST(Conversion, ASecondRunReplacesTheFirstRunsLines)
{
    const TTempFolder folder;
    TRunState state;
    ASSERT_EQ(state.Run(folder.Write("a/Morvo53.ini", OldFile)).Outcome, TConversionOutcome::Saved);
    // The second file uses LF line breaks and has no password entry, so its Morvopass value comes
    // out empty.
    ASSERT_EQ(state.Run(folder.Write("b/Morvo52.ini", "[MorvoConfigs]\nDedicated=True\n")).Outcome,
              TConversionOutcome::Saved);
    // OldFile converts to 30 lines, as the create-error test shows. A count of 28 therefore shows
    // Output was emptied before the second run rather than added to.
    EXPECT_EQ(state.Output.Count(), 28u);
    EXPECT_EQ(state.Output.Strings(1), "Morvopass=");
    EXPECT_EQ(state.DedicatedField, "DedicatedOnly=True,");
    EXPECT_EQ(state.SourceDir, folder / "b/");
}

TEST(Conversion, LineBreaksOfAnyKindGiveTheSameFile)
{
    // The old file with each CR LF replaced by lineBreak.
    const auto withLineBreak = [](std::string_view lineBreak) {
        Text file;
        // Cuts the text at each CR LF. OldFile ends with one, so no tail is left over after the
        // last cut.
        for (std::size_t start = 0, end; (end = OldFile.find("\r\n", start)) != Text::npos; start = end + 2)
            file.append(OldFile, start, end - start).append(lineBreak);
        return file;
    };
    const TTempFolder folder;
    TRunState state;
    state.Run(folder.Write("crlf/Morvo53.ini", OldFile));
    state.Run(folder.Write("lf/Morvo53.ini", withLineBreak("\n")));
    state.Run(folder.Write("cr/Morvo53.ini", withLineBreak("\r")));
    const Text expected = ReadFileBytes(folder / "crlf/Morvo54.ini");
    // A blank line is kept in Output as a lone CR, and the save adds CR LF to it. The blank line
    // after the player therefore reads "\r\r\n" in the file.
    EXPECT_NE(expected.find("Player=(Name=\"A\")\r\n\r\r\n"), Text::npos);
    EXPECT_EQ(ReadFileBytes(folder / "lf/Morvo54.ini"), expected);
    EXPECT_EQ(ReadFileBytes(folder / "cr/Morvo54.ini"), expected);
}

TEST(Conversion, OnlyTheFirst3000LinesAreLookedAt)
{
    // The player list starts at index 0 and runs past index 3000; the triggers header stands at
    // index 2999 and the ban header at index 3000.
    Text file = "[Morvo53.MPlayerList]\r\n";
    // Index 0 is the header and indices 1 to 2998 are players. The next line, at index 2999, is
    // the player line that holds the triggers header text.
    for (int index = 1; index < 2999; ++index)
        file += "Player=" + std::to_string(index) + "\r\n";
    file += "Player=[Morvo53.MTriggers]\r\n[Morvo53.MPlayerBan]\r\nBan=1\r\n";
    const TTempFolder folder;
    TRunState state;
    ASSERT_EQ(state.Run(folder.Write("Morvo53.ini", file)).Outcome, TConversionOutcome::Saved);

    // The file has 3002 lines, but only indices 0 to 2999 are kept, so the ban header and Ban=1
    // are never read.
    EXPECT_EQ(state.Input.Count(), 3000u);
    // Settings (20 lines), player list header, 2998 players, separator, then the ban list empty
    // and the triggers header at index 2999 without entries.
    EXPECT_EQ(state.Output.Strings(21 + 2997), "Player=2998");
    EXPECT_EQ(state.Output.Strings(21 + 2998), "\r");
    EXPECT_EQ(state.Output.Strings(21 + 2999), "[Morvo54.MorvoPlayerBan]");
    EXPECT_EQ(state.Output.Strings(21 + 3000), "\r");
    // Output runs: 0 to 19 settings, 20 player header, 21 to 3018 players, 3019 separator, 3020
    // ban header, 3021 separator, then four more lines. That gives 3026 in all.
    EXPECT_EQ(state.Output.Count(), 20u + 3000u + 6u);
}

TEST(Conversion, AFileBeyondCapacityIsRefusedAndNothingWritten)
{
    const TTempFolder folder;
    TRunState state;
    state.Output.Add("earlier run");
    // The capacity is one below the file's byte count, so loading must refuse the file as a whole.
    state.Input.SetCapacity(OldFile.size() - 1);
    try {
        state.Run(folder.Write("Morvo53.ini", OldFile));
        FAIL() << "no error";
    } catch (const ECapacityError& error) {
        EXPECT_EQ(error.Message(), "Text exceeds memo capacity");
    }
    EXPECT_EQ(state.Output.Strings(0), "earlier run");
    // SourceDir is already set from the path when loading fails, while Output still holds the
    // earlier run's line.
    EXPECT_EQ(state.SourceDir, folder / "");
    EXPECT_EQ(folder.Listing(), "Morvo53.ini");
}

TEST(Conversion, AFileThatCannotBeReadIsAnOpenError)
{
    const TTempFolder folder;
#ifdef _WIN32
    // Another program has the file open and shares it with nobody.
    const TLockedFile locked(folder.Write("Morvo53.ini", OldFile));
#else
    // Reading this kernel file fails at once, whoever runs the test.
    std::filesystem::create_symlink("/proc/self/mem", folder / "Morvo53.ini");
#endif
    TRunState state;
    // Output is given a line of its own first, so the check below can show that a failed open
    // leaves it as it was.
    state.Output.Add("earlier run");
    try {
        state.Run(folder / "Morvo53.ini");
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message(), "Cannot open file " + (folder / "Morvo53.ini"));
    }
    EXPECT_EQ(state.Output.Strings(0), "earlier run");
    EXPECT_EQ(folder.Listing(), "Morvo53.ini");
}

TEST(Conversion, AFolderInThePlaceOfTheNewFileIsACreateError)
{
    const TTempFolder folder;
    // A folder with a file inside stands where Morvo54.ini must go. The save cannot create the
    // file there, and it must leave the folder and its content alone.
    folder.Write("Morvo54.ini/keep.txt", "kept");
    TRunState state;
    try {
        state.Run(folder.Write("Morvo53.ini", OldFile));
        FAIL() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), "Cannot create file " + (folder / "Morvo54.ini"));
    }
    // The run's lines stay on view; nothing else is left in the folder.
    EXPECT_EQ(state.Output.Count(), 30u);
    EXPECT_EQ(folder.Listing(), "Morvo53.ini Morvo54.ini");
    EXPECT_EQ(folder.Listing("Morvo54.ini"), "keep.txt");
}

TEST(Conversion, BuildWithoutSaveWritesNothing)
{
    const TTempFolder folder;
    TRunState state;
    // BuildConversion fills the lists but writes nothing. The later SaveConversion must write the
    // same bytes that a full run writes.
    ASSERT_TRUE(BuildConversion(folder.Write("Morvo53.ini", OldFile), state.Input, state.Output,
                                state.SourceDir, state.DedicatedField));
    EXPECT_EQ(folder.Listing(), "Morvo53.ini");
    SaveConversion(state.Output, state.SourceDir);
    TRunState viaRun;
    viaRun.Run(folder.Write("again/Morvo53.ini", OldFile));
    EXPECT_EQ(ReadFileBytes(folder / "Morvo54.ini"), ReadFileBytes(folder / "again/Morvo54.ini"));
}
