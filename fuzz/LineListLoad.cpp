// A file loads into the lines that a plain reading of its line breaks gives, and saving and
// loading again keeps them; a line limit keeps the first lines, and lines added one by one from
// a reader are the same. The reader gives the same lines when they are taken in runs, skipped or
// read one by one, wherever its pieces cut them.

#include "FuzzFolder.h"
#include "PlainLines.h"
#include "core/LineList.h"

#include <cstdio>
#include <vector>

namespace {

std::vector<Text> LinesOf(const TLineList& list)
{
    std::vector<Text> lines;
    for (std::size_t index = 0; index < list.Count(); ++index)
        lines.emplace_back(list.Strings(index));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TFuzzFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<Text> expected = PlainLines(bytes);

    TLineList list;
    list.LoadFromFile(folder.Write("in.ini", bytes));
    FUZZ_CHECK(LinesOf(list) == expected);
    FUZZ_CHECK(list.Strings(list.Count()).empty());

    list.SaveToFile(folder / "out.ini");
    TLineList again;
    again.LoadFromFile(folder / "out.ini");
    FUZZ_CHECK(LinesOf(again) == expected);

    const std::size_t limit = size % 5;
    TLineList limited;
    limited.LoadFromFile(folder / "in.ini", limit);
    FUZZ_CHECK(limited.Count() == std::min(limit, expected.size()));
    for (std::size_t index = 0; index < limited.Count(); ++index)
        FUZZ_CHECK(limited.Strings(index) == expected[index]);

    TLineList added;
    TLineReader lines(folder / "in.ini", TLineList::DefaultCapacity, 1 + size % 11);
    while (added.AddNextLine(lines)) {
    }
    FUZZ_CHECK(LinesOf(added) == expected);

    // Small pieces put the cuts everywhere; the size of the input chooses them and the runs.
    TLineReader reader(folder / "in.ini", TLineList::DefaultCapacity, 1 + size % 13);
    std::vector<Text> byRuns;
    for (bool skip = size % 2 == 0;; skip = !skip) {
        if (const std::string_view run = reader.PeekLines(size % 7); !run.empty()) {
            if (skip) {
                for (Text& line : PlainLines(run))
                    byRuns.push_back(std::move(line));
                reader.SkipLines(run);
            } else {
                do
                    byRuns.emplace_back(*reader.Next());
                while (!reader.Passed(run));
            }
            continue;
        }
        const auto line = reader.Next();
        if (!line)
            break;
        byRuns.emplace_back(*line);
    }
    FUZZ_CHECK(byRuns == expected);
    return 0;
}
