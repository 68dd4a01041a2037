#include "core/LineReader.h"

#include "core/LineList.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The reader takes files in pieces of this size.
constexpr std::size_t PieceSize = 256 * 1024;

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

            TLineList loaded;
            loaded.LoadFromFile(path);
            std::vector<Text> expected;
            for (std::size_t index = 0; index < loaded.Count(); ++index)
                expected.emplace_back(loaded.Strings(index));
            TLineReader reader(path, TLineList::DefaultCapacity);
            std::vector<Text> found;
            while (const auto line = reader.Next())
                found.emplace_back(*line);
            EXPECT_EQ(found, expected) << "line break " << (lineBreak.size() == 2 ? "CR LF" : lineBreak == "\n" ? "LF" : "CR")
                                       << ", first line " << shortOfCut << " bytes short of the cut";
        }
    }
}
