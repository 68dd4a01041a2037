// Reading only what is safe to read, and replacing a user's file so that nothing is lost: its
// permissions and owner, its link, its content when the save fails or is interrupted.
#include "core/FileSystem.h"

#include "core/Exception.h"
#include "core/LineList.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "nobody": the user an administrator's test gives the files of another user to, and becomes
// to test as an ordinary user.
constexpr uid_t OtherUser = 65534;
constexpr gid_t OtherGroup = 65534;

// An effective user id of 0 means the administrator. The tests that give files to another user, or
// drop rights, need this and skip without it.
bool IsAdministrator()
{
    return geteuid() == 0;
}

// fs::status follows links, so this returns the permissions of a link's target.
fs::perms Permissions(const std::string& path)
{
    return fs::status(path).permissions();
}

// The saved file is the line followed by CR LF, as every read-back below expects.
void SaveLine(const std::string& path, const std::string& line, const std::string& permissionSource = {})
{
    TLineList list;
    list.Add(line);
    list.SaveToFile(path, permissionSource);
}

// Runs check in a child process and gives its exit status, or 128 + the signal that ended it.
int InChildProcess(const std::function<int()>& check)
{
    // fork copies the whole test process, and only the child, which sees 0, runs check.
    const pid_t child = fork();
    if (child == 0) {
        // Nothing of the test program may run on in the child, not even after an exception.
        int status = 99;
        try {
            status = check();
        } catch (...) {
        }
        // _exit skips atexit handlers and stream flushing, so none of the test framework's ending
        // code runs twice.
        _exit(status);
    }
    int status = 0;
    // waitpid blocks until the child ends, so anything the child leaves on disk is in place before
    // the caller looks.
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// Runs check as an ordinary user: in this process when it is one, else in a child process that
// gives up the administrator's rights (folder must then belong to that user).
bool AsOrdinaryUser(const TTempFolder& folder, const std::function<bool()>& check)
{
    // Without root the process already lacks the rights being tested, so no child is needed.
    if (!IsAdministrator())
        return check();
    // The folder goes to the other user, so the child can still create files in it after it drops
    // root.
    chown(folder.Path().c_str(), OtherUser, OtherGroup);
    return InChildProcess([&] {
               // The order is required: supplementary groups and the group id can only be dropped
               // while still root, and setuid comes last. Any failing step gives 1 without running
               // check.
               return setgroups(0, nullptr) == 0 && setgid(OtherGroup) == 0 && setuid(OtherUser) == 0 && check() ? 0 : 1;
           }) == 0;
}

} // namespace

TEST(FileSystem, OnlyRegularFilesAreOpenedForReading)
{
    const TTempFolder folder;
    // Five bytes, so both Size and the count that fread returns can be compared with 5.
    const std::string file = folder.Write("Morvo53.ini", "12345");
    fs::create_directory(folder / "folder.ini");
    // A FIFO, links, a bound Unix socket, /dev/null (a character device), a folder and a missing
    // name together cover the non-regular kinds of path.
    mkfifo((folder / "fifo.ini").c_str(), 0600);
    fs::create_symlink(file, folder / "link.ini");
    fs::create_symlink(folder / "fifo.ini", folder / "link-to-fifo.ini");
    const int socketFile = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder / "socket.ini";
    // Copies at most one byte less than sun_path, so the zero-initialised address keeps a
    // terminating NUL.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(socketFile, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // A FIFO without a writer would keep a plain open waiting for ever: end the test instead.
    alarm(10);
    // Each refused path must fail in both places: OpenRegularFile gives an empty Stream, and
    // LoadFromFile throws EFOpenError.
    for (const std::string& refused : {folder / "folder.ini", folder / "fifo.ini", folder / "link-to-fifo.ini",
                                       socketPath, std::string("/dev/null"), folder / "missing.ini"}) {
        EXPECT_FALSE(OpenRegularFile(refused).Stream) << refused;
        TLineList list;
        EXPECT_THROW(list.LoadFromFile(refused), EFOpenError) << refused;
    }
    // Once no open can block any more, the alarm is cancelled so it cannot end later tests.
    alarm(0);
    close(socketFile);

    // A link to a regular file is followed and accepted, and it reports the target's size.
    for (const std::string& opened : {file, folder / "link.ini"}) {
        const TRegularFile regular = OpenRegularFile(opened);
        ASSERT_TRUE(regular.Stream) << opened;
        EXPECT_EQ(regular.Size, 5u);
        char bytes[8] = {};
        // The buffer is larger than the file, so a count of 5 shows that exactly the file's bytes
        // were read.
        EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, regular.Stream.get()), 5u);
    }
}

TEST(FileSystem, AReplacedFileKeepsItsPermissionsAndANewOneTakesTheSources)
{
    struct TCase {
        const char* Name;
        std::optional<fs::perms> Replaced; // the file saved over, if any
        std::optional<fs::perms> Source;   // the permission source, if any
        fs::perms Expected;
    };
    // A replaced file keeps its own mode whatever the source's mode is. A new file copies the
    // source's mode, for example 0640 gives 0640.
    const TCase cases[] = {
        {"private file replaced", fs::perms(0600), fs::perms(0644), fs::perms(0600)},
        {"group-readable file replaced", fs::perms(0640), fs::perms(0600), fs::perms(0640)},
        {"everyone's file replaced", fs::perms(0666), std::nullopt, fs::perms(0666)},
        {"new file from a private source", std::nullopt, fs::perms(0600), fs::perms(0600)},
        {"new file from a group-readable source", std::nullopt, fs::perms(0640), fs::perms(0640)},
    };
    // Each case gets a fresh folder, so no file from an earlier case is saved over.
    for (const TCase& c : cases) {
        const TTempFolder folder;
        const std::string path = folder / "Morvo54.ini";
        if (c.Replaced) {
            folder.Write("Morvo54.ini", "old");
            fs::permissions(path, *c.Replaced);
        }
        std::string source;
        if (c.Source) {
            source = folder.Write("Morvo53.ini", "source");
            fs::permissions(source, *c.Source);
        }
        // source stays an empty string when the case has no permission source.
        SaveLine(path, "new", source);
        EXPECT_EQ(ReadFileBytes(path), "new\r\n") << c.Name;
        EXPECT_EQ(Permissions(path), c.Expected) << c.Name;
    }

    // Without any of them, a new file gets what the program's new files get.
    const TTempFolder folder;
    // The mask is fixed at 022 so that the expected 0644 does not depend on the runner's mask, and
    // the old mask is put back at once.
    const mode_t mask = umask(022);
    SaveLine(folder / "Morvo54.ini", "new");
    umask(mask);
    EXPECT_EQ(Permissions(folder / "Morvo54.ini"), fs::perms(0644));
}

TEST(FileSystem, TheHiddenFileIsPrivateWhileItIsWritten)
{
    const TTempFolder folder;
    const std::string path = folder.Write("Morvo54.ini", "old");
    fs::permissions(path, fs::perms(0644));
    {
        // While the replacement is open, the new bytes go to a separate hidden file beside the
        // target, and the target keeps "old".
        TFileReplacement replacement(path, {});
        std::fputs("new\r\n", replacement.Stream());
        std::fflush(replacement.Stream());
        int hiddenFiles = 0;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().filename() == "Morvo54.ini")
                continue;
            ++hiddenFiles;
            EXPECT_EQ(entry.path().filename().string().front(), '.');
            // The hidden file is 0600 even though the target is 0644. The target's mode appears
            // only after Commit, as the checks after the block show.
            EXPECT_EQ(entry.status().permissions(), fs::perms(0600));
        }
        EXPECT_EQ(hiddenFiles, 1);
        EXPECT_EQ(ReadFileBytes(path), "old");
        // Commit runs inside the block. After the block the target holds the new bytes and keeps
        // 0644, and no hidden file is left.
        replacement.Commit();
    }
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
    EXPECT_EQ(Permissions(path), fs::perms(0644));
    EXPECT_EQ(folder.Listing(), "Morvo54.ini");
}

TEST(FileSystem, TheAdministratorKeepsTheOwnerAndGroupOfAnotherUsersFile)
{
    if (!IsAdministrator())
        GTEST_SKIP() << "only the administrator may give a file to another user; run the tests as root to see it";
    const TTempFolder folder;
    const std::string path = folder.Write("Morvo54.ini", "the game server's own settings");
    // The file belongs to the other user and group with mode 0640. All three must still hold after
    // root saves over it.
    ASSERT_EQ(chown(path.c_str(), OtherUser, OtherGroup), 0);
    fs::permissions(path, fs::perms(0640));

    SaveLine(path, "new");

    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, OtherUser);
    EXPECT_EQ(status.st_gid, OtherGroup);
    EXPECT_EQ(Permissions(path), fs::perms(0640));
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
}

TEST(FileSystem, AFileNoOneMayWriteIsNotReplaced)
{
    // Refused to every user, the administrator included.
    const TTempFolder folder;
    const std::string path = folder.Write("Morvo54.ini", "kept");
    // With mode 0444 no one may write the file. The error names "Permission denied" as its reason,
    // and the old bytes and the listing show nothing was written or left behind.
    fs::permissions(path, fs::perms(0444));
    try {
        SaveLine(path, "new");
        FAIL() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), "Cannot create file " + path + ": Permission denied");
    }
    EXPECT_EQ(ReadFileBytes(path), "kept");
    EXPECT_EQ(folder.Listing(), "Morvo54.ini");
}

TEST(FileSystem, AnOrdinaryUserMayNotReplaceAFileOnlyItsOwnerMayWrite)
{
    if (!IsAdministrator())
        GTEST_SKIP() << "another user's file can be made only by the administrator; run the tests as root to see it";
    // The folder would let the ordinary user put a new file in its place; the administrator may.
    const TTempFolder folder;
    const std::string path = folder.Write("Morvo54.ini", "kept");
    // The file belongs to root with mode 0644, inside a folder the ordinary user owns.
    fs::permissions(path, fs::perms(0644)); // the administrator's
    // In the child, success means an EFCreateError with the old bytes and no extra file. A save
    // that goes through returns false.
    EXPECT_TRUE(AsOrdinaryUser(folder, [&] {
        try {
            SaveLine(path, "new");
        } catch (const EFCreateError&) {
            return ReadFileBytes(path) == "kept" && folder.Listing() == "Morvo54.ini";
        }
        return false;
    }));
    // Back as root, the same save succeeds, so the earlier refusal came from the user's rights.
    SaveLine(path, "new");
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
}

TEST(FileSystem, AFileThatCannotKeepItsGroupGivesItsGroupNothing)
{
    if (!IsAdministrator())
        GTEST_SKIP() << "another user's file can be made only by the administrator; run the tests as root to see it";
    // Everyone may write the administrator's file, but an ordinary user's new file cannot belong
    // to the administrator's group: what that group might do is given to no group.
    const TTempFolder folder;
    const std::string path = folder.Write("Morvo54.ini", "old");
    // The file is 0666. After the ordinary user's save it belongs to that user, and the group's
    // rights drop from 6 to 0, which gives 0606.
    fs::permissions(path, fs::perms(0666));
    EXPECT_TRUE(AsOrdinaryUser(folder, [&] {
        SaveLine(path, "new");
        struct stat status {};
        // The owner and mode are read inside the child, because the check runs as the user that
        // made the new file.
        return stat(path.c_str(), &status) == 0 && status.st_uid == OtherUser && (status.st_mode & 0777) == 0606;
    }));
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
}

TEST(FileSystem, ALinkIsFollowedAndStays)
{
    struct TCase {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links; // link, what it holds
        std::string Target;                                     // the file that is replaced
    };
    // A link is resolved relative to its own folder: "../shared/Morvo54.ini" from Morvo53 reaches
    // shared. In the chain, a.ini's "shared/Morvo54.ini" is read from the top folder where a.ini
    // lies.
    const TCase cases[] = {
        {"relative link", {{"Morvo53/Morvo54.ini", "../shared/Morvo54.ini"}}, "shared/Morvo54.ini"},
        {"chain of links", {{"Morvo53/Morvo54.ini", "../a.ini"}, {"a.ini", "shared/Morvo54.ini"}}, "shared/Morvo54.ini"},
        {"link to a file not there yet", {{"Morvo53/Morvo54.ini", "../shared/new.ini"}}, "shared/new.ini"},
    };
    for (const TCase& c : cases) {
        const TTempFolder folder;
        folder.Write("shared/Morvo54.ini", "old");
        fs::create_directories(folder / "Morvo53");
        for (const auto& [link, target] : c.Links)
            fs::create_symlink(target, folder / link);

        SaveLine(folder / "Morvo53/Morvo54.ini", "new");

        // The name that was saved to must still be a link, so only its target was replaced.
        EXPECT_TRUE(fs::is_symlink(folder / "Morvo53/Morvo54.ini")) << c.Name;
        EXPECT_EQ(ReadFileBytes(folder / c.Target), "new\r\n") << c.Name;
        EXPECT_EQ(folder.Listing("Morvo53"), "Morvo54.ini") << c.Name;
        // No file with ".tmp" in its name may remain beside the target.
        EXPECT_EQ(folder.Listing("shared").find(".tmp"), std::string::npos) << c.Name;
    }

    const TTempFolder folder;
    // A link to itself never resolves, so the save must fail and add nothing to the folder.
    fs::create_symlink("loop.ini", folder / "loop.ini");
    EXPECT_THROW(SaveLine(folder / "loop.ini", "new"), EFCreateError);
    EXPECT_EQ(folder.Listing(), "loop.ini");
}

TEST(FileSystem, OnlyARegularFileIsReplaced)
{
    const TTempFolder folder;
    mkfifo((folder / "fifo.ini").c_str(), 0600);
    fs::create_directory(folder / "folder.ini");
    // Neither the FIFO nor the folder may be swapped for a regular file by the failed save.
    for (const std::string name : {"fifo.ini", "folder.ini"}) {
        EXPECT_THROW(SaveLine(folder / name, "new"), EFCreateError) << name;
        EXPECT_FALSE(fs::is_regular_file(folder / name)) << name;
    }
    EXPECT_EQ(folder.Listing(), "fifo.ini folder.ini");
}

TEST(FileSystem, AnInterruptingSignalRemovesTheHiddenFileAndEndsTheProgram)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const TTempFolder folder;
        const std::string path = folder.Write("Morvo54.ini", "old");
        const int ended = InChildProcess([&] {
            // The signal's default action ends the child, so the child can end with the hidden
            // file removed only if the replacement removes it before the default action runs.
            std::signal(signal, SIG_DFL); // as in a program that leaves the signal alone
            TFileReplacement replacement(path, {});
            std::fputs("half of the new file", replacement.Stream());
            // The half-written bytes are flushed into the hidden file before the signal arrives.
            std::fflush(replacement.Stream());
            std::raise(signal);
            // This line runs only if the signal did not end the child. A status of 0 would then
            // fail the check of 128 + signal.
            return 0;
        });
        EXPECT_EQ(ended, 128 + signal) << strsignal(signal);
        EXPECT_EQ(folder.Listing(), "Morvo54.ini") << strsignal(signal);
        EXPECT_EQ(ReadFileBytes(path), "old") << strsignal(signal);
    }
}

TEST(FileSystem, TheProgramsOwnSignalHandlingComesBackAndIsKept)
{
    const TTempFolder folder;
    const std::string path = folder / "Morvo54.ini";

    // The clean-up is in place only while a hidden file exists.
    struct sigaction before {};
    // The SIGTERM handling is recorded before the replacement exists and compared after it ends,
    // which shows it is put back.
    sigaction(SIGTERM, nullptr, &before);
    {
        TFileReplacement replacement(path, {});
        struct sigaction during {};
        sigaction(SIGTERM, nullptr, &during);
        // SA_SIGINFO is set only while the replacement lives, which marks the handler it put in
        // place.
        EXPECT_TRUE(during.sa_flags & SA_SIGINFO);
        replacement.Commit();
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_EQ(after.sa_flags & SA_SIGINFO, before.sa_flags & SA_SIGINFO);

    // An ignored signal stays ignored, and the save goes on.
    EXPECT_EQ(InChildProcess([&] {
                  // SIGHUP is ignored before the replacement is made. Raising it must change
                  // nothing, and Commit must still write the file.
                  std::signal(SIGHUP, SIG_IGN);
                  TFileReplacement replacement(path, {});
                  std::fputs("ignored\r\n", replacement.Stream());
                  std::raise(SIGHUP);
                  replacement.Commit();
                  return 0;
              }),
              0);
    EXPECT_EQ(ReadFileBytes(path), "ignored\r\n");

    // A handler of the program's own still runs; the hidden file is gone, so the save then
    // fails as a save does, and the old file stays.
    static volatile sig_atomic_t handled = 0;
    // handled is static, so the captureless lambda passed to std::signal can set it.
    EXPECT_EQ(InChildProcess([&] {
                  std::signal(SIGTERM, [](int) { handled = 1; });
                  TFileReplacement replacement(path, {});
                  std::fputs("interrupted\r\n", replacement.Stream());
                  std::raise(SIGTERM);
                  try {
                      replacement.Commit();
                  } catch (const EFCreateError&) {
                      // The child returns 0 when Commit failed and the program's handler ran, 1
                      // when the handler did not run, and 2 when Commit succeeded.
                      return handled ? 0 : 1;
                  }
                  return 2;
              }),
              0);
    // The file still holds the ignored-signal run's bytes, because the interrupted save changed
    // nothing.
    EXPECT_EQ(ReadFileBytes(path), "ignored\r\n");
    EXPECT_EQ(folder.Listing(), "Morvo54.ini");
}

namespace {

// Saves one line over path, keeping what it replaces as path + ".bak"; gives whether it did.
bool SaveLineKeepingBackup(const std::string& path, const std::string& line)
{
    TLineList list;
    list.Add(line);
    // The third argument names the backup path, and the result tells whether a backup was written.
    return list.SaveToFile(path, {}, path + ".bak");
}

} // namespace

TEST(FileSystem, TheReplacedFileIsKeptAsTheBackupWhenItsBytesDiffer)
{
    struct TCase {
        const char* Name;
        std::optional<std::string> Replaced;  // Morvo54.ini before the save, if any
        std::optional<std::string> OldBackup; // Morvo54.ini.bak before the save, if any
        std::optional<std::string> Backup;    // Morvo54.ini.bak after it
    };
    // A backup is taken only when the replaced bytes differ from the new ones. "new\n" differs
    // from the saved "new\r\n", so it is kept.
    const TCase cases[] = {
        {"no file replaced", std::nullopt, std::nullopt, std::nullopt},
        {"a file of other bytes", "old\r\n", std::nullopt, "old\r\n"},
        {"an earlier backup gives way", "old\r\n", "older\r\n", "old\r\n"},
        {"the same bytes: nothing to keep", "new\r\n", "older\r\n", "older\r\n"},
        {"the same bytes but a line break", "new\n", std::nullopt, "new\n"},
        {"the same bytes and more", "new\r\nmore", std::nullopt, "new\r\nmore"},
    };
    for (const TCase& c : cases) {
        const TTempFolder folder;
        const std::string path = folder / "Morvo54.ini";
        if (c.Replaced)
            folder.Write("Morvo54.ini", *c.Replaced);
        if (c.OldBackup)
            folder.Write("Morvo54.ini.bak", *c.OldBackup);
        const bool kept = SaveLineKeepingBackup(path, "new");
        EXPECT_EQ(ReadFileBytes(path), "new\r\n") << c.Name;
        EXPECT_EQ(ReadFileBytes(path + ".bak"), c.Backup.value_or("<missing>")) << c.Name;
        // kept is true exactly when the backup changed. It is false when nothing is replaced, and
        // false when the bytes already match.
        EXPECT_EQ(kept, c.Backup != c.OldBackup) << c.Name;
        EXPECT_EQ(folder.Listing(), c.Backup ? "Morvo54.ini Morvo54.ini.bak" : "Morvo54.ini") << c.Name;
    }
}

TEST(FileSystem, TheBackupIsTheReplacedFileWithItsPermissions)
{
    const TTempFolder folder;
    const std::string path = folder.Write("Morvo54.ini", "old");
    fs::permissions(path, fs::perms(0640));
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    SaveLineKeepingBackup(path, "new");

    // The very file under a second name: its bytes, permissions, owner and times as they were.
    struct stat backup {};
    ASSERT_EQ(stat((path + ".bak").c_str(), &backup), 0);
    // The same inode and the same modification time rule out a copy, because a copy would be a new
    // inode.
    EXPECT_EQ(backup.st_ino, before.st_ino);
    EXPECT_EQ(backup.st_mode, before.st_mode);
    EXPECT_EQ(backup.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // Meanwhile the new file at path takes the replaced file's mode, 0640.
    EXPECT_EQ(Permissions(path), fs::perms(0640));
}

TEST(FileSystem, ABackupNameThatIsALinkIsFollowedAndStaysAlsoToAnotherFileSystem)
{
    // Where no second name can be given to the file (another file system here, FAT elsewhere),
    // the backup is a copy with the replaced file's permissions.
    struct stat tmp {}, shm {};
    const TTempFolder folder;
    // The test skips unless /dev/shm is a different device from the temporary folder, since only
    // then must the backup be copied.
    if (stat(folder.Path().c_str(), &tmp) != 0 || stat("/dev/shm", &shm) != 0 || tmp.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm to keep a backup on";
    // mkdtemp fills in the XXXXXX in place and creates the folder.
    char elsewhere[] = "/dev/shm/morvo-backup-XXXXXX";
    ASSERT_NE(mkdtemp(elsewhere), nullptr);
    const std::string backupTarget = std::string(elsewhere) + "/kept.ini";

    const std::string path = folder.Write("Morvo54.ini", "old");
    fs::permissions(path, fs::perms(0604));
    // The backup name is a link into the other file system, and it must stay a link after the
    // save.
    fs::create_symlink(backupTarget, folder / "Morvo54.ini.bak");
    SaveLineKeepingBackup(path, "new");

    EXPECT_TRUE(fs::is_symlink(folder / "Morvo54.ini.bak"));
    EXPECT_EQ(ReadFileBytes(backupTarget), "old");
    EXPECT_EQ(Permissions(backupTarget), fs::perms(0604));
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
    std::string elsewhereListing;
    for (const auto& entry : fs::directory_iterator(elsewhere))
        elsewhereListing += entry.path().filename().string();
    // Only kept.ini is in that folder, so the copy leaves no other file beside the link's target.
    EXPECT_EQ(elsewhereListing, "kept.ini");
    // This folder lies outside folder, so it is removed here by hand.
    fs::remove_all(elsewhere);
}

TEST(FileSystem, ABackupThatCannotBeKeptStopsTheSaveWithItsReason)
{
    struct TCase {
        const char* Name;
        std::function<void(const TTempFolder&)> Make; // what stands at Morvo54.ini.bak
        std::string Reason;
    };
    // Each case puts at the backup name something that cannot take the old file. The last case's
    // message has no system reason after the path.
    const TCase cases[] = {
        {"a folder", [](const TTempFolder& folder) { fs::create_directory(folder / "Morvo54.ini.bak"); },
         ": Is a directory"},
        {"a file no one may write",
         [](const TTempFolder& folder) { fs::permissions(folder.Write("Morvo54.ini.bak", "older"), fs::perms(0444)); },
         ": Permission denied"},
        {"a loop of links", [](const TTempFolder& folder) { fs::create_symlink("Morvo54.ini.bak", folder / "Morvo54.ini.bak"); },
         ": Too many levels of symbolic links"},
        {"a link to Morvo54.ini itself", [](const TTempFolder& folder) { fs::create_symlink("Morvo54.ini", folder / "Morvo54.ini.bak"); },
         ""},
    };
    for (const TCase& c : cases) {
        const TTempFolder folder;
        const std::string path = folder.Write("Morvo54.ini", "the user's own settings");
        c.Make(folder);
        // The listing is taken after the setup, so the check shows the failed save left the folder
        // exactly as it found it.
        const std::string listing = folder.Listing();
        try {
            SaveLineKeepingBackup(path, "new");
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const EFCreateError& error) {
            EXPECT_EQ(error.Message(), "Cannot create file " + path + ".bak" + c.Reason) << c.Name;
        }
        EXPECT_EQ(ReadFileBytes(path), "the user's own settings") << c.Name;
        // The target keeps the user's settings, which shows the save stopped before replacing
        // anything.
        EXPECT_EQ(folder.Listing(), listing) << c.Name;
    }
}

TEST(FileSystem, ErrorsGiveTheSystemsReason)
{
    const TTempFolder folder;
    fs::create_directory(folder / "folder.ini");
    struct TCase {
        const char* Name;
        std::function<void()> Failing;
        std::string Message;
    };
    // /proc/self/mem fails its read with an input/output error. /dev/full is expected with no
    // reason after its path.
    const TCase cases[] = {
        {"reading a missing file", [&] { TLineList().LoadFromFile(folder / "missing.ini"); },
         "Cannot open file " + (folder / "missing.ini") + ": No such file or directory"},
        {"reading a folder", [&] { TLineList().LoadFromFile(folder / "folder.ini"); },
         "Cannot open file " + (folder / "folder.ini") + ": Is a directory"},
        {"reading what fails to read", [&] { TLineList().LoadFromFile("/proc/self/mem"); },
         "Cannot open file /proc/self/mem: Input/output error"},
        {"saving over a folder", [&] { SaveLine(folder / "folder.ini", "new"); },
         "Cannot create file " + (folder / "folder.ini") + ": Is a directory"},
        {"saving into a missing folder", [&] { SaveLine(folder / "gone/Morvo54.ini", "new"); },
         "Cannot create file " + (folder / "gone/Morvo54.ini") + ": No such file or directory"},
        {"saving over a device", [&] { SaveLine("/dev/full", "new"); }, "Cannot create file /dev/full"},
    };
    for (const TCase& c : cases) {
        try {
            c.Failing();
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const EFileError& error) {
            EXPECT_EQ(error.Message(), c.Message) << c.Name;
        }
    }
}
