/*
 * Tests the path helpers: ExpandFileName turns a name into a full one against the process's
 * current folder, ExtractFilePath and ExtractFileName split a path at its last separator, and
 * FileExists answers true only for regular files. Tests that change the current folder save it
 * first and set it back with std::filesystem::current_path, because the current folder belongs to
 * the whole process. Cases behind _WIN32 checks cover what differs between the systems: drives,
 * backslashes, long-path prefixes, network names, devices and symbolic links.
 */
#include "core/Path.h"

#include "core/Exception.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Path, ExpandFileNameTakesARelativeNameFromTheCurrentFolder)
{
    const TTempFolder folder;
    const auto previous = std::filesystem::current_path();
    // While the temporary folder is current, a bare name and a name with a subfolder are both
    // joined to it.
    std::filesystem::current_path(folder.Path());
    EXPECT_EQ(ExpandFileName("Morvo53.ini"), folder / "Morvo53.ini");
    EXPECT_EQ(ExpandFileName("System/Morvo53.ini"), folder / "System/Morvo53.ini");
    // The folder is set back before the absolute name is checked, so that check cannot rely on the
    // current folder.
    std::filesystem::current_path(previous);
    EXPECT_EQ(ExpandFileName(folder / "Morvo53.ini"), folder / "Morvo53.ini");
    // An empty name stays empty and does not become the current folder.
    EXPECT_EQ(ExpandFileName(""), "");
}

#ifdef _WIN32
TEST(Path, ExpandFileNameMakesWindowsNamesFullAsTheSystemDoes)
{
    const TTempFolder folder;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    // The first two characters of the folder's path are its drive, as in "C:", so "C:Morvo53.ini"
    // resolves against that drive's current folder, which was just set to the temporary folder.
    const Text drive = folder.Path().string().substr(0, 2);
    EXPECT_EQ(ExpandFileName("System/../Morvo53.ini"), folder / "Morvo53.ini");
    EXPECT_EQ(ExpandFileName(drive + "Morvo53.ini"), folder / "Morvo53.ini") << "the drive's current folder";
    // A name in letters that no single-byte code page holds together keeps them all.
    EXPECT_EQ(ExpandFileName("\xC5\x81ukasz/\xE6\x97\xA5\xE6\x9C\xAC.ini"),
              folder / "\xC5\x81ukasz/\xE6\x97\xA5\xE6\x9C\xAC.ini");
    // Past the classic limit of 260 characters, and in the long-path spelling.
    const Text longName = Text(150, 'a') + "\\" + Text(150, 'b') + "\\Morvo53.ini";
    // folder / "" ends in a separator, so the expected name is the folder followed by the
    // 313-character relative name: 150 + 1 + 150 + 1 + 11.
    EXPECT_EQ(ExpandFileName(longName), (folder / "") + longName);
    EXPECT_EQ(ExpandFileName("\\\\?\\" + folder / longName), "\\\\?\\" + folder / longName);
    std::filesystem::current_path(previous);
    EXPECT_EQ(ExpandFileName("\\\\server\\share\\Morvo53.ini"), "\\\\server\\share\\Morvo53.ini");
    // Forward slashes in a network name come back as backslashes.
    EXPECT_EQ(ExpandFileName("//server/share/Morvo53.ini"), "\\\\server\\share\\Morvo53.ini");
}
#endif

TEST(Path, ExpandFileNameThatCannotBeMadeFullNamesTheFile)
{
#ifdef _WIN32
    // Longer than the 32,767 characters of the system's longest paths.
    const Text name = "C:\\" + Text(40000, 'a') + "\\Morvo53.ini";
#else
    // The current folder is gone.
    const auto previous = std::filesystem::current_path();
    // The folder is made current and is removed when its block closes, so a relative name has no
    // existing folder to be joined to.
    const Text name = "Morvo53.ini";
    {
        const TTempFolder folder;
        std::filesystem::current_path(folder.Path());
    }
#endif
    try {
        (void)ExpandFileName(name);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Path(), name);
    }
#ifndef _WIN32
    std::filesystem::current_path(previous);
#endif
}

TEST(Path, SplitsAtTheLastHostSeparator)
{
    struct TCase {
        Text Path, Folder, Name;
    };
    // Each case gives a path, its folder part with the final separator, and the name after it;
    // "/games/" splits into itself and an empty name.
    const TCase cases[] = {
        {"/games/Morvo53.ini", "/games/", "Morvo53.ini"},
        {"/Morvo5x/old.ini", "/Morvo5x/", "old.ini"},
        {"Morvo53.ini", "", "Morvo53.ini"},
        {"/games/", "/games/", ""},
        {"/", "/", ""},
        {"", "", ""},
#ifdef _WIN32
        // "\", "/" and the ":" after a drive letter all end a folder, mixed as a user types them.
        {"C:\\Games\\Morvo53\\System\\Morvo53.ini", "C:\\Games\\Morvo53\\System\\", "Morvo53.ini"},
        {"C:\\Games/Morvo5x\\old.ini", "C:\\Games/Morvo5x\\", "old.ini"},
        {"C:Morvo53.ini", "C:", "Morvo53.ini"},
        {"\\\\server\\share\\Morvo53.ini", "\\\\server\\share\\", "Morvo53.ini"},
#else
        // "\" and ":" are ordinary characters of a Linux file name.
        {"/games/C:\\Morvo5x\\old.ini", "/games/", "C:\\Morvo5x\\old.ini"},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.Path), c.Folder) << c.Path;
        EXPECT_EQ(ExtractFileName(c.Path), c.Name) << c.Path;
    }
}

TEST(Path, FileExistsOnlyForFiles)
{
    const TTempFolder folder;
    const Text file = folder.Write("Morvo53.ini", "x");
    // A folder with a file's name must give false, like a missing or empty name.
    std::filesystem::create_directory(folder / "Morvo52.ini");

    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder / "Morvo52.ini"));
    EXPECT_FALSE(FileExists(folder / "Morvo51.ini"));
    EXPECT_FALSE(FileExists(""));
}

#ifdef _WIN32
TEST(Path, FileExistsForNamesOfEveryScriptAndLength)
{
    const TTempFolder folder;
    const Text polish = folder.Write("\xC5\x81ukasz/Morvo53.ini", "x");
    const Text emoji = folder.Write("\xF0\x9F\x8E\xAE/Morvo53.ini", "x");
    const Text deep = folder.Write(Text(120, 'a') + "/" + Text(120, 'b') + "/" + Text(120, 'c') + "/Morvo53.ini", "x");
    // With the temporary folder in front, the three 120-character folders make the path longer
    // than 300 characters, past the classic limit.
    ASSERT_GT(deep.size(), 300U);

    EXPECT_TRUE(FileExists(polish));
    // An ASCII look-alike of the folder's name must not find the file.
    EXPECT_FALSE(FileExists(folder / "Lukasz/Morvo53.ini")) << "no look-alike";
    EXPECT_TRUE(FileExists(emoji));
    EXPECT_TRUE(FileExists(deep));
    EXPECT_TRUE(FileExists("\\\\?\\" + deep));
    // Only a folder lies at this path, so FileExists gives false.
    EXPECT_FALSE(FileExists(folder / (Text(120, 'a') + "/" + Text(120, 'b'))));
    EXPECT_FALSE(FileExists(folder / "NUL")) << "a device";
}
#endif

#ifndef _WIN32
// Windows gives symbolic links only to administrators, so there the test could not make them.
TEST(Path, FileExistsFollowsLinks)
{
    const TTempFolder folder;
    const Text file = folder.Write("Morvo53.ini", "x");
    std::filesystem::create_symlink(file, folder / "link.ini");
    // This link points at a file that is never written; FileExists follows links, so it gives true
    // for the first link and false for this one.
    std::filesystem::create_symlink(folder / "gone.ini", folder / "dangling.ini");

    EXPECT_TRUE(FileExists(folder / "link.ini"));
    EXPECT_FALSE(FileExists(folder / "dangling.ini"));
}
#endif
