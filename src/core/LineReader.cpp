#include "core/LineReader.h"

#include "core/Exception.h"

#include <algorithm>
#include <cstring>

TLineReader::TLineReader(const Text& path, std::size_t byteLimit, std::size_t pieceSize)
    : FPath(path)
    , FByteLimit(byteLimit)
    , FFile(OpenRegularFile(path))
{
    if (!FFile.Stream)
        throw EFOpenError(FPath, FFile.Failure);
    if (FFile.Size > FByteLimit)
        throw ECapacityError();
    // A small file fits one piece of its own size; one byte more lets the first read see the end.
    FPiece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(std::max<std::size_t>(pieceSize, 1), FFile.Size + 1)));
}

std::optional<std::string_view> TLineReader::NextAcrossPieces()
{
    FLongLine.clear();
    std::string_view line;
    switch (FindLine(FLongLine, line)) {
    case TLineFound::None:
        return std::nullopt;
    case TLineFound::InPiece:
        return line;
    case TLineFound::Appended:
        break;
    }
    return std::string_view(FLongLine);
}

bool TLineReader::AppendNext(Text& text)
{
    std::string_view line;
    const TLineFound found = FindLine(text, line);
    if (found == TLineFound::InPiece)
        text.append(line);
    return found != TLineFound::None;
}

std::string_view TLineReader::PeekLines(std::size_t bytes)
{
    if (FPosition == FPieceEnd && !ReadPiece())
        return {};
    const std::size_t from = FPosition + std::min(bytes, (FPieceEnd - FPosition) / 2);
    const std::size_t lineEnd = std::min(FindByte('\r', from), FindByte('\n', from));
    if (lineEnd == FPieceEnd)
        return {};
    std::size_t runEnd = lineEnd + 1;
    if (FPiece[lineEnd] == '\r' && runEnd < FPieceEnd && FPiece[runEnd] == '\n')
        ++runEnd;
    return std::string_view(FPiece.data() + FPosition, runEnd - FPosition);
}

// Finds the next line. A line that lies whole in the current piece is given as a view into it;
// a line cut by the end of a piece is appended to longLine instead, its parts as they come.
TLineReader::TLineFound TLineReader::FindLine(Text& longLine, std::string_view& line)
{
    bool appended = false;
    for (;;) {
        if (FPosition == FPieceEnd && !ReadPiece()) {
            // The end of the file ends a line that was begun.
            return appended ? TLineFound::Appended : TLineFound::None;
        }
        const std::size_t lineEnd = LineEndInPiece();
        const std::string_view text(FPiece.data() + FPosition, lineEnd - FPosition);
        if (lineEnd == FPieceEnd) {
            longLine.append(text);
            appended = true;
            FPosition = FPieceEnd;
            continue;
        }
        PassLineBreak(lineEnd);
        if (!appended) {
            line = text;
            return TLineFound::InPiece;
        }
        longLine.append(text);
        return TLineFound::Appended;
    }
}

bool TLineReader::ReadPiece()
{
    do {
        const std::size_t got = std::fread(FPiece.data(), 1, FPiece.size(), FFile.Stream.get());
        if (got == 0) {
            if (std::ferror(FFile.Stream.get()))
                throw EFOpenError(FPath, SystemReason(LastSystemError()));
            return false;
        }
        FBytesRead += got;
        if (FBytesRead > FByteLimit)
            throw ECapacityError();
        FPieceEnd = got;
        FPosition = 0;
        // An LF that follows a CR across the cut belongs to the same line break.
        if (FAfterCR) {
            FAfterCR = false;
            if (FPiece[0] == '\n')
                FPosition = 1;
        }
    } while (FPosition == FPieceEnd);
    FNextCR = FindByte('\r', FPosition);
    FNextLF = FindByte('\n', FPosition);
    return true;
}
