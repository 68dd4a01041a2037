#include "conversion/OldFileScan.h"

#include "conversion/PlainEntries.h"

#include <algorithm>

TLineKind KindOfLine(std::string_view line)
{
    const std::string_view text = TrimBlanks(line);
    if (text.empty())
        return TLineKind::Blank;
    if (text.front() == ';')
        return TLineKind::Comment;
    if (text.back() == ']' && TProfileReader::SectionName(text))
        return TLineKind::SectionHeader;
    return TLineKind::Entry;
}

bool IsListHeader(std::string_view line, std::string_view suffix)
{
    return Find(suffix, line) > 1;
}

Text KeptHeader(std::string_view line)
{
    const std::string_view header = TrimBlanks(line);
    if (header.size() <= MaxHeaderLength)
        return Text(header);
    return Text(header.substr(0, MaxHeaderLength)) + "...";
}

TOldFileScan::TOldFileScan(std::string_view settingsSection, std::string_view newSettingsSection,
                           const std::array<std::string_view, ListCount>& listSuffixes, std::size_t keptLines)
    : FSettingsSection(settingsSection)
    , FSettings{settingsSection, newSettingsSection}
    , FListSuffixes(listSuffixes)
    , FKeptLines(keptLines)
{
}

void TOldFileScan::Read(const Text& path, TLineList& head)
{
    TLineReader reader(path, head.Capacity());
    Read(reader, head);
}

void TOldFileScan::Read(TLineReader& reader, TLineList& head, TReading reading)
{
    // Room for the kept lines as large as the file, as a load makes it (see TLineList::LoadFromFile).
    if (FKeptLines > 0)
        head.Reserve(static_cast<std::size_t>(reader.FileSize()));
    while (const auto next = NextLine(reader, head, reading)) {
        ++FLineNumber;
        if (FLineNumber <= FKeptLines)
            FKeptEntriesBefore.push_back(FKeptEntriesBefore.back());
        // No reader looks at the byte-order mark that may start the file; the list keeps it.
        const std::string_view line = FLineNumber == 1 ? WithoutByteOrderMark(*next) : *next;

        // The most common line, an entry that shows what it is at its first byte: to the
        // settings reader a key line at most.
        if (!line.empty() && IsPlainFirstByte(line.front())) {
            if (FSettings.InSection())
                FSettings.Line(line);
            CountEntries(1);
            continue;
        }
        switch (KindOfLine(line)) {
        case TLineKind::SectionHeader:
            // A section begins, for the settings reader and the account alike.
            FSettings.Line(line);
            SectionHeader(line);
            break;
        case TLineKind::Entry:
            // To the settings reader, as to Windows, an entry such as "[GG]Zed=1" opens a section.
            FSettings.Line(line);
            CountEntries(1);
            break;
        case TLineKind::Comment:
            // No entry; to the settings reader, as to Windows, ";Key=1" holds the key ";Key".
            FSettings.Line(line);
            break;
        case TLineKind::Blank:
            // Nothing to anyone.
            break;
        }
    }
    head.ReleaseUnusedRoom();
}

// The next line that the loop looks at. The first lines are read straight into the list copy's
// list. Past them, outside the settings sections, runs of plain entries are counted here and
// never reach the loop; a run that holds any other line is read line by line. The first line of
// the file is always looked at, for its byte-order mark.
std::optional<std::string_view> TOldFileScan::NextLine(TLineReader& reader, TLineList& head, TReading reading)
{
    if (FLineNumber < FKeptLines)
        return head.AddNextLine(reader);
    while (reading == TReading::CountingRuns && FRunLineByLine.empty() && FLineNumber > 0 && !FSettings.InSection()) {
        const std::string_view run = reader.PeekLines(RunBytes);
        if (run.empty())
            break;
        const auto entries = PlainEntryCount(run);
        if (!entries) {
            FRunLineByLine = run;
            break;
        }
        reader.SkipLines(run);
        FLineNumber += *entries;
        CountEntries(*entries);
    }
    const auto line = reader.Next();
    if (!FRunLineByLine.empty() && reader.Passed(FRunLineByLine))
        FRunLineByLine = {};
    return line;
}

std::size_t TOldFileScan::EntriesFrom(std::size_t index) const
{
    const std::size_t keptEnd = FKeptEntriesBefore.size() - 1;
    index = std::min(index, keptEnd);
    const auto header = std::ranges::lower_bound(FKeptHeaders, index);
    if (header != FKeptHeaders.end())
        return FKeptEntriesBefore[*header] - FKeptEntriesBefore[index];
    // The section is still open at the end of the kept lines.
    return FKeptEntriesBefore[keptEnd] - FKeptEntriesBefore[index] + FEntriesPastKeptLines;
}

// Counts entries that end at the current line: of the kept lines; past them, the rest of the
// section open there until the first header past them, then those of the late list section open,
// if any.
void TOldFileScan::CountEntries(std::size_t entries)
{
    if (FLineNumber <= FKeptLines)
        FKeptEntriesBefore.back() += static_cast<std::uint32_t>(entries);
    else if (!FHeaderPastKeptLines)
        FEntriesPastKeptLines += entries;
    else
        for (std::size_t list = 0; list < ListCount; ++list)
            if (FCountingFor[list])
                FLateListSections[list]->Entries += entries;
}

void TOldFileScan::SectionHeader(std::string_view line)
{
    if (FLineNumber <= FKeptLines)
        FKeptHeaders.push_back(static_cast<std::uint32_t>(FLineNumber - 1));
    else {
        FHeaderPastKeptLines = true;
        // Only the first late header of each list counts: the copy would have started there.
        for (std::size_t list = 0; list < ListCount; ++list) {
            FCountingFor[list] = !FLateListSections[list] && IsListHeader(line, FListSuffixes[list]);
            if (FCountingFor[list])
                FLateListSections[list] = TLateListSection{KeptHeader(line), FLineNumber};
        }
    }
    // The copy takes any header holding a list's suffix for that list, not for a section the new
    // layout leaves out.
    const auto isListHeader = [line](std::string_view suffix) { return IsListHeader(line, suffix); };
    if (std::ranges::any_of(FListSuffixes, isListHeader) || IsSettingsHeader(line))
        return;
    Text header = KeptHeader(line);
    if (FOtherSectionsSeen.contains(header))
        return;
    if (FOtherSections.size() == MaxNamedSections) {
        ++FOtherSectionsNotNamed;
        return;
    }
    FOtherSectionsSeen.insert(header);
    FOtherSections.push_back(std::move(header));
}

// The settings are read by section name, as the settings reader matches it: blanks and letter
// case aside.
bool TOldFileScan::IsSettingsHeader(std::string_view line) const
{
    return SameText(*TProfileReader::SectionName(line), FSettingsSection);
}
