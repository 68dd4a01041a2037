// The window on files with very long lines: one player entry of 50 MB, and 3,000 lines of 60,000
// bytes. For each: the time from Convert until the message dialog is on view (conversion, save,
// the memo catching up and the dialog painted), then the slowest paint of the memo, the slowest
// caret move (the first key hands the memo to its editor) and the slowest scroll step, in the
// line view and in the editor, and the slowest resize of the window. Each file is measured in
// five runs, and each figure is the median of the runs, so that a moment when the machine is busy
// elsewhere does not count. Target: every step of the memo and every resize under 100 ms; the
// program fails when one misses it.
#include "components/QovMesg.h"
#include "converter/MConMain.h"
#include "MessageBeepListener.h"
#include "vcl/TApplication.h"
#include "WindowHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double TargetMs = 100;

using TClock = std::chrono::steady_clock;

double MillisecondsOf(const std::function<void()>& step)
{
    const auto start = TClock::now();
    step();
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// The slowest of count runs of step.
double Slowest(int count, const std::function<void()>& step)
{
    double slowest = 0;
    for (int i = 0; i < count; ++i)
        slowest = std::max(slowest, MillisecondsOf(step));
    return slowest;
}

// An old file in a Morvo53 folder of its own: settings, then the player list's entries.
class TOldFile {
public:
    TOldFile(const std::string& name, const std::function<void(std::ofstream&)>& players)
        : FFolder(std::filesystem::temp_directory_path() / ("morvo-longlines-" + std::to_string(getpid())) / name / "Morvo53")
    {
        std::filesystem::create_directories(FFolder);
        std::ofstream file(Path(), std::ios::binary);
        file << "[MorvoConfigs]\r\nMorvoPass=letmein\r\nDedicated=False\r\n[Morvo53.MPlayerList]\r\n";
        players(file);
        file << "[Morvo53.MTriggers]\r\nTrigger=(Text=\"hi\",SoundFilename=Morvo.Hi,Volume=2,Random=0,Team=1)\r\n";
    }
    ~TOldFile() { std::filesystem::remove_all(FFolder.parent_path().parent_path()); }

    std::string Path() const { return FFolder / "Morvo53.ini"; }

private:
    std::filesystem::path FFolder;
};

struct TFigures {
    double ToMessage = 0, Paint = 0, ViewScroll = 0, FirstKey = 0, CaretMove = 0, EditorScroll = 0, Resize = 0;
    double Worst() const { return std::max({Paint, ViewScroll, FirstKey, CaretMove, EditorScroll, Resize}); }
};

constexpr int Runs = 5;

// Each figure's median over the runs.
TFigures Median(std::vector<TFigures> runs)
{
    TFigures median;
    for (double TFigures::*figure : {&TFigures::ToMessage, &TFigures::Paint, &TFigures::ViewScroll, &TFigures::FirstKey,
                                     &TFigures::CaretMove, &TFigures::EditorScroll, &TFigures::Resize}) {
        std::ranges::sort(runs, {}, figure);
        median.*figure = runs[runs.size() / 2].*figure;
    }
    return median;
}

TFigures Measure(const std::string& path)
{
    TFigures figures;
    TfrmMain form(nullptr);
    form.Show();
    WindowHarness::ProcessPaints();
    TOpenDialog::SetChooser([&path](const TOpenDialog&) { return path; });

    // Convert: the clock stops once the message dialog is painted, with the memo caught up behind it.
    TClock::time_point start;
    Application->Post([&] {
        WindowHarness::ProcessPaints();
        figures.ToMessage = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
        for (int i = Application->ComponentCount() - 1; i >= 0; --i)
            if (auto* dialog = dynamic_cast<TMessageForm*>(Application->Components(i)); dialog && dialog->Visible())
                static_cast<TControl*>(dialog->FindComponent("A0"))->Click();
    });
    start = TClock::now();
    form.btnConvert->Click();
    TOpenDialog::SetChooser(nullptr);
    WindowHarness::ProcessPaints();

    TMemo* memo = form.Memo2;
    memo->SetFocus();
    TBitmap picture;
    figures.Paint = Slowest(10, [&] { WindowHarness::Render(memo, picture); });
    figures.ViewScroll = Slowest(20, [&] {
        WindowHarness::Wheel(memo, 1);
        WindowHarness::ProcessPaints();
    });
    // The first key hands the memo to its editor; then down the lines, to each line's end and
    // start, and to the end and the start of the text.
    auto press = [&](WORD key, TShiftState shift = 0) {
        return MillisecondsOf([&] {
            WindowHarness::KeyPress(memo, key, shift);
            WindowHarness::ProcessPaints();
        });
    };
    figures.FirstKey = press(VK_DOWN);
    for (int i = 0; i < 10; ++i)
        for (const auto& [key, shift] : {std::pair{VK_DOWN, TShiftState(0)}, std::pair{VK_END, TShiftState(0)},
                                         std::pair{VK_HOME, TShiftState(0)}, std::pair{VK_NEXT, TShiftState(0)}})
            figures.CaretMove = std::max(figures.CaretMove, press(key, shift));
    for (const TShiftState shift : {TShiftState(ssCtrl), TShiftState(ssCtrl)})
        for (WORD key : {VK_END, VK_HOME})
            figures.CaretMove = std::max(figures.CaretMove, press(key, shift));
    figures.EditorScroll = Slowest(20, [&] {
        WindowHarness::Wheel(memo, 1);
        WindowHarness::ProcessPaints();
    });
    figures.Resize = Slowest(10, [&, step = 0]() mutable {
        form.SetClientWidth(495 + (step % 2 == 0 ? 200 : 0));
        form.SetClientHeight(314 + (step++ % 2 == 0 ? 150 : 0));
        WindowHarness::ProcessPaints();
    });
    return figures;
}

} // namespace

int main()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    SetMessageBeepListener([](UINT) {});
    Application->OnShowException = [](const std::string& message) { std::fprintf(stderr, "error: %s\n", message.c_str()); };

    const TOldFile oneHugeLine("one-line", [](std::ofstream& file) {
        file << "Player=(Name=\"" << std::string(50 * 1024 * 1024, 'A') << "\")\r\n";
    });
    const TOldFile manyLongLines("many-lines", [](std::ofstream& file) {
        const std::string name(60000 - 16, 'B');
        for (int i = 0; i < 3000; ++i)
            file << "Player=(Name=\"" << name << "\")\r\n";
    });

    std::printf("The window on long lines (ms, medians of %d runs; target %.0f for each step of the memo):\n", Runs,
                TargetMs);
    std::printf("  %-28s %10s %7s %11s %9s %10s %13s %7s\n", "", "to message", "paint", "view scroll", "first key",
                "caret move", "editor scroll", "resize");
    bool met = true;
    for (const auto& [name, file] : {std::pair{"one line of 50 MB", &oneHugeLine}, std::pair{"3,000 lines of 60,000 bytes", &manyLongLines}}) {
        std::vector<TFigures> runs;
        for (int run = 0; run < Runs; ++run)
            runs.push_back(Measure(file->Path()));
        const TFigures f = Median(runs);
        std::printf("  %-28s %10.0f %7.1f %11.1f %9.1f %10.1f %13.1f %7.1f\n", name, f.ToMessage, f.Paint, f.ViewScroll,
                    f.FirstKey, f.CaretMove, f.EditorScroll, f.Resize);
        met = met && f.Worst() <= TargetMs;
    }
    std::printf(met ? "  all targets met\n" : "  MISSED: a step of the memo took over %.0f ms\n", TargetMs);
    SetMessageBeepListener(nullptr);
    Application->Finalize();
    return met ? 0 : 1;
}
