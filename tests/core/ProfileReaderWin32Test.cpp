// Our profile reader held against the system's own GetPrivateProfileStringA, which the old Morvo
// versions read their files with. Windows only (under Wine in the tests).

#include "core/Path.h"
#include "core/ProfileReader.h"

#include "RecordedReads.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>

namespace {

// What the system's reader gives, with the buffer of 2048 bytes that our reader's limit copies.
Text SystemRead(const Text& path, const Text& section, const Text& key, const Text& defaultValue)
{
    char value[2048];
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), value,
                                                  sizeof value, path.c_str());
    return Text(value, length);
}

// bytes with everything outside printable ASCII as \xNN, for a message that shows every byte.
Text Escaped(std::string_view bytes)
{
    Text text;
    for (unsigned char c : bytes) {
        char hex[5];
        if (c >= 0x20 && c < 0x7F && c != '\\')
            text += static_cast<char>(c);
        else {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += hex;
        }
    }
    return text;
}

// Makes INI files and reads of them from a fixed seed, so that every run checks the same cases:
// sections and keys in any letter case and with blanks around them, repeated and missing ones,
// headers without their "]" or with two, quotes in pairs and alone, lines that start with ";" or
// "#" (keys to the system, no comments), lines without "=",
// values and defaults past the 2047 bytes a read gives, and all three kinds of line break. It
// makes no NUL byte and no byte-order mark: there our reader keeps to its own rules on purpose.
class TProfileCaseGenerator {
public:
    explicit TProfileCaseGenerator(std::uint32_t seed) : FRandom(seed) {}

    Text File()
    {
        Text file;
        const int lines = Below(14);
        for (int line = 0; line < lines; ++line)
            file += Line() + LineBreak();
        return file;
    }

    Text SectionName() { return Blanks() + Pick({"MorvoConfigs", "morvoconfigs", "Other", "A", "a b", "x]y", ""}) + Blanks(); }
    Text KeyName() { return Blanks() + Pick({"MorvoPass", "MORVOPASS", "Key", "k", "a b", ";k", "[k]", ""}) + Blanks(); }
    Text Default() { return Pick({"", "dflt", " dflt  ", "\"q\"", "'q' ", "\"q", " \t"}) + Text(Below(4) == 0 ? 2100 : 0, 'd'); }

private:
    int Below(int n) { return static_cast<int>(FRandom() % static_cast<std::uint32_t>(n)); }
    Text Pick(std::initializer_list<const char*> choices) { return *(choices.begin() + Below(static_cast<int>(choices.size()))); }
    Text Blanks() { return Pick({"", "", "", " ", "\t", "  \t "}); }
    Text LineBreak() { return Pick({"\r\n", "\r\n", "\r\n", "\n", "\r"}); }

    Text Value()
    {
        Text value = Pick({"1", "secret", "two words", "a;b", "a # b", "x=y", "\xE9t\xE9", "", "[v]"});
        switch (Below(6)) {
        case 0: return "\"" + Blanks() + value + Blanks() + "\"";
        case 1: return "'" + value + "'";
        case 2: return "\"" + value + "'";
        case 3: return Text(static_cast<std::size_t>(2040 + Below(20)), 'v') + value;
        default: return value;
        }
    }

    Text Line()
    {
        switch (Below(9)) {
        case 0:
        case 1: return Blanks() + "[" + SectionName() + "]" + Pick({"", "", " ; note", "x]"});
        case 2: return Blanks() + "[" + SectionName();
        case 3: return Pick({";", "#", " ;"}) + KeyName() + "=" + Value();
        case 4: return Pick({"", "no equals here", "  ", ";[MorvoConfigs]", ";[Other]"});
        default: return KeyName() + "=" + Blanks() + Value() + Blanks();
        }
    }

    std::mt19937 FRandom;
};

} // namespace

TEST(ProfileReaderOnWindows, AgreesWithTheSystemOnEveryRecordedRead)
{
    const TTempFolder folder;
    int index = 0;
    for (const auto& read : RecordedReads()) {
        // A file of its own for each read: the system keeps files it has read in memory, and a
        // rewritten file of the same name and time could be answered from there.
        const Text path = folder / ("read-" + std::to_string(index++) + ".ini");
        if (read.FileExists)
            folder.Write(ExtractFileName(path), read.FileContent);
        EXPECT_EQ(Escaped(TProfileReader(path).ReadString(read.Section, read.Key, read.Default)),
                  Escaped(SystemRead(path, read.Section, read.Key, read.Default)))
            << read.Case;
    }
}

TEST(ProfileReaderOnWindows, AgreesWithTheSystemOnGeneratedFiles)
{
    constexpr int Files = 2000, ReadsPerFile = 3;
    const TTempFolder folder;
    TProfileCaseGenerator generate(20240917);
    for (int fileIndex = 0; fileIndex < Files; ++fileIndex) {
        const Text content = generate.File();
        const Text path = folder.Write("generated-" + std::to_string(fileIndex) + ".ini", content);
        const TProfileReader reader(path);
        for (int read = 0; read < ReadsPerFile; ++read) {
            const Text section = generate.SectionName(), key = generate.KeyName(), defaultValue = generate.Default();
            EXPECT_EQ(Escaped(reader.ReadString(section, key, defaultValue)),
                      Escaped(SystemRead(path, section, key, defaultValue)))
                << "file " << Escaped(content) << "\nsection " << Escaped(section) << ", key " << Escaped(key)
                << ", default " << Escaped(defaultValue);
        }
    }
}
