#include "vcl/TOpenDialog.h"

#include "core/WidePath.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/win32/NativeWindow.h"
#include "vcl/win32/SystemCall.h"

#include <commdlg.h>
#include <shlobj.h>
#include <vector>

namespace {

// The window the dialog stands over: the program's active one, else the main form.
HWND DialogOwner()
{
    HWND active = GetActiveWindow();
    if (active && GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId())
        return active;
    return WindowOf(Application->MainForm());
}

// A handle, closed with the object.
class THandle {
public:
    THandle() = default;
    ~THandle()
    {
        if (FHandle)
            CloseHandle(FHandle);
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    HANDLE* Out() { return &FHandle; }
    operator HANDLE() const { return FHandle; }

private:
    HANDLE FHandle = nullptr;
};

} // namespace

std::string HomeFolder()
{
    // The user's profile folder (C:\Users\<name>), as the system names it.
    static const auto getFolderPath = SystemCall<decltype(SHGetFolderPathW)>(L"shell32.dll", "SHGetFolderPathW");
    wchar_t folder[MAX_PATH];
    if (!getFolderPath || FAILED(getFolderPath(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return {};
    return Utf8FromWide(folder);
}

bool FolderIsWritable(const std::string& folder)
{
    const std::wstring systemFolder = SystemPath(folder);
    const DWORD attributes = GetFileAttributesW(systemFolder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // The folder's access list decides, as it does when a file is made there (the read-only flag
    // of a folder does not). The system checks it for this user without anything being created.
    const SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    GetFileSecurityW(systemFolder.c_str(), parts, nullptr, 0, &size);
    std::vector<char> descriptor(size);
    if (size == 0 || !GetFileSecurityW(systemFolder.c_str(), parts, descriptor.data(), size, &size))
        return false;
    THandle processToken, token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, processToken.Out())
        || !DuplicateToken(processToken, SecurityImpersonation, token.Out()))
        return false;
    GENERIC_MAPPING mapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    DWORD wanted = FILE_ADD_FILE;
    MapGenericMask(&wanted, &mapping);
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof(privileges);
    DWORD granted = 0;
    BOOL allowed = FALSE;
    return AccessCheck(descriptor.data(), token, wanted, &mapping, &privileges, &privilegesSize, &granted, &allowed)
           && allowed;
}

std::optional<std::string> AskOpenFileName(const TOpenDialog& setup)
{
    // The filter's pairs separated by zero characters, the list ended by two.
    std::wstring filter = WideFromUtf8(setup.Filter());
    for (wchar_t& c : filter)
        if (c == L'|')
            c = L'\0';
    filter.append(2, L'\0');
    // The file-name box starts with FileName, a pattern that also filters the listing. The box
    // holds the longest path the system takes.
    std::vector<wchar_t> fileName(32768, L'\0');
    WideFromUtf8(setup.FileName()).copy(fileName.data(), fileName.size() - 1);
    const std::wstring title = WideFromUtf8(setup.Title());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = DialogOwner();
    dialog.lpstrFilter = setup.Filter().empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = fileName.data();
    dialog.nMaxFile = static_cast<DWORD>(fileName.size());
    const std::wstring startFolder = WideFromUtf8(setup.StartFolder());
    dialog.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    // One file, the read-only box hidden, resizable; a typed name need not exist (the converter
    // tells the user what it makes of it).
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    // The dialog's DLL, and the many it brings along, loads when the dialog is first shown.
    static const auto getOpenFileName = SystemCall<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    if (!getOpenFileName || !getOpenFileName(&dialog))
        return std::nullopt;
    return Utf8FromWide(fileName.data());
}
