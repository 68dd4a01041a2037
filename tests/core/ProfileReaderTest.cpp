/*
 * Tests TProfileReader, which answers ReadString(section, key, default) from an INI file. It is
 * checked against the recorded answers of the Windows profile reader and against chosen cases.
 * ReadOnce writes the content into a temporary file of its own and makes one read. The reader
 * reads a section from the file only once, so later reads need no file. A TSectionScan filled line
 * by line elsewhere can also be handed to the reader in place of its own reading.
 */
#include "core/ProfileReader.h"

#include "core/Exception.h"
#include "core/LineReader.h"
#include "RecordedReads.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

Text ReadOnce(const Text& fileContent, std::string_view section, std::string_view key,
              std::string_view defaultValue)
{
    const TTempFolder folder;
    return TProfileReader(folder.Write("Morvo53.ini", fileContent)).ReadString(section, key, defaultValue);
}

} // namespace

TEST(ProfileReader, GivesTheRecordedAnswerForEveryRecordedRead)
{
    const auto reads = RecordedReads();
    // Guards against a missing or cut-short table, which would let the loop pass without checking
    // anything.
    ASSERT_GT(reads.size(), 60u);
    for (const auto& read : reads) {
        const TTempFolder folder;
        // A read recorded without a file gets a path in the empty folder, so the recorded answer
        // for a missing file is what gets checked.
        const Text path = read.FileExists ? folder.Write("Morvo53.ini", read.FileContent) : folder / "Morvo53.ini";
        EXPECT_EQ(TProfileReader(path).ReadString(read.Section, read.Key, read.Default), read.Value) << read.Case;
    }
}

TEST(ProfileReader, ASectionScannedInAnotherReadingGivesTheSameAnswers)
{
    for (const auto& read : RecordedReads()) {
        if (!read.FileExists)
            continue;
        const TTempFolder folder;
        const Text path = folder.Write("Morvo53.ini", read.FileContent);
        TProfileReader::TSectionScan scan{read.Section};
        {
            // The block closes the line reader before the file is removed, because Windows may
            // refuse to remove a file that is still open.
            TLineReader lines(path, TLineList::DefaultCapacity);
            // Only the first line loses a byte-order mark, the same handling the reader's own
            // reading gives a file.
            for (bool firstLine = true; const auto line = lines.Next(); firstLine = false)
                scan.Line(firstLine ? WithoutByteOrderMark(*line) : *line);
        }
        // The reader has what it needs: the file is not read again.
        std::filesystem::remove(path);
        // With the file gone, the answer can only come from the finished scan.
        const TProfileReader reader(path, TLineList::DefaultCapacity, std::move(scan));
        EXPECT_EQ(reader.ReadString(read.Section, read.Key, read.Default), read.Value) << read.Case;
    }
}

TEST(ProfileReader, SkipsAByteOrderMarkAndKeepsEveryOtherByte)
{
    EXPECT_EQ(ReadOnce("\xEF\xBB\xBF[MorvoConfigs]\r\nA=1\r\n", "MorvoConfigs", "A", "d"), "1");
    // Keys above the first header are read with the empty section name.
    EXPECT_EQ(ReadOnce("\xEF\xBB\xBF" "A=global\r\n", "", "A", "d"), "global");
    // Only at the very start of the file.
    EXPECT_EQ(ReadOnce("\r\n\xEF\xBB\xBF[MorvoConfigs]\r\nA=1\r\n", "MorvoConfigs", "A", "d"), "d");
    // The explicit length keeps the bytes after the NUL, where a plain C string would end; the
    // value keeps the NUL and the 0xFF byte.
    EXPECT_EQ(ReadOnce(Text("[MorvoConfigs]\r\nA=x\0y\xFF\r\n", 23), "MorvoConfigs", "A", "d"),
              Text("x\0y\xFF", 4));
}

TEST(ProfileReader, ALineStartingWithASemicolonIsAKeyLikeAnyOther)
{
    // As the system's reader answers them: ";" starts no comment, in any place of the file.
    struct TCase {
        const char* Name;
        Text File;
        const char* Section;
        const char* Key;
        Text Value;
    };
    // Every read passes "d" as the default, so an expected "d" means the key was not found. For
    // example, "; k" is a different key from ";k", and ";[T]" is a key line, not a header, so j
    // stays in section S.
    const TCase cases[] = {
        {"asked for by its name", "[S]\r\n;k=v\r\n", "S", ";k", "v"},
        {"indented, asked with blanks", "[S]\r\n  ;k=v\r\n", "S", "  ;k", "v"},
        {"blank after the semicolon", "[S]\r\n; k=v\r\n", "S", ";k", "d"},
        {"the first of two", "[S]\r\n;k=1\r\n;k=2\r\n", "S", ";k", "1"},
        {"no other key's value", "[S]\r\n;k=v\r\nk=w\r\n", "S", "k", "w"},
        {"a password behind it", "[MorvoConfigs]\r\n;MorvoPass=x\r\n", "MorvoConfigs", "MorvoPass", "d"},
        {"before the first header", ";k=v\r\n[S]\r\nk=w\r\n", "", ";k", "v"},
        {"without \"=\"", "[S]\r\n;k\r\n", "S", ";k", "d"},
        {"a header behind it is none", "[S]\r\nk=1\r\n;[T]\r\nj=2\r\n", "T", "j", "d"},
        {"so its lines stay in the section before", "[S]\r\nk=1\r\n;[T]\r\nj=2\r\n", "S", "j", "2"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ReadOnce(c.File, c.Section, c.Key, "d"), c.Value) << c.Name;
}

TEST(ProfileReader, ReadsASectionFromTheFileOnce)
{
    const TTempFolder folder;
    const Text path = folder.Write("Morvo53.ini", "[MorvoConfigs]\r\nA=1\r\nB=2\r\n");
    const TProfileReader reader(path);
    EXPECT_EQ(reader.ReadString("MorvoConfigs", "A", "d"), "1");
    // After removal, the second answer can only come from the section kept by the first read; the
    // upper-case name also shows that sections match without regard to case.
    std::filesystem::remove(path);
    EXPECT_EQ(reader.ReadString("MORVOCONFIGS", "B", "d"), "2");
}

TEST(ProfileReader, AFileThatCannotBeReadIsAnError)
{
    const TTempFolder folder;
    std::filesystem::create_directory(folder / "Morvo53.ini");
    // A folder in place of the file cannot be opened as a file, which gives EFOpenError.
    EXPECT_THROW((void)TProfileReader(folder / "Morvo53.ini").ReadString("MorvoConfigs", "A", "d"), EFOpenError);
    const Text path = folder.Write("big.ini", "[MorvoConfigs]\r\nA=1\r\n");
    // A capacity of 10 is too small for this file, so the read throws ECapacityError.
    EXPECT_THROW((void)TProfileReader(path, 10).ReadString("MorvoConfigs", "A", "d"), ECapacityError);
}
