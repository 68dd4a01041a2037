#pragma once

#include "core/Text.h"

#include <string>
#include <string_view>
#include <vector>

// Windows only: the program's UTF-8 names at the edge where they meet the system's wide ("W")
// calls. Every name goes to the system in its own letters, never through a code page that could
// turn a letter it cannot spell into a look-alike or "?".

// text in the system's UTF-16, and back (see Utf16.h).
[[nodiscard]] std::wstring WideFromUtf8(std::string_view text);
[[nodiscard]] Text Utf8FromWide(std::wstring_view wide);

// path as the file calls take it, at any length: unchanged when its full form is shorter than
// the system's classic limit of 260 characters; else that full form in the system's long-path
// spelling ("\\?\C:\...", "\\?\UNC\server\share\..."), which the calls accept whatever the
// system's own long-path setting is. A path already in that spelling, or in the device space
// ("\\.\"), is left as it is.
[[nodiscard]] std::wstring SystemPath(const Text& path);
[[nodiscard]] std::wstring SystemPath(std::wstring path);

// The full form of the wide path, as the system makes it ("/" to "\", "." and ".." resolved, a
// drive-relative name taken from that drive's current folder), at any length; empty when the
// system cannot make one.
[[nodiscard]] std::wstring FullWidePath(const std::wstring& path);

// Whether path names a device ("\\.\COM1", "\\.\pipe\name", or a device name such as NUL, CON
// or COM1 in any folder: "C:\Games\NUL", "COM1.ini"), which is no file to read or replace: the
// system's own answer, which the full path shows in the device space.
[[nodiscard]] bool NamesADevice(const Text& path);

// The program's arguments as wmain receives them, each in UTF-8, without the program's own name.
[[nodiscard]] std::vector<Text> ArgumentsFromWide(int argc, wchar_t** argv);
