#pragma once

#include <string>

// Holds the file at path open, sharing it with nobody, for as long as it lives: as another program
// that has the file locked does. Meanwhile nobody else can open, replace or delete it.
// Windows only: POSIX has no locks that keep other programs out.
class TLockedFile {
public:
    explicit TLockedFile(const std::string& path);
    ~TLockedFile();
    TLockedFile(const TLockedFile&) = delete;
    TLockedFile& operator=(const TLockedFile&) = delete;

private:
    void* FHandle;
};
