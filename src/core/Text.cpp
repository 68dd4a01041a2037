#include "core/Text.h"

#include <algorithm>


TTextPos Find(std::string_view pattern, std::string_view text)
{
    if (pattern.empty() || text.empty())
        return 0;
    const auto index = text.find(pattern);
    return index == std::string_view::npos ? 0 : static_cast<TTextPos>(index) + 1;
}

std::string_view SliceView(std::string_view text, TTextPos p, TTextPos n)
{
    const auto length = static_cast<TTextPos>(text.size());
    if (p < 1 || p > length || n <= 0)
        return {};
    return text.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n));
}

std::string_view RestView(std::string_view text, TTextPos p)
{
    return SliceView(text, p, static_cast<TTextPos>(text.size()));
}

Text Slice(std::string_view text, TTextPos p, TTextPos n)
{
    return Text(SliceView(text, p, n));
}

Text Rest(std::string_view text, TTextPos p)
{
    return Text(RestView(text, p));
}

// Every line of a file that is read for its settings is trimmed, so the blanks are looked for
// in a plain loop: find_first_not_of would search the set of blanks once for each character.
namespace {

bool IsOneOf(char c, std::string_view blanks)
{
    for (const char blank : blanks)
        if (c == blank)
            return true;
    return false;
}

} // namespace

std::string_view TrimLeadingBlanks(std::string_view text, std::string_view blanks)
{
    while (!text.empty() && IsOneOf(text.front(), blanks))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimTrailingBlanks(std::string_view text, std::string_view blanks)
{
    while (!text.empty() && IsOneOf(text.back(), blanks))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimBlanks(std::string_view text)
{
    return TrimTrailingBlanks(TrimLeadingBlanks(text));
}

bool SameText(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}
