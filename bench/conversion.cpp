// The conversion in-process: a realistic 3000-line old file end to end, the build of the new lines
// from a 64 MiB old file (bench/cli.sh's), which is read whole for its settings and its account,
// and the trigger entry rewrite alone; and the save of a new file against a plain write and
// rename, which shows what flushing the file and its folder to the disk costs.

#include "conversion/Conversion.h"

#include "OldFileFolder.h"
#include "RealisticOldFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

const Text TriggerEntry =
    "Trigger=(Text=\"nice shot\",SoundFilename=MorvoSounds.NiceShot,Volume=2,Delay=1,Random=0,Team=0)";

// An old file of about 64 MiB as bench/cli.sh writes it, the settings at the top: one triggers
// section of about 720,000 entries, which the conversion copies up to line 3000 and counts past
// it for its account.
Text LongOldFile()
{
    constexpr std::size_t Size = std::size_t{64} * 1024 * 1024;
    Text file = "[MorvoConfigs]\r\nMorvoPass=pw\r\nSoundDelay=4\r\nDedicated=False\r\n\r\n[Morvo53.MTriggers]\r\n";
    for (int index = 0; file.size() < Size; ++index)
        file += "Trigger=(Text=\"line " + std::to_string(index) + "\",SoundFilename=MorvoSounds.S" + std::to_string(index % 97)
                + ",Volume=2,Delay=0,Random=1,Team=0)\r\n";
    return file;
}

void ReportPerEntry(benchmark::State& state, std::size_t entries, std::size_t bytes)
{
    const auto iterations = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
    // Seconds per entry, which the report shows with its unit prefix ("35n" is 35 ns).
    state.counters["time_per_entry"] = benchmark::Counter(
        static_cast<double>(entries) * iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ConvertTriggerLine(benchmark::State& state)
{
    const Text dedicatedField = "DedicatedOnly=False,";
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertTriggerLine(TriggerEntry, dedicatedField));
    ReportPerEntry(state, 1, TriggerEntry.size());
}
BENCHMARK(BM_ConvertTriggerLine);

// One conversion of an old file, again and again, through the given step: the whole run (load,
// settings, list sections and the atomic save of "Morvo54.ini") or the build alone, which is what
// the window waits for before it shows the new lines.
template <class TStep>
void BM_Conversion(benchmark::State& state, TStep step, Text (*makeOldFile)())
{
    const Text oldFile = makeOldFile();
    const TOldFileFolder folder(oldFile);
    TLineList input, output;
    Text sourceDir, dedicatedField;
    for (auto _ : state)
        benchmark::DoNotOptimize(step(folder.OldFilePath(), input, output, sourceDir, dedicatedField));
    ReportPerEntry(state, static_cast<std::size_t>(std::ranges::count(oldFile, '\n')), oldFile.size());
}

bool BuildOnly(const Text& path, TLineList& input, TLineList& output, Text& sourceDir, Text& dedicatedField)
{
    TConversionAccount account;
    return BuildConversion(path, input, output, sourceDir, dedicatedField, account);
}

// The whole run of one file on its own, as the window's Convert command makes it.
TConversionResult RunAlone(const Text& path, TLineList& input, TLineList& output, Text& sourceDir, Text& dedicatedField)
{
    return RunConversion(path, input, output, sourceDir, dedicatedField);
}

BENCHMARK_CAPTURE(BM_Conversion, RunConversion, &RunAlone, &RealisticOldFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Conversion, BuildConversion, &BuildOnly, &RealisticOldFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Conversion, BuildConversion/OldFileOf64MiB, &BuildOnly, &LongOldFile)
    ->Unit(benchmark::kMillisecond);

// ---- The save ----------------------------------------------------------------------------------

// How the new file was saved before it was made durable: the same bytes to a hidden file beside
// it, renamed over it; nothing flushed to the disk, no permissions or owner carried over.
void SaveWithoutFlushing(const TLineList& lines, const Text& path)
{
    const Text hidden = path + ".plain.tmp";
    std::FILE* file = std::fopen(hidden.c_str(), "wb");
    if (!file || !lines.SaveToStream(file) || std::fclose(file) != 0 || std::rename(hidden.c_str(), path.c_str()) != 0)
        throw std::runtime_error("plain save failed");
}

void SaveDurably(const TLineList& lines, const Text& path)
{
    lines.SaveToFile(path);
}

// The new file of the realistic 3000-line old file, or, with entryCount, of an old file of that
// many 4 MiB entries (16 make the 64 MiB file of bench/cli.sh's long-entry case).
TLineList NewFileLines(const TOldFileFolder& folder, int entryCount)
{
    TLineList input, output;
    Text sourceDir, dedicatedField;
    if (entryCount == 0) {
        TConversionAccount account;
        (void)BuildConversion(folder.OldFilePath(), input, output, sourceDir, dedicatedField, account);
        return output;
    }
    output.Add("[Morvo54.MorvoPlayerList]");
    for (int entry = 0; entry < entryCount; ++entry)
        output.Add("Player=(Name=\"" + Text(4 * 1024 * 1024, static_cast<char>('a' + entry % 26)) + "\")");
    return output;
}

// Saves the same new file over and over, in wall-clock time: waiting for the disk is the cost.
template <class TSave>
void BM_Save(benchmark::State& state, TSave save, int entryCount)
{
    const TOldFileFolder folder(RealisticOldFile());
    const TLineList lines = NewFileLines(folder, entryCount);
    const Text path = folder.NewFilePath();
    std::size_t bytes = 0;
    for (std::size_t index = 0; index < lines.Count(); ++index)
        bytes += lines.Strings(index).size() + 2;
    for (auto _ : state)
        save(lines, path);
    state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
}
BENCHMARK_CAPTURE(BM_Save, NewFileOf3000Lines/PlainWriteAndRename, &SaveWithoutFlushing, 0)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Save, NewFileOf3000Lines/Durable, &SaveDurably, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Save, NewFileOf64MiB/PlainWriteAndRename, &SaveWithoutFlushing, 16)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Save, NewFileOf64MiB/Durable, &SaveDurably, 16)->Unit(benchmark::kMillisecond)->UseRealTime();

// The conversion's save, which keeps a replaced Morvo54.ini of other bytes as Morvo54.ini.bak.
// Each round replaces the file the round before saved, which holds one line more or less (as after
// an edit by hand), so each round keeps a backup.
void BM_SaveKeepingBackup(benchmark::State& state, int entryCount)
{
    const TOldFileFolder folder(RealisticOldFile());
    const TLineList lines = NewFileLines(folder, entryCount);
    TLineList edited = NewFileLines(folder, entryCount);
    edited.Add("; edited by hand");
    const Text path = folder.NewFilePath();
    bool keptEachTime = true;
    std::size_t round = 0;
    for (auto _ : state) {
        const bool kept = (round % 2 ? lines : edited).SaveToFile(path, {}, path + ".bak");
        // The first round replaces no file.
        keptEachTime = keptEachTime && (kept || round == 0);
        ++round;
    }
    if (!keptEachTime)
        state.SkipWithError("a round kept no backup");
}
BENCHMARK_CAPTURE(BM_SaveKeepingBackup, NewFileOf3000Lines/DurableKeepingBackup, 0)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveKeepingBackup, NewFileOf64MiB/DurableKeepingBackup, 16)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The conversion's save over a Morvo54.ini of the very same bytes (the same old file converted
// again): the file is read and compared, and replaced without a backup.
void SaveOverTheSameBytes(const TLineList& lines, const Text& path)
{
    lines.SaveToFile(path, {}, path + ".bak");
}
BENCHMARK_CAPTURE(BM_Save, NewFileOf3000Lines/DurableOverTheSameBytes, &SaveOverTheSameBytes, 0)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Save, NewFileOf64MiB/DurableOverTheSameBytes, &SaveOverTheSameBytes, 16)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
