#include "core/ProfileReader.h"

#include "core/LineReader.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimLeft(std::string_view text, std::string_view blanks = Blanks)
{
    const auto first = text.find_first_not_of(blanks);
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimRight(std::string_view text, std::string_view blanks = Blanks)
{
    const auto last = text.find_last_not_of(blanks);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text)
{
    return TrimRight(TrimLeft(text));
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

Text LowerName(std::string_view name)
{
    Text lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    return lower;
}

// The name of the section that line opens, or nothing when it is no section header.
std::optional<std::string_view> HeaderName(std::string_view line)
{
    line = TrimLeft(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const auto close = line.rfind(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

std::string_view WithoutQuotes(std::string_view text)
{
    const bool quoted = text.size() >= 2 && text.front() == text.back()
                        && (text.front() == '"' || text.front() == '\'');
    return quoted ? text.substr(1, text.size() - 2) : text;
}

Text Limited(std::string_view text)
{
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
    line = TrimLeft(line);
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return TKeyLine{TrimRight(line.substr(0, equals)), WithoutQuotes(Trim(line.substr(equals + 1)))};
}

} // namespace

TProfileReader::TProfileReader(Text path, std::size_t byteLimit)
    : FPath(std::move(path))
    , FByteLimit(byteLimit)
{
}

Text TProfileReader::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    const std::string_view wantedKey = Trim(key);
    for (const TSetting& setting : Section(Trim(section)).Settings)
        if (SameName(setting.Key, wantedKey))
            return setting.Value;
    // The default loses only its trailing spaces: leading ones and tabs stay.
    return Limited(WithoutQuotes(TrimRight(defaultValue, " ")));
}

bool TProfileReader::HasSection(std::string_view section) const
{
    return Section(Trim(section)).Found;
}

const TProfileReader::TSection& TProfileReader::Section(std::string_view name) const
{
    auto found = FSections.find(LowerName(name));
    if (found == FSections.end()) {
        ReadSections({name});
        found = FSections.find(LowerName(name));
    }
    return found->second;
}

// Reads the file up to the end of the last wanted section to be found and keeps their settings.
void TProfileReader::ReadSections(std::initializer_list<std::string_view> sections) const
{
    // The sections not looked into yet, by lower-case name, each once.
    std::vector<std::pair<Text, TSection>> wanted;
    for (const std::string_view section : sections) {
        Text name = LowerName(Trim(section));
        const auto sameName = [&](const auto& entry) { return entry.first == name; };
        if (!FSections.contains(name) && std::none_of(wanted.begin(), wanted.end(), sameName))
            wanted.emplace_back(std::move(name), TSection());
    }
    if (wanted.empty())
        return;

    std::error_code error;
    if (std::filesystem::exists(FPath, error) || error) {
        TLineReader reader(FPath, FByteLimit);
        std::size_t stillToFind = wanted.size();
        // The first section of that name not found yet, now found; or nothing.
        const auto take = [&](std::string_view header) -> TSection* {
            for (auto& [name, section] : wanted) {
                if (!section.Found && SameName(name, header)) {
                    section.Found = true;
                    --stillToFind;
                    return &section;
                }
            }
            return nullptr;
        };
        // The lines before the first header are the first section of the empty name.
        TSection* current = take("");
        std::optional<std::string_view> line = reader.Next();
        if (line && line->starts_with(ByteOrderMark))
            line->remove_prefix(ByteOrderMark.size());
        // Outside the sections wanted only headers count, and a header starts with "[".
        for (; line; line = current ? reader.Next() : reader.NextStartingWith('[')) {
            if (const auto header = HeaderName(*line)) {
                if (stillToFind == 0)
                    break;
                current = take(*header);
            } else if (current) {
                if (const auto setting = KeyLine(*line))
                    current->Settings.push_back({Text(setting->Key), Limited(setting->Value)});
            }
        }
    }
    for (auto& [name, section] : wanted)
        FSections.emplace(std::move(name), std::move(section));
}
