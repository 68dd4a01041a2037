#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Past its first 3000 lines, a long old file is mostly one list section's entries, and each of
// them is counted for the account of the conversion. Counted line by line, they would cost more
// than reading the file; these functions count a run of them at once.

// A plain entry shows at its first byte what it is: a byte above ';' other than '['. Such a line
// is an entry (see KindOfLine): not empty, not blank, no comment and no section header, so neither
// the account nor the settings reader needs to look at it further. Other lines may be entries
// too; they are looked at one by one.
[[nodiscard]] constexpr bool IsPlainFirstByte(char byte)
{
    return static_cast<unsigned char>(byte) > ';' && byte != '[';
}

// The number of lines of run when every one of them is a plain entry; nothing when some line must
// be looked at, or when the run holds a CR that ends a line on its own before its last byte (the
// lines are counted by their LFs; a file with such line breaks is read line by line).
// run: whole lines, each with its line break (a CR LF pair, a lone CR or a lone LF), as
// TLineReader::PeekLines gives them; its last byte is a line break, and the first byte of the
// next run, whatever it is, does not count.
[[nodiscard]] std::optional<std::size_t> PlainEntryCount(std::string_view run);
