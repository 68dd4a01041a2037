#pragma once

#include "core/FileSystem.h"
#include "core/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    [[nodiscard]] std::optional<std::string_view> Next()
    {
        // Every line of a long file may pass here, and most lie whole in the piece read: those
        // are found without a call.
        if (FPosition != FPieceEnd) {
            const std::size_t lineEnd = LineEndInPiece();
            if (lineEnd != FPieceEnd) {
                const std::string_view line(FPiece.data() + FPosition, lineEnd - FPosition);
                PassLineBreak(lineEnd);
                return line;
            }
        }
        return NextAcrossPieces();
    }

    // Appends the next line's bytes to text, or gives false at the end of the file. A long line
    // goes straight into text, piece by piece, without a copy of its own on the way.
    // Throws as Next.
    bool AppendNext(Text& text);

private:
    enum class TLineFound { None, InPiece, Appended };
    TLineFound FindLine(Text& longLine, std::string_view& line);
    [[nodiscard]] std::optional<std::string_view> NextAcrossPieces();

    // Where the line at FPosition ends in the piece: the position of its line break, or FPieceEnd
    // when the piece ends first. The next CR and the next LF are searched separately, each only
    // again once it has been passed, so every byte is looked at about twice whatever the line
    // breaks are.
    [[nodiscard]] std::size_t LineEndInPiece()
    {
        if (FNextCR < FPosition)
            FNextCR = FindByte('\r');
        if (FNextLF < FPosition)
            FNextLF = FindByte('\n');
        return std::min(FNextCR, FNextLF);
    }

    // Moves FPosition past the line break at lineEnd, a CR LF pair counting as one.
    void PassLineBreak(std::size_t lineEnd)
    {
        FPosition = lineEnd + 1;
        if (FPiece[lineEnd] == '\r') {
            if (FPosition == FPieceEnd)
                FAfterCR = true;
            else if (FPiece[FPosition] == '\n')
                ++FPosition;
        }
    }

    [[nodiscard]] std::size_t FindByte(char byte) const
    {
        const void* found = std::memchr(FPiece.data() + FPosition, byte, FPieceEnd - FPosition);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - FPiece.data()) : FPieceEnd;
    }

    bool ReadPiece();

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
