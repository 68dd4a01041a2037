// The main window's start-up on Windows: the window system measures a window's contents again at
// each move, so each window is made once and the form's window is placed once, as it is shown.
#include "MainWindowDriver.h"
#include "vcl/win32/NativeWindow.h"

#include <gtest/gtest.h>

#include <map>

#include <windows.h>

namespace {

// Counts, on this thread, the EDIT boxes made and the moves and resizes of every window.
class TWindowEvents {
public:
    TWindowEvents()
    {
        Current = this;
        FCreations = SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, GetCurrentThreadId());
        FMessages = SetWindowsHookExW(WH_CALLWNDPROC, &MessageHook, nullptr, GetCurrentThreadId());
    }
    ~TWindowEvents()
    {
        UnhookWindowsHookEx(FCreations);
        UnhookWindowsHookEx(FMessages);
        Current = nullptr;
    }
    TWindowEvents(const TWindowEvents&) = delete;
    TWindowEvents& operator=(const TWindowEvents&) = delete;

    int EditBoxesMade = 0;
    std::map<HWND, int> Placements;

private:
    static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            const LPCWSTR className = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
            if (!IS_INTRESOURCE(className) && lstrcmpiW(className, L"EDIT") == 0)
                ++Current->EditBoxesMade;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static LRESULT CALLBACK MessageHook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_WINDOWPOSCHANGED) {
            const auto* position = reinterpret_cast<WINDOWPOS*>(message->lParam);
            if ((position->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
                ++Current->Placements[message->hwnd];
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline TWindowEvents* Current = nullptr;
    HHOOK FCreations, FMessages;
};

} // namespace

TEST(StartUpOnWindows, EachBoxIsMadeOnceAndTheFormIsPlacedOnceAsItIsShown)
{
    TMainWindowDriver person;
    TWindowEvents events;
    TfrmMain form(nullptr);
    EXPECT_EQ(events.EditBoxesMade, 2) << "Memo1 and Memo2, each made once with its scroll bars";
    EXPECT_EQ(events.Placements[WindowOf(&form)], 0) << "the hidden form's window is not moved while it is built";

    form.Show();
    EXPECT_EQ(events.Placements[WindowOf(&form)], 1) << "placed once, as it is shown";
    EXPECT_EQ(form.ClientRect(), Rect(0, 0, 495, 314));
    EXPECT_EQ(form.Memo2->BoundsRect(), Rect(0, 0, 495, 273));
}

namespace {

// The side of the window's icon, ICON_BIG or ICON_SMALL; 0 when it has none.
int IconSide(const TForm& form, WPARAM which)
{
    const auto icon = reinterpret_cast<HICON>(SendMessageW(WindowOf(&form), WM_GETICON, which, 0));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP picture{};
    GetObjectW(info.hbmColor, sizeof picture, &picture);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return static_cast<int>(picture.bmWidth);
}

// The system's measure at that density, where the system has one per density.
int SystemMetricAt(int index, UINT density)
{
    using TForDpi = int WINAPI(int, UINT);
    const auto forDpi = reinterpret_cast<TForDpi*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return forDpi ? forDpi(index, density) : GetSystemMetrics(index);
}

} // namespace

// Dragged onto a screen of twice the density, the window gets WM_DPICHANGED with the place the
// system suggests for it: the form scales its controls, fonts and glyphs, the window takes that
// place and its icons are read in the sizes for that density.
TEST(StartUpOnWindows, AMoveToAScreenOfTwiceTheDensityScalesTheWindowAndItsText)
{
    TMainWindowDriver person;
    TfrmMain form(nullptr);
    form.Show();
    ASSERT_EQ(form.PixelsPerInch(), 96);
    const int captionHeight = form.btnConvert->Font()->Height();
    ASSERT_EQ(form.btnConvert->Glyph()->Width(), 18);

    HWND window = WindowOf(&form);
    RECT suggested = {40, 30, 40 + 990, 30 + 628};
    AdjustWindowRectEx(&suggested, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));

    EXPECT_EQ(form.PixelsPerInch(), 192);
    EXPECT_EQ(form.ClientRect(), Rect(0, 0, 990, 628));
    EXPECT_EQ(form.Memo2->BoundsRect(), Rect(0, 0, 990, 546));
    EXPECT_EQ(form.btnConvert->Font()->Height(), 2 * captionHeight);
    EXPECT_EQ(form.btnConvert->Glyph()->Width(), 36) << "the glyph drawn for 192 pixels per inch";
    EXPECT_EQ(form.btnQuit->Glyph()->Width(), 36);
    EXPECT_EQ(IconSide(form, ICON_BIG), SystemMetricAt(SM_CXICON, 192));
    EXPECT_EQ(IconSide(form, ICON_SMALL), SystemMetricAt(SM_CXSMICON, 192));
    RECT placed{};
    GetWindowRect(window, &placed);
    EXPECT_EQ(Rect(placed.left, placed.top, placed.right, placed.bottom),
              Rect(suggested.left, suggested.top, suggested.right, suggested.bottom));
}

TEST(StartUpOnWindows, TitleBarAndTaskBarIconsAreTheSizesDrawnForTheScreen)
{
    TMainWindowDriver person;
    TfrmMain form(nullptr);
    form.Show();
    EXPECT_EQ(IconSide(form, ICON_BIG), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(IconSide(form, ICON_SMALL), GetSystemMetrics(SM_CXSMICON));
}
