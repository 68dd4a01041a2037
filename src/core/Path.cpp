#include "core/Path.h"

namespace {

#ifdef _WIN32
constexpr std::string_view PathSeparators = "\\/:";
#else
constexpr std::string_view PathSeparators = "/";
#endif

// Index just past the last separator, 0 when there is none.
std::size_t NameStart(const Text& path)
{
    const auto last = path.find_last_of(PathSeparators);
    return last == Text::npos ? 0 : last + 1;
}

} // namespace

Text ExtractFilePath(const Text& path)
{
    return path.substr(0, NameStart(path));
}

Text ExtractFileName(const Text& path)
{
    return path.substr(NameStart(path));
}
