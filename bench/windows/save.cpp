// The save on Windows, under Wine in `make bench`: the durable save (FlushFileBuffers, then
// MoveFileExA with the write-through flag) against a plain write and MoveFileExA without either,
// and the conversion's save that keeps the replaced file as a backup, for the new file of the
// realistic 3000-line old file and for a 64 MiB one. Google Benchmark is
// not built for Windows, so this program times the saves itself: the median of several, in
// wall-clock time, since waiting for the disk is the cost.

#include "conversion/Conversion.h"

#include "../OldFileFolder.h"
#include "../RealisticOldFile.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// The plain save: the same bytes to a hidden file beside it, moved over it; nothing flushed.
void SavePlainly(const TLineList& lines, const Text& path)
{
    const Text hidden = path + ".plain.tmp";
    std::FILE* file = std::fopen(hidden.c_str(), "wb");
    if (!file || !lines.SaveToStream(file) || std::fclose(file) != 0
        || !MoveFileExA(hidden.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        throw std::runtime_error("plain save failed");
}

void SaveDurably(const TLineList& lines, const Text& path)
{
    lines.SaveToFile(path);
}

// The median time of runs saves, in milliseconds.
double MedianMilliseconds(const std::function<void()>& save, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        save();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The conversion's save, keeping the replaced file as path + ".bak": each run replaces the file of
// the run before, which holds one line more or less (as after an edit by hand), so each run keeps
// a backup.
double MedianMillisecondsKeepingBackup(const TLineList& lines, const Text& path, int runs)
{
    TLineList edited;
    for (std::size_t index = 0; index < lines.Count(); ++index)
        edited.Add(lines.Strings(index));
    edited.Add("; edited by hand");
    int round = 0;
    bool keptEachTime = true;
    SaveDurably(edited, path);
    const double median = MedianMilliseconds(
        [&] { keptEachTime = (round++ % 2 ? edited : lines).SaveToFile(path, {}, path + ".bak") && keptEachTime; }, runs);
    if (!keptEachTime)
        throw std::runtime_error("a save kept no backup");
    return median;
}

void Compare(const char* name, const TLineList& lines, const Text& path, int runs)
{
    const double plain = MedianMilliseconds([&] { SavePlainly(lines, path); }, runs);
    const double durable = MedianMilliseconds([&] { SaveDurably(lines, path); }, runs);
    const double backup = MedianMillisecondsKeepingBackup(lines, path, runs);
    std::printf("%-24s plain %9.2f ms   durable %9.2f ms   durable/plain %5.2f   keeping a backup %9.2f ms"
                "   (median of %d)\n",
                name, plain, durable, durable / plain, backup, runs);
}

} // namespace

int main()
{
    const TOldFileFolder folder(RealisticOldFile());
    const Text oldFile = folder.OldFilePath(), newFile = folder.NewFilePath();
    try {
        TLineList input, output;
        Text sourceDir, dedicatedField;
        TConversionAccount account;
        if (!BuildConversion(oldFile, input, output, sourceDir, dedicatedField, account))
            throw std::runtime_error("the realistic old file was not converted");
        Compare("new file of 3000 lines", output, newFile, 41);

        // As bench/conversion.cpp's: 16 entries of 4 MiB each.
        TLineList large;
        large.Add("[Morvo54.MorvoPlayerList]");
        for (int entry = 0; entry < 16; ++entry)
            large.Add("Player=(Name=\"" + Text(4 * 1024 * 1024, static_cast<char>('a' + entry)) + "\")");
        Compare("new file of 64 MiB", large, newFile, 7);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_windows_save: %s\n", error.what());
        return 1;
    }
    return 0;
}
