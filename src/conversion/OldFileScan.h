#pragma once

#include "core/LineList.h"
#include "core/LineReader.h"
#include "core/ProfileReader.h"
#include "core/Text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

// What a line of an old file is. Each kind has this one definition, which the reading of the file
// below, the settings reader and the account of the conversion share.
enum class TLineKind {
    SectionHeader, // opens a section as the settings reader reads it, and ends at its "]"
    Entry,         // any other line with something in it
    Comment,       // ";" as its first non-blank
    Blank,         // empty, or blanks only
};

[[nodiscard]] TLineKind KindOfLine(std::string_view line);

// The header of an old list section: a line that holds the section's suffix (".MTriggers]") at
// position 2 or later; a line that merely starts with it is none. The copy searches its first
// lines by this, and the account takes any such header for that list's.
[[nodiscard]] bool IsListHeader(std::string_view line, std::string_view suffix);

// A header line as an account keeps it: blanks trimmed, and cut to MaxHeaderLength bytes followed
// by "..." when longer, so that a freak line cannot take the memory of a whole file.
[[nodiscard]] Text KeptHeader(std::string_view line);
inline constexpr std::size_t MaxHeaderLength = 256;

// The one reading of an old file: each line is read once, in order, and told apart once (see
// KindOfLine), and what it is goes to the three who need it: the list copy, which keeps the first
// lines of the file; the settings reader, which is shown the settings sections
// (TProfileReader::TSectionScan) wherever they stand, which also tell whether the file holds the
// old settings or the new ones; and the account of the conversion, which learns the section
// headers that the new layout does not carry and what stands past the kept lines, which the list
// does not hold.
// It takes little memory besides the kept lines whatever the file: counts, the keys and values of
// the settings sections, and at most MaxNamedSections headers.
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

    // How the lines past the kept ones are read: a run of plain entries outside the settings
    // sections only counted (see PlainEntryCount), or every line looked at, which gives the same
    // and serves to check that.
    enum class TReading { CountingRuns, LineByLine };

    // settingsSection: the name of the old settings section ("MorvoConfigs", any letter case),
    // which the new layout carries on; newSettingsSection: the new layout's own, which tells a file
    // in the new layout; the settings reader looks into both. listSuffixes: what the header of each
    // list section holds (see IsListHeader); keptLines: how many lines at the start of the file
    // the list copy keeps.
    TOldFileScan(std::string_view settingsSection, std::string_view newSettingsSection,
                 const std::array<std::string_view, ListCount>& listSuffixes, std::size_t keptLines);

    // Reads the file at path to its end, once, and appends its first keptLines lines to head,
    // which must be empty; a file larger than head's capacity is refused. Throws EFOpenError when
    // there is no regular file at path or it cannot be read, ECapacityError when it is too large.
    void Read(const Text& path, TLineList& head);
    // The same from reader, whose byteLimit is at most head's capacity.
    void Read(TLineReader& reader, TLineList& head, TReading reading = TReading::CountingRuns);

    // Lines past the kept ones are taken in runs of about this many bytes.
    static constexpr std::size_t RunBytes = std::size_t{64} * 1024;

    // The two settings sections as the settings reader finds them in the file, for a
    // TProfileReader of it. Gives them away.
    [[nodiscard]] TProfileReader::TSectionScan TakeSettings() { return std::move(FSettings); }

    // The entries from the kept line at index (counted from 0; the number of kept lines for the
    // end of them) up to the next section header or the end of the file.
    [[nodiscard]] std::size_t EntriesFrom(std::size_t index) const;

    // The first section header past the kept lines that is listSuffixes[list]'s, with its
    // entries; nothing when there is none.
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
    [[nodiscard]] std::optional<std::string_view> NextLine(TLineReader& reader, TLineList& head, TReading reading);
    void SectionHeader(std::string_view line);
    void CountEntries(std::size_t entries);
    [[nodiscard]] bool IsSettingsHeader(std::string_view line) const;

    std::string_view FSettingsSection;
    TProfileReader::TSectionScan FSettings;
    std::array<std::string_view, ListCount> FListSuffixes;
    std::size_t FKeptLines;
    std::size_t FLineNumber = 0;
    std::string_view FRunLineByLine; // a run of lines not all plain entries, while it is read

    // Of the kept lines: the entries before each of them (and before their end), the indexes of
    // the section headers.
    std::vector<std::uint32_t> FKeptEntriesBefore{0};
    std::vector<std::uint32_t> FKeptHeaders;

    std::size_t FEntriesPastKeptLines = 0;       // up to the first header past the kept lines
    bool FHeaderPastKeptLines = false;           // a header has been seen past the kept lines
    std::array<bool, ListCount> FCountingFor{}; // the lists whose late section is the open one
    std::array<std::optional<TLateListSection>, ListCount> FLateListSections;

    std::vector<Text> FOtherSections;
    std::unordered_set<Text> FOtherSectionsSeen;
    std::size_t FOtherSectionsNotNamed = 0;
};
