// On Windows the memo is the system's EDIT control: it holds the lines as the memo shows them, and
// its height for a number of lines is the control's own.
#include "vcl/TForm.h"
#include "vcl/TMemo.h"
#include "WindowHarness.h"
#include "vcl/win32/NativeWindow.h"

#include "MemoOnForm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring TextOfBox(const TMemo* memo)
{
    HWND box = WindowOf(memo);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

TEST(MemoOnWindows, TheBoxHoldsEachLineAsShownInTheCodePageAndCutWithItsMark)
{
    TMemoOnForm onForm;
    TMemo* memo = onForm.Memo;
    const std::string cutLine = "Player=(Name=\"" + std::string(TMemo::DisplayLimit + 2000, 'A') + "\")";
    memo->Lines().Add("Player=(Name=\"J\xFCrgen\")"); // Windows-1252, as the system's code page has it
    memo->Lines().Add("\r");                          // a separator line: shown empty
    memo->Lines().Add(cutLine);
    memo->Lines().Add("J\xC3\xBCrgen"); // UTF-8 bytes show as the code page's characters
    WindowHarness::ProcessPaints();

    const std::wstring shownCut = L"Player=(Name=\"" + std::wstring(TMemo::DisplayLimit - 14, L'A');
    EXPECT_EQ(TextOfBox(memo), L"Player=(Name=\"J\u00FCrgen\")\r\n"
                               L"\r\n" +
                                   shownCut + L" \u2026 [2,016 more bytes in the file]\r\n"
                                   L"J\u00C3\u00BCrgen");
    EXPECT_EQ(memo->Lines().Strings(2), cutLine);
}

TEST(MemoOnWindows, HeightForLinesShowsExactlyThatManyWholeLines)
{
    TMemoOnForm onForm(ssBoth);
    TMemo* memo = onForm.Memo;
    for (int i = 0; i < 20; ++i)
        memo->Lines().Add("Player=" + std::to_string(i));
    WindowHarness::ProcessPaints();
    HWND box = WindowOf(memo);
    const auto lineTop = [box](int line) {
        const auto start = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        return static_cast<short>(HIWORD(SendMessageW(box, EM_POSFROMCHAR, static_cast<WPARAM>(start), 0)));
    };
    const int lineHeight = lineTop(1) - lineTop(0);
    ASSERT_GT(lineHeight, 0);

    for (const int lines : {1, 2, 3, 7}) {
        // The box shows the whole lines its formatting rectangle holds.
        const auto wholeLines = [&](int height) {
            memo->SetBounds(0, 0, 300, height);
            RECT format{};
            SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
            return (format.bottom - format.top) / lineHeight;
        };
        EXPECT_EQ(wholeLines(memo->HeightForLines(lines)), lines);
        // A pixel less shows a line less (the control drops its margin where a single line would
        // not fit otherwise).
        if (lines > 1) {
            EXPECT_EQ(wholeLines(memo->HeightForLines(lines) - 1), lines - 1) << "no pixel to spare";
        }
    }
}
