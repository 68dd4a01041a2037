// A run of lines is counted at once only when each of its lines shows at its first byte that it
// is an entry; every other run is read line by line, so a count that says too much is a wrong
// account, and one that refuses too often only a slower one.
#include "conversion/PlainEntries.h"

#include "conversion/OldFileScan.h"

#include <gtest/gtest.h>

#include <optional>

using namespace std::string_literals;

namespace {

// text repeated count times.
Text Times(std::string_view text, int count)
{
    Text repeated;
    for (int index = 0; index < count; ++index)
        repeated.append(text);
    return repeated;
}

} // namespace

TEST(PlainEntries, CountsARunOnlyWhenEveryLineShowsItIsAnEntry)
{
    struct TCase {
        const char* Name;
        Text Run;
        std::optional<std::size_t> Count;
    };
    // Long enough that the lines fall in the run's lanes, not only in its ends.
    const Text entries = Times("T=(SoundFilename=a,Random=1)\r\n", 40);
    const std::optional<std::size_t> none;
    const TCase cases[] = {
        {"one line", "T=1\r\n", 1},
        {"CR LF", entries, 40},
        {"lone LF", Times("T=1\n", 50), 50},
        {"LF and CR LF mixed", "T=1\nT=2\r\n" + entries + "T=3\n", 43},
        {"ending with a CR whose LF comes in the next run", entries + "T=4\r", 41},
        {"ending with a lone CR after a CR LF", entries + "\r", none},
        {"ending with a lone CR after a CR", entries + "T=4\r\r", none},
        {"a CR standing alone inside", "T=1\rT=2\n" + entries, none},
        {"the same late in the run", entries + "T=1\rT=2\n", none},
        {"an empty line", entries + "\r\n" + entries, none},
        {"an empty line at the end", entries + "\n", none},
        {"blanks first", entries + " T=1\r\n", none},
        {"a tab first", entries + "\tT=1\r\n", none},
        {"a comment", entries + ";T=1\r\n", none},
        {"a header", entries + "[Game]\r\n" + entries, none},
        {"a bracket first, even of an entry", entries + "[GG]Zed=1\r\n", none},
        {"the first line looked at too", "[Game]\r\n" + entries, none},
        {"an empty first line", "\r\n" + entries, none},
        {"a bracket or a semicolon later in a line", Times("P=(Name=\"[GG]Zed\";x)\r\n", 30), 30},
        {"bytes above 0x7F first", Times("\xE9t\xE9=1\r\n", 30), 30},
        {"a NUL inside", Times(Text("T=\0x\r\n", 6), 30), 30},
        {"a control byte first", entries + "\x01T=1\r\n", none},
        {"a digit first: an entry, but looked at", entries + "1=a\r\n", none},
        {"a first byte right above ';'", entries + "<T=1\r\n", 41},
        {"a line break only", "\n", none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainEntryCount(c.Run), c.Count) << c.Name;
}

TEST(PlainEntries, APlainEntryIsAnEntryByItsFirstByte)
{
    // The account and the settings reader may count such a line without looking at it.
    for (int byte = 0; byte < 256; ++byte) {
        const Text line = Text(1, static_cast<char>(byte)) + "x]";
        if (IsPlainFirstByte(line.front())) {
            EXPECT_EQ(KindOfLine(line), TLineKind::Entry) << "byte " << byte;
        }
    }
    EXPECT_FALSE(IsPlainFirstByte(';'));
    EXPECT_FALSE(IsPlainFirstByte('['));
    EXPECT_TRUE(IsPlainFirstByte('<'));
}
