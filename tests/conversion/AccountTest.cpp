// What a conversion says it left out: list entries after the point where a copy stopped, and the
// sections the new layout does not carry.
#include "conversion/Conversion.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

namespace {

// count lines, each text followed by a line break.
Text Repeat(std::string_view text, int count)
{
    // Repeat("P=1", 3) gives "P=1\nP=1\nP=1\n"; a count of 0 or less gives empty text.
    Text lines;
    for (int index = 0; index < count; ++index)
        lines.append(text).append("\n");
    return lines;
}

// file, written with LF line breaks, with lineBreak in their place.
Text WithLineBreak(const Text& file, std::string_view lineBreak)
{
    Text converted;
    // Each "\n" becomes lineBreak and every other byte, a CR included, is copied: "a\nb\n" with
    // "\r\n" gives "a\r\nb\r\n".
    for (const char c : file)
        c == '\n' ? converted.append(lineBreak) : converted.append(1, c);
    return converted;
}

// Writes the file as Morvo53.ini into a new temporary folder, runs the whole conversion and
// returns only its account; the lists and strings the run fills are dropped. The run must save
// whatever entries it left out.
TConversionAccount AccountOf(const Text& file)
{
    const TTempFolder folder;
    TLineList input, output;
    Text sourceDir, dedicatedField;
    const auto result = RunConversion(folder.Write("Morvo53.ini", file), input, output, sourceDir, dedicatedField);
    EXPECT_EQ(result.Outcome, TConversionOutcome::Saved);
    EXPECT_EQ(result.Message, "Saved as Morvo54.ini");
    return result.Account;
}

// The list sections that lost entries, in the account's order, as "HEADER COUNT from line N, WHY".
Text Losses(const TConversionAccount& account)
{
    // Indexed by the Stop value as an int, so these names must keep the order of the stop kinds.
    constexpr const char* StopNames[] = {"empty line", "bracket", "line limit", "header past limit"};
    Text losses;
    for (const TListSectionAccount& list : account.Lists) {
        // Sections that lost nothing are skipped, so a file that loses no entry gives empty text,
        // as several cases expect.
        if (list.EntriesLeftOut == 0)
            continue;
        losses += (losses.empty() ? "" : "; ") + list.OldHeader + " " + std::to_string(list.EntriesLeftOut)
                  + " from line " + std::to_string(list.StopLine) + ", "
                  + StopNames[static_cast<int>(list.Stop)];
    }
    return losses;
}

} // namespace

TEST(Account, CountsTheEntriesEachCopyLeftOut)
{
    struct TCase {
        const char* Name;
        Text File; // with LF line breaks
        Text Losses;
    };
    const TCase cases[] = {
        {"a blank line inside each of the four sections, in the account's order whatever the file's",
         "[Morvo53.MTriggers]\nT=(SoundFilename=a,V=1,Random=0)\n\nT=(SoundFilename=b,V=1,Random=0)\n"
         "[Morvo53.MorvoFilter]\nF=1\n\nF=2\nF=3\nF=4\n"
         "[Morvo53.MPlayerBan]\nB=1\nB=2\n\nB=3\n"
         "[Morvo53.MPlayerList]\n\nP=1\nP=2\n",
         "[Morvo53.MPlayerList] 2 from line 17, empty line; [Morvo53.MPlayerBan] 1 from line 14, empty line; "
         "[Morvo53.MorvoFilter] 3 from line 7, empty line; [Morvo53.MTriggers] 1 from line 3, empty line"},
        {"a \"]\" at position 2 or later ends the copy and is itself left out",
         "[Morvo53.MPlayerList]\nP=Ann\nP=(Name=\"[GG]Zed\")\nP=Bob\n[Morvo53.MPlayerBan]\nB=1\n",
         "[Morvo53.MPlayerList] 2 from line 3, bracket"},
        {"a \"]\" at position 1 is copied", "[Morvo53.MPlayerList]\nP=Ann\n]P=Zed\nP=Bob\n", ""},
        {"the next section's header ends a section", "[Morvo53.MPlayerList]\nP=Ann\n[Morvo53.MPlayerBan]\nB=1\n", ""},
        {"blank lines only after the last entry", "[Morvo53.MTriggers]\nT=1\n\n\n\n[Game]\nx=1\n\n", ""},
        {"comments and lines of blanks are no entries",
         "[Morvo53.MorvoFilter]\nF=1\n\n; old words\n \t \n  [Game]  \nx=1\n", ""},
        {"an entry after a comment is",
         "[Morvo53.MorvoFilter]\nF=1\n\n; old words\nF=2\n", "[Morvo53.MorvoFilter] 1 from line 3, empty line"},
        {"absent sections", "[MorvoConfigs]\nMorvoPass=pw\n", ""},
        {"the 3000-line limit cuts a section", "[Morvo53.MPlayerList]\n" + Repeat("P=1", 3100),
         "[Morvo53.MPlayerList] 101 from line 3001, line limit"},
        {"a header at line 3000 copies nothing", "[Game]\n" + Repeat("x=1", 2998) + "[Morvo53.MPlayerBan]\nB=1\nB=2\n",
         "[Morvo53.MPlayerBan] 2 from line 3001, line limit"},
        {"a header past line 3000", "[MorvoConfigs]\n" + Repeat("x=1", 3000) + "[Morvo53.MTriggers]\nT=1\n\nT=2\n[End]\nT=3\n",
         "[Morvo53.MTriggers] 2 from line 3002, header past limit"},
        {"entries past line 3000 after an empty line",
         "[Morvo53.MPlayerList]\nP=1\n\n" + Repeat("P=2", 3100) + "[Game]\nx=1\n",
         "[Morvo53.MPlayerList] 3100 from line 3, empty line"},
        {"lines past line 3000 that are no entries, and entries that only look odd",
         "[Morvo53.MPlayerList]\n" + Repeat("P=1", 3100) + "\n; old\n \t\nP=2\n[GG]Zed=1\n\xE9=1\n 1=x\n"
             + Repeat("P=3", 5000) + "  [Game]  \nx=1\n",
         "[Morvo53.MPlayerList] 5105 from line 3001, line limit"},
        {"a late section's entries up to the next header",
         "[MorvoConfigs]\n" + Repeat("x=1", 3100) + "[Morvo53.MorvoFilter]\n" + Repeat("F=1", 4000) + "\n"
             + Repeat("F=2", 10) + "[Morvo53.MorvoFilter]\n" + Repeat("F=3", 10),
         "[Morvo53.MorvoFilter] 4010 from line 3102, header past limit"},
    };
    // Each case runs with LF, CR LF and lone CR breaks and must give the same losses, line numbers
    // included.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Losses(AccountOf(c.File)), c.Losses) << "LF";
        EXPECT_EQ(Losses(AccountOf(WithLineBreak(c.File, "\r\n"))), c.Losses) << "CR LF";
        EXPECT_EQ(Losses(AccountOf(WithLineBreak(c.File, "\r"))), c.Losses) << "CR";
    }
}

TEST(Account, CountsAFileOfMixedLineBreaksAsItsLinesAre)
{
    // Past the kept lines most entries are counted a run at a time, by their LFs; a CR that ends
    // a line on its own must not be missed there.
    const auto entries = [](int count) { return WithLineBreak(Repeat("P=1", count), "\r\n"); };
    const Text file = "[Morvo53.MPlayerList]\r\n" + entries(3100) + "P=2\rP=3\nP=4\r\r\n" + entries(2000)
                      + "P=5\r" + entries(100) + "[Game]\r\n";
    EXPECT_EQ(Losses(AccountOf(file)), "[Morvo53.MPlayerList] 2205 from line 3001, line limit");
}

TEST(Account, NamesTheSectionsTheNewLayoutDoesNotCarryInFileOrderOnce)
{
    const auto account = AccountOf("[Engine.GameInfo]\nx=1\n [ morvoconfigs ] \nMorvoPass=pw\n"
                                   "[Morvo53.MPlayerList]\nP=1\n[Morvo52.MPlayerList]\n[Game.Rules]\n"
                                   "[Engine.GameInfo]\n\t[Morvo53.MorvoConfigs]\t\n"
                                   + Repeat("x=1", 3000) + "[Engine.GameInfo]\n[Late]\n[Morvo53.MTriggers]\n");
    EXPECT_EQ(account.OtherSections,
              (std::vector<Text>{"[Engine.GameInfo]", "[Game.Rules]", "[Morvo53.MorvoConfigs]", "[Late]"}));
    EXPECT_EQ(account.OtherSectionsNotNamed, 0u);
    EXPECT_FALSE(account.LeftEntriesOut());
}

TEST(Account, AByteOrderMarkAtTheStartChangesNoNoteAndNoByte)
{
    // Some editors write one before the first line. Every reader of the old file skips it.
    const Text files[] = {
        "[Morvo53.MorvoConfigs]\nMorvoPass=pw\n[Morvo53.MPlayerList]\nP=1\n\nP=2\n",
        "[MorvoConfigs]\nMorvoPass=pw\nDedicated=False\n[Game]\nx=1\n[Morvo53.MTriggers]\nT=(SoundFilename=a,V=1,Random=0)\n",
        "[Morvo53.MPlayerList]\nP=1\n\nP=2\n",
        "  [Engine.GameInfo]  \n; old\n[Morvo53.MorvoFilter]\nF=1\n",
    };
    // Each call uses its own folder and hands back the account with a copy of the output lines, so
    // a marked and an unmarked run can be compared.
    const auto convert = [](const Text& file) {
        const TTempFolder folder;
        TLineList input, output;
        Text sourceDir, dedicatedField;
        const auto result = RunConversion(folder.Write("Morvo53.ini", file), input, output, sourceDir, dedicatedField);
        EXPECT_EQ(result.Outcome, TConversionOutcome::Saved);
        std::vector<Text> lines;
        for (std::size_t index = 0; index < output.Count(); ++index)
            lines.emplace_back(output.Strings(index));
        return std::pair(result.Account, lines);
    };
    for (const Text& file : files) {
        SCOPED_TRACE(file);
        const auto [account, lines] = convert(file);
        // The last check shows the mark is gone before the first header is read, since
        // "[Morvo53.MorvoConfigs]" is then named exactly.
        const auto [markedAccount, markedLines] = convert("\xEF\xBB\xBF" + file);
        EXPECT_EQ(markedAccount.OtherSections, account.OtherSections);
        EXPECT_EQ(Losses(markedAccount), Losses(account));
        EXPECT_EQ(markedLines, lines);
    }
    EXPECT_EQ(convert("\xEF\xBB\xBF" + files[0]).first.OtherSections, std::vector<Text>{"[Morvo53.MorvoConfigs]"});
}

TEST(Account, AFreakFileCannotMakeItLarge)
{
    // Headers are kept cut short, and only so many of them.
    const Text longName(5000, 'n');
    Text file = "[Morvo53.MPlayerList]\n\nP=1\n[" + longName + "]\n";
    for (std::size_t index = 0; index < TOldFileScan::MaxNamedSections + 2; ++index)
        file += "[S" + std::to_string(index) + "]\n";
    const auto account = AccountOf(file);
    // One long header and MaxNamedSections + 2 short ones make MaxNamedSections + 3 other
    // sections: the first MaxNamedSections are named and the remaining 3 only counted.
    ASSERT_EQ(account.OtherSections.size(), TOldFileScan::MaxNamedSections);
    // The long name keeps its "[" and MaxHeaderLength - 1 more characters, then "..." in place of
    // the rest.
    EXPECT_EQ(account.OtherSections[0], "[" + longName.substr(0, MaxHeaderLength - 1) + "...");
    EXPECT_EQ(account.OtherSections[1], "[S0]");
    EXPECT_EQ(account.OtherSectionsNotNamed, 3u);
    EXPECT_EQ(Losses(account), "[Morvo53.MPlayerList] 1 from line 2, empty line");
}
