// The scan of an old file learns the same about it whether every line is shown to it one by one
// or it reads the rest of the file itself, counting runs of plain entries at once: the entries
// past the kept lines, the late list sections, the other sections and the settings sections. And
// a run's count of plain entries is the one that reading its lines one by one gives.
// The input's first byte chooses the size of the reader's pieces, its second how many lines are
// kept; the rest is the file. Short names for the sections let inputs reach them.

#include "FuzzFolder.h"
#include "PlainLines.h"
#include "conversion/OldFileScan.h"
#include "conversion/PlainEntries.h"
#include "core/LineList.h"

#include <cstdio>
#include <optional>

namespace {

TOldFileScan MakeScan(std::size_t keptLines)
{
    return TOldFileScan("S", "N", {"a]", "b]", "c]", "d]"}, keptLines);
}

// What a scan learned, in a form to compare; the settings as a reader built on them reads them.
struct TLearned {
    std::size_t EntriesPastKeptLines;
    std::vector<std::optional<TOldFileScan::TLateListSection>> LateListSections;
    std::vector<Text> OtherSections;
    std::size_t OtherSectionsNotNamed;
    std::vector<Text> Settings;

    bool operator==(const TLearned& other) const
    {
        const auto sameLate = [](const auto& a, const auto& b) {
            return a.has_value() == b.has_value()
                   && (!a || (a->Header == b->Header && a->LineNumber == b->LineNumber && a->Entries == b->Entries));
        };
        return EntriesPastKeptLines == other.EntriesPastKeptLines
               && std::equal(LateListSections.begin(), LateListSections.end(), other.LateListSections.begin(),
                             other.LateListSections.end(), sameLate)
               && OtherSections == other.OtherSections && OtherSectionsNotNamed == other.OtherSectionsNotNamed
               && Settings == other.Settings;
    }
};

TLearned Learned(TOldFileScan& scan, const Text& path)
{
    TLearned learned{scan.EntriesPastKeptLines(), {}, scan.TakeOtherSections(), scan.OtherSectionsNotNamed(), {}};
    for (std::size_t list = 0; list < TOldFileScan::ListCount; ++list)
        learned.LateListSections.push_back(scan.LateListSection(list));
    const TProfileReader settings(path, TLineList::DefaultCapacity, scan.TakeSettings());
    for (const char* section : {"S", "N"}) {
        learned.Settings.push_back(settings.HasSection(section) ? "found" : "absent");
        for (const char* key : {"k", "a", "K"})
            learned.Settings.push_back(settings.ReadString(section, key, "-"));
    }
    return learned;
}

// A run's plain entries counted by reading its lines one by one, with their line breaks.
std::optional<std::size_t> PlainEntryCountLineByLine(std::string_view run)
{
    std::size_t lines = 0;
    while (!run.empty()) {
        const std::size_t lineEnd = run.find_first_of("\r\n");
        if (lineEnd == 0 || !IsPlainFirstByte(run.front()))
            return std::nullopt;
        ++lines;
        const bool pair = run.substr(lineEnd).starts_with("\r\n");
        const bool loneCRInside = run[lineEnd] == '\r' && !pair && lineEnd + 1 < run.size();
        if (loneCRInside)
            return std::nullopt;
        run.remove_prefix(lineEnd + (pair ? 2 : 1));
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TFuzzFolder folder;
    if (size < 2)
        return 0;
    const std::size_t pieceSize = 1 + data[0] % 64;
    const std::size_t keptLines = data[1] % 16;
    const std::string_view file(reinterpret_cast<const char*>(data) + 2, size - 2);
    const Text path = folder.Write("Morvo53.ini", file);

    TOldFileScan oneByOne = MakeScan(keptLines);
    for (const Text& line : PlainLines(file))
        oneByOne.Line(line);

    TOldFileScan byRuns = MakeScan(keptLines);
    TLineReader reader(path, TLineList::DefaultCapacity, pieceSize);
    for (std::size_t index = 0; index < keptLines; ++index)
        if (const auto line = reader.Next())
            byRuns.Line(*line);
    byRuns.ReadRest(reader);

    FUZZ_CHECK(Learned(byRuns, path) == Learned(oneByOne, path));

    // The whole lines of the file, as one run.
    const std::size_t lastLineBreak = file.find_last_of("\r\n");
    if (lastLineBreak != std::string_view::npos) {
        const std::string_view run = file.substr(0, lastLineBreak + 1);
        FUZZ_CHECK(PlainEntryCount(run) == PlainEntryCountLineByLine(run));
    }
    return 0;
}
