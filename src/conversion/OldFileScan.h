#pragma once

#include "core/LineReader.h"
#include "core/ProfileReader.h"
#include "core/Text.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

// What a line of an old file is, as far as telling what a conversion left out goes.
enum class TLineKind {
    SectionHeader, // starts with "[" and ends with "]", blanks aside
    Entry,         // any other line with something in it
    Nothing,       // an empty line, blanks only, or a comment (";" as its first non-blank)
};

[[nodiscard]] TLineKind KindOfLine(std::string_view line);

// A header line as an account keeps it: blanks trimmed, and cut to MaxHeaderLength bytes followed
// by "..." when longer, so that a freak line cannot take the memory of a whole file.
[[nodiscard]] Text KeptHeader(std::string_view line);
inline constexpr std::size_t MaxHeaderLength = 256;

// Watches every line of an old file while the conversion loads its first lines, then reads the
// rest of it (counting runs of entries at once), and keeps what the conversion needs to know about
// the whole file besides those lines, so that the file is read once: the settings sections as the settings reader finds them (TProfileReader::TSectionScan),
// which tell whether the file holds the old settings or the new ones; and, for the account of the
// conversion, the section headers that the new layout does not carry and what stands past the kept
// lines, which the list does not hold.
// It takes little memory whatever the file: counts, the keys and values of the settings sections,
// and at most MaxNamedSections headers.
class TOldFileScan {
public:
    static constexpr std::size_t ListCount = 4;
    static constexpr std::size_t MaxNamedSections = 1000;

    // A list section whose header lies past the kept lines.
    struct TLateListSection {
        Text Header;             // as KeptHeader gives it
        std::size_t LineNumber;  // of the header, counted from 1
        std::size_t Entries = 0; // up to the next section header or the end of the file
    };

    // settingsSection: the name of the old settings section ("MorvoConfigs", any letter case),
    // which the new layout carries on; newSettingsSection: the new layout's own, which tells a file
    // in the new layout; the settings reader looks into both. listSuffixes: what the header of each
    // list section holds at position 2 or later; keptLines: how many lines at the start of the file
    // the caller keeps and scans itself.
    TOldFileScan(std::string_view settingsSection, std::string_view newSettingsSection,
                 const std::array<std::string_view, ListCount>& listSuffixes, std::size_t keptLines);

    // The next line of the file. Every kept line comes here, and every later one that is not
    // counted in a run (see ReadRest), so the common case, an entry that shows what it is at its
    // first character (see KindOfLine), is settled at once, for the account and the settings alike.
    void Line(std::string_view line)
    {
        ++FLineNumber;
        const bool plainEntry = !line.empty() && line.front() != ' ' && line.front() != '\t'
                                && line.front() != ';' && line.front() != '[' && FLineNumber > 1;
        if (!plainEntry) {
            OtherLine(line);
            return;
        }
        if (FLineNumber > FKeptLines)
            CountEntries(1);
        // No header, so it matters to the settings only inside a section of theirs.
        if (FSettings.InSection())
            FSettings.Line(line);
    }

    // The rest of the file, past the lines shown to Line, read from reader to its end: the same
    // as showing each line to Line, but a run of plain entries (see PlainEntryCount) outside the
    // settings sections is only counted. Throws what reader throws.
    void ReadRest(TLineReader& reader);

    // Lines are taken in runs of about this many bytes.
    static constexpr std::size_t RunBytes = std::size_t{64} * 1024;

    // The two settings sections as the settings reader finds them in the lines seen, for a
    // TProfileReader of the file. Gives them away.
    [[nodiscard]] TProfileReader::TSectionScan TakeSettings() { return std::move(FSettings); }

    // The entries past the kept lines that stand before the first section header there (or the
    // end of the file): the rest of whatever section is open at the end of the kept lines.
    [[nodiscard]] std::size_t EntriesPastKeptLines() const { return FEntriesPastKeptLines; }

    // The first section header past the kept lines that holds listSuffixes[list] at position 2 or
    // later, with its entries; nothing when there is none.
    [[nodiscard]] const std::optional<TLateListSection>& LateListSection(std::size_t list) const
    {
        return FLateListSections[list];
    }

    // The headers of the sections that are neither the settings nor one of the lists, in file
    // order, each once; at most MaxNamedSections of them. Gives them away.
    [[nodiscard]] std::vector<Text> TakeOtherSections() { return std::move(FOtherSections); }
    // Header lines of further such sections, beyond MaxNamedSections.
    [[nodiscard]] std::size_t OtherSectionsNotNamed() const { return FOtherSectionsNotNamed; }

private:
    void OtherLine(std::string_view line);
    // Counts entries past the kept lines: the rest of the section open there until the first
    // header past them, then those of the late list section open, if any.
    void CountEntries(std::size_t entries)
    {
        if (!FHeaderPastKeptLines)
            FEntriesPastKeptLines += entries;
        else
            CountLateEntries(entries);
    }
    void CountLateEntries(std::size_t entries);
    void ReadRun(TLineReader& reader, std::string_view run);
    void Header(std::string_view line);
    [[nodiscard]] bool IsListHeader(std::string_view line) const;
    [[nodiscard]] bool IsSettingsHeader(std::string_view line) const;

    std::string_view FSettingsSection;
    TProfileReader::TSectionScan FSettings;
    std::array<std::string_view, ListCount> FListSuffixes;
    std::size_t FKeptLines;
    std::size_t FLineNumber = 0;

    std::size_t FEntriesPastKeptLines = 0;
    bool FHeaderPastKeptLines = false;           // a header has been seen past the kept lines
    std::array<bool, ListCount> FCountingFor{}; // the lists whose late section is the open one
    std::array<std::optional<TLateListSection>, ListCount> FLateListSections;

    std::vector<Text> FOtherSections;
    std::unordered_set<Text> FOtherSectionsSeen;
    std::size_t FOtherSectionsNotNamed = 0;
};
