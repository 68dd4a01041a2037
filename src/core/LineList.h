#pragma once

#include "core/LineReader.h"
#include "core/Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// An ordered list of lines: the text of a memo, the lines of a file, the lines of a new file.
// The lines are stored one after another in a single byte buffer with an index of where each
// begins, so that a long file loads at about the speed of reading it and takes little more
// memory than its size.
class TLineList {
public:
    // How many bytes of line text a list holds at most, unless told otherwise.
    static constexpr std::size_t DefaultCapacity = std::size_t{256} * 1024 * 1024;
    // The line index counts in 32 bits, so no list can hold more than this.
    static constexpr std::size_t MaxCapacity = UINT32_MAX;

    // LoadFromFile keeps every line unless told otherwise.
    static constexpr std::size_t AllLines = SIZE_MAX;

    // Replaces the whole content with the lines of the file at path: all of them, or the first
    // lineLimit, in which case the rest of the file is not read at all. Each CR LF pair, each lone
    // CR and each lone LF ends a line, and the end of the file ends the last one (a line break at
    // the very end adds no empty line). Every other byte, NUL and 0x80 to 0xFF included, is kept,
    // and lines are kept whole whatever their length. The list then takes about the size of the
    // lines kept, and no more than that while it loads.
    // Throws EFOpenError when there is no regular file at path (a folder, a FIFO or a device is
    // refused without being read) or it cannot be read, ECapacityError when the file holds more
    // than Capacity() bytes, even with a lineLimit: a file too large for the list is refused as a
    // whole. Either way the list keeps its content and OnChange is not called.
    void LoadFromFile(const Text& path, std::size_t lineLimit = AllLines);

    // Appends the next line of reader as the new last line, read straight into the list so that a
    // long line takes no copy of its own on the way, and gives it as Strings would; nothing at the
    // end of the file. For a caller that reads a file for purposes of its own and keeps its lines:
    // the reader's byteLimit must be at most Capacity(). Throws what the reader throws; the list
    // is then unchanged.
    std::optional<std::string_view> AddNextLine(TLineReader& reader);

    // Gives back the room that Reserve made and the lines do not fill, when that is more than
    // the lines take.
    void ReleaseUnusedRoom();

    // Writes every line followed by CR LF to the file at path, creating or replacing it, as a
    // TFileReplacement (core/FileSystem.h) does: a hidden file in the same folder first, private
    // while it is written, then flushed to the disk and put in the place of path in one step, so
    // no reader ever sees half a file and a power cut leaves the old file or the new one. A link
    // at path is followed and stays. A replaced file keeps its permission bits (and its owner and
    // group, as far as the program may set them); a new file takes the permission bits of
    // permissionSource when it is given, else those new files get.
    // When backupPath is given and the file replaced holds other bytes than the list's, that file
    // is kept as backupPath (see TFileReplacement::Commit); a file that holds the same bytes is
    // replaced without one. Gives true when a backup was kept.
    // Throws EFCreateError, with the system's reason, when the file cannot be written or put in
    // place (the folder refuses new files, a folder or a read-only file of that name stands
    // there, the disk is full), or the backup cannot be kept; the file at path is then as it was
    // and no hidden file remains.
    bool SaveToFile(const Text& path, const Text& permissionSource = Text(), const Text& backupPath = Text()) const;

    // Whether the file at path holds exactly the bytes SaveToFile would write: every line
    // followed by CR LF. False when there is no file to read there.
    [[nodiscard]] bool IsSavedIn(const Text& path) const;

    // Writes every line followed by CR LF to stream and flushes it. Returns false when the
    // stream did not take every byte.
    [[nodiscard]] bool SaveToStream(std::FILE* stream) const;

    // Removes every line and gives their memory back.
    void Clear();

    // Appends line as the new last line, byte for byte.
    // Throws ECapacityError when the list would then hold more than Capacity() bytes; the list
    // is then unchanged.
    void Add(std::string_view line);

    // Appends the pieces, one after another, as one new last line: the same as Add of the joined
    // text, without the joined text's own copy. Throws as Add.
    void AddJoined(std::span<const std::string_view> pieces);

    // Replaces the whole content with the lines of source, which is left empty, without copying
    // them. The list keeps its own capacity and OnChange, which is called.
    void TakeLines(TLineList&& source);

    // Makes room for lines of this many bytes in all, so that adding them later makes no copies
    // of the lines held. The content does not change.
    void Reserve(std::size_t bytes);

    // The line at the 0-based index, as a view into the list, valid until the list next changes.
    // An index at or past the end gives an empty line: reading there is cheap and never fails.
    [[nodiscard]] std::string_view Strings(std::size_t index) const;

    [[nodiscard]] std::size_t Count() const { return FLineStarts.size(); }

    // The bytes of line text the list holds, line breaks not counted.
    [[nodiscard]] std::size_t TextSize() const { return FBytes.size(); }

    // The most bytes of line text (line breaks not counted) the list may hold; a file to load
    // may be at most this large. Applies to later loads and additions; a value above
    // MaxCapacity is taken as MaxCapacity.
    [[nodiscard]] std::size_t Capacity() const { return FCapacity; }
    void SetCapacity(std::size_t capacity);

    // Called after every change (load, clear, add), so that a view of the list can refresh.
    std::function<void()> OnChange;

private:
    void Changed() const;

    Text FBytes;                            // the bytes of every line, one after another
    std::vector<std::uint32_t> FLineStarts; // where each line begins in FBytes
    std::size_t FCapacity = DefaultCapacity;
};
