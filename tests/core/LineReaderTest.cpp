#include "core/LineReader.h"

#include "core/LineList.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The reader takes files in pieces of this size.
constexpr std::size_t PieceSize = 256 * 1024;

} // namespace

TEST(LineReader, SkipsToTheLinesThatStartWithACharacterWhereverPiecesAreCut)
{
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

            TLineList all;
            all.LoadFromFile(path);
            std::vector<Text> expected;
            for (std::size_t index = 0; index < all.Count(); ++index) {
                const std::string_view line = all.Strings(index);
                const auto text = line.find_first_not_of(" \t");
                if (text != std::string_view::npos && line[text] == '[')
                    expected.emplace_back(line);
            }
            TLineReader reader(path, TLineList::DefaultCapacity);
            std::vector<Text> found;
            while (const auto line = reader.NextStartingWith('['))
                found.emplace_back(*line);
            EXPECT_EQ(found, expected) << "line break " << (lineBreak.size() == 2 ? "CR LF" : lineBreak == "\n" ? "LF" : "CR")
                                       << ", first line " << shortOfCut << " bytes short of the cut";
        }
    }
}
