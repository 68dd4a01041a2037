// The plainest Win32 program with one window of the converter's size: the yardstick that
// bench/windows/gui_startup.sh holds the converter's start-up against. Given a text, it draws it
// in the window in the converter's font ("MS Sans Serif", 8 points), as every window with words
// on it must load the font system to do; without one the window stays empty.
#include <windows.h>

#include <string>

namespace {

std::string Text;
HFONT Font = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (!Text.empty()) {
            SelectObject(dc, Font);
            SetBkMode(dc, TRANSPARENT);
            RECT area = {20, 20, 475, 294};
            DrawTextA(dc, Text.c_str(), -1, &area, DT_LEFT | DT_TOP);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        Text = argv[1];
        LOGFONTA logFont{};
        logFont.lfHeight = -11;
        logFont.lfCharSet = DEFAULT_CHARSET;
        lstrcpyA(logFont.lfFaceName, "MS Sans Serif");
        Font = CreateFontIndirectA(&logFont);
    }
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "MinimalWin32Window";
    RegisterClassA(&windowClass);

    RECT outer = {0, 0, 495, 314};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowA("MinimalWin32Window", "Minimal Win32 window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
