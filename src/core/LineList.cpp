#include "core/LineList.h"

#include "core/Exception.h"
#include "core/FileSystem.h"
#include "core/LineReader.h"

#include <algorithm>

namespace {

// The new file is written in pieces of this size, which keeps the system calls few.
constexpr std::size_t PieceSize = std::size_t{256} * 1024;

constexpr std::string_view LineBreak = "\r\n";

} // namespace

void TLineList::LoadFromFile(const Text& path, std::size_t lineLimit)
{
    TLineReader reader(path, FCapacity);
    // One allocation as large as the file, filled by the reader directly: growing by doubling, or
    // a long line taken in a copy of its own first, would need up to twice the memory. Only the
    // part the lines fill is ever touched.
    TLineList lines;
    lines.SetCapacity(FCapacity);
    lines.Reserve(static_cast<std::size_t>(reader.FileSize()));
    while (lines.Count() < lineLimit && lines.AddNextLine(reader)) {
    }
    lines.ReleaseUnusedRoom();
    TakeLines(std::move(lines));
}

std::optional<std::string_view> TLineList::AddNextLine(TLineReader& reader)
{
    // The reader holds the file to the list's capacity, so every position fits the line index.
    const std::size_t start = FBytes.size();
    bool found = false;
    try {
        found = reader.AppendNext(FBytes);
    } catch (...) {
        // A failed read may have appended the first part of a long line.
        FBytes.resize(start);
        throw;
    }
    if (!found)
        return std::nullopt;
    FLineStarts.push_back(static_cast<std::uint32_t>(start));
    Changed();
    return std::string_view(FBytes).substr(start);
}

void TLineList::ReleaseUnusedRoom()
{
    // The first lines of a long file keep only the memory they need.
    if (FBytes.size() < FBytes.capacity() / 2)
        FBytes.shrink_to_fit();
}

bool TLineList::SaveToStream(std::FILE* stream) const
{
    Text pending;
    pending.reserve(std::min(PieceSize, FBytes.size() + Count() * LineBreak.size()) + LineBreak.size());
    bool ok = true;
    const auto write = [&](std::string_view bytes) {
        ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    };
    for (std::size_t index = 0; index < Count(); ++index) {
        const std::string_view line = Strings(index);
        if (line.size() >= PieceSize) {
            // A long line goes out as it is rather than being copied first.
            write(pending);
            pending.clear();
            write(line);
        } else {
            pending.append(line);
        }
        pending.append(LineBreak);
        if (pending.size() >= PieceSize) {
            write(pending);
            pending.clear();
        }
    }
    write(pending);
    return ok && std::fflush(stream) == 0;
}

bool TLineList::SaveToFile(const Text& path, const Text& permissionSource, const Text& backupPath) const
{
    // A file that already holds these very bytes loses nothing when it is replaced.
    const bool keepReplaced = !backupPath.empty() && !IsSavedIn(path);
    TFileReplacement replacement(path, permissionSource, keepReplaced ? backupPath : Text());
    if (!SaveToStream(replacement.Stream()))
        throw EFCreateError(path, SystemReason(LastSystemError()));
    replacement.Commit();
    return replacement.KeepsReplacedFile();
}

bool TLineList::IsSavedIn(const Text& path) const
{
    const TRegularFile file = OpenRegularFile(path);
    // Most files that differ differ in size, which the file system tells without a read.
    if (!file.Stream || file.Size != FBytes.size() + Count() * LineBreak.size())
        return false;
    Text piece(std::min<std::size_t>(PieceSize, file.Size + 1), '\0');
    const auto sameAsFile = [&](std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t wanted = std::min(bytes.size(), piece.size());
            if (std::fread(piece.data(), 1, wanted, file.Stream.get()) != wanted
                || std::string_view(piece).substr(0, wanted) != bytes.substr(0, wanted))
                return false;
            bytes.remove_prefix(wanted);
        }
        return true;
    };
    for (std::size_t index = 0; index < Count(); ++index)
        if (!sameAsFile(Strings(index)) || !sameAsFile(LineBreak))
            return false;
    // The file may have grown since its size was taken.
    return std::fgetc(file.Stream.get()) == EOF;
}

void TLineList::Clear()
{
    FBytes = Text();
    FLineStarts = {};
    Changed();
}

void TLineList::Add(std::string_view line)
{
    AddJoined(std::span(&line, 1));
}

void TLineList::AddJoined(std::span<const std::string_view> pieces)
{
    std::size_t size = 0;
    for (const std::string_view piece : pieces)
        size += piece.size();
    if (size > FCapacity - std::min(FBytes.size(), FCapacity))
        throw ECapacityError();
    // With the room made first, the pieces cannot fail to go in once the line is counted.
    FBytes.reserve(FBytes.size() + size);
    FLineStarts.push_back(static_cast<std::uint32_t>(FBytes.size()));
    for (const std::string_view piece : pieces)
        FBytes.append(piece);
    Changed();
}

void TLineList::TakeLines(TLineList&& source)
{
    FBytes = std::move(source.FBytes);
    FLineStarts = std::move(source.FLineStarts);
    source.FBytes = Text();
    source.FLineStarts = {};
    source.Changed();
    Changed();
}

void TLineList::Reserve(std::size_t bytes)
{
    FBytes.reserve(bytes);
}

std::string_view TLineList::Strings(std::size_t index) const
{
    if (index >= Count())
        return {};
    const std::size_t start = FLineStarts[index];
    const std::size_t end = index + 1 < Count() ? FLineStarts[index + 1] : FBytes.size();
    return std::string_view(FBytes).substr(start, end - start);
}

void TLineList::SetCapacity(std::size_t capacity)
{
    FCapacity = std::min(capacity, MaxCapacity);
}

void TLineList::Changed() const
{
    if (OnChange)
        OnChange();
}
