// The POSIX implementation of FileSystem.h (Linux and other Unix-like systems).

#include "core/FileSystem.h"

#include "core/Exception.h"
#include "core/Path.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---- Following links -----------------------------------------------------------------------

// More links in a row than this are taken for a loop, as the system itself does.
constexpr int MaxLinkHops = 40;

// The file that path leads to: path itself, or the end of its chain of links, each relative link
// read from the folder of the link. The end need not exist. Empty for a loop or an unreadable link,
// with errno saying which.
Text FollowLinks(Text path)
{
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::array<char, 4096> target;
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) == target.size()) {
            errno = length < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        const Text linked(target.data(), static_cast<std::size_t>(length));
        path = linked.front() == '/' ? linked : ExtractFilePath(path) + linked;
    }
    errno = ELOOP;
    return {};
}

// ---- Write permission ----------------------------------------------------------------------

// Whether the existing file at path, of that status, may be replaced: a regular file that the user
// may write. The administrator may write any file whatever its permission bits, so for the
// administrator a file that no one may write is read-only, as it is on the systems the old Morvo
// versions ran on, where a read-only file is refused to every user. When it may not, reason is
// the system's code for why, or 0 when the system has no word for it (a FIFO).
bool MayReplace(const Text& path, const struct stat& status, int& reason)
{
    reason = S_ISDIR(status.st_mode) ? EISDIR : 0;
    if (!S_ISREG(status.st_mode))
        return false;
    reason = EACCES;
    if (geteuid() == 0)
        return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return true;
    reason = errno;
    return false;
}

// ---- Signal clean-up -----------------------------------------------------------------------
//
// While a hidden file exists, the signals that end a program from the terminal or the system
// remove it first. A replacement has at most two at once: the new file and, while the file it
// replaces is being kept, the backup's. The handler may run at any moment, so it reads only what
// is set before it is installed and calls only functions that are safe in a signal handler.

constexpr std::array<int, 3> CleanedUpSignals = {SIGINT, SIGTERM, SIGHUP};

enum THiddenFileSlot { NewFileSlot, BackupSlot, SlotCount };

char HiddenFilePaths[SlotCount][4096];
volatile sig_atomic_t HiddenFileRegistered[SlotCount] = {};
std::array<struct sigaction, CleanedUpSignals.size()> PreviousActions;
std::array<bool, CleanedUpSignals.size()> Installed{};
bool CleanUpInUse = false;

void RemoveHiddenFilesThenDoWhatTheSignalDid(int number, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (HiddenFileRegistered[slot]) {
            std::atomic_signal_fence(std::memory_order_acquire);
            unlink(HiddenFilePaths[slot]);
        }
    }
    for (std::size_t index = 0; index < CleanedUpSignals.size(); ++index) {
        if (CleanedUpSignals[index] != number)
            continue;
        const struct sigaction& previous = PreviousActions[index];
        if (previous.sa_flags & SA_SIGINFO) {
            previous.sa_sigaction(number, info, context);
        } else if (previous.sa_handler != SIG_DFL) {
            previous.sa_handler(number);
        } else {
            // The signal is blocked while this runs, so it ends the program, with the usual
            // status, as soon as the handler returns.
            sigaction(number, &previous, nullptr);
            raise(number);
        }
    }
    errno = savedErrno;
}

// Installs the handler for each signal the program does not ignore. Gives false, installing
// nothing, when another replacement holds the clean-up already.
bool BeginCleanUp()
{
    if (CleanUpInUse)
        return false;
    CleanUpInUse = true;
    for (auto& registered : HiddenFileRegistered)
        registered = 0;
    struct sigaction ours {};
    ours.sa_sigaction = &RemoveHiddenFilesThenDoWhatTheSignalDid;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    for (const int number : CleanedUpSignals)
        sigaddset(&ours.sa_mask, number);
    for (std::size_t index = 0; index < CleanedUpSignals.size(); ++index) {
        struct sigaction& previous = PreviousActions[index];
        Installed[index] = sigaction(CleanedUpSignals[index], nullptr, &previous) == 0
                           && ((previous.sa_flags & SA_SIGINFO) || previous.sa_handler != SIG_IGN)
                           && sigaction(CleanedUpSignals[index], &ours, nullptr) == 0;
    }
    return true;
}

// Names the file the handler removes; a path too long to hold is no file that could be created.
void RegisterHiddenFile(THiddenFileSlot slot, const Text& path)
{
    HiddenFileRegistered[slot] = 0;
    if (path.size() >= sizeof HiddenFilePaths[slot])
        return;
    std::memcpy(HiddenFilePaths[slot], path.c_str(), path.size() + 1);
    // The name is complete before the handler may read it.
    std::atomic_signal_fence(std::memory_order_release);
    HiddenFileRegistered[slot] = 1;
}

void EndCleanUp()
{
    for (std::size_t index = 0; index < CleanedUpSignals.size(); ++index)
        if (Installed[index])
            sigaction(CleanedUpSignals[index], &PreviousActions[index], nullptr);
    for (auto& registered : HiddenFileRegistered)
        registered = 0;
    CleanUpInUse = false;
}

// ---- The hidden file -----------------------------------------------------------------------

constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;
constexpr mode_t NewFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
constexpr mode_t PermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

// Flushes the folder that holds file, so that a name just given survives a power cut. Some file
// systems cannot flush a folder; the new file is in place either way, so nothing is reported.
void FlushFolderOf(const Text& file)
{
    const Text folder = ExtractFilePath(file);
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

// A file system that keeps nothing to flush says so with EINVAL; anything else is a failure.
bool FlushToDisk(int descriptor)
{
    return fsync(descriptor) == 0 || errno == EINVAL;
}

// Makes a hidden file beside target under a name of its own, with make(name), which gives false
// with errno set when it could not. The name goes to the signal handler's slot before the file
// exists, so that it never exists unnamed. Gives the name, or empty with errno set.
template <class TMake>
Text MakeHiddenFile(const Text& target, THiddenFileSlot slot, bool cleanUpHeld, TMake&& make)
{
    std::random_device randomSource;
    const Text prefix = ExtractFilePath(target) + "." + ExtractFileName(target).substr(0, 64) + ".";
    for (int attempt = 0; attempt < 16; ++attempt) {
        const Text name = prefix + std::to_string(randomSource()) + ".tmp";
        if (cleanUpHeld)
            RegisterHiddenFile(slot, name);
        if (make(name))
            return name;
        const int error = errno;
        if (cleanUpHeld)
            HiddenFileRegistered[slot] = 0;
        errno = error;
        if (error != EEXIST)
            return {};
    }
    return {};
}

// Copies the bytes of the file at source to descriptor. Gives 0, or the error code of the failure.
int CopyBytes(const Text& source, int descriptor)
{
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    std::vector<char> piece(std::size_t{256} * 1024);
    int error = 0;
    for (;;) {
        const ssize_t got = read(from, piece.data(), piece.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < got && error == 0;) {
            const ssize_t put = write(descriptor, piece.data() + done, static_cast<std::size_t>(got - done));
            if (put >= 0)
                done += put;
            else if (errno != EINTR)
                error = errno;
        }
        if (error != 0)
            break;
    }
    close(from);
    return error;
}

} // namespace

Text SystemReason(int code)
{
    // In the language of the user's locale when the program has taken it on (setlocale).
    return code == 0 ? Text() : Text(std::strerror(code));
}

int LastSystemError()
{
    return errno;
}

TRegularFile OpenRegularFile(const Text& path)
{
    TRegularFile file;
    // The first look opens nothing, so a device or FIFO is never even opened. The file may still
    // change before the open, so the opened file is checked again; O_NONBLOCK keeps the open of
    // a FIFO that took its place from waiting for a writer.
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        file.Failure = SystemReason(errno);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.Failure = SystemReason(S_ISDIR(status.st_mode) ? EISDIR : 0);
        return file;
    }
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        file.Failure = SystemReason(errno);
        return file;
    }
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return file;
    }
    // Reading a regular file never waits anyway; without the flag it reads as any file does.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = fdopen(descriptor, "rb");
    if (!stream) {
        file.Failure = SystemReason(errno);
        close(descriptor);
        return file;
    }
    file.Stream.reset(stream);
    file.Size = static_cast<std::uint64_t>(status.st_size);
    return file;
}

// Everything a replacement knows. Its destructor cleans up on every path, the constructor's
// failures included.
struct TFileReplacement::TState {
    Text Path;                       // as the caller named it, for messages
    Text Target;                     // the file replaced: Path with its links followed
    Text Hidden;                     // the new file's hidden name, once it exists
    std::FILE* Stream = nullptr;
    std::optional<struct stat> Replaced; // the file replaced, when there is one
    std::optional<mode_t> SourceMode;    // the permission bits of the permission source
    Text BackupPath;                 // where the replaced file is kept, as the caller named it; empty: not kept
    Text BackupTarget;               // BackupPath with its links followed
    Text BackupHidden;               // the backup's hidden name while it exists
    bool CleanUpHeld = false;
    bool Committed = false;

    ~TState()
    {
        if (Stream)
            std::fclose(Stream);
        if (!Hidden.empty() && !Committed)
            unlink(Hidden.c_str());
        if (!BackupHidden.empty())
            unlink(BackupHidden.c_str());
        if (CleanUpHeld)
            EndCleanUp();
    }

    // Checks that the replaced file may be kept at backupPath: nothing there yet, or a regular
    // file that may be replaced and is not the replaced file itself under another name.
    void PrepareBackup(const Text& backupPath)
    {
        BackupPath = backupPath;
        BackupTarget = FollowLinks(backupPath);
        if (BackupTarget.empty())
            throw EFCreateError(BackupPath, SystemReason(errno));
        struct stat status;
        if (stat(BackupTarget.c_str(), &status) != 0)
            return;
        int reason = 0;
        if (!MayReplace(BackupTarget, status, reason))
            throw EFCreateError(BackupPath, SystemReason(reason));
        if (status.st_dev == Replaced->st_dev && status.st_ino == Replaced->st_ino)
            throw EFCreateError(BackupPath);
    }

    // Creates the hidden file beside Target, readable by its owner only when there is anything to
    // keep private. Gives false, with errno set, when the folder refuses it.
    bool CreateHiddenFile()
    {
        const mode_t mode = (Replaced || SourceMode) ? OwnerOnly : NewFileMode;
        int descriptor = -1;
        Hidden = MakeHiddenFile(Target, NewFileSlot, CleanUpHeld, [&](const Text& name) {
            descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            return descriptor >= 0;
        });
        if (Hidden.empty())
            return false;
        Stream = fdopen(descriptor, "wb");
        if (!Stream) {
            const int error = errno;
            close(descriptor);
            errno = error;
        }
        return Stream != nullptr;
    }

    // The replaced file's owner, group and permission bits, or the permission source's bits.
    // Only the administrator may give a file away, and an ordinary user may give it only a group
    // of their own, so the owner and group are kept as far as the system allows. Permission bits
    // meant for a group the new file cannot have are not given to the group it has. The bits come
    // last, since a change of owner may clear some of them.
    bool GivePermissions(int descriptor) const
    {
        if (!Replaced)
            return !SourceMode || fchmod(descriptor, *SourceMode) == 0;
        mode_t mode = Replaced->st_mode & PermissionBits;
        if (fchown(descriptor, Replaced->st_uid, Replaced->st_gid) != 0
            && fchown(descriptor, static_cast<uid_t>(-1), Replaced->st_gid) != 0)
            mode &= ~S_IRWXG;
        return fchmod(descriptor, mode) == 0;
    }

    // Makes the replaced file the file at BackupTarget too, in one step, and flushes that name to
    // the disk. A second name for the same file keeps its bytes, permissions, owner and times as
    // they are, at no cost; a file system without such names (FAT, some network shares), or a
    // backup on another file system, gets a copy made as the new file is. Gives 0, or the error
    // code of the failure.
    int KeepReplacedFile()
    {
        BackupHidden = MakeHiddenFile(BackupTarget, BackupSlot, CleanUpHeld, [&](const Text& name) {
            return link(Target.c_str(), name.c_str()) == 0;
        });
        if (BackupHidden.empty()) {
            if (const int error = CopyReplacedFile())
                return error;
        }
        if (rename(BackupHidden.c_str(), BackupTarget.c_str()) != 0)
            return errno;
        BackupHidden.clear();
        if (CleanUpHeld)
            HiddenFileRegistered[BackupSlot] = 0;
        FlushFolderOf(BackupTarget);
        return 0;
    }

    int CopyReplacedFile()
    {
        int descriptor = -1;
        BackupHidden = MakeHiddenFile(BackupTarget, BackupSlot, CleanUpHeld, [&](const Text& name) {
            descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, OwnerOnly);
            return descriptor >= 0;
        });
        if (BackupHidden.empty())
            return errno;
        int error = CopyBytes(Target, descriptor);
        if (error == 0 && !(GivePermissions(descriptor) && FlushToDisk(descriptor)))
            error = errno;
        if (close(descriptor) != 0 && error == 0)
            error = errno;
        return error;
    }
};

TFileReplacement::TFileReplacement(const Text& path, const Text& permissionSource, const Text& backupPath)
    : FState(std::make_unique<TState>())
{
    TState& state = *FState;
    state.Path = path;
    state.Target = FollowLinks(path);
    if (state.Target.empty())
        throw EFCreateError(path, SystemReason(errno));

    struct stat status;
    if (stat(state.Target.c_str(), &status) == 0) {
        int reason = 0;
        if (!MayReplace(state.Target, status, reason))
            throw EFCreateError(path, SystemReason(reason));
        state.Replaced = status;
        if (!backupPath.empty())
            state.PrepareBackup(backupPath);
    } else if (!permissionSource.empty() && stat(permissionSource.c_str(), &status) == 0) {
        state.SourceMode = status.st_mode & PermissionBits;
    }

    state.CleanUpHeld = BeginCleanUp();
    if (!state.CreateHiddenFile())
        throw EFCreateError(path, SystemReason(errno));
}

TFileReplacement::~TFileReplacement() = default;

std::FILE* TFileReplacement::Stream() const
{
    return FState->Stream;
}

bool TFileReplacement::KeepsReplacedFile() const
{
    return !FState->BackupPath.empty();
}

void TFileReplacement::Commit()
{
    TState& state = *FState;
    // The bytes reach the disk before the name does: after a power cut the file is then the old
    // one or the whole new one, never an empty or partial one under the old name.
    bool written = std::fflush(state.Stream) == 0;
    const int descriptor = fileno(state.Stream);
    written = written && state.GivePermissions(descriptor) && FlushToDisk(descriptor);
    int error = written ? 0 : errno;
    if (std::fclose(state.Stream) != 0 && written) {
        written = false;
        error = errno;
    }
    state.Stream = nullptr;
    if (!written)
        throw EFCreateError(state.Path, SystemReason(error));
    // The file kept is on the disk under its new name before the new file takes its old one.
    if (KeepsReplacedFile()) {
        if (const int backupError = state.KeepReplacedFile())
            throw EFCreateError(state.BackupPath, SystemReason(backupError));
    }
    if (rename(state.Hidden.c_str(), state.Target.c_str()) != 0)
        throw EFCreateError(state.Path, SystemReason(errno));
    state.Committed = true;
    if (state.CleanUpHeld)
        HiddenFileRegistered[NewFileSlot] = 0;
    FlushFolderOf(state.Target);
}
