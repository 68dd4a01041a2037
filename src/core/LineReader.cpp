#include "core/LineReader.h"

#include "core/Exception.h"

#include <algorithm>
#include <cstring>

namespace {

// Small enough to stay in the processor's cache while it is split into lines, large enough to
// make few system calls.
constexpr std::size_t PieceSize = std::size_t{256} * 1024;

} // namespace

TLineReader::TLineReader(const Text& path, std::size_t byteLimit)
    : FPath(path)
    , FByteLimit(byteLimit)
    , FFile(OpenRegularFile(path))
{
    if (!FFile.Stream)
        throw EFOpenError(FPath);
    if (FFile.Size > FByteLimit)
        throw ECapacityError();
    // A small file fits one piece of its own size; one byte more lets the first read see the end.
    FPiece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(PieceSize, FFile.Size + 1)));
}

std::optional<std::string_view> TLineReader::Next()
{
    FLongLine.clear();
    std::string_view line;
    switch (FindLine(&FLongLine, line)) {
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
    const TLineFound found = FindLine(&text, line);
    if (found == TLineFound::InPiece)
        text.append(line);
    return found != TLineFound::None;
}

std::optional<std::string_view> TLineReader::NextStartingWith(char first)
{
    constexpr std::string_view Blanks = " \t";
    for (;;) {
        if (FPosition == FPieceEnd && !ReadPiece())
            return std::nullopt;
        // FPosition is where a line starts. A line that starts with first, or whose blanks run on
        // into the next piece, is read whole and looked at.
        const std::string_view piece(FPiece.data(), FPieceEnd);
        const std::size_t text = std::min(piece.find_first_not_of(Blanks, FPosition), FPieceEnd);
        if (text == FPieceEnd || piece[text] == first) {
            const auto line = Next();
            const auto lineText = line ? line->find_first_not_of(Blanks) : std::string_view::npos;
            if (!line || (lineText != std::string_view::npos && (*line)[lineText] == first))
                return line;
            continue;
        }
        // The next line that may qualify is the one of the next first in the piece (or the last
        // line of the piece, which may run on into the next one): go to its start, or past the
        // line here when that is the same line.
        const std::size_t found = std::min(piece.find(first, text), FPieceEnd);
        const std::size_t lineStart = LineStartBefore(found);
        if (lineStart == std::string_view::npos) {
            std::string_view skipped;
            FindLine(nullptr, skipped);
            continue;
        }
        FPosition = lineStart;
        if (piece[lineStart - 1] == '\r' && lineStart == FPieceEnd)
            FAfterCR = true;
    }
}

// The position just after the last line break before end, at FPosition or later; npos when
// there is none.
std::size_t TLineReader::LineStartBefore(std::size_t end) const
{
    for (std::size_t index = end; index > FPosition; --index)
        if (FPiece[index - 1] == '\r' || FPiece[index - 1] == '\n')
            return index;
    return std::string_view::npos;
}

// Finds the next line. A line that lies whole in the current piece is given as a view into it;
// a line cut by the end of a piece is appended to longLine instead, its parts as they come, or
// passed over when longLine is null.
TLineReader::TLineFound TLineReader::FindLine(Text* longLine, std::string_view& line)
{
    bool appended = false;
    for (;;) {
        if (FPosition == FPieceEnd && !ReadPiece()) {
            // The end of the file ends a line that was begun.
            return appended ? TLineFound::Appended : TLineFound::None;
        }
        // The next CR and the next LF are searched separately, each only again once it has
        // been passed, so every byte is looked at about twice whatever the line breaks are.
        if (FNextCR < FPosition)
            FNextCR = FindByte('\r');
        if (FNextLF < FPosition)
            FNextLF = FindByte('\n');
        const std::size_t lineEnd = std::min(FNextCR, FNextLF);
        const std::string_view text(FPiece.data() + FPosition, lineEnd - FPosition);
        if (lineEnd == FPieceEnd) {
            if (longLine)
                longLine->append(text);
            appended = true;
            FPosition = FPieceEnd;
            continue;
        }
        FPosition = lineEnd + 1;
        if (FPiece[lineEnd] == '\r') {
            if (FPosition == FPieceEnd)
                FAfterCR = true;
            else if (FPiece[FPosition] == '\n')
                ++FPosition;
        }
        if (!appended) {
            line = text;
            return TLineFound::InPiece;
        }
        if (longLine)
            longLine->append(text);
        return TLineFound::Appended;
    }
}

bool TLineReader::ReadPiece()
{
    do {
        const std::size_t got = std::fread(FPiece.data(), 1, FPiece.size(), FFile.Stream.get());
        if (got == 0) {
            if (std::ferror(FFile.Stream.get()))
                throw EFOpenError(FPath);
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
    FNextCR = FindByte('\r');
    FNextLF = FindByte('\n');
    return true;
}

std::size_t TLineReader::FindByte(char byte) const
{
    const void* found = std::memchr(FPiece.data() + FPosition, byte, FPieceEnd - FPosition);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - FPiece.data()) : FPieceEnd;
}
