// morvo54-converter: the converter's window. Files named on the command line (as a file manager's
// "Open with" hands them over) are converted once the window shows.
#include "converter/MConMain.h"
#include "core/Exception.h"
#include "vcl/TApplication.h"

#include <vector>

#ifdef _WIN32
#include "core/WidePath.h"
#endif

namespace {

int RunWindow(const std::vector<Text>& files)
{
    try {
        Application->Initialize();
        Application->CreateForm(frmMain);
        if (!files.empty())
            Application->Post([&files] { frmMain->ConvertFiles(files); });
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    Application->Finalize();
    return 0;
}

} // namespace

#ifdef _WIN32
// Windows hands the command line over in UTF-16 (wmain), so that a file name keeps every letter it
// has, not only those of the system's code page.
int wmain(int argc, wchar_t** argv)
{
    return RunWindow(ArgumentsFromWide(argc, argv));
}
#else
int main(int argc, char** argv)
{
    return RunWindow(std::vector<Text>(argv + 1, argv + argc));
}
#endif
