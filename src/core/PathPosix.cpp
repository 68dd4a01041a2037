// The POSIX half of Path.h.

#include "core/Path.h"

#include "core/Exception.h"

#include <filesystem>
#include <system_error>

Text ExpandFileName(const Text& path)
{
    if (path.empty())
        return path;
    std::error_code error;
    // The error_code form of absolute joins a relative path to the current folder without opening
    // the file. A vanished current folder comes back as an error, which becomes EFOpenError.
    const auto absolute = std::filesystem::absolute(path, error);
    if (error)
        throw EFOpenError(path);
    return absolute.string();
}

bool FileExists(const Text& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return !error && std::filesystem::is_regular_file(status);
}

bool PathExists(const Text& path)
{
    std::error_code error;
    // An error, such as an unreadable folder on the way, counts as present.
    return std::filesystem::exists(path, error) || error;
}
