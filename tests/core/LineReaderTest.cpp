#include "core/LineReader.h"

#include "core/LineList.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The reader takes files in pieces of this size.
constexpr std::size_t PieceSize = TLineReader::DefaultPieceSize;

std::vector<Text> LoadedLines(const Text& path)
{
    TLineList loaded;
    loaded.LoadFromFile(path);
    std::vector<Text> lines;
    for (std::size_t index = 0; index < loaded.Count(); ++index)
        lines.emplace_back(loaded.Strings(index));
    return lines;
}

// The lines of a run of whole lines, split here on their own.
std::vector<Text> LinesOfRun(std::string_view run)
{
    std::vector<Text> lines;
    while (!run.empty()) {
        const std::size_t end = run.find_first_of("\r\n");
        lines.emplace_back(run.substr(0, end));
        const bool pair = run.substr(end).starts_with("\r\n");
        run.remove_prefix(end + (pair ? 2 : 1));
    }
    return lines;
}

// Every line of the file at path, read by runs wherever the reader gives one: in turn skipped
// (and split here) and read line by line until passed; by Next where there is none.
std::vector<Text> LinesByRuns(const Text& path, std::size_t pieceSize, std::size_t runBytes)
{
    TLineReader reader(path, TLineList::DefaultCapacity, pieceSize);
    std::vector<Text> lines;
    for (bool skip = true;; skip = !skip) {
        if (const std::string_view run = reader.PeekLines(runBytes); !run.empty()) {
            if (skip) {
                for (Text& line : LinesOfRun(run))
                    lines.push_back(std::move(line));
                reader.SkipLines(run);
            } else {
                do
                    lines.emplace_back(*reader.Next());
                while (!reader.Passed(run));
            }
            continue;
        }
        const auto line = reader.Next();
        if (!line)
            return lines;
        lines.emplace_back(*line);
    }
}

} // namespace

TEST(LineReader, NextGivesTheLinesALoadKeepsWherePiecesAreCut)
{
    // Next finds a line that lies in the piece read by itself and hands a line cut by the end of
    // a piece to a slower path; a load appends lines by a path of its own. They must agree.
    const TTempFolder folder;
    for (const std::string_view lineBreak : {"\r\n", "\n", "\r"}) {
        // The first line ends a little before the end of the first piece, so that each of the
        // short lines after it, their blanks and their line breaks, falls on the cut in turn.
        for (std::size_t shortOfCut = 0; shortOfCut < 24; ++shortOfCut) {
            Text bytes = "x[" + Text(PieceSize - 2 - shortOfCut, 'x');
            for (const char* line : {"  [a]", "x[b]", "\t[c]", "   ", "[d", "e", "", "[f]"})
                bytes.append(lineBreak).append(line);
            bytes.append(lineBreak).append(Text(2 * PieceSize, 'y') + "[" + Text(PieceSize, 'y'));
            bytes.append(lineBreak).append(" [g]");
            const Text path = folder.Write("file.ini", bytes);

            const std::vector<Text> expected = LoadedLines(path);
            TLineReader reader(path, TLineList::DefaultCapacity);
            std::vector<Text> found;
            while (const auto line = reader.Next())
                found.emplace_back(*line);
            EXPECT_EQ(found, expected) << "line break " << (lineBreak.size() == 2 ? "CR LF" : lineBreak == "\n" ? "LF" : "CR")
                                       << ", first line " << shortOfCut << " bytes short of the cut";
        }
    }
}

TEST(LineReader, RunsOfLinesGiveTheLinesNextGivesWherePiecesAreCut)
{
    // A run ends at a line break inside the piece read; a CR LF pair, a lone CR or a long line
    // may fall on the cut, and the lines after a run must come out whole all the same.
    const TTempFolder folder;
    const Text lines = "a\r\nbb\nccc\r\r\n\n\r" + Text(40, 'l') + "\r\n[h]\n;c\r\n \r\nd\re";
    for (const std::string_view ending : {"", "\r", "\n", "\r\n"}) {
        const Text path = folder.Write("file.ini", lines + lines + Text(ending));
        const std::vector<Text> expected = LoadedLines(path);
        for (const std::size_t pieceSize : {1, 2, 3, 4, 7, 16})
            for (const std::size_t runBytes : {0, 1, 5, 64})
                EXPECT_EQ(LinesByRuns(path, pieceSize, runBytes), expected)
                    << "pieces of " << pieceSize << ", runs of " << runBytes << " bytes, ending \"" << ending << '"';
    }

    // In pieces of the usual size.
    for (const std::string_view lineBreak : {"\r\n", "\n", "\r"}) {
        for (std::size_t shortOfCut = 0; shortOfCut < 6; ++shortOfCut) {
            Text bytes = Text(PieceSize - 4 - shortOfCut, 'x');
            for (int index = 0; index < 6; ++index)
                bytes.append(lineBreak).append("e");
            bytes.append(lineBreak).append(Text(PieceSize, 'y')).append(lineBreak);
            const Text path = folder.Write("file.ini", bytes);
            EXPECT_EQ(LinesByRuns(path, PieceSize, 2), LoadedLines(path)) << shortOfCut << " bytes short of the cut";
        }
    }
}
