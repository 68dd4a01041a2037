// Convert through the window against the command-line tool on Windows, as bench/gui_convert.cpp
// measures them on Linux: the same 3000-line old file, in the same run. The window's Convert is the
// whole command as a person starts it: the click, the file chosen in place of the person, the
// conversion, the lines on view in the memo and the message answered at once. The command-line
// tool is a process of its own, started and waited for. Each is timed 7 times; medians count.
// Target: the window within 1.5 times the command-line tool. The program fails when it misses it.
#include "components/QovMesg.h"
#include "converter/MConMain.h"
#include "MessageBeepListener.h"
#include "vcl/TApplication.h"
#include "WindowHarness.h"

#include "../OldFileFolder.h"
#include "../RealisticOldFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

constexpr int OldFileLines = 3000;
constexpr int Repetitions = 7;
constexpr double Target = 1.5;

// Presses OK on the message dialog that is showing, if any.
void AnswerMessage()
{
    for (int i = Application->ComponentCount() - 1; i >= 0; --i)
        if (auto* dialog = dynamic_cast<TMessageForm*>(Application->Components(i)); dialog && dialog->Visible())
            static_cast<TControl*>(dialog->FindComponent("A0"))->Click();
}

// The median of the times of `Repetitions` runs, in milliseconds; a negative time when a run failed.
double MedianMilliseconds(const std::function<bool()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < Repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!run())
            return -1;
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double ConvertThroughTheWindow(const std::string& path)
{
    const TMessageBeepListener quiet = SetMessageBeepListener([](UINT) {});
    TfrmMain form(nullptr);
    form.Show();
    WindowHarness::ProcessPaints();
    TOpenDialog::SetChooser([&path](const TOpenDialog&) { return path; });
    const double milliseconds = MedianMilliseconds([&] {
        Application->Post(AnswerMessage);
        form.btnConvert->Click();
        WindowHarness::ProcessPaints(); // the memo catches up with its lines and shows them
        return form.Memo2->Lines().Strings(0) == "[Morvo54.MorvoConfigs]";
    });
    TOpenDialog::SetChooser(nullptr);
    SetMessageBeepListener(quiet);
    return milliseconds;
}

// The command-line tool as a user runs it: a process of its own, started and waited for.
double CommandLineTool(const std::string& path)
{
    const std::string cli = MORVO_CLI;
    // Its report line goes nowhere, as on Linux.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE nowhere = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    const double milliseconds = MedianMilliseconds([&] {
        std::string commandLine = "\"" + cli + "\" \"" + path + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = nowhere;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(cli.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                            nullptr, &startup, &process))
            return false;
        DWORD status = 1;
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return status == 0;
    });
    CloseHandle(nowhere);
    return milliseconds;
}

} // namespace

int main()
{
    Application->Initialize();
    double window = 0, cli = 0;
    {
        const TOldFileFolder oldFile(RealisticOldFile());
        window = ConvertThroughTheWindow(oldFile.OldFilePath());
        cli = CommandLineTool(oldFile.OldFilePath());
    }
    Application->Finalize();
    if (window <= 0 || cli <= 0) {
        std::fprintf(stderr, "A benchmark did not run.\n");
        return 1;
    }
    std::printf("Convert of a %d-line old file (medians of %d): window %.2f ms, morvo54-cli.exe %.2f ms: %.2f x "
                "(target %.1f)\n",
                OldFileLines, Repetitions, window, cli, window / cli, Target);
    return window <= Target * cli ? 0 : 1;
}
