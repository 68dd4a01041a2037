#include "core/ProfileReader.h"

#include "core/Exception.h"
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
    ASSERT_GT(reads.size(), 60u);
    for (const auto& read : reads) {
        const TTempFolder folder;
        const Text path = read.FileExists ? folder.Write("Morvo53.ini", read.FileContent) : folder / "Morvo53.ini";
        EXPECT_EQ(TProfileReader(path).ReadString(read.Section, read.Key, read.Default), read.Value) << read.Case;
    }
}

TEST(ProfileReader, SkipsAByteOrderMarkAndKeepsEveryOtherByte)
{
    EXPECT_EQ(ReadOnce("\xEF\xBB\xBF[MorvoConfigs]\r\nA=1\r\n", "MorvoConfigs", "A", "d"), "1");
    EXPECT_EQ(ReadOnce("\xEF\xBB\xBF" "A=global\r\n", "", "A", "d"), "global");
    // Only at the very start of the file.
    EXPECT_EQ(ReadOnce("\r\n\xEF\xBB\xBF[MorvoConfigs]\r\nA=1\r\n", "MorvoConfigs", "A", "d"), "d");
    EXPECT_EQ(ReadOnce(Text("[MorvoConfigs]\r\nA=x\0y\xFF\r\n", 23), "MorvoConfigs", "A", "d"),
              Text("x\0y\xFF", 4));
}

TEST(ProfileReader, ReadsASectionFromTheFileOnce)
{
    const TTempFolder folder;
    const Text path = folder.Write("Morvo53.ini", "[MorvoConfigs]\r\nA=1\r\nB=2\r\n");
    const TProfileReader reader(path);
    EXPECT_EQ(reader.ReadString("MorvoConfigs", "A", "d"), "1");
    std::filesystem::remove(path);
    EXPECT_EQ(reader.ReadString("MORVOCONFIGS", "B", "d"), "2");
}

TEST(ProfileReader, AFileThatCannotBeReadIsAnError)
{
    const TTempFolder folder;
    std::filesystem::create_directory(folder / "Morvo53.ini");
    EXPECT_THROW((void)TProfileReader(folder / "Morvo53.ini").ReadString("MorvoConfigs", "A", "d"), EFOpenError);
    const Text path = folder.Write("big.ini", "[MorvoConfigs]\r\nA=1\r\n");
    EXPECT_THROW((void)TProfileReader(path, 10).ReadString("MorvoConfigs", "A", "d"), ECapacityError);
}
