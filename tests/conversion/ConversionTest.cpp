/*
 * Runs the conversion of an old settings file end to end: RunConversion checks the path with
 * IsMorvoPath and the contents for the old layout, builds the new lines in Output from those read
 * into Input, and saves them as Morvo54.ini beside the old file. TRunState keeps the lists, the
 * source folder and the dedicated field across runs, as the window does, so a test can show that a
 * rejected or failing run leaves an earlier run's state and files as they were. Other tests pin
 * line breaks, the 3000-line window, where settings are found, capacity, open and create errors,
 * and the split into BuildConversion and SaveConversion.
 */
#include "conversion/Conversion.h"

#include "core/Exception.h"
#include "SystemReasons.h"
#include "TempFolder.h"
#ifdef _WIN32
#include "LockedFile.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Everything a conversion run reads and writes besides the files, as the window keeps it.
struct TRunState {
    // Passed by reference into every run and kept between runs, so a test can see what a later run
    // changed.
    TLineList Input, Output;
    Text SourceDir, DedicatedField;

    TConversionResult Run(const Text& path) { return RunConversion(path, Input, Output, SourceDir, DedicatedField); }
};

// One settings section with Dedicated=False, a one-entry player list followed by a blank line, and
// a trigger, all with CR LF breaks.
const Text OldFile =
    "[MorvoConfigs]\r\nMorvoPass=pw\r\nDedicated=False\r\n\r\n"
    "[Morvo53.MPlayerList]\r\nPlayer=(Name=\"A\")\r\n\r\n"
    "[Morvo53.MTriggers]\r\nT=(SoundFilename=a.wav,Q=0,Random=1)\r\n";

} // namespace

TEST(Conversion, AcceptsAPathWithMorvo5AndWithoutMorvo50Anywhere)
{
    struct TCase {
        Text Path;
        bool Accepted;
    };
    // "Morvo5" must appear somewhere in the path in that letter case, and "Morvo50" nowhere,
    // folders included; "Morvo500" holds "Morvo50" and so fails, while Morvo54.ini passes here and
    // is refused later by its contents.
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
    const auto result = state.Run(folder.Write("Morvo5x/old.ini", OldFile));
    EXPECT_EQ(result.Outcome, TConversionOutcome::Saved);
    // SourceDir ends with a separator, and "Dedicated=False" in the old settings becomes the field
    // "DedicatedOnly=False,".
    EXPECT_EQ(state.SourceDir, folder / "Morvo5x/");
    EXPECT_EQ(state.DedicatedField, "DedicatedOnly=False,");
    EXPECT_EQ(folder.Listing("Morvo5x"), "Morvo54.ini old.ini");
}

TEST(Conversion, ARejectedRunReadsWritesAndChangesNothing)
{
    const TTempFolder folder;
    folder.Write("Morvo50/Morvo53.ini", OldFile);
    folder.Write("games/morvo53.ini", OldFile);
    std::filesystem::create_directories(folder / "folder/Morvo53.ini");

    TRunState state;
    ASSERT_EQ(state.Run(folder.Write("first/Morvo53.ini", OldFile)).Outcome, TConversionOutcome::Saved);
    const Text savedBefore = ReadFileBytes(folder / "first/Morvo54.ini");
    const std::size_t outputLines = state.Output.Count();

    // A folder holding "Morvo50", a lower-case name, a missing file and a folder standing where
    // the file should be all get the same message.
    for (const Text& rejected : {folder / "Morvo50/Morvo53.ini", folder / "games/morvo53.ini",
                                 folder / "missing/Morvo53.ini", folder / "folder/Morvo53.ini"}) {
        const auto result = state.Run(rejected);
        EXPECT_EQ(result.Outcome, TConversionOutcome::Rejected) << rejected;
        EXPECT_EQ(result.Message, "File must be a Morvo 51-53 file!");
    }
    // The first, saved run's state stays: folder, field, output, the input's first line and the
    // bytes of the file it wrote.
    EXPECT_EQ(state.SourceDir, folder / "first/");
    EXPECT_EQ(state.DedicatedField, "DedicatedOnly=False,");
    EXPECT_EQ(state.Output.Count(), outputLines);
    EXPECT_EQ(state.Input.Strings(0), "[MorvoConfigs]");
    EXPECT_EQ(ReadFileBytes(folder / "first/Morvo54.ini"), savedBefore);
    EXPECT_EQ(folder.Listing("Morvo50") + "|" + folder.Listing("games"), "Morvo53.ini|morvo53.ini");
}

// Morvo54.ini passes the path check; it is refused because it begins with the new
// "[Morvo54.MorvoConfigs]" header that a converted file starts with, and the line added by hand
// must survive.
TEST(Conversion, Morvo54IniItselfIsRejectedAndKept)
{
    // The file dialog lists Morvo54.ini beside Morvo53.ini; the user may have edited it since.
    const TTempFolder folder;
    TRunState state;
    ASSERT_EQ(state.Run(folder.Write("Morvo53/Morvo53.ini", OldFile)).Outcome, TConversionOutcome::Saved);
    const Text edited = ReadFileBytes(folder / "Morvo53/Morvo54.ini") + "Player=(Name=\"added by hand\")\r\n";
    folder.Write("Morvo53/Morvo54.ini", edited);

    const auto result = state.Run(folder / "Morvo53/Morvo54.ini");
    EXPECT_EQ(result.Outcome, TConversionOutcome::Rejected);
    EXPECT_EQ(result.Message, "File must be a Morvo 51-53 file!");
    EXPECT_EQ(ReadFileBytes(folder / "Morvo53/Morvo54.ini"), edited);
}

TEST(Conversion, OnlyAnOldLayoutFileIsConverted)
{
    Text head3000;
    for (int line = 0; line < 3000; ++line)
        head3000 += "Note=" + std::to_string(line) + "\r\n";
    constexpr char Program[] = "\x7F" "ELF\x02\x01\x01\0\0\0\r\n\x90\x90]\0";
    Text utf16 = "\xFF\xFE";
    // Each byte of OldFile is followed by a zero byte after the two-byte mark, so no old header
    // appears as plain bytes.
    for (const char byte : OldFile)
        utf16 += Text(1, byte) + '\0';
    struct TCase {
        const char* Name;
        Text Bytes;
        bool Converted;
    };
    // The settings header counts wherever it stands and in any letter case or spacing, an old list
    // header only within the first 3000 lines; the new settings header anywhere refuses the file,
    // and a versioned settings header alone is not the old layout.
    const TCase cases[] = {
        {"the old settings section only", "[MorvoConfigs]\r\nMorvoPass=pw\r\n", true},
        {"the settings header as the settings reader finds it", "  [ morvoconfigs ]  \nMorvoPass=pw\n", true},
        {"an old list header only", "[Morvo52.MPlayerBan]\r\nBan=1\r\n", true},
        {"the old settings after the lines the list scan reads", head3000 + "[MorvoConfigs]\r\nMorvoPass=pw\r\n", true},
        {"an old file with the new settings header too", OldFile + "[Morvo54.MorvoConfigs]\r\nbMorvo=True\r\n", false},
        {"the new settings header in another letter case", "[morvo54.MORVOCONFIGS]\r\n[Morvo53.MTriggers]\r\n", false},
        {"the new settings header after the lines the list scan reads", OldFile + head3000 + "[Morvo54.MorvoConfigs]\r\n", false},
        {"a settings section with a version prefix only", "[Morvo53.MorvoConfigs]\r\nMorvoPass=pw\r\n", false},
        {"an old list header after the lines the list scan reads", head3000 + "[Morvo53.MTriggers]\r\n", false},
        {"an empty file", "", false},
        {"another program's settings", "[Engine.GameInfo]\r\nMaxPlayers=16\r\n\r\n[Engine.Input]\r\nF1=Help\r\n", false},
        {"the old file in UTF-16", utf16, false},
        {"a program", Text(Program, sizeof Program - 1), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTempFolder folder;
        TRunState state;
        // An earlier run in Morvo52 gives state to keep, and a Morvo54.ini of the user's own sits
        // in Morvo53, so each case shows whether that file was replaced or kept.
        ASSERT_EQ(state.Run(folder.Write("Morvo52/Morvo52.ini", OldFile)).Outcome, TConversionOutcome::Saved);
        const Text earlierFile = folder.Write("Morvo53/Morvo54.ini", "the user's own Morvo54.ini");
        const TRunState before = state;

        const auto result = state.Run(folder.Write("Morvo53/Morvo53.ini", c.Bytes));

        if (c.Converted) {
            EXPECT_EQ(result.Outcome, TConversionOutcome::Saved);
            // A converted file replaces the user's file and starts with the 24 bytes
            // "[Morvo54.MorvoConfigs]\r\n".
            EXPECT_EQ(ReadFileBytes(earlierFile).substr(0, 24), "[Morvo54.MorvoConfigs]\r\n");
            continue;
        }
        EXPECT_EQ(result.Outcome, TConversionOutcome::Rejected);
        EXPECT_EQ(result.Message, "File must be a Morvo 51-53 file!");
        EXPECT_EQ(ReadFileBytes(earlierFile), "the user's own Morvo54.ini");
        EXPECT_EQ(folder.Listing("Morvo53"), "Morvo53.ini Morvo54.ini");
        EXPECT_EQ(state.SourceDir, before.SourceDir);
        EXPECT_EQ(state.DedicatedField, before.DedicatedField);
        EXPECT_EQ(state.Input.Count(), before.Input.Count());
        EXPECT_EQ(state.Output.Count(), before.Output.Count());
        // Output still holds the earlier run's lines, the first being its new settings header.
        EXPECT_EQ(state.Output.Strings(0), "[Morvo54.MorvoConfigs]");
    }
}

TEST(Conversion, ASecondRunReplacesTheFirstRunsLines)
{
    const TTempFolder folder;
    TRunState state;
    ASSERT_EQ(state.Run(folder.Write("a/Morvo53.ini", OldFile)).Outcome, TConversionOutcome::Saved);
    ASSERT_EQ(state.Run(folder.Write("b/Morvo52.ini", "[MorvoConfigs]\nDedicated=True\n")).Outcome,
              TConversionOutcome::Saved);
    // Output holds the second run's 28 lines rather than these added to the first run's; the
    // second file sets no MorvoPass, so that line is empty instead of "pw".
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
        // Cuts OldFile at each CR LF and appends lineBreak after each piece; OldFile ends with CR
        // LF, so no text follows the last break.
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
    // The blank line after the player entry comes out as a line holding one CR, so CR CR LF
    // appears in the saved bytes.
    EXPECT_NE(expected.find("Player=(Name=\"A\")\r\n\r\r\n"), Text::npos);
    EXPECT_EQ(ReadFileBytes(folder / "lf/Morvo54.ini"), expected);
    EXPECT_EQ(ReadFileBytes(folder / "cr/Morvo54.ini"), expected);
}

TEST(Conversion, OnlyTheFirst3000LinesAreLookedAt)
{
    // The player list starts at index 0 and runs past index 3000; the triggers header stands at
    // index 2999 and the ban header at index 3000.
    Text file = "[Morvo53.MPlayerList]\r\n";
    // Indices 1 to 2998 hold players; index 2999 holds the triggers header after "Player=", and
    // the ban header at index 3000 is the first line past the window.
    for (int index = 1; index < 2999; ++index)
        file += "Player=" + std::to_string(index) + "\r\n";
    file += "Player=[Morvo53.MTriggers]\r\n[Morvo53.MPlayerBan]\r\nBan=1\r\n";
    const TTempFolder folder;
    TRunState state;
    ASSERT_EQ(state.Run(folder.Write("Morvo53.ini", file)).Outcome, TConversionOutcome::Saved);

    // Only 3000 lines are read into Input. Output index 20 is the player list header after the 20
    // settings lines, so player k stands at 20 + k: Player=2998 at 3018, then the separator, then
    // the ban header with no entries, since its header was never read.
    EXPECT_EQ(state.Input.Count(), 3000u);
    // Settings (20 lines), player list header, 2998 players, separator, then the ban list empty
    // and the triggers header at index 2999 without entries.
    EXPECT_EQ(state.Output.Strings(21 + 2997), "Player=2998");
    EXPECT_EQ(state.Output.Strings(21 + 2998), "\r");
    EXPECT_EQ(state.Output.Strings(21 + 2999), "[Morvo54.MorvoPlayerBan]");
    EXPECT_EQ(state.Output.Strings(21 + 3000), "\r");
    EXPECT_EQ(state.Output.Count(), 20u + 3000u + 6u);
}

TEST(Conversion, TheSettingsAreReadWhereverTheyStandInTheOnePass)
{
    // The settings are collected while the file passes by for its first lines and the account,
    // whether they stand among the lines kept or far past them, in a large file.
    const Text settings = "  [ morvoconfigs ]\r\nMorvoPass = \"pw\"\r\n;bMorvo=False\r\nSoundDelay=4\r\nDedicated=False\r\n";
    Text filter = "[Morvo53.MorvoFilter]\r\n";
    for (int index = 0; index < 5000; ++index)
        filter += "Word=" + Text(100, 'a' + index % 26) + "\r\n";
    const Text laterSection = "[MorvoConfigs]\r\nSoundDelay=9\r\n";
    struct TCase {
        const char* Name;
        Text File;
    };
    // In each case the first settings section counts: its header matches in any case and spacing,
    // blanks around "=" and quotes around the value are dropped, the commented ";bMorvo=False" is
    // ignored, and a later section of the same name leaves SoundDelay at 4, not 9. The filter's
    // 5000 lines of 107 bytes make the file large.
    const TCase cases[] = {
        {"at the top", settings + filter},
        {"past the lines kept", filter + settings},
        {"past the lines kept, with a later section of the same name", filter + settings + laterSection},
    };
    const TTempFolder folder;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunState state;
        ASSERT_EQ(state.Run(folder.Write("case/Morvo53.ini", c.File)).Outcome, TConversionOutcome::Saved);
        EXPECT_EQ(state.Output.Strings(1), "Morvopass=pw");
        EXPECT_EQ(state.Output.Strings(2), "bMorvo=True");
        EXPECT_EQ(state.Output.Strings(14), "SoundDelay=4");
        EXPECT_EQ(state.DedicatedField, "DedicatedOnly=False,");
    }
}

TEST(Conversion, AFileBeyondCapacityIsRefusedAndNothingWritten)
{
    const TTempFolder folder;
    TRunState state;
    state.Output.Add("earlier run");
    // Input's capacity is one byte short of the file, so the run throws ECapacityError and writes
    // no Morvo54.ini; Output keeps the earlier line, while SourceDir does take the old file's
    // folder.
    state.Input.SetCapacity(OldFile.size() - 1);
    try {
        state.Run(folder.Write("Morvo53.ini", OldFile));
        FAIL() << "no error";
    } catch (const ECapacityError& error) {
        EXPECT_EQ(error.Message(), "Text exceeds memo capacity");
    }
    EXPECT_EQ(state.Output.Strings(0), "earlier run");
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
    state.Output.Add("earlier run");
    try {
        state.Run(folder / "Morvo53.ini");
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        // The message is "Cannot open file", the path and the reason CannotRead gives; the earlier
        // output and the folder stay as they were.
        EXPECT_EQ(error.Message(), "Cannot open file " + (folder / "Morvo53.ini") + CannotRead());
    }
    EXPECT_EQ(state.Output.Strings(0), "earlier run");
    EXPECT_EQ(folder.Listing(), "Morvo53.ini");
}

TEST(Conversion, AFolderInThePlaceOfTheNewFileIsACreateError)
{
    const TTempFolder folder;
    folder.Write("Morvo54.ini/keep.txt", "kept");
    TRunState state;
    try {
        state.Run(folder.Write("Morvo53.ini", OldFile));
        FAIL() << "no error";
    } catch (const EFCreateError& error) {
        // The path in the message is that of the new file, followed by the reason FolderInTheWay
        // gives.
        EXPECT_EQ(error.Message(), "Cannot create file " + (folder / "Morvo54.ini") + FolderInTheWay());
    }
    // What is on view stays as it was, as the files on the disk do; nothing else is left in the
    // folder.
    EXPECT_EQ(state.Output.Count(), 0u);
    EXPECT_EQ(folder.Listing(), "Morvo53.ini Morvo54.ini");
    EXPECT_EQ(folder.Listing("Morvo54.ini"), "keep.txt");
}

TEST(Conversion, BuildWithoutSaveWritesNothing)
{
    const TTempFolder folder;
    TRunState state;
    TConversionAccount account;
    // BuildConversion fills the lists, folder, field and account and returns true, yet writes no
    // file; SaveConversion then writes into SourceDir the same bytes a full run of the same file
    // writes.
    ASSERT_TRUE(BuildConversion(folder.Write("Morvo53.ini", OldFile), state.Input, state.Output,
                                state.SourceDir, state.DedicatedField, account));
    EXPECT_EQ(folder.Listing(), "Morvo53.ini");
    SaveConversion(state.Output, state.SourceDir, folder / "Morvo53.ini");
    TRunState viaRun;
    viaRun.Run(folder.Write("again/Morvo53.ini", OldFile));
    EXPECT_EQ(ReadFileBytes(folder / "Morvo54.ini"), ReadFileBytes(folder / "again/Morvo54.ini"));
}

#ifndef _WIN32 // Windows files keep their access lists instead: see SaveWin32Test.
TEST(Conversion, TheNewFileIsAsPrivateAsTheOldOne)
{
    const TTempFolder folder;
    TRunState state;
    // A new Morvo54.ini takes the permission bits of the old file it comes from...
    const Text oldFile = folder.Write("Morvo53.ini", OldFile);
    std::filesystem::permissions(oldFile, std::filesystem::perms(0600));
    ASSERT_EQ(state.Run(oldFile).Outcome, TConversionOutcome::Saved);
    EXPECT_EQ(std::filesystem::status(folder / "Morvo54.ini").permissions(), std::filesystem::perms(0600));

    // ...and one that is there already keeps its own.
    std::filesystem::permissions(folder / "Morvo54.ini", std::filesystem::perms(0640));
    ASSERT_EQ(state.Run(oldFile).Outcome, TConversionOutcome::Saved);
    EXPECT_EQ(std::filesystem::status(folder / "Morvo54.ini").permissions(), std::filesystem::perms(0640));
}
#endif

TEST(Conversion, AFileWithinCapacityConvertsWhateverTheSizeOfItsNewFile)
{
    // The new file holds more than the old one: settings lines and trigger fields are added.
    const Text oldFile = "[Morvo53.MTriggers]\r\nT=(Text=\"" + Text(4000, 'x') + "\",SoundFilename=a.wav,Q=0,Random=1)";
    const TTempFolder folder;
    TRunState state;
    // Both capacities equal the old file's size; the run saves though the new file is larger, so
    // the new file's size is not held against Output's capacity here. The old file has no final
    // line break, and its last line is still read.
    state.Input.SetCapacity(oldFile.size());
    state.Output.SetCapacity(oldFile.size());
    ASSERT_EQ(state.Run(folder.Write("Morvo53.ini", oldFile)).Outcome, TConversionOutcome::Saved);
    EXPECT_GT(ReadFileBytes(folder / "Morvo54.ini").size(), oldFile.size());
    // Index 27 holds the trigger: SoundFilename becomes Filename, Q is dropped, DedicatedOnly=True
    // and HideInMenu=0 are added, and the 4000-character Text is kept whole.
    EXPECT_EQ(state.Output.Strings(27), "T=(Text=\"" + Text(4000, 'x') + "\",DedicatedOnly=True,Filename=a.wav,HideInMenu=0,Random=1)");
}
