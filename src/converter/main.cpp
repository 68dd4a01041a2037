// morvo54-converter: the converter's window. Files named on the command line (as a file manager's
// "Open with" hands them over) are converted once the window shows, together, as files dropped
// on it are.
#include "converter/MConMain.h"
#include "core/Exception.h"
#include "vcl/TApplication.h"

#include <iostream>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "core/WidePath.h"
#endif

namespace {

constexpr std::string_view Usage =
    "Usage: morvo54-converter [--] [FILE...]\n"
    "Opens the Morvo54 converter's window. Each FILE is converted once the window shows, as if it\n"
    "had been chosen with Convert; FILEs given together never replace each other's Morvo54.ini.\n"
    "To convert from a terminal, without a window, use morvo54-cli.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --         end of the options: every later argument is a FILE, even one starting with \"-\"\n";

constexpr int CommandLineStatus = 2;

// What the command line asks for: the window with these files, or an answer on the terminal,
// given already (Status).
struct TCommandLine {
    std::vector<Text> Files;
    bool Answered = false;
    int Status = 0;
};

TCommandLine ReadCommandLine(const std::vector<Text>& arguments)
{
    TCommandLine commandLine;
    bool optionsEnded = false;
    for (const Text& argument : arguments) {
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            commandLine.Files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            std::cout << Usage;
            return {{}, true, 0};
        } else if (argument == "--version") {
            std::cout << "morvo54-converter " << MORVO_VERSION << "\n";
            return {{}, true, 0};
        } else {
            std::cerr << "morvo54-converter: unknown option " << argument << "\n\n" << Usage;
            return {{}, true, CommandLineStatus};
        }
    }
    return commandLine;
}

int RunWindow(const std::vector<Text>& arguments)
{
    const TCommandLine commandLine = ReadCommandLine(arguments);
    if (commandLine.Answered)
        return commandLine.Status;
    const std::vector<Text>& files = commandLine.Files;
    try {
        Application->Initialize();
        Application->CreateForm(frmMain);
        if (!files.empty())
            Application->Post([&files] { frmMain->ConvertFiles(files); });
        Application->Run();
    } catch (const ENoDisplay&) {
        // No error box can show: the terminal is told, and where to turn instead.
        std::cerr << "morvo54-converter: there is no display to show the window on; "
                     "to convert from a terminal, use morvo54-cli FILE...\n";
        return CommandLineStatus;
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
