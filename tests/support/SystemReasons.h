#pragma once
// How a file error's message ends for the reasons the tests meet, as this system words them: the
// system's own text after ": ", on Windows after ". " (core/Exception.h).

#include "core/FileSystem.h"
#include "core/Text.h"

#include <cerrno>

#ifdef _WIN32
inline Text ReasonEnd(int windowsCode, int /*posixCode*/)
{
    return ". " + SystemReason(windowsCode);
}
#else
inline Text ReasonEnd(int /*windowsCode*/, int posixCode)
{
    return ": " + SystemReason(posixCode);
}
#endif

// A folder stands where a file is to be written.
inline Text FolderInTheWay()
{
    return ReasonEnd(5 /* ERROR_ACCESS_DENIED */, EISDIR);
}

// The file may not be written (read-only; for an ordinary user, no write permission).
inline Text MayNotWrite()
{
    return ReasonEnd(5 /* ERROR_ACCESS_DENIED */, EACCES);
}

// The file cannot be read: another program holds it (Windows); a read fails (the tests'
// /proc/self/mem).
inline Text CannotRead()
{
    return ReasonEnd(32 /* ERROR_SHARING_VIOLATION */, EIO);
}

// Another program holds the file open and shares it with nobody (Windows only).
inline Text HeldByAnotherProgram()
{
    return ReasonEnd(32 /* ERROR_SHARING_VIOLATION */, 0);
}
