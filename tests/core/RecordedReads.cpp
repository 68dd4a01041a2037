/*
 * Loads the recorded profile reads from the test data table into TRecordedRead rows. The first
 * line holds column names and is skipped, and each further line is split at tabs. Only rows of
 * exactly six fields are kept, so blank or malformed lines drop out. The five fields after the
 * case name have their escapes undone, and a raw file field of "<NOFILE>" marks a read of a
 * missing file.
 */
#include "RecordedReads.h"

#include "TempFolder.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Undoes the escapes of the recording: \\, \r, \n, \t and \xNN.
Text Unescape(std::string_view field)
{
    Text bytes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash as the last character has nothing to escape, so it is kept as it is.
        if (field[i] != '\\' || i + 1 == field.size()) {
            bytes += field[i];
            continue;
        }
        // Any other escaped character, such as a second backslash, stands for itself.
        const char kind = field[++i];
        if (kind == 'r')
            bytes += '\r';
        else if (kind == 'n')
            bytes += '\n';
        else if (kind == 't')
            bytes += '\t';
        else if (kind == 'x') {
            // The two characters after x are read as hexadecimal, so \x0A gives byte 10; i then
            // moves past them.
            bytes += static_cast<char>(std::stoi(Text(field.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else
            bytes += kind;
    }
    return bytes;
}

} // namespace

std::vector<TRecordedRead> RecordedReads()
{
    const Text table = ReadFileBytes(MORVO_TEST_DATA "/profile-reader-cases.tsv");
    std::vector<TRecordedRead> reads;
    std::size_t rowStart = table.find('\n') + 1; // past the column names
    while (rowStart < table.size()) {
        // The last row may have no line break after it; clamping npos to the table's end still
        // reads that row.
        const std::size_t rowEnd = std::min(table.find('\n', rowStart), table.size());
        std::vector<std::string_view> fields;
        std::string_view row = std::string_view(table).substr(rowStart, rowEnd - rowStart);
        for (std::size_t tab; (tab = row.find('\t')) != std::string_view::npos; row.remove_prefix(tab + 1))
            fields.push_back(row.substr(0, tab));
        fields.push_back(row);
        if (fields.size() == 6)
            reads.push_back({Text(fields[0]), Unescape(fields[1]), Unescape(fields[2]), Unescape(fields[3]),
                             Unescape(fields[4]), Unescape(fields[5]), fields[1] != "<NOFILE>"});
        rowStart = rowEnd + 1;
    }
    return reads;
}
