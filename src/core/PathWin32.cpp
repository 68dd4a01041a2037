// The Windows half of Path.h, and the wide names of WidePath.h.

#include "core/Path.h"
#include "core/WidePath.h"

#include "core/Exception.h"
#include "core/Utf16.h"

#include <windows.h>

namespace {

// The most characters a path may have, in the long-path spelling.
constexpr DWORD LongestPath = 32767;

bool StartsWith(std::wstring_view text, std::wstring_view start)
{
    return text.substr(0, start.size()) == start;
}

// Whether path lies in the system's device space (\\.\COM1, \\.\pipe\name), either separator.
bool IsDevicePath(std::wstring_view path)
{
    return path.size() >= 4 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/')
           && path[2] == L'.' && (path[3] == L'\\' || path[3] == L'/');
}

} // namespace

// Copies each UTF-16 unit into one wchar_t, which holds a single unit on Windows, so a lone
// surrogate survives the trip.
std::wstring WideFromUtf8(std::string_view text)
{
    const std::u16string units = Utf16FromUtf8(text);
    return std::wstring(units.begin(), units.end());
}

Text Utf8FromWide(std::wstring_view wide)
{
    return Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

std::vector<Text> ArgumentsFromWide(int argc, wchar_t** argv)
{
    std::vector<Text> arguments;
    // Starts at 1, leaving out argv[0].
    for (int index = 1; index < argc; ++index)
        arguments.push_back(Utf8FromWide(argv[index]));
    return arguments;
}

std::wstring FullWidePath(const std::wstring& path)
{
    // Starts with a MAX_PATH buffer and grows it to the size the system asks for. A 300-character
    // result first returns 301, its ending zero counted; the buffer becomes 301, and the second
    // call returns 300, which fits.
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        // 0 means the call failed, and a result past LongestPath cannot be used; both give an
        // empty text, which callers read as failure.
        if (length == 0 || length > LongestPath)
            return {};
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        // Too small: length is the size needed, its ending zero included.
        full.resize(length);
    }
}

std::wstring SystemPath(const Text& path)
{
    return SystemPath(WideFromUtf8(path));
}

std::wstring SystemPath(std::wstring wide)
{
    // Long-path and device spellings go through unchanged. Other paths are made full, and only
    // those of MAX_PATH characters or more are rewritten, so a short path reaches the system as it
    // was given.
    if (StartsWith(wide, L"\\\\?\\") || StartsWith(wide, L"\\\\.\\"))
        return wide;
    std::wstring full = FullWidePath(wide);
    if (full.empty() || full.size() < MAX_PATH)
        return wide;
    if (StartsWith(full, L"\\\\?\\") || StartsWith(full, L"\\\\.\\"))
        return full;
    // A network path keeps its server and share after the UNC prefix: \\server\share\x becomes
    // \\?\UNC\server\share\x.
    if (StartsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

Text ExpandFileName(const Text& path)
{
    if (path.empty())
        return path;
    const std::wstring full = FullWidePath(WideFromUtf8(path));
    if (full.empty())
        throw EFOpenError(path);
    return Utf8FromWide(full);
}

bool PathExists(const Text& path)
{
    if (GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    const DWORD error = GetLastError();
    // Only the two "not found" answers give false. Any other failure, such as a denied folder,
    // reports the path as present.
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool NamesADevice(const Text& path)
{
    const std::wstring wide = WideFromUtf8(path);
    // Checks both the spelling given and its full form, so a name that becomes a device path only
    // once it is made full is caught too.
    return IsDevicePath(wide) || IsDevicePath(FullWidePath(wide));
}

bool FileExists(const Text& path)
{
    // A device name gives false before any attributes are asked for, so a device is never reported
    // as a file.
    if (path.empty() || NamesADevice(path))
        return false;
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
