// The Windows implementation of FileSystem.h, on the Win32 API.

#include "core/FileSystem.h"

#include "core/Exception.h"
#include "core/WidePath.h"

#include <atomic>
#include <cwchar>
#include <iterator>
#include <random>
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

// The longest name the system takes, in its long-path spelling.
wchar_t HiddenFilePath[32768];
std::atomic<bool> HiddenFileRegistered = false;
bool CleanUpInUse = false;

BOOL WINAPI RemoveHiddenFile(DWORD /*event*/)
{
    if (HiddenFileRegistered.load(std::memory_order_acquire))
        DeleteFileW(HiddenFilePath);
    // The event goes on to the program's own handlers, or to the system's, which ends the program.
    return FALSE;
}

// Installs the handler. Gives false, installing nothing, when another replacement holds it.
bool BeginCleanUp()
{
    if (CleanUpInUse)
        return false;
    CleanUpInUse = true;
    HiddenFileRegistered = false;
    // The last handler installed is the first called, so the file is gone before any handler of
    // the program's own ends it. A program without a console has nothing to install.
    SetConsoleCtrlHandler(&RemoveHiddenFile, TRUE);
    return true;
}

// Names the file the handler removes; a path too long to hold is no file that could be created.
void RegisterHiddenFile(const std::wstring& path)
{
    HiddenFileRegistered = false;
    if (path.size() >= std::size(HiddenFilePath))
        return;
    std::wmemcpy(HiddenFilePath, path.c_str(), path.size() + 1);
    HiddenFileRegistered.store(true, std::memory_order_release);
}

void EndCleanUp()
{
    SetConsoleCtrlHandler(&RemoveHiddenFile, FALSE);
    HiddenFileRegistered = false;
    CleanUpInUse = false;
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

HANDLE HandleOf(std::FILE* stream)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

} // namespace

TRegularFile OpenRegularFile(const Text& path)
{
    TRegularFile file;
    if (NamesADevice(path))
        return file;
    // Shared for reading and writing as the C runtime's own opens are; a program that holds the
    // file shared with nobody keeps it from being read.
    THandle handle(CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER size;
    if (!handle.Valid() || !IsRegularFile(handle.Get()) || !GetFileSizeEx(handle.Get(), &size))
        return file;
    std::FILE* stream = StreamOver(handle, _O_RDONLY | _O_BINARY, "rb");
    if (!stream)
        return file;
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
    bool CleanUpHeld = false;
    bool Committed = false;

    ~TState()
    {
        if (Stream) {
            if (!Committed)
                DeleteOnClose(HandleOf(Stream));
            std::fclose(Stream);
        }
        if (CleanUpHeld)
            EndCleanUp();
    }

    // Whether the existing file at Path may be replaced: a file on a disk, not read-only, that
    // the user may write and no other program holds. Opening it for writing asks the system all
    // of that at once; the file itself is not changed.
    [[nodiscard]] bool MayReplaceExisting() const
    {
        const DWORD attributes = GetFileAttributesW(SystemName.c_str());
        if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))
            return false;
        const THandle probe(CreateFileW(SystemName.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return probe.Valid() && IsRegularFile(probe.Get());
    }

    // Creates the hidden file beside Path under a name of its own, with the access list it is to
    // keep. Gives false when the folder refuses it.
    bool CreateHiddenFile()
    {
        TOwnAccessList permissions(PermissionSource);
        std::random_device randomSource;
        const std::wstring prefix = WideFolderOf(SystemName) + L"." + WideFileNameOf(SystemName).substr(0, 64) + L".";
        for (int attempt = 0; attempt < 16; ++attempt) {
            // A name near the classic limit may pass it here: it goes in the long-path spelling.
            const std::wstring name = SystemPath(prefix + std::to_wstring(randomSource()) + L".tmp");
            // Named to the console handler before it exists, so that it never exists unnamed.
            if (CleanUpHeld)
                RegisterHiddenFile(name);
            // Deletion is shared so that the console handler can remove the file meanwhile, and
            // so that it can be renamed while it is open.
            THandle handle(CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                                       PermissionSource.empty() ? nullptr : permissions.Security(), CREATE_NEW,
                                       FILE_ATTRIBUTE_HIDDEN, nullptr));
            if (handle.Valid()) {
                Hidden = name;
                Stream = StreamOver(handle, _O_WRONLY | _O_BINARY, "wb");
                if (!Stream) {
                    // The C runtime had no room for it: the file goes again.
                    if (handle.Valid())
                        DeleteOnClose(handle.Get());
                    else
                        DeleteFileW(name.c_str());
                }
                return Stream != nullptr;
            }
            if (CleanUpHeld)
                HiddenFileRegistered = false;
            if (GetLastError() != ERROR_FILE_EXISTS)
                return false;
        }
        return false;
    }
};

TFileReplacement::TFileReplacement(const Text& path, const Text& permissionSource)
    : FState(std::make_unique<TState>())
{
    TState& state = *FState;
    state.Path = path;
    state.SystemName = SystemPath(path);
    if (NamesADevice(path))
        throw EFCreateError(path);
    if (GetFileAttributesW(state.SystemName.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (!state.MayReplaceExisting())
            throw EFCreateError(path);
        state.PermissionSource = path;
    } else if (!permissionSource.empty()
               && GetFileAttributesW(SystemPath(permissionSource).c_str()) != INVALID_FILE_ATTRIBUTES) {
        state.PermissionSource = permissionSource;
    }

    state.CleanUpHeld = BeginCleanUp();
    if (!state.CreateHiddenFile())
        throw EFCreateError(path);
}

TFileReplacement::~TFileReplacement() = default;

std::FILE* TFileReplacement::Stream() const
{
    return FState->Stream;
}

void TFileReplacement::Commit()
{
    TState& state = *FState;
    // The bytes reach the disk before the name does, and the write-through rename returns only
    // once the new name is on the disk too: after a power cut the file is the old one or the
    // whole new one. The file stays open, shared for the rename, until it is in place, so that
    // a failure can still remove it whatever its list allows.
    const HANDLE handle = HandleOf(state.Stream);
    FILE_BASIC_INFO ordinary{};
    ordinary.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (std::fflush(state.Stream) != 0 || !SetFileInformationByHandle(handle, FileBasicInfo, &ordinary, sizeof ordinary)
        || !FlushFileBuffers(handle)
        || !MoveFileExW(state.Hidden.c_str(), state.SystemName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteOnClose(handle);
        std::fclose(state.Stream);
        state.Stream = nullptr;
        throw EFCreateError(state.Path);
    }
    state.Committed = true;
    if (state.CleanUpHeld)
        HiddenFileRegistered = false;
    std::fclose(state.Stream);
    state.Stream = nullptr;
}
