#include "conversion/OldFileScan.h"

#include "conversion/PlainEntries.h"

#include <algorithm>

TLineKind KindOfLine(std::string_view line)
{
    const std::string_view text = TrimBlanks(line);
    if (text.empty() || text.front() == ';')
        return TLineKind::Nothing;
    if (text.front() == '[' && text.back() == ']')
        return TLineKind::SectionHeader;
    return TLineKind::Entry;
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

// A header, an empty line, blanks, a comment, or the first line of the file, which may start with
// a byte-order mark: the settings reader looks at each of them.
void TOldFileScan::OtherLine(std::string_view line)
{
    FSettings.Line(line);
    switch (KindOfLine(line)) {
    case TLineKind::SectionHeader:
        Header(line);
        break;
    case TLineKind::Entry:
        if (FLineNumber > FKeptLines)
            CountEntries(1);
        break;
    case TLineKind::Nothing:
        break;
    }
}

void TOldFileScan::ReadRest(TLineReader& reader)
{
    for (;;) {
        // Runs need the line numbers past the kept lines and the first line seen (which may start
        // with a byte-order mark); inside a settings section every line matters to the settings.
        if (FLineNumber >= FKeptLines && FLineNumber > 0 && !FSettings.InSection()) {
            if (const std::string_view run = reader.PeekLines(RunBytes); !run.empty()) {
                ReadRun(reader, run);
                continue;
            }
        }
        const auto line = reader.Next();
        if (!line)
            return;
        Line(*line);
    }
}

void TOldFileScan::ReadRun(TLineReader& reader, std::string_view run)
{
    const auto entries = PlainEntryCount(run);
    if (!entries) {
        reader.ReadLines(run, [this](std::string_view line) { Line(line); });
        return;
    }
    reader.SkipLines(run);
    FLineNumber += *entries;
    CountEntries(*entries);
}

void TOldFileScan::CountLateEntries(std::size_t entries)
{
    for (std::size_t list = 0; list < ListCount; ++list)
        if (FCountingFor[list])
            FLateListSections[list]->Entries += entries;
}

void TOldFileScan::Header(std::string_view line)
{
    if (FLineNumber > FKeptLines) {
        FHeaderPastKeptLines = true;
        // Only the first late header of each list counts: the copy would have started there.
        for (std::size_t list = 0; list < ListCount; ++list) {
            FCountingFor[list] = !FLateListSections[list] && Find(FListSuffixes[list], line) > 1;
            if (FCountingFor[list])
                FLateListSections[list] = TLateListSection{KeptHeader(line), FLineNumber};
        }
    }
    if (IsListHeader(line) || IsSettingsHeader(line))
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

// The copy finds a list section by its suffix at position 2 or later, so any header holding one
// is taken for that list, not for a section the new layout leaves out.
bool TOldFileScan::IsListHeader(std::string_view line) const
{
    return std::ranges::any_of(FListSuffixes, [line](std::string_view suffix) { return Find(suffix, line) > 1; });
}

// The settings are read by section name, as the profile reader matches it: blanks and letter case
// aside.
bool TOldFileScan::IsSettingsHeader(std::string_view line) const
{
    const std::string_view header = TrimBlanks(line);
    return SameText(TrimBlanks(header.substr(1, header.size() - 2)), FSettingsSection);
}
