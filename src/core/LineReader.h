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

// Reads a file line by line, or in runs of whole lines for a caller that can take many at once,
// in pieces of a fixed size, so that only the lines a caller keeps take memory. Each CR LF pair, each lone CR and each lone LF ends a line, and the end of the
// file ends the last one (a line break at the very end adds no empty line). Every other byte,
// NUL and 0x80 to 0xFF included, is part of a line, and lines are whole whatever their length.
class TLineReader {
public:
    // How many bytes the reader takes from the file at a time, unless told otherwise: small enough
    // to stay in the processor's cache while it is split into lines, large enough to make few
    // system calls.
    static constexpr std::size_t DefaultPieceSize = std::size_t{256} * 1024;

    // Opens the file at path. byteLimit is the most bytes the file may hold; pieceSize, how many
    // bytes are read at a time (tests cut files at chosen places with small pieces).
    // Throws EFOpenError when there is no regular file at path (a folder, a FIFO or a device is
    // refused without being read) or it cannot be opened, ECapacityError when it is larger than
    // byteLimit.
    TLineReader(const Text& path, std::size_t byteLimit, std::size_t pieceSize = DefaultPieceSize);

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

    // A run of the lines that follow, for a caller that can take many lines at once: their bytes,
    // each line with its line break, as a view into the piece read, valid until the reader moves.
    // The run ends at the first line break at or after `bytes` bytes on, or half-way through the
    // rest of the piece when that comes first, so that the last lines of a piece still come in
    // runs. Empty at the end of the file and when that line break is not in the piece (the lines
    // there are read with Next). The reader does not move: SkipLines passes the run, or Next reads
    // its lines one by one until Passed. Throws as Next.
    [[nodiscard]] std::string_view PeekLines(std::size_t bytes);

    // Moves past a run that PeekLines gave, without looking at its lines.
    void SkipLines(std::string_view run) { PassLineBreak(PiecePosition(run.data() + run.size()) - 1); }

    // True once Next has given the last line of a run that PeekLines gave; asked only while
    // reading the run's lines, from the moment PeekLines gave it until this first holds.
    [[nodiscard]] bool Passed(std::string_view run) const
    {
        return FPosition >= PiecePosition(run.data() + run.size());
    }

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
            FNextCR = FindByte('\r', FPosition);
        if (FNextLF < FPosition)
            FNextLF = FindByte('\n', FPosition);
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

    // The position of the first byte at or after from in the piece, or FPieceEnd.
    [[nodiscard]] std::size_t FindByte(char byte, std::size_t from) const
    {
        const void* found = std::memchr(FPiece.data() + from, byte, FPieceEnd - from);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - FPiece.data()) : FPieceEnd;
    }

    bool ReadPiece();

    [[nodiscard]] std::size_t PiecePosition(const char* byte) const
    {
        return static_cast<std::size_t>(byte - FPiece.data());
    }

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
