#include "core/ProfileReader.h"

#include "core/LineReader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

Text LowerName(std::string_view name)
{
    Text lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    return lower;
}

// The name of the section that line opens, or nothing when it is no section header.
std::optional<std::string_view> HeaderName(std::string_view line)
{
    line = TrimLeadingBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const auto close = line.rfind(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(line.substr(1, close - 1));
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

} // namespace

TProfileReader::TSectionScan::TSectionScan(std::string_view section, std::size_t byteLimit)
    : FSection(TrimBlanks(section))
    // The lines before the first header are the first section of the empty name.
    , FInSection(FSection.empty())
{
    FLines.SetCapacity(byteLimit);
}

void TProfileReader::TSectionScan::Take(std::string_view line)
{
    if (FFirstLine && line.starts_with(ByteOrderMark))
        line.remove_prefix(ByteOrderMark.size());
    FFirstLine = false;
    if (const auto header = HeaderName(line)) {
        FEnded = FInSection;
        FInSection = !FEnded && SameText(*header, FSection);
    } else if (FInSection) {
        FLines.Add(line);
    }
}

TProfileReader::TProfileReader(Text path, std::size_t byteLimit)
    : FPath(std::move(path))
    , FByteLimit(byteLimit)
{
}

TProfileReader::TProfileReader(Text path, std::size_t byteLimit, TSectionScan scan)
    : TProfileReader(std::move(path), byteLimit)
{
    FSections.emplace(LowerName(scan.FSection), std::move(scan.FLines));
}

Text TProfileReader::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    const std::string_view wantedKey = TrimBlanks(key);
    const TLineList& lines = SectionLines(TrimBlanks(section));
    for (std::size_t index = 0; index < lines.Count(); ++index) {
        const std::string_view line = TrimLeadingBlanks(lines.Strings(index));
        // Comment lines hold no key, even with a "=" in them.
        if (line.empty() || line.front() == ';')
            continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        if (SameText(TrimTrailingBlanks(line.substr(0, equals)), wantedKey))
            return Limited(WithoutQuotes(TrimBlanks(line.substr(equals + 1))));
    }
    // The default loses only its trailing spaces: leading ones and tabs stay.
    return Limited(WithoutQuotes(TrimTrailingBlanks(defaultValue, " ")));
}

const TLineList& TProfileReader::SectionLines(std::string_view name) const
{
    const Text lowerName = LowerName(name);
    auto found = FSections.find(lowerName);
    if (found == FSections.end())
        found = FSections.emplace(lowerName, LoadSection(name)).first;
    return found->second;
}

// Reads the file up to the end of the first section of that name and keeps that section's lines.
TLineList TProfileReader::LoadSection(std::string_view name) const
{
    TSectionScan scan(name, FByteLimit);
    std::error_code error;
    if (!std::filesystem::exists(FPath, error) && !error)
        return std::move(scan.FLines);

    TLineReader reader(FPath, FByteLimit);
    while (!scan.FEnded) {
        const auto line = reader.Next();
        if (!line)
            break;
        scan.Line(*line);
    }
    return std::move(scan.FLines);
}
