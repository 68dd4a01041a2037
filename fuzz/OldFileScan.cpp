// The reading of an old file learns the same about it whether it looks at every line or counts
// runs of plain entries at once, wherever the reader's pieces cut the file: the kept lines, the
// entries from each of them on, the late list sections, the other sections and the settings
// sections. And a run's count of plain entries is the one that reading its lines one by one gives.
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
    std::vector<Text> KeptLines;
    std::vector<std::size_t> EntriesFrom;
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
        return KeptLines == other.KeptLines && EntriesFrom == other.EntriesFrom
               && std::equal(LateListSections.begin(), LateListSections.end(), other.LateListSections.begin(),
                             other.LateListSections.end(), sameLate)
               && OtherSections == other.OtherSections && OtherSectionsNotNamed == other.OtherSectionsNotNamed
               && Settings == other.Settings;
    }
};

TLearned Learned(TOldFileScan& scan, const TLineList& head, const Text& path)
{
    TLearned learned{{}, {}, {}, scan.TakeOtherSections(), scan.OtherSectionsNotNamed(), {}};
    for (std::size_t index = 0; index <= head.Count(); ++index) {
        learned.KeptLines.emplace_back(head.Strings(index));
        learned.EntriesFrom.push_back(scan.EntriesFrom(index));
    }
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

    TOldFileScan lineByLine = MakeScan(keptLines);
    TLineList lineByLineHead;
    TLineReader wholePieces(path, TLineList::DefaultCapacity);
    lineByLine.Read(wholePieces, lineByLineHead, TOldFileScan::TReading::LineByLine);

    TOldFileScan byRuns = MakeScan(keptLines);
    TLineList byRunsHead;
    TLineReader smallPieces(path, TLineList::DefaultCapacity, pieceSize);
    byRuns.Read(smallPieces, byRunsHead);

    FUZZ_CHECK(Learned(byRuns, byRunsHead, path) == Learned(lineByLine, lineByLineHead, path));
    // The kept lines are the file's first lines, byte for byte, a byte-order mark included.
    const std::vector<std::string> lines = PlainLines(file);
    FUZZ_CHECK(byRunsHead.Count() == std::min(keptLines, lines.size()));
    for (std::size_t index = 0; index < byRunsHead.Count(); ++index)
        FUZZ_CHECK(byRunsHead.Strings(index) == lines[index]);

    // The whole lines of the file, as one run.
    const std::size_t lastLineBreak = file.find_last_of("\r\n");
    if (lastLineBreak != std::string_view::npos) {
        const std::string_view run = file.substr(0, lastLineBreak + 1);
        FUZZ_CHECK(PlainEntryCount(run) == PlainEntryCountLineByLine(run));
    }
    return 0;
}
