/*
 * Reads INI settings lazily, section by section, and caches what it finds. A read calls Section,
 * which looks in the FSections map. On a miss, ReadSections builds a TSectionScan for the names
 * not looked into yet, feeds it the file's lines through a TLineReader until the scan is Finished,
 * and merges its result with Keep. Each name that was looked into stays in the map, found or not,
 * so a later read of it never touches the file again. Section and key names are compared with
 * SameText, so the letter case of A to Z never matters.
 */
#include "core/ProfileReader.h"

#include "core/LineReader.h"
#include "core/Path.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

std::string_view WithoutQuotes(std::string_view text)
{
    // Needs at least two characters, so a lone quote is left alone, and the same quote at both
    // ends: 'abc' gives abc, while "abc' stays as it is.
    const bool quoted = text.size() >= 2 && text.front() == text.back()
                        && (text.front() == '"' || text.front() == '\'');
    return quoted ? text.substr(1, text.size() - 2) : text;
}

Text Limited(std::string_view text)
{
    // substr cuts a longer text at MaxValueLength bytes and keeps a shorter one whole.
    return Text(text.substr(0, TProfileReader::MaxValueLength));
}

struct TKeyLine {
    std::string_view Key;
    std::string_view Value;
};

// The key and the value of a key line, or nothing for any other line. A line that starts with
// ";" is no comment here: ";MorvoPass=x" holds the key ";MorvoPass", as it does for Windows.
std::optional<TKeyLine> KeyLine(std::string_view line)
{
    line = TrimLeadingBlanks(line);
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    // Leading blanks are already gone, so the key needs only its trailing ones trimmed. The value
    // is trimmed before its quotes are dropped, so blanks inside the quotes stay: ' a ' reads as a
    // space, a, and a space.
    return TKeyLine{TrimTrailingBlanks(line.substr(0, equals)), WithoutQuotes(TrimBlanks(line.substr(equals + 1)))};
}

} // namespace

std::optional<std::string_view> TProfileReader::SectionName(std::string_view line)
{
    line = TrimLeadingBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    // rfind takes the last "]", so "[a]b]" names the section a]b. The blanks inside the brackets
    // are then trimmed.
    const auto close = line.rfind(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(line.substr(1, close - 1));
}

// ---- Section scan ----------------------------------------------------------------------------

TProfileReader::TSectionScan::TSectionScan(std::span<const std::string_view> sections)
{
    for (const std::string_view section : sections) {
        // Names are stored trimmed and lower case, and a name asked twice in any case is kept
        // once. {"Main", " main ", ""} gives two entries, so FStillToFind counts distinct names.
        Text name = AsciiLowerCase(TrimBlanks(section));
        const auto sameName = [&](const auto& entry) { return entry.first == name; };
        if (std::none_of(FSections.begin(), FSections.end(), sameName))
            FSections.emplace_back(std::move(name), TSection());
    }
    FStillToFind = FSections.size();
    // The lines before the first header are the first section of the empty name.
    FCurrent = FirstToFind("");
    if (InSection()) {
        FSections[FCurrent].second.Found = true;
        --FStillToFind;
    }
}

void TProfileReader::TSectionScan::Line(std::string_view line)
{
    if (const auto header = SectionName(line)) {
        FCurrent = FirstToFind(*header);
        if (InSection()) {
            FSections[FCurrent].second.Found = true;
            --FStillToFind;
        }
    } else if (InSection()) {
        // Key lines outside the sections asked for are dropped, and so is a line without "="
        // anywhere.
        if (const auto setting = KeyLine(line))
            FSections[FCurrent].second.Settings.push_back({Text(setting->Key), Limited(setting->Value)});
    }
}

std::size_t TProfileReader::TSectionScan::FirstToFind(std::string_view name) const
{
    for (std::size_t index = 0; index < FSections.size(); ++index) {
        const auto& [lowerName, section] = FSections[index];
        if (!section.Found && SameText(lowerName, name))
            return index;
    }
    return NoSection;
}

// ---- Reader ----------------------------------------------------------------------------------

TProfileReader::TProfileReader(Text path, std::size_t byteLimit)
    : FPath(std::move(path))
    , FByteLimit(byteLimit)
{
}

TProfileReader::TProfileReader(Text path, std::size_t byteLimit, TSectionScan scan)
    : TProfileReader(std::move(path), byteLimit)
{
    Keep(std::move(scan));
}

Text TProfileReader::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    const std::string_view wantedKey = TrimBlanks(key);
    // Section reads the file only if this section was not looked into yet. The first key that
    // matches wins.
    for (const TSetting& setting : Section(TrimBlanks(section)).Settings)
        if (SameText(setting.Key, wantedKey))
            return setting.Value;
    // The default loses only its trailing spaces: leading ones and tabs stay.
    return Limited(WithoutQuotes(TrimTrailingBlanks(defaultValue, " ")));
}

bool TProfileReader::HasSection(std::string_view section) const
{
    return Section(TrimBlanks(section)).Found;
}

const TProfileReader::TSection& TProfileReader::Section(std::string_view name) const
{
    auto found = FSections.find(AsciiLowerCase(name));
    if (found == FSections.end()) {
        // ReadSections leaves an entry for the name whether or not the file holds it, so the
        // second find succeeds. If the read throws, the exception leaves before the find.
        ReadSections({name});
        found = FSections.find(AsciiLowerCase(name));
    }
    return found->second;
}

// Reads the file up to the end of the last wanted section to be found and keeps their settings.
void TProfileReader::ReadSections(std::initializer_list<std::string_view> sections) const
{
    std::vector<std::string_view> notLookedInto;
    for (const std::string_view section : sections)
        if (!FSections.contains(AsciiLowerCase(TrimBlanks(section))))
            notLookedInto.push_back(section);
    if (notLookedInto.empty())
        return;

    TSectionScan scan(notLookedInto);
    // A missing file leaves the scan as it was built: each name asked is kept with Found false,
    // and reads give their defaults.
    if (PathExists(FPath)) {
        TLineReader reader(FPath, FByteLimit);
        for (bool firstLine = true; !scan.Finished(); firstLine = false) {
            const auto line = reader.Next();
            if (!line)
                break;
            // Only the first line can carry the byte-order mark.
            scan.Line(firstLine ? WithoutByteOrderMark(*line) : *line);
        }
    }
    // Reached only when reading did not throw, so a failed read caches nothing and the next look
    // tries the file again.
    Keep(std::move(scan));
}

void TProfileReader::Keep(TSectionScan&& scan) const
{
    // try_emplace keeps an entry that is already in the map, so a section looked into earlier is
    // never replaced.
    for (auto& [name, section] : scan.FSections)
        FSections.try_emplace(std::move(name), std::move(section));
}
