// Reading and saving on Windows, where a file can be read-only, held by another program, a device
// or a pipe, and where its permissions are an access list. Windows only (under Wine in the tests).

#include "core/Exception.h"
#include "core/FileSystem.h"
#include "core/LineList.h"

#include "LockedFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace {

TLineList NewLines()
{
    TLineList lines;
    lines.Add("[Morvo54.MorvoConfigs]");
    lines.Add("Morvopass=pw");
    return lines;
}

// Saves the new lines over path and gives the message of the error it throws, or "saved".
Text SaveOver(const Text& path, const Text& permissionSource = {})
{
    try {
        NewLines().SaveToFile(path, permissionSource);
        return "saved";
    } catch (const Exception& error) {
        return error.Message();
    }
}

void MakeReadOnly(const Text& path)
{
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
}

// The file's access list in the system's text form ("D:P(A;;FA;;;S-1-5-...)"), its entries in
// their order.
Text AccessList(const Text& path)
{
    PSECURITY_DESCRIPTOR description = nullptr;
    if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                              nullptr, &description)
        != ERROR_SUCCESS)
        return "<none>";
    char* text = nullptr;
    ConvertSecurityDescriptorToStringSecurityDescriptorA(description, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text,
                                                         nullptr);
    const Text list = text ? text : "<none>";
    LocalFree(text);
    LocalFree(description);
    return list;
}

// The test's user, as a security identifier in text.
Text UserSid()
{
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    char user[256];
    DWORD size = sizeof user;
    char* text = nullptr;
    if (!GetTokenInformation(token, TokenUser, user, size, &size)
        || !ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &text))
        text = nullptr;
    CloseHandle(token);
    const Text sid = text ? text : "";
    LocalFree(text);
    return sid;
}

// Writes a file that only the test's user may open: its access list is its own, inherited from
// nothing, with one entry for that user. Gives the file's path.
Text WritePrivate(const TTempFolder& folder, const std::string& name, const std::string& bytes)
{
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, FALSE};
    ConvertStringSecurityDescriptorToSecurityDescriptorA(("D:P(A;;FA;;;" + UserSid() + ")").c_str(), SDDL_REVISION_1,
                                                         &security.lpSecurityDescriptor, nullptr);
    const Text path = folder / name;
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    LocalFree(security.lpSecurityDescriptor);
    return path;
}

// Whether the access list lets anyone at the file beyond its user, the system and administrators:
// everyone, the machine's users, or anyone who logged in.
bool LetsOthersIn(const Text& list)
{
    for (const char* others : {";WD)", ";BU)", ";AU)"})
        if (list.find(others) != Text::npos)
            return true;
    return false;
}

} // namespace

TEST(SaveOnWindows, ReplacesTheFileAndLeavesNoTemporaryFile)
{
    const TTempFolder folder;
    const Text target = folder.Write("Morvo54.ini", "earlier content, longer than the new one");
    EXPECT_EQ(SaveOver(target), "saved");
    EXPECT_EQ(ReadFileBytes(target), "[Morvo54.MorvoConfigs]\r\nMorvopass=pw\r\n");
    EXPECT_EQ(folder.Listing(), "Morvo54.ini");
    EXPECT_EQ(GetFileAttributesA(target.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0u);
}

TEST(SaveOnWindows, AReadOnlyFileIsRefusedAndKept)
{
    const TTempFolder folder;
    const Text target = folder.Write("Morvo54.ini", "earlier");
    MakeReadOnly(target);
    EXPECT_EQ(SaveOver(target), "Cannot create file " + target + ". " + SystemReason(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadFileBytes(target), "earlier");
    EXPECT_EQ(folder.Listing(), "Morvo54.ini");
}

TEST(SaveOnWindows, AFileThatAnotherProgramHoldsIsRefusedAndKept)
{
    const TTempFolder folder;
    const Text target = folder.Write("Morvo54.ini", "earlier");
    {
        const TLockedFile locked(target);
        EXPECT_EQ(SaveOver(target), "Cannot create file " + target + ". " + SystemReason(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(folder.Listing(), "Morvo54.ini");
    }
    EXPECT_EQ(ReadFileBytes(target), "earlier");
}

TEST(SaveOnWindows, AFailedReplaceKeepsTheFileAndRemovesTheTemporaryFile)
{
    // Another program takes the file while the new one is written: the replace fails at the end.
    const TTempFolder folder;
    const Text target = folder.Write("Morvo54.ini", "earlier");
    TFileReplacement replacement(target, {});
    std::fputs("the new file\r\n", replacement.Stream());
    {
        const TLockedFile locked(target);
        EXPECT_THROW(replacement.Commit(), EFCreateError);
        EXPECT_EQ(folder.Listing(), "Morvo54.ini");
    }
    EXPECT_EQ(ReadFileBytes(target), "earlier");
}

TEST(SaveOnWindows, ANewFileIsAnOrdinaryFileWhateverTheOldOnesAttributes)
{
    // A read-only, hidden old file (say, copied from a CD) must not give a Morvo54.ini that the
    // next conversion cannot replace, or that the user cannot see.
    const TTempFolder folder;
    const Text old = folder.Write("Morvo53.ini", "old");
    ASSERT_TRUE(SetFileAttributesA(old.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    const Text target = folder / "Morvo54.ini";
    EXPECT_EQ(SaveOver(target, old), "saved");
    EXPECT_EQ(GetFileAttributesA(target.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0u);
    EXPECT_EQ(SaveOver(target, old), "saved");
}

TEST(SaveOnWindows, TheNewFileTakesTheAccessListOfTheFileItReplacesOrElseOfTheOldFile)
{
    const TTempFolder folder;
    const Text old = WritePrivate(folder, "Morvo53.ini", "old");
    const Text target = folder / "Morvo54.ini";

    // No Morvo54.ini yet: the old file's list, which holds passwords too.
    ASSERT_FALSE(LetsOthersIn(AccessList(old))) << AccessList(old);
    EXPECT_EQ(SaveOver(target, old), "saved");
    EXPECT_EQ(AccessList(target), AccessList(old));

    // A Morvo54.ini that is there already keeps its own list, not the old file's.
    const Text other = folder.Write("Morvo52.ini", "other");
    ASSERT_NE(AccessList(other), AccessList(old));
    std::filesystem::remove(target);
    EXPECT_EQ(SaveOver(target, other), "saved");
    const Text ownList = AccessList(target);
    EXPECT_EQ(SaveOver(target, old), "saved");
    EXPECT_EQ(AccessList(target), ownList);
}

TEST(SaveOnWindows, TheTemporaryFileIsHiddenAndAsPrivateAsTheFileItReplacesWhileItIsWritten)
{
    const TTempFolder folder;
    const Text target = WritePrivate(folder, "Morvo54.ini", "earlier");
    TFileReplacement replacement(target, {});
    std::fputs("the new file\r\n", replacement.Stream());
    std::fflush(replacement.Stream());
    int temporaryFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const Text path = entry.path().string();
        if (entry.path().filename() == "Morvo54.ini")
            continue;
        ++temporaryFiles;
        EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN) << path;
        EXPECT_EQ(AccessList(path), AccessList(target));
        EXPECT_FALSE(LetsOthersIn(AccessList(path))) << AccessList(path);
    }
    EXPECT_EQ(temporaryFiles, 1);
    EXPECT_EQ(ReadFileBytes(target), "earlier");
    replacement.Commit();
    EXPECT_EQ(folder.Listing(), "Morvo54.ini");
}

TEST(SaveOnWindows, DevicesAndPipesAreNeitherReadNorReplacedAndNothingWaits)
{
    const TTempFolder folder;
    folder.Write("Morvo53/keep.txt", "kept");
    // A pipe that a program serves, and that a reader would wait on for ever.
    const Text pipeName = "\\\\.\\pipe\\Morvo53-" + std::to_string(GetCurrentProcessId()) + ".ini";
    const HANDLE pipe = CreateNamedPipeA(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 4, 512, 512,
                                         0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);

    const auto start = std::chrono::steady_clock::now();
    for (const Text& name : {Text("NUL"), Text("CON"), Text("COM1"), folder / "Morvo53/NUL", folder / "Morvo53/CON.ini",
                             Text("\\\\.\\NUL"), pipeName, folder / "Morvo53", folder / "Morvo53/missing.ini"}) {
        EXPECT_FALSE(OpenRegularFile(name).Stream) << name;
        TLineList list;
        EXPECT_THROW(list.LoadFromFile(name), EFOpenError) << name;
        const Text saved = SaveOver(name);
        EXPECT_TRUE(name.ends_with("missing.ini") ? saved == "saved" : saved.starts_with("Cannot create file " + name))
            << name << ": " << saved;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    CloseHandle(pipe);
    EXPECT_EQ(folder.Listing("Morvo53"), "keep.txt missing.ini");
}

TEST(SaveOnWindows, TheSystemsReasonIsInItsOwnWords)
{
    // As the system words them for the user, without the line break its messages end with.
    for (const DWORD code : {ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_FILE_NOT_FOUND}) {
        const Text reason = SystemReason(static_cast<int>(code));
        EXPECT_FALSE(reason.empty()) << code;
        EXPECT_EQ(reason.find_first_of("\r\n"), Text::npos) << reason;
    }
    EXPECT_EQ(SystemReason(0), "");

    const TTempFolder folder;
    const Text old = folder.Write("Morvo53.ini", "old");
    const TLockedFile locked(old);
    try {
        TLineList().LoadFromFile(old);
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message(), "Cannot open file " + old + ". " + SystemReason(ERROR_SHARING_VIOLATION));
    }
}

TEST(SaveOnWindows, TheReplacedFileIsKeptAsTheBackupWithItsAccessList)
{
    struct TCase {
        const char* Name;
        const char* Replaced;  // Morvo54.ini before the save
        const char* OldBackup; // Morvo54.ini.bak before it, if any
        const char* Backup;    // Morvo54.ini.bak after it
    };
    const Text newBytes = "[Morvo54.MorvoConfigs]\r\nMorvopass=pw\r\n";
    const TCase cases[] = {
        {"a file of other bytes", "earlier", nullptr, "earlier"},
        {"an earlier backup gives way", "earlier", "older", "earlier"},
        {"the same bytes: nothing to keep", newBytes.c_str(), "older", "older"},
    };
    for (const TCase& c : cases) {
        const TTempFolder folder;
        const Text target = WritePrivate(folder, "Morvo54.ini", c.Replaced);
        const Text privateList = AccessList(target);
        if (c.OldBackup)
            folder.Write("Morvo54.ini.bak", c.OldBackup);
        EXPECT_EQ(NewLines().SaveToFile(target, {}, target + ".bak"), c.Backup != Text(c.OldBackup ? c.OldBackup : ""))
            << c.Name;
        EXPECT_EQ(ReadFileBytes(target), newBytes) << c.Name;
        EXPECT_EQ(ReadFileBytes(target + ".bak"), c.Backup) << c.Name;
        EXPECT_EQ(folder.Listing(), "Morvo54.ini Morvo54.ini.bak") << c.Name;
        if (!c.OldBackup) {
            EXPECT_EQ(AccessList(target + ".bak"), privateList) << c.Name;
        }
    }
}

TEST(SaveOnWindows, ABackupThatCannotBeKeptStopsTheSave)
{
    struct TCase {
        const char* Name;
        DWORD Reason;
    };
    const TCase cases[] = {{"read-only", ERROR_ACCESS_DENIED}, {"held by another program", ERROR_SHARING_VIOLATION},
                           {"a folder", ERROR_ACCESS_DENIED}};
    for (const TCase& c : cases) {
        const TTempFolder folder;
        const Text target = folder.Write("Morvo54.ini", "the user's own settings");
        const Text backup = target + ".bak";
        std::unique_ptr<TLockedFile> locked;
        if (c.Name == std::string_view("a folder")) {
            std::filesystem::create_directory(backup);
        } else {
            folder.Write("Morvo54.ini.bak", "older");
            if (c.Reason == ERROR_ACCESS_DENIED)
                MakeReadOnly(backup);
            else
                locked = std::make_unique<TLockedFile>(backup);
        }
        try {
            NewLines().SaveToFile(target, {}, backup);
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const EFCreateError& error) {
            EXPECT_EQ(error.Message(), "Cannot create file " + backup + ". " + SystemReason(static_cast<int>(c.Reason)))
                << c.Name;
        }
        locked.reset();
        EXPECT_EQ(ReadFileBytes(target), "the user's own settings") << c.Name;
        EXPECT_EQ(folder.Listing(), "Morvo54.ini Morvo54.ini.bak") << c.Name;
    }
}
