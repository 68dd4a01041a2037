#include "vcl/TOpenDialog.h"

#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/win32/NativeWindow.h"

#include <commdlg.h>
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

} // namespace

std::optional<std::string> TOpenDialog::AskUser() const
{
    // The filter's pairs separated by zero bytes, the list ended by two.
    std::string filter = FFilter;
    for (char& c : filter)
        if (c == '|')
            c = '\0';
    filter.append(2, '\0');
    // The file-name box starts with FileName, a pattern that also filters the listing.
    std::vector<char> fileName(32768, '\0');
    FFileName.copy(fileName.data(), fileName.size() - 1);

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = DialogOwner();
    dialog.lpstrFilter = FFilter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = fileName.data();
    dialog.nMaxFile = static_cast<DWORD>(fileName.size());
    dialog.lpstrInitialDir = FInitialDir.empty() ? nullptr : FInitialDir.c_str();
    dialog.lpstrTitle = FTitle.empty() ? nullptr : FTitle.c_str();
    // One file, the read-only box hidden, resizable; a typed name need not exist (the converter
    // tells the user what it makes of it).
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (!GetOpenFileNameA(&dialog))
        return std::nullopt;
    return std::string(fileName.data());
}
