// How long a plain multi-line EDIT control, made as the converter's memo is (both scroll bars, no
// wrap, editable, 495 x 273 pixels), takes to show a text of many lines, by the way the text is
// put in: a tool for looking into the cost of Convert's memo under Wine, not a benchmark with a
// target (make bench does not run it). Each way is timed 7 times, from putting the text in until
// the box has painted it; medians count.
// Usage: edit-fill-variants.exe [WAY [FONT [LINES [short]]]]
//   WAY: settext (SetWindowTextW), redraw (WM_SETREDRAW off meanwhile), hidden (the box hidden
//        meanwhile), sethandle (EM_SETHANDLE with a new buffer), fontafter (WM_SETFONT after the
//        text), replacesel (EM_REPLACESEL over everything)
//   FONT: a face name at 8 points, or "none" for the box's own font; LINES: 3000 by default;
//   short: lines of a few characters in place of the converter's long trigger lines.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::wstring TextOfLines(int count, bool shortLines)
{
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += L"\r\n";
        if (shortLines)
            text += L"Line=" + std::to_wstring(i);
        else
            text += L"Trigger=(Text=\"say " + std::to_wstring(i) + L"\",SoundFilename=MorvoSounds.S" +
                    std::to_wstring(i % 97) + L",Volume=2,Delay=0,Random=1,Team=0)";
    }
    return text;
}

void ProcessMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void SetHandle(HWND box, const std::wstring& text)
{
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HLOCAL buffer = LocalAlloc(LMEM_MOVEABLE, bytes);
    std::memcpy(LocalLock(buffer), text.c_str(), bytes);
    LocalUnlock(buffer);
    const auto old = reinterpret_cast<HLOCAL>(SendMessageW(box, EM_GETHANDLE, 0, 0));
    SendMessageW(box, EM_SETHANDLE, reinterpret_cast<WPARAM>(buffer), 0);
    if (old)
        LocalFree(old);
}

void Fill(const std::string& way, HWND box, HFONT font, const std::wstring& text)
{
    if (way == "redraw") {
        SendMessageW(box, WM_SETREDRAW, FALSE, 0);
        SetWindowTextW(box, text.c_str());
        SendMessageW(box, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    } else if (way == "hidden") {
        ShowWindow(box, SW_HIDE);
        SetWindowTextW(box, text.c_str());
        ShowWindow(box, SW_SHOWNA);
    } else if (way == "sethandle") {
        SetHandle(box, text);
    } else if (way == "fontafter") {
        SetWindowTextW(box, text.c_str());
        if (font)
            SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    } else if (way == "replacesel") {
        SendMessageW(box, EM_SETSEL, 0, -1);
        SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    } else {
        SetWindowTextW(box, text.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::string way = argc > 1 ? argv[1] : "settext";
    const std::string face = argc > 2 ? argv[2] : "MS Sans Serif";
    const int lines = argc > 3 ? std::atoi(argv[3]) : 3000;
    const bool shortLines = argc > 4 && std::strcmp(argv[4], "short") == 0;

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"EditFillVariants";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"EditFillVariants", L"EDIT fill", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 503,
                                348, nullptr, nullptr, windowClass.hInstance, nullptr);
    HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                               WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                                   ES_AUTOHSCROLL | ES_NOHIDESEL | WS_HSCROLL | WS_VSCROLL,
                               0, 0, 495, 273, window, nullptr, windowClass.hInstance, nullptr);
    SendMessageW(box, EM_SETLIMITTEXT, 0, 0);
    HFONT font = nullptr;
    if (face != "none") {
        LOGFONTA logFont{};
        logFont.lfHeight = -11;
        logFont.lfCharSet = DEFAULT_CHARSET;
        lstrcpynA(logFont.lfFaceName, face.c_str(), LF_FACESIZE);
        font = CreateFontIndirectA(&logFont);
    }
    if (font && way != "fontafter")
        SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowWindow(box, SW_SHOWNA);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    ProcessMessages();

    const std::wstring text = TextOfLines(lines, shortLines);
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        SetWindowTextW(box, L"");
        ProcessMessages();
        const auto start = std::chrono::steady_clock::now();
        Fill(way, box, font, text);
        SendMessageW(box, EM_SETSEL, 0, 0);
        SendMessageW(box, EM_SCROLLCARET, 0, 0);
        UpdateWindow(window);
        ProcessMessages();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("%-10s %-16s %5d lines: median %6.1f ms (%.1f to %.1f); the box has %d lines\n", way.c_str(),
                face.c_str(), lines, times[3], times.front(), times.back(),
                static_cast<int>(SendMessageW(box, EM_GETLINECOUNT, 0, 0)));
    DestroyWindow(window);
    if (font)
        DeleteObject(font);
    return 0;
}
