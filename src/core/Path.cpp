#include "core/Path.h"

#include "core/Exception.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <cstdlib>
#include <memory>
#endif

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

Text ExpandFileName(const Text& path)
{
    if (path.empty())
        return path;
#ifdef _WIN32
    // The C runtime's own: it keeps a network path (\\server\share\...) and the bytes of the
    // system's code page, in which the name came; std::filesystem turns the first into a path on
    // the current drive and gives the second back re-encoded.
    const std::unique_ptr<char, decltype(&std::free)> full(_fullpath(nullptr, path.c_str(), 0), &std::free);
    if (!full)
        throw EFOpenError(path);
    return full.get();
#else
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    if (error)
        throw EFOpenError(path);
    return absolute.string();
#endif
}

bool FileExists(const Text& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return !error && std::filesystem::is_regular_file(status);
}
