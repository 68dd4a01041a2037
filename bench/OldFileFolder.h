#pragma once

#include "core/Text.h"

#include <filesystem>
#include <fstream>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

// A folder of the benchmark's own under the temporary folder, holding an old file as
// Morvo53/Morvo53.ini, where the conversion saves its Morvo54.ini beside it; removed afterwards.
class TOldFileFolder {
public:
    explicit TOldFileFolder(const Text& oldFile) : FRoot(std::filesystem::temp_directory_path() / RootName())
    {
        std::filesystem::create_directories(FRoot / "Morvo53");
        std::ofstream(OldFilePath(), std::ios::binary) << oldFile;
    }
    ~TOldFileFolder() { std::filesystem::remove_all(FRoot); }
    TOldFileFolder(const TOldFileFolder&) = delete;
    TOldFileFolder& operator=(const TOldFileFolder&) = delete;

    [[nodiscard]] Text OldFilePath() const { return (FRoot / "Morvo53" / "Morvo53.ini").string(); }
    [[nodiscard]] Text NewFilePath() const { return (FRoot / "Morvo53" / "Morvo54.ini").string(); }

private:
    static std::string RootName()
    {
#ifdef _WIN32
        return "morvo-bench-" + std::to_string(_getpid());
#else
        return "morvo-bench-" + std::to_string(getpid());
#endif
    }

    std::filesystem::path FRoot;
};
