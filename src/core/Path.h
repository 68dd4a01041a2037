#pragma once

#include "core/Text.h"

// Splitting a path at the host's separators: "/" on Linux; "\", "/" and ":" on Windows. A Linux
// file name may hold "\" or ":", so splitting there would cut real names.
// A path is the bytes the system names the file with on Linux; on Windows it is the UTF-8 of the
// system's UTF-16 name (see Utf16.h), of any length, so every name Explorer shows can be given.
// Path.cpp holds what both platforms share, PathPosix.cpp and PathWin32.cpp the rest.

// The folder part of path, up to and including its last separator; empty when it has none.
[[nodiscard]] Text ExtractFilePath(const Text& path);

// The name part of path, after its last separator; the whole path when it has none.
[[nodiscard]] Text ExtractFileName(const Text& path);

// The path made absolute: a relative one, as a command line gives it, is taken from the current
// folder ("Morvo53.ini" in /games/Morvo53 is "/games/Morvo53/Morvo53.ini"); a full path stays as
// it is; an empty path, which names no file, stays empty. Nothing is looked up: the file need not
// exist. On Windows the name is made full as the system makes it: "/" becomes "\", "." and ".."
// are resolved, a name relative to a drive ("C:Morvo53.ini") is taken from that drive's current
// folder, a network path (\\server\share\...) stays one, and a long-path spelling (\\?\C:\...)
// stays as it is.
// Throws EFOpenError, naming path, when it cannot be made full: the current folder is gone, or
// on Windows the full path is longer than the 32,767 characters the system's paths may have.
[[nodiscard]] Text ExpandFileName(const Text& path);

// True only when a regular file exists at path: a folder, a FIFO, a socket, a device, or nothing
// at all, gives false. A link counts as what it points to [Windows: a link to a file counts as a
// file]. Looks without opening anything, so it never waits on a FIFO or a device. Never throws.
[[nodiscard]] bool FileExists(const Text& path);

// True when something exists at path: a file, a folder, a device; also when the system cannot
// tell (a folder on the way may not be looked into), so that opening it then reports why.
// Never throws.
[[nodiscard]] bool PathExists(const Text& path);
