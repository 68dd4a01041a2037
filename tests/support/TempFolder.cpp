/*
 * Makes a new, randomly named folder under the system's temporary folder for each object and
 * removes it with everything in it when the object goes. Files are written, named and listed by
 * paths relative to that folder, given and returned as UTF-8 strings. ReadFileBytes gives a whole
 * file's bytes, or "<missing>" when it cannot be opened.
 */
#include "TempFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace {

// The helpers' paths are UTF-8 strings on every platform, as the programs' own names are.
std::filesystem::path PathOf(std::string_view utf8)
{
    // Built from a u8string so the bytes are taken as UTF-8, not in the system's narrow code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

} // namespace

TTempFolder::TTempFolder()
{
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory gives false when the name already exists, so another random number is drawn
    // until a free name is found.
    do
        FPath = base / ("morvo-test-" + std::to_string(random()));
    while (!std::filesystem::create_directory(FPath));
}

TTempFolder::~TTempFolder()
{
    // Errors are ignored, so the destructor never throws; anything that cannot be removed stays
    // behind.
    std::error_code ignored;
#ifdef _WIN32
    // In the system's long-path spelling, so that folders past 260 characters go too.
    const std::filesystem::path folder = LongPathSpelling(FPath);
    // Windows deletes no read-only file, and the tests make some.
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, ignored);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored))
        std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
#else
    const std::filesystem::path& folder = FPath;
#endif
    std::filesystem::remove_all(folder, ignored);
}

std::string TTempFolder::Write(const std::string& relative, std::string_view bytes) const
{
    // make_preferred turns the "/" in relative into the platform's separator.
    const auto path = (FPath / PathOf(relative)).make_preferred();
    // Missing parent folders are made first, so "a/b/c.ini" works in an empty folder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Utf8Of(path);
}

std::string TTempFolder::operator/(const std::string& relative) const
{
    return Utf8Of((FPath / PathOf(relative)).make_preferred());
}

std::string TTempFolder::Listing(const std::string& relative) const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FPath / PathOf(relative)))
        names.push_back(Utf8Of(entry.path().filename()));
    // Sorted so the result does not depend on the order the system lists entries in: "b.ini a.ini"
    // comes back as "a.ini b.ini".
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const auto& name : names)
        listing += (listing.empty() ? "" : " ") + name;
    return listing;
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // "<missing>" tells a file that could not be opened apart from an empty one.
    if (!file)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ReadFileBytes(const std::string& path)
{
    return ReadFileBytes(PathOf(path));
}

#ifdef _WIN32
std::filesystem::path LongPathSpelling(const std::filesystem::path& path)
{
    // The "\\?\" prefix only works on an absolute path with backslashes, hence absolute and
    // make_preferred first.
    return std::filesystem::path(L"\\\\?\\" + std::filesystem::absolute(path).make_preferred().wstring());
}
#endif
