#include "conversion/PlainEntries.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The run is looked at in lanes of this many bytes side by side, written so that the compiler
// turns each step into a few vector instructions: a run of plain entries then costs little more
// than reading it.
constexpr std::size_t Lanes = 16;
using TLaneBytes = std::array<std::uint8_t, Lanes>;

// A lane counts in a byte, so its count is added up after at most this many steps.
constexpr std::size_t StepsPerCount = 255;

// All ones when the condition holds, else 0: the form in which the lanes combine.
constexpr std::uint8_t Mask(bool condition)
{
    return condition ? 0xFF : 0;
}

// Above this, a byte of the run asks for a look at a line (see Suspicion).
constexpr std::uint8_t MaxUnsuspicious = 0xFF - ';' - 1;

// How much the byte at a place of the run, seen with its neighbours, asks for a look at a line,
// as a byte, so that the lanes need only keep the largest. At an LF the next line's first byte
// tells: its complement is above MaxUnsuspicious exactly when that byte is ';' or below, and a
// '[' counts as 0xFF. A byte after a CR counts as 0xFF unless it is the CR's LF: that CR ends a
// line on its own, which the count by LFs would miss. Any other place counts 0.
std::uint8_t Suspicion(std::uint8_t before, std::uint8_t byte, std::uint8_t after)
{
    const std::uint8_t lf = Mask(byte == '\n');
    const std::uint8_t firstByteUnlessBracket = after & ~Mask(after == '[');
    return static_cast<std::uint8_t>((lf & ~firstByteUnlessBracket) | (Mask(before == '\r') & ~lf));
}

struct TInnerTally {
    std::size_t LFs = 0;
    std::uint8_t Suspicion = 0;
};

// The LFs and the largest suspicion of the bytes from first on, count of them, each with the
// byte before and the byte after it, which must be readable.
TInnerTally TallyInnerBytes(const std::uint8_t* first, std::size_t count)
{
    TInnerTally tally;
    TLaneBytes suspicion{};
    const std::uint8_t* byte = first;
    while (count >= Lanes) {
        const std::size_t steps = std::min(count / Lanes, StepsPerCount);
        TLaneBytes lfs{};
        for (std::size_t step = 0; step < steps; ++step, byte += Lanes) {
            const std::uint8_t* const before = byte - 1;
            const std::uint8_t* const after = byte + 1;
            for (std::size_t lane = 0; lane < Lanes; ++lane) {
                lfs[lane] = static_cast<std::uint8_t>(lfs[lane] - Mask(byte[lane] == '\n'));
                suspicion[lane] = std::max(suspicion[lane], Suspicion(before[lane], byte[lane], after[lane]));
            }
        }
        for (const std::uint8_t lineBreaks : lfs)
            tally.LFs += lineBreaks;
        count -= steps * Lanes;
    }
    for (; count > 0; --count, ++byte) {
        tally.LFs += byte[0] == '\n';
        tally.Suspicion = std::max(tally.Suspicion, Suspicion(byte[-1], byte[0], byte[1]));
    }
    for (const std::uint8_t laneSuspicion : suspicion)
        tally.Suspicion = std::max(tally.Suspicion, laneSuspicion);
    return tally;
}

} // namespace

std::optional<std::size_t> PlainEntryCount(std::string_view run)
{
    // The first line starts at the run's first byte; every other line after an LF inside the
    // run, which the bytes between the first and the last show with their neighbours. The last
    // byte ends the last line; it may be a CR whose LF comes next, or a lone one.
    if (run.size() < 2 || !IsPlainFirstByte(run.front()))
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(run.data());
    const TInnerTally inner = TallyInnerBytes(bytes + 1, run.size() - 2);
    const bool loneCRBeforeLast = run[run.size() - 2] == '\r' && run.back() != '\n';
    if (inner.Suspicion > MaxUnsuspicious || loneCRBeforeLast)
        return std::nullopt;
    return inner.LFs + 1;
}
