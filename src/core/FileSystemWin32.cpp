// The Windows implementation of FileSystem.h, on the Win32 API.

#include "core/FileSystem.h"

#include "core/Exception.h"
#include "core/WidePath.h"

#include <atomic>
#include <cwchar>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include <windows.h>

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

namespace {

// ---- Handles and streams -------------------------------------------------------------------

// A handle of the system's, closed when it goes.
class THandle {
public:
    explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE) : FHandle(handle) {}
    ~THandle() { Close(); }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;

    [[nodiscard]] bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
    [[nodiscard]] HANDLE Get() const { return FHandle; }
    // Closes the handle held and holds handle instead.
    void Reset(HANDLE handle)
    {
        Close();
        FHandle = handle;
    }
    // Gives the handle up to the caller, who closes it from now on.
    HANDLE Release() { return std::exchange(FHandle, INVALID_HANDLE_VALUE); }
    void Close()
    {
        if (Valid())
            CloseHandle(Release());
    }

private:
    HANDLE FHandle;
};

// Whether the open handle is a file on a disk, and no folder: what the program reads and replaces.
// A device (NUL, CON, COM1...), a named pipe or a console is never one.
bool IsRegularFile(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information;
    return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information)
           && !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The C runtime's stream over handle, which it then owns. Null when the runtime has no room for
// it: handle is then still the caller's when no descriptor could be made for it, else closed.
std::FILE* StreamOver(THandle& handle, int flags, const char* mode)
{
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle.Get()), flags);
    if (descriptor < 0)
        return nullptr;
    handle.Release();
    std::FILE* stream = _fdopen(descriptor, mode);
    if (!stream)
        _close(descriptor);
    return stream;
}

// ---- Console clean-up ----------------------------------------------------------------------
//
// While a hidden file exists, Ctrl+C, Ctrl+Break and closing the console window remove it before
// the program ends. The system calls the handler on a thread of its own while the program goes
// on, so the handler reads only what is set before it is installed. The hidden file is open with
// its deletion shared, so the removal takes effect as soon as the program's handle is closed,
// which the end of the program does.

enum THiddenFileSlot { NewFileSlot, BackupSlot, SlotCount };

// The longest names the system takes, in its long-path spelling.
wchar_t HiddenFilePaths[SlotCount][32768];
std::atomic<bool> HiddenFileRegistered[SlotCount] = {};
bool CleanUpInUse = false;

BOOL WINAPI RemoveHiddenFiles(DWORD /*event*/)
{
    for (int slot = 0; slot < SlotCount; ++slot)
        if (HiddenFileRegistered[slot].load(std::memory_order_acquire))
            DeleteFileW(HiddenFilePaths[slot]);
    // The event goes on to the program's own handlers, or to the system's, which ends the program.
    return FALSE;
}

// Installs the handler. Gives false, installing nothing, when another replacement holds it.
bool BeginCleanUp()
{
    if (CleanUpInUse)
        return false;
    CleanUpInUse = true;
    for (auto& registered : HiddenFileRegistered)
        registered = false;
    // The last handler installed is the first called, so the file is gone before any handler of
    // the program's own ends it. A program without a console has nothing to install.
    SetConsoleCtrlHandler(&RemoveHiddenFiles, TRUE);
    return true;
}

// Names the file the handler removes; a path too long to hold is no file that could be created.
void RegisterHiddenFile(THiddenFileSlot slot, const std::wstring& path)
{
    HiddenFileRegistered[slot] = false;
    if (path.size() >= std::size(HiddenFilePaths[slot]))
        return;
    std::wmemcpy(HiddenFilePaths[slot], path.c_str(), path.size() + 1);
    HiddenFileRegistered[slot].store(true, std::memory_order_release);
}

void EndCleanUp()
{
    SetConsoleCtrlHandler(&RemoveHiddenFiles, FALSE);
    for (auto& registered : HiddenFileRegistered)
        registered = false;
    CleanUpInUse = false;
}

// The folder part of a wide path, up to and including its last separator, and the name after it.
std::wstring WideFolderOf(const std::wstring& path)
{
    const auto last = path.find_last_of(L"\\/:");
    return last == std::wstring::npos ? std::wstring() : path.substr(0, last + 1);
}

std::wstring WideFileNameOf(const std::wstring& path)
{
    return path.substr(WideFolderOf(path).size());
}

// A name for a hidden file beside target that is most likely free; make(name) creates the file
// and gives false, with the system's error set, when it could not. The name goes to the console
// handler's slot before the file exists, so that it never exists unnamed. Gives the name, or
// empty with the system's error set.
template <class TMake>
std::wstring MakeHiddenFile(const std::wstring& target, THiddenFileSlot slot, bool cleanUpHeld, TMake&& make)
{
    std::random_device randomSource;
    const std::wstring prefix = WideFolderOf(target) + L"." + WideFileNameOf(target).substr(0, 64) + L".";
    for (int attempt = 0; attempt < 16; ++attempt) {
        // A name near the classic limit may pass it here: it goes in the long-path spelling.
        const std::wstring name = SystemPath(prefix + std::to_wstring(randomSource()) + L".tmp");
        if (cleanUpHeld)
            RegisterHiddenFile(slot, name);
        if (make(name))
            return name;
        const DWORD error = GetLastError();
        if (cleanUpHeld)
            HiddenFileRegistered[slot] = false;
        SetLastError(error);
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}

// Whether the existing file at path may be replaced: a file on a disk, not read-only, that the
// user may write and no other program holds. Opening it for writing asks the system all of that
// at once; the file itself is not changed. When it may not, reason is the system's code for why,
// or 0 when it has none.
bool MayReplaceExisting(const std::wstring& systemName, DWORD& reason)
{
    const DWORD attributes = GetFileAttributesW(systemName.c_str());
    reason = ERROR_ACCESS_DENIED;
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))
        return false;
    const THandle probe(CreateFileW(systemName.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    reason = probe.Valid() ? 0 : GetLastError();
    return probe.Valid() && IsRegularFile(probe.Get());
}

// ---- Permissions ---------------------------------------------------------------------------
//
// A Windows file's permissions are its access list. A file whose list is inherited from its
// folder has what every new file there gets. A file with a list of its own (made private, say)
// gives that list to the new file, which has it from the moment it is created, so that nothing
// of a private file shows while it is written. The attributes (read-only, hidden, system) are
// not taken: a read-only old file must not give a new file that cannot be replaced next time.

// The access list of the file at path, when it has one of its own.
class TOwnAccessList {
public:
    explicit TOwnAccessList(const Text& path)
    {
        PACL list = nullptr;
        if (GetNamedSecurityInfoW(SystemPath(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list,
                                  nullptr, &FAttributes.lpSecurityDescriptor)
            != ERROR_SUCCESS)
            return;
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        FOwn = GetSecurityDescriptorControl(FAttributes.lpSecurityDescriptor, &control, &revision)
               && ((control & SE_DACL_PROTECTED) || !HoldsInheritedEntries(list));
    }
    ~TOwnAccessList() { LocalFree(FAttributes.lpSecurityDescriptor); }
    TOwnAccessList(const TOwnAccessList&) = delete;
    TOwnAccessList& operator=(const TOwnAccessList&) = delete;

    // What a file created with the same list is given: null for the list new files get.
    [[nodiscard]] SECURITY_ATTRIBUTES* Security() { return FOwn ? &FAttributes : nullptr; }

private:
    // Whether some entry of the list came from the folder. A list without any (a file system that
    // keeps no lists, as under Wine, makes up such lists) is the file's own.
    static bool HoldsInheritedEntries(PACL list)
    {
        for (DWORD index = 0; list && index < list->AceCount; ++index) {
            void* entry = nullptr;
            if (GetAce(list, index, &entry) && (static_cast<ACE_HEADER*>(entry)->AceFlags & INHERITED_ACE))
                return true;
        }
        return false;
    }

    SECURITY_ATTRIBUTES FAttributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    bool FOwn = false;
};

// Marks the file open as handle for deletion when its last handle is closed. The handle's own
// access to delete it is what counts, whatever the file's list says of its name.
void DeleteOnClose(HANDLE handle)
{
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
}

HANDLE HandleOf(std::FILE* stream)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

} // namespace

Text SystemReason(int code)
{
    if (code == 0)
        return {};
    // In the user's language (language 0: the user's, else the system's), given in UTF-16 and
    // passed on in the program's UTF-8.
    wchar_t* words = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&words), 0,
                                        nullptr);
    std::wstring_view wide(words, words ? length : 0);
    while (!wide.empty() && (wide.back() == L' ' || wide.back() == L'\r' || wide.back() == L'\n'))
        wide.remove_suffix(1);
    const Text reason = Utf8FromWide(wide);
    LocalFree(words);
    // A code the system has no words for is still worth giving.
    return reason.empty() ? "Error " + std::to_string(code) : reason;
}

int LastSystemError()
{
    return static_cast<int>(GetLastError());
}

TRegularFile OpenRegularFile(const Text& path)
{
    TRegularFile file;
    if (NamesADevice(path))
        return file;
    // Shared for reading and writing as the C runtime's own opens are; a program that holds the
    // file shared with nobody keeps it from being read.
    THandle handle(CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!handle.Valid()) {
        file.Failure = SystemReason(GetLastError());
        return file;
    }
    LARGE_INTEGER size;
    if (!IsRegularFile(handle.Get()) || !GetFileSizeEx(handle.Get(), &size))
        return file;
    std::FILE* stream = StreamOver(handle, _O_RDONLY | _O_BINARY, "rb");
    if (!stream) {
        file.Failure = SystemReason(ERROR_TOO_MANY_OPEN_FILES);
        return file;
    }
    file.Stream.reset(stream);
    file.Size = static_cast<std::uint64_t>(size.QuadPart);
    return file;
}

// Everything a replacement knows. Its destructor cleans up on every path, the constructor's
// failures included.
struct TFileReplacement::TState {
    Text Path;                   // as the caller named it, for messages
    std::wstring SystemName;     // as the system's calls take it, at any length
    std::wstring Hidden;         // the new file's hidden name, once it exists
    std::FILE* Stream = nullptr; // owns the hidden file's handle
    Text PermissionSource;       // the file whose access list the new file takes, if any
    Text BackupPath;             // where the replaced file is kept, for messages; empty: not kept
    std::wstring BackupName;     // BackupPath as the system's calls take it
    std::wstring BackupHidden;   // the backup's hidden name while it exists
    bool CleanUpHeld = false;
    bool Committed = false;

    ~TState()
    {
        if (Stream) {
            if (!Committed)
                DeleteOnClose(HandleOf(Stream));
            std::fclose(Stream);
        }
        if (!BackupHidden.empty())
            DeleteFileW(BackupHidden.c_str());
        if (CleanUpHeld)
            EndCleanUp();
    }

    // Creates the hidden file beside Path under a name of its own, with the access list it is to
    // keep. Gives false, with the system's error set, when the folder refuses it.
    bool CreateHiddenFile()
    {
        TOwnAccessList permissions(PermissionSource);
        THandle handle;
        Hidden = MakeHiddenFile(SystemName, NewFileSlot, CleanUpHeld, [&](const std::wstring& name) {
            // Deletion is shared so that the console handler can remove the file meanwhile, and
            // so that it can be renamed while it is open.
            handle.Reset(CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                                     PermissionSource.empty() ? nullptr : permissions.Security(), CREATE_NEW,
                                     FILE_ATTRIBUTE_HIDDEN, nullptr));
            return handle.Valid();
        });
        if (Hidden.empty())
            return false;
        Stream = StreamOver(handle, _O_WRONLY | _O_BINARY, "wb");
        if (!Stream) {
            // The C runtime had no room for it: the file goes again.
            if (handle.Valid())
                DeleteOnClose(handle.Get());
            else
                DeleteFileW(Hidden.c_str());
            SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        }
        return Stream != nullptr;
    }

    // Makes the replaced file the file at BackupPath too, in one step, with the name on the disk
    // when it returns. A second name for the same file keeps its bytes, attributes and access
    // list as they are, at no cost; a file system without such names (FAT, some network shares)
    // gets a copy. The system's replace call with a backup name (ReplaceFileW) is not used: it
    // renames the old file away before the new one takes its name, so for a moment there would be
    // no Morvo54.ini, and it cannot write through. Gives 0, or the system's error code.
    DWORD KeepReplacedFile()
    {
        BackupHidden = MakeHiddenFile(BackupName, BackupSlot, CleanUpHeld, [&](const std::wstring& name) {
            return CreateHardLinkW(name.c_str(), SystemName.c_str(), nullptr) != FALSE;
        });
        if (BackupHidden.empty()) {
            BackupHidden = MakeHiddenFile(BackupName, BackupSlot, CleanUpHeld, [&](const std::wstring& name) {
                return CopyFileW(SystemName.c_str(), name.c_str(), TRUE) != FALSE;
            });
            if (BackupHidden.empty())
                return GetLastError();
        }
        if (!MoveFileExW(BackupHidden.c_str(), BackupName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return GetLastError();
        BackupHidden.clear();
        if (CleanUpHeld)
            HiddenFileRegistered[BackupSlot] = false;
        return 0;
    }
};

TFileReplacement::TFileReplacement(const Text& path, const Text& permissionSource, const Text& backupPath)
    : FState(std::make_unique<TState>())
{
    TState& state = *FState;
    state.Path = path;
    if (NamesADevice(path))
        throw EFCreateError(path);
    state.SystemName = SystemPath(path);
    if (GetFileAttributesW(state.SystemName.c_str()) != INVALID_FILE_ATTRIBUTES) {
        DWORD reason = 0;
        if (!MayReplaceExisting(state.SystemName, reason))
            throw EFCreateError(path, SystemReason(static_cast<int>(reason)));
        state.PermissionSource = path;
        if (!backupPath.empty()) {
            if (NamesADevice(backupPath))
                throw EFCreateError(backupPath);
            const std::wstring backupName = SystemPath(backupPath);
            if (GetFileAttributesW(backupName.c_str()) != INVALID_FILE_ATTRIBUTES && !MayReplaceExisting(backupName, reason))
                throw EFCreateError(backupPath, SystemReason(static_cast<int>(reason)));
            state.BackupPath = backupPath;
            state.BackupName = backupName;
        }
    } else if (!permissionSource.empty()
               && GetFileAttributesW(SystemPath(permissionSource).c_str()) != INVALID_FILE_ATTRIBUTES) {
        state.PermissionSource = permissionSource;
    }

    state.CleanUpHeld = BeginCleanUp();
    if (!state.CreateHiddenFile())
        throw EFCreateError(path, SystemReason(LastSystemError()));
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
    // The bytes reach the disk before the name does, and the write-through rename returns only
    // once the new name is on the disk too: after a power cut the file is the old one or the
    // whole new one. The file stays open, shared for the rename, until it is in place, so that
    // a failure can still remove it whatever its list allows.
    // The file kept is on the disk under its new name before the new file takes its old one.
    const HANDLE handle = HandleOf(state.Stream);
    FILE_BASIC_INFO ordinary{};
    ordinary.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    const auto fail = [&](const Text& path, DWORD error) {
        DeleteOnClose(handle);
        std::fclose(state.Stream);
        state.Stream = nullptr;
        throw EFCreateError(path, SystemReason(static_cast<int>(error)));
    };
    if (std::fflush(state.Stream) != 0)
        fail(state.Path, GetLastError());
    if (!SetFileInformationByHandle(handle, FileBasicInfo, &ordinary, sizeof ordinary) || !FlushFileBuffers(handle))
        fail(state.Path, GetLastError());
    if (KeepsReplacedFile()) {
        if (const DWORD backupError = state.KeepReplacedFile())
            fail(state.BackupPath, backupError);
    }
    if (!MoveFileExW(state.Hidden.c_str(), state.SystemName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail(state.Path, GetLastError());
    state.Committed = true;
    if (state.CleanUpHeld)
        HiddenFileRegistered[NewFileSlot] = false;
    std::fclose(state.Stream);
    state.Stream = nullptr;
}
