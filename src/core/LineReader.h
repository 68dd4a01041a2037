#pragma once

#include "core/FileSystem.h"
#include "core/Text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Reads a file line by line, in pieces of a fixed size, so that only the lines a caller keeps
// take memory. Each CR LF pair, each lone CR and each lone LF ends a line, and the end of the
// file ends the last one (a line break at the very end adds no empty line). Every other byte,
// NUL and 0x80 to 0xFF included, is part of a line, and lines are whole whatever their length.
class TLineReader {
public:
    // Opens the file at path. byteLimit is the most bytes the file may hold.
    // Throws EFOpenError when there is no regular file at path (a folder, a FIFO or a device is
    // refused without being read) or it cannot be opened, ECapacityError when it is larger than
    // byteLimit.
    TLineReader(const Text& path, std::size_t byteLimit);

    // The file's size when it was opened.
    [[nodiscard]] std::uint64_t FileSize() const { return FFile.Size; }

    // The next line, or nothing at the end of the file. The view is valid until the next call.
    // Throws EFOpenError when reading fails (a disk error) and ECapacityError once more than
    // byteLimit bytes have been read.
    [[nodiscard]] std::optional<std::string_view> Next();

    // Appends the next line's bytes to text, or gives false at the end of the file. A long line
    // goes straight into text, piece by piece, without a copy of its own on the way.
    // Throws as Next.
    bool AppendNext(Text& text);

    // Skips lines up to the next one whose first character other than spaces and tabs is first,
    // and gives that line as Next does, or nothing at the end of the file. The lines skipped are
    // only searched for that character, so a file goes by at about the speed of reading it.
    // Throws as Next.
    [[nodiscard]] std::optional<std::string_view> NextStartingWith(char first);

private:
    enum class TLineFound { None, InPiece, Appended };
    TLineFound FindLine(Text* longLine, std::string_view& line);
    [[nodiscard]] std::size_t LineStartBefore(std::size_t end) const;
    bool ReadPiece();
    [[nodiscard]] std::size_t FindByte(char byte) const;

    Text FPath;
    std::size_t FByteLimit;
    std::size_t FBytesRead = 0;
    TRegularFile FFile;
    std::vector<char> FPiece;
    std::size_t FPosition = 0;      // next unread byte of FPiece
    std::size_t FPieceEnd = 0;      // bytes of FPiece filled
    std::size_t FNextCR = 0;        // next CR at or after FPosition in the piece, or FPieceEnd
    std::size_t FNextLF = 0;        // the same for LF
    Text FLongLine;                 // a line cut by the end of a piece, which Next hands out
    bool FAfterCR = false;          // the last piece ended with a CR, which an LF would join
};
