/*
 * Opens the existing file for reading and writing with share mode 0, so other opens fail until the
 * destructor closes the handle; failure throws.
 */
#include "LockedFile.h"

#include <windows.h>

#include <stdexcept>

TLockedFile::TLockedFile(const std::string& path)
    : FHandle(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr))
{
    if (FHandle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot lock " + path);
}

TLockedFile::~TLockedFile()
{
    CloseHandle(FHandle);
}
