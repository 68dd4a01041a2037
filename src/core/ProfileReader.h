#pragma once

#include "core/LineList.h"
#include "core/Text.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// Reads settings by section and key from the lines of an INI file, with the rules of the Windows
// profile functions that the old Morvo versions wrote their files for:
// - A section header is a line whose first non-blank character is "[" and which holds a "]"
//   after it; the section's name is the text between the "[" and the last "]", blanks trimmed.
//   Lines before the first header form a section with the empty name.
// - Section and key names match whatever their ASCII letter case and without the blanks around
//   them. Only the first section of a name is searched, and the first key of a name in it wins.
// - A key line holds "="; the key is the text before the first "=", the value the text after it.
//   A line without "=" is no key. There are no comment lines: ";Key=1" holds the key ";Key".
// - Blanks and tabs around a value are dropped, then one pair of matching quotes ("..." or
//   '...') around it; ";" and "#" after a value are part of it.
// - A UTF-8 byte-order mark at the start of the file is skipped. Every other byte, NUL and 0x80
//   to 0xFF included, is an ordinary byte; nothing is converted to another code page.
class TProfileReader {
public:
    // The longest text a read gives: values and defaults are cut to this many bytes, as the
    // Windows function reads into a buffer of 2048 bytes.
    static constexpr std::size_t MaxValueLength = 2047;

private:
    // A key line of a section: its key, and its value as a read gives it.
    struct TSetting {
        Text Key;
        Text Value;
    };
    struct TSection {
        bool Found = false;
        std::vector<TSetting> Settings;
    };

public:
    // The name of the section that line opens by the rules above, or nothing when it opens none.
    [[nodiscard]] static std::optional<std::string_view> SectionName(std::string_view line);

    // Looks into sections by the rules above in lines that are shown to it one by one, from the
    // first line of the file on. The reader reads its file through one; a caller that reads the
    // file for purposes of its own shows it the same lines and then gives it to a reader, so
    // that the file is not read again for its settings. Of a section it keeps only the keys and
    // their values, cut as a read gives them, so a long line costs it little memory.
    class TSectionScan {
    public:
        // sections: the names of the sections to look into, any letter case, blanks aside.
        explicit TSectionScan(std::span<const std::string_view> sections);
        explicit TSectionScan(std::initializer_list<std::string_view> sections)
            : TSectionScan(std::span(sections.begin(), sections.size()))
        {
        }

        // The next line of the file, its line break left out, and the first line's byte-order
        // mark (see WithoutByteOrderMark). The view need not outlive the call. A caller may leave
        // out a line that changes nothing: outside the sections looked into, one that opens no
        // section.
        void Line(std::string_view line);

        // True while the lines shown belong to one of the sections looked into: then every line
        // matters. Outside them only the lines that open a section do.
        [[nodiscard]] bool InSection() const { return FCurrent != NoSection; }

        // True once every section looked into has been found and has ended: later lines change
        // nothing.
        [[nodiscard]] bool Finished() const { return FStillToFind == 0 && !InSection(); }

    private:
        friend class TProfileReader;

        static constexpr std::size_t NoSection = SIZE_MAX;

        // The index of the first section looked into of that name and not found yet; NoSection
        // when there is none.
        [[nodiscard]] std::size_t FirstToFind(std::string_view name) const;

        // Each section looked into, by lower-case name, in the order asked.
        std::vector<std::pair<Text, TSection>> FSections;
        std::size_t FStillToFind = 0;
        std::size_t FCurrent = NoSection; // the section the lines shown now belong to
    };

    // Reads from the file at path, which need not exist: a missing file gives every default.
    // Nothing is read yet. A file of more than byteLimit bytes is refused when it is read.
    explicit TProfileReader(Text path, std::size_t byteLimit = TLineList::DefaultCapacity);

    // As above, but the sections that scan looked into are taken from it, and only other sections
    // are read from the file. scan must have been shown every line of the file, or all of them up
    // to the point where it was Finished.
    TProfileReader(Text path, std::size_t byteLimit, TSectionScan scan);

    // The value of key in section. When the file, the section or the key is absent: defaultValue
    // with its trailing blanks and one pair of quotes around it dropped. A key present with
    // nothing after its "=" gives an empty text, not the default.
    // The file is read on the first look into a section (a read, HasSection or ReadSections), and
    // only up to that section's end; later looks into the same section do not touch the file
    // again. Of a section the reader keeps only its keys and their values (see TSectionScan).
    // Throws EFOpenError when the file exists but cannot be read (or is not a regular file),
    // ECapacityError when it is larger than byteLimit.
    [[nodiscard]] Text ReadString(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) const;

    // True when the file holds a section of that name, found as ReadString finds it (the first
    // header that names it); a section with no settings counts. A missing file holds none.
    // Reads and throws as ReadString.
    [[nodiscard]] bool HasSection(std::string_view section) const;

    // Looks into every named section not looked into yet, all in one pass over the file, which
    // ends once the last of them to be found has ended: for a caller who needs several sections,
    // the file is read once. Throws as ReadString; the sections are then not looked into.
    void ReadSections(std::initializer_list<std::string_view> sections) const;

private:
    [[nodiscard]] const TSection& Section(std::string_view name) const;
    void Keep(TSectionScan&& scan) const;

    Text FPath;
    std::size_t FByteLimit;
    // Each section looked into so far, by lower-case name; an absent section is not Found.
    mutable std::map<Text, TSection> FSections;
};
