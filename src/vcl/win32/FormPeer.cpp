#include "vcl/TForm.h"

#include "core/WidePath.h"
#include "vcl/Platform.h"
#include "vcl/TApplication.h"
#include "vcl/win32/ContainerWindow.h"
#include "vcl/win32/SystemCall.h"

#include <memory>
#include <shellapi.h>
#include <string>
#include <vector>

namespace {

constexpr DWORD FrameStyles = WS_OVERLAPPEDWINDOW | WS_POPUP | WS_DLGFRAME | WS_CHILD;
constexpr DWORD FrameExStyles = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_TOPMOST;

DWORD StyleOf(TFormBorderStyle border)
{
    switch (border) {
    case bsNone: return WS_POPUP;
    // A dialog frame with the close box alone: no icon, no minimise or maximise box, no sizing.
    case bsDialog: return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case bsSingle: return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    case bsSizeable: break;
    }
    return WS_OVERLAPPEDWINDOW;
}

DWORD ExStyleOf(TFormBorderStyle border)
{
    return border == bsDialog ? WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE : 0;
}

// Windows 10 version 1607 and later know a pixel density per screen, and measure by it; before,
// there is one for the whole system.
UINT DensityOf(HWND wnd)
{
    static const auto dpiOf = SystemCall<decltype(GetDpiForWindow)>(L"user32.dll", "GetDpiForWindow");
    return dpiOf ? dpiOf(wnd) : static_cast<UINT>(ScreenPixelsPerInch());
}

int SystemMetricAt(int index, UINT density)
{
    static const auto forDpi = SystemCall<decltype(GetSystemMetricsForDpi)>(L"user32.dll", "GetSystemMetricsForDpi");
    return forDpi ? forDpi(index, density) : GetSystemMetrics(index);
}

// The outer rectangle of the window around that client area, with the frame its style gives at the
// pixel density of the screen the window is on.
RECT OuterRectOf(HWND wnd, RECT client)
{
    static const auto adjustForDpi =
        SystemCall<decltype(AdjustWindowRectExForDpi)>(L"user32.dll", "AdjustWindowRectExForDpi");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(wnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(wnd, GWL_EXSTYLE));
    if (adjustForDpi)
        adjustForDpi(&client, style, FALSE, exStyle, DensityOf(wnd));
    else
        AdjustWindowRectEx(&client, style, FALSE, exStyle);
    return client;
}

using TOwnedIcon = std::unique_ptr<HICON__, decltype(&DestroyIcon)>;

// The icon read again from its resource in the size of the system's measures (SM_CXICON and
// SM_CYICON, or the small ones) at that density, so that it is the picture drawn for that size;
// null when the icon has no resource.
TOwnedIcon IconSizedFor(HICON icon, int widthIndex, int heightIndex, UINT density)
{
    HANDLE copy = icon ? CopyImage(icon, IMAGE_ICON, SystemMetricAt(widthIndex, density),
                                   SystemMetricAt(heightIndex, density), LR_COPYFROMRESOURCE)
                       : nullptr;
    return TOwnedIcon(static_cast<HICON>(copy), &DestroyIcon);
}

// Whether the window belongs to this program's thread, where our forms live.
bool IsOurs(HWND wnd)
{
    return wnd && GetWindowThreadProcessId(wnd, nullptr) == GetCurrentThreadId();
}

// The files of a drop from a file manager, as full paths in UTF-8, in the order given. The drop's
// memory is freed.
std::vector<std::string> DroppedFiles(HDROP drop)
{
    static const auto queryFile = SystemCall<decltype(DragQueryFileW)>(L"shell32.dll", "DragQueryFileW");
    static const auto finish = SystemCall<decltype(DragFinish)>(L"shell32.dll", "DragFinish");
    std::vector<std::string> files;
    if (!queryFile || !finish)
        return files;
    const UINT count = queryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring file(queryFile(drop, i, nullptr, 0), L'\0');
        queryFile(drop, i, file.data(), static_cast<UINT>(file.size() + 1));
        files.push_back(Utf8FromWide(file));
    }
    finish(drop);
    return files;
}

// A top-level window of the program: it reports moves, resizes, the close box and dropped files to
// its form, keeps the keyboard focus within itself when it is activated again, holds the user to
// the form's smallest size, and paints its graphic controls.
class TFormWindowPeer : public TWindowPeer<TFormPeer> {
public:
    explicit TFormWindowPeer(TForm& form) : TWindowPeer(form), FForm(form), FContainer(form, *this)
    {
        RegisterWindowClasses();
        Attach(CreateWindowExW(0, FormWindowClass, L"", StyleOf(bsSizeable) | WS_CLIPCHILDREN, CW_USEDEFAULT,
                               CW_USEDEFAULT, 0, 0, nullptr, nullptr, HInstance, nullptr));
    }

    TContainerWindow* Container() override { return &FContainer; }
    bool TakesFocus() const override { return true; }

    // A form's window is a window of its own on the screen, whatever control holds the form.
    void SetParent(TWinControl*, const TRect&, bool) override {}

    void SetVisible(bool visible) override
    {
        if (!FWnd)
            return;
        // A modal window gives the others back their input before it goes, so that the system
        // activates the window it stood over rather than another program's.
        if (!visible)
            EnableOthers();
        ShowWindow(FWnd, visible ? SW_SHOW : SW_HIDE);
    }

    void SetCaption(std::string_view caption) override
    {
        if (FWnd)
            SetWindowTextW(FWnd, ShownWide(caption).c_str());
    }

    void SetIcon(HICON icon) override
    {
        if (!FWnd)
            return;
        FIcon = icon;
        ShowIcons(DensityOf(FWnd));
    }

    void SetWindowStyle(TFormBorderStyle border, TFormStyle style) override
    {
        if (!FWnd)
            return;
        // The form places the window again afterwards, keeping its client area: the frame's change
        // alone is not reported.
        const TQuiet quiet(*this);
        const auto oldStyle = static_cast<DWORD>(GetWindowLongPtrW(FWnd, GWL_STYLE));
        const auto oldExStyle = static_cast<DWORD>(GetWindowLongPtrW(FWnd, GWL_EXSTYLE));
        SetWindowLongPtrW(FWnd, GWL_STYLE, static_cast<LONG_PTR>((oldStyle & ~FrameStyles) | StyleOf(border)));
        SetWindowLongPtrW(FWnd, GWL_EXSTYLE, static_cast<LONG_PTR>((oldExStyle & ~FrameExStyles) | ExStyleOf(border)));
        SetWindowPos(FWnd, style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    void SetWindowBounds(int left, int top, int clientWidth, int clientHeight) override
    {
        if (!FWnd)
            return;
        const RECT outer = OuterRectOf(FWnd, {0, 0, std::max(0, clientWidth), std::max(0, clientHeight)});
        SetWindowPos(FWnd, nullptr, left, top, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The frame the system puts around a client area with the window's style: known before the
    // window is first placed, so that the form is centred by its outer size at once.
    TPoint FrameSize() const override
    {
        if (!FWnd)
            return {};
        const RECT outer = OuterRectOf(FWnd, {0, 0, 0, 0});
        return {outer.right - outer.left, outer.bottom - outer.top};
    }

    void SetMinClientSize(int width, int height) override { FMinClientSize = {width, height}; }

    // What the shell's DragAcceptFiles does: the window's style says it takes dropped files.
    void SetAcceptFiles(bool accept) override
    {
        if (!FWnd)
            return;
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(FWnd, GWL_EXSTYLE));
        SetWindowLongPtrW(FWnd, GWL_EXSTYLE,
                          static_cast<LONG_PTR>(accept ? exStyle | WS_EX_ACCEPTFILES : exStyle & ~WS_EX_ACCEPTFILES));
    }

    void SetModal(bool modal) override
    {
        if (!FWnd)
            return;
        if (modal) {
            // The window it stands over owns it: it stays in front of that one and needs no task bar
            // entry of its own. The program's other windows take no input meanwhile.
            FReturnTo = GetActiveWindow();
            HWND owner = IsOurs(FReturnTo) && FReturnTo != FWnd ? FReturnTo : WindowOf(Application->MainForm());
            if (owner != FWnd)
                SetWindowLongPtrW(FWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
            EnumThreadWindows(GetCurrentThreadId(), DisableOther, reinterpret_cast<LPARAM>(this));
            return;
        }
        EnableOthers();
        if (IsOurs(FReturnTo) && IsWindowVisible(FReturnTo))
            SetActiveWindow(FReturnTo);
        FReturnTo = nullptr;
    }

    void Activate() override
    {
        if (!FWnd)
            return;
        SetForegroundWindow(FWnd);
        SetActiveWindow(FWnd);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_CLOSE:
            // The form decides: a modal one ends its loop, the main one ends the program.
            Application->CallHandler([this] { FForm.Close(); });
            return 0;
        case WM_WINDOWPOSCHANGED:
            ReportBounds();
            break;
        case WM_DPICHANGED: {
            // The window moved to a screen of another pixel density (or the user changed it): the
            // form scales itself, and the window takes the place the system suggests, which keeps
            // it under the pointer while it is dragged across.
            const int pixelsPerInch = HIWORD(wParam);
            Application->CallHandler([this, pixelsPerInch] { FForm.ChangeScreenDensity(pixelsPerInch); });
            ShowIcons(static_cast<UINT>(pixelsPerInch));
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(FWnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                         suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_GETMINMAXINFO:
            HoldToSmallestSize(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_DROPFILES: {
            // The conversion shows a modal message: it runs once the drop is handled, not inside it.
            Application->Post([wnd = FWnd, files = DroppedFiles(reinterpret_cast<HDROP>(wParam))] {
                const TWindowHolder* holder = TWindowHolder::FromHandle(wnd);
                if (auto* form = holder ? dynamic_cast<TForm*>(&holder->Control()) : nullptr)
                    form->FilesDropped(files);
            });
            return 0;
        }
        case WM_ACTIVATE:
            // The control that had the focus gets it back when the window is activated again.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                FFocusedChild = focus && IsChild(FWnd, focus) ? focus : nullptr;
            }
            break;
        case WM_SETFOCUS:
            if (HWND child = FocusTarget())
                ::SetFocus(child);
            return 0;
        default:
            break;
        }
        LRESULT result = 0;
        if (FContainer.HandleMessage(message, wParam, lParam, result))
            return result;
        return TWindowPeer::WindowProc(message, wParam, lParam);
    }

private:
    // Holds back reports of the window's bounds while the peer changes the frame.
    class TQuiet {
    public:
        explicit TQuiet(TFormWindowPeer& peer) : FPeer(peer), FWas(peer.FQuiet) { FPeer.FQuiet = true; }
        ~TQuiet() { FPeer.FQuiet = FWas; }
        TQuiet(const TQuiet&) = delete;
        TQuiet& operator=(const TQuiet&) = delete;

    private:
        TFormWindowPeer& FPeer;
        bool FWas;
    };

    // The window's outer frame and client area as the system has them now. They are reported also
    // while the window is hidden, so that the form knows its frame before it first places itself
    // on the screen (centred by its outer size).
    void ReportBounds()
    {
        if (FQuiet || IsIconic(FWnd))
            return;
        RECT outer{}, client{};
        GetWindowRect(FWnd, &outer);
        GetClientRect(FWnd, &client);
        Application->CallHandler(
            [&] { FForm.NativeBoundsChanged(outer.left, outer.top, client.right, client.bottom); });
    }

    // The user sizes the window's frame: the smallest one is the frame around the smallest client
    // area.
    void HoldToSmallestSize(MINMAXINFO& limits) const
    {
        if (FMinClientSize.x <= 0 && FMinClientSize.y <= 0)
            return;
        const RECT outer = OuterRectOf(FWnd, {0, 0, FMinClientSize.x, FMinClientSize.y});
        limits.ptMinTrackSize.x = std::max<LONG>(limits.ptMinTrackSize.x, outer.right - outer.left);
        limits.ptMinTrackSize.y = std::max<LONG>(limits.ptMinTrackSize.y, outer.bottom - outer.top);
    }

    // Without an icon of its own the window shows its class's: the program's. The title bar's and
    // the task bar's icons are read again from the icon's resource in the sizes drawn for the
    // density, so that they stay sharp; the ones they replace are freed once the window lets them go.
    void ShowIcons(UINT density)
    {
        TOwnedIcon big = IconSizedFor(FIcon, SM_CXICON, SM_CYICON, density);
        TOwnedIcon small = IconSizedFor(FIcon, SM_CXSMICON, SM_CYSMICON, density);
        SendMessageW(FWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big ? big.get() : FIcon));
        SendMessageW(FWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small ? small.get() : FIcon));
        FBigIcon = std::move(big);
        FSmallIcon = std::move(small);
    }

    HWND FocusTarget() const
    {
        if (FFocusedChild && IsChild(FWnd, FFocusedChild) && IsWindowVisible(FFocusedChild) &&
            IsWindowEnabled(FFocusedChild))
            return FFocusedChild;
        return FirstFocusable(FWnd);
    }

    void EnableOthers()
    {
        for (HWND wnd : FDisabled)
            if (IsWindow(wnd))
                EnableWindow(wnd, TRUE);
        FDisabled.clear();
    }

    static BOOL CALLBACK DisableOther(HWND wnd, LPARAM self)
    {
        auto* peer = reinterpret_cast<TFormWindowPeer*>(self);
        if (wnd != peer->FWnd && IsWindowEnabled(wnd) && IsWindowVisible(wnd)) {
            EnableWindow(wnd, FALSE);
            peer->FDisabled.push_back(wnd);
        }
        return TRUE;
    }

    TForm& FForm;
    TContainerWindow FContainer;
    bool FQuiet = false;
    POINT FMinClientSize{};
    HICON FIcon = nullptr;
    TOwnedIcon FBigIcon{nullptr, &DestroyIcon};
    TOwnedIcon FSmallIcon{nullptr, &DestroyIcon};
    HWND FFocusedChild = nullptr;
    HWND FReturnTo = nullptr;
    std::vector<HWND> FDisabled;
};

} // namespace

std::unique_ptr<TFormPeer> MakeFormPeer(TForm& form)
{
    return std::make_unique<TFormWindowPeer>(form);
}
