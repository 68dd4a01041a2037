#include "vcl/TImageResources.h"

#include "core/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct TSource {
    TImageResources::TXpm Picture;
    int Width;
    int Height;
};

// Built on first use, so that registrations from any start-up code find it ready. Each picture's
// sources are kept as registered, its size for 96 pixels per inch first.
std::map<std::string, std::vector<TSource>, std::less<>>& Table()
{
    static std::map<std::string, std::vector<TSource>, std::less<>> table;
    return table;
}

// The size an XPM picture's first line gives ("width height colours characters-per-pixel").
TSource SourceOf(TImageResources::TXpm picture)
{
    TSource source{picture, 0, 0};
    if (std::sscanf(picture[0], "%d %d", &source.Width, &source.Height) != 2)
        source.Width = source.Height = 0;
    return source;
}

const std::vector<TSource>* SourcesOf(std::string_view name)
{
    const auto found = Table().find(AsciiUpperCase(name));
    return found == Table().end() || found->second.empty() ? nullptr : &found->second;
}

int Scaled(int size, double scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }

} // namespace

void TImageResources::Register(std::string_view name, std::initializer_list<TXpm> sizes)
{
    std::vector<TSource>& sources = Table()[AsciiUpperCase(name)];
    sources.clear();
    for (TXpm picture : sizes)
        sources.push_back(SourceOf(picture));
}

TImageResources::TXpm TImageResources::Find(std::string_view name)
{
    const std::vector<TSource>* sources = SourcesOf(name);
    return sources ? sources->front().Picture : nullptr;
}

TImageResources::TChoice TImageResources::Find(std::string_view name, double scale)
{
    const std::vector<TSource>* sources = SourcesOf(name);
    if (!sources)
        return {};
    const TSource& base = sources->front();
    const int width = Scaled(base.Width, scale);
    const int height = Scaled(base.Height, scale);
    // The smallest source at least as large, else the largest: shrinking loses less than enlarging.
    const auto better = [width](const TSource& a, const TSource& b) {
        const bool aLarge = a.Width >= width;
        const bool bLarge = b.Width >= width;
        if (aLarge != bLarge)
            return aLarge;
        return aLarge ? a.Width < b.Width : a.Width > b.Width;
    };
    const TSource* chosen = &base;
    for (const TSource& source : *sources)
        if (better(source, *chosen))
            chosen = &source;
    return {chosen->Picture, width, height};
}

std::vector<TImageResources::TXpm> TImageResources::Sizes(std::string_view name)
{
    std::vector<TXpm> pictures;
    if (const std::vector<TSource>* sources = SourcesOf(name))
        for (const TSource& source : *sources)
            pictures.push_back(source.Picture);
    return pictures;
}
