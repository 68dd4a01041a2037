// The memo is the system's multi-line EDIT control: it scrolls, selects, copies and takes typing
// as every text box of the system does. Its text is the memo's Lines as TMemo shows them (a long
// line cut, with its mark), one line of the list on each line of the box, joined with the CR LF
// line ends that the control breaks lines at.
#include "vcl/TMemo.h"

#include "vcl/TApplication.h"
#include "vcl/win32/ContainerWindow.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// Posted to the box when its lines changed: it shows them once the program waits again.
constexpr UINT WM_REFRESHLINES = WM_APP + 1;

DWORD ScrollStyleOf(TScrollStyle scrollBars)
{
    switch (scrollBars) {
    case ssHorizontal: return WS_HSCROLL;
    case ssVertical: return WS_VSCROLL;
    case ssBoth: return WS_HSCROLL | WS_VSCROLL;
    case ssNone: break;
    }
    return 0;
}

// The characters of the Windows-1252 bytes, for building the box's text a byte at a time.
const std::array<wchar_t, 256>& Windows1252Characters()
{
    static const std::array<wchar_t, 256> characters = [] {
        std::array<wchar_t, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            table[static_cast<std::size_t>(byte)] = WideFrom1252(std::string_view(&c, 1)).front();
        }
        return table;
    }();
    return characters;
}

std::wstring WideFromUtf8(std::string_view text)
{
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                                    nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// The memo's lines as the box's text: of each line what TMemo::ShownLine gives, as Windows-1252
// (the system's code page, in which the files are; Linux decodes a line that is valid UTF-8 as
// UTF-8), and after a cut line its mark. A line's own CR and LF bytes would end lines of their own
// in the box (the separator line is a lone CR): they are left out, and a NUL byte, which would end
// the whole text, shows as a blank. The file's bytes are not touched.
std::wstring TextOf(const TLineList& lines)
{
    const std::array<wchar_t, 256>& characters = Windows1252Characters();
    std::wstring text;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        if (i > 0)
            text += L"\r\n";
        const TMemo::TShownLine shown = TMemo::ShownLine(lines.Strings(i), false);
        for (const char c : shown.Text) {
            if (c == '\0')
                text += L' ';
            else if (c != '\r' && c != '\n')
                text += characters[static_cast<unsigned char>(c)];
        }
        if (shown.HiddenBytes > 0)
            text += WideFromUtf8(TMemo::CutMark(shown.HiddenBytes));
    }
    return text;
}

class TMemoWindowPeer : public TWindowPeer<TMemoPeer> {
public:
    explicit TMemoWindowPeer(TMemo& memo) : TWindowPeer(memo), FMemo(memo) {}

    bool TakesFocus() const override { return true; }

    void LinesChanged() override
    {
        FStale = true;
        // A hidden box waits until it is shown; a shown one catches up once the program waits again.
        if (!FWnd || FRefreshPosted || !(GetWindowLongPtrW(FWnd, GWL_STYLE) & WS_VISIBLE))
            return;
        FRefreshPosted = PostMessageW(FWnd, WM_REFRESHLINES, 0, 0) != 0;
    }

    void SetVisible(bool visible) override
    {
        if (visible)
            Refresh();
        TWindowPeer::SetVisible(visible);
    }

    void SetParent(TWinControl* parent, const TRect& bounds, bool visible) override
    {
        TWindowPeer::SetParent(parent, bounds, visible);
        if (visible)
            Refresh();
    }

    int HeightForLines(int count) const override
    {
        int lineHeight = 0;
        {
            HDC dc = GetDC(FWnd);
            HGDIOBJ previous = SelectObject(dc, Font() ? Font() : GetStockObject(DEFAULT_GUI_FONT));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            lineHeight = metrics.tmHeight;
            SelectObject(dc, previous);
            ReleaseDC(FWnd, dc);
        }
        // The control shows as many whole lines as fit in its formatting rectangle: inside its
        // sunken edge by a pixel above and below (once there is room for a line and those two).
        // The edge and a horizontal scroll bar come around the client area.
        constexpr int FormatMargin = 1;
        RECT outer = {0, 0, 0, 2 * FormatMargin + count * lineHeight};
        AdjustWindowRectEx(&outer, BoxStyle(), FALSE, BoxExStyle);
        const int scrollBar = BoxStyle() & WS_HSCROLL ? GetSystemMetrics(SM_CYHSCROLL) : 0;
        return (outer.bottom - outer.top) + scrollBar;
    }

    void SetScrollBars(TScrollStyle scrollBars) override
    {
        if (scrollBars == FScrollBars)
            return;
        FScrollBars = scrollBars;
        // The EDIT control takes its scroll bars as it is made: the box is made again in its place.
        if (!FWnd)
            return;
        HWND old = FWnd;
        HWND parent = GetParent(old);
        RECT bounds{};
        GetWindowRect(old, &bounds);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
        const bool visible = (GetWindowLongPtrW(old, GWL_STYLE) & WS_VISIBLE) != 0;
        const bool focused = GetFocus() == old;
        DestroyNativeWindow();
        CreateNativeWindow(parent);
        if (!FWnd)
            return;
        if (Font())
            SendMessageW(FWnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
        SetWindowPos(FWnd, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (visible) {
            ShowWindow(FWnd, SW_SHOWNA);
            Refresh();
        }
        if (focused)
            ::SetFocus(FWnd);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_REFRESHLINES:
            FRefreshPosted = false;
            Application->CallHandler([this] { Refresh(); });
            return 0;
        case WM_SYSCHAR:
            // An Alt key the box has no use for may press a button of the form.
            if (OfferDialogChar(FWnd, wParam))
                return 0;
            break;
        case WM_KEYDOWN:
            // Tab moves the focus on rather than typing a tab into the text.
            if (wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
                FocusNextInForm(FormWindowOf(FWnd), GetKeyState(VK_SHIFT) < 0);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == L'\t' && GetKeyState(VK_CONTROL) >= 0)
                return 0;
            break;
        case WM_SETCURSOR:
            if (HCURSOR shape = CursorOf(Cursor()); shape && reinterpret_cast<HWND>(wParam) == FWnd &&
                                                    LOWORD(lParam) == HTCLIENT) {
                ::SetCursor(shape);
                return TRUE;
            }
            break;
        default:
            break;
        }
        return TWindowPeer::WindowProc(message, wParam, lParam);
    }

    void CreateNativeWindow(HWND parent) override
    {
        Attach(CreateWindowExW(BoxExStyle, L"EDIT", L"", BoxStyle(), 0, 0, 0, 0, parent, nullptr, HInstance, nullptr));
        if (!FWnd)
            return;
        // The system's most: the box holds as much as a file the program reads (a few thousand
        // characters by default).
        SendMessageW(FWnd, EM_SETLIMITTEXT, 0, 0);
        FStale = true;
    }

private:
    // Multi-line, never wrapped (it scrolls sideways instead), editable, with a sunken edge.
    static constexpr DWORD BoxExStyle = WS_EX_CLIENTEDGE;
    DWORD BoxStyle() const
    {
        return WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL
               | ScrollStyleOf(FScrollBars);
    }

    // Shows the memo's lines from the top left, in place of whatever the box showed.
    void Refresh()
    {
        if (!FStale || !FWnd)
            return;
        FStale = false;
        SetWindowTextW(FWnd, TextOf(FMemo.Lines()).c_str());
        SendMessageW(FWnd, EM_SETSEL, 0, 0);
        SendMessageW(FWnd, EM_SCROLLCARET, 0, 0);
    }

    const TMemo& FMemo;
    TScrollStyle FScrollBars = ssNone;
    bool FStale = true;
    bool FRefreshPosted = false;
};

} // namespace

std::unique_ptr<TMemoPeer> MakeMemoPeer(TMemo& memo)
{
    return std::make_unique<TMemoWindowPeer>(memo);
}
