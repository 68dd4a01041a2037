// morvo54-converter: the converter's window. Files named on the command line (as a file manager's
// "Open with" hands them over) are converted once the window shows.
#include "converter/MConMain.h"
#include "core/Exception.h"
#include "vcl/TApplication.h"

#include <vector>

int main(int argc, char** argv)
{
    const std::vector<Text> files(argv + 1, argv + argc);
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
