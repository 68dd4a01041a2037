/*
 * Ties each windowed control's peer to a native window and routes that window's messages to it. A
 * window of one of the three classes registered here runs OwnWindowProc from the start, while a
 * window of a system class such as EDIT is subclassed by Attach to SubclassedWindowProc, which
 * keeps the class's own procedure for what the peer does not handle. Either procedure finds the
 * peer through the pointer Attach stores in the window's user data, hands it each message inside
 * Application->CallHandler, and detaches it on WM_NCDESTROY. PlaceOnParent makes or moves the
 * window once the control has a parent window and then places the children that waited for it. The
 * focus helpers walk the holders' tab sequences to find the windows Tab visits.
 */
#include "vcl/win32/NativeWindow.h"

#include "core/Utf16.h"
#include "vcl/TApplication.h"
#include "vcl/TWinControl.h"
#include "vcl/win32/Accessible.h"
#include "vcl/win32/Font.h"

#include <algorithm>

// Declared ahead because RegisterClass, FromHandle and Attach install or compare against these
// procedures before they are defined.
LRESULT CALLBACK OwnWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SubclassedWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

// The program's icon for every window that has none of its own; the system's default program icon
// when the program carries none (test programs).
HICON ProgramIcon()
{
    if (HICON icon = LoadIconA(HInstance, "MAINICON"))
        return icon;
    return LoadIconA(nullptr, IDI_APPLICATION);
}

void RegisterClass(const wchar_t* name, HICON icon)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // The whole window is repainted when its size changes: aligned graphic controls stretch with it.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = OwnWindowProc;
    windowClass.hInstance = HInstance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

} // namespace

void RegisterWindowClasses()
{
    // A static local is initialised once, so the classes are registered on the first call only and
    // later calls do nothing; only the form class carries the program icon.
    static const bool registered = [] {
        RegisterClass(FormWindowClass, ProgramIcon());
        RegisterClass(PanelWindowClass, nullptr);
        RegisterClass(ScrollBoxWindowClass, nullptr);
        return true;
    }();
    (void)registered;
}

std::wstring WideFrom1252(std::string_view bytes)
{
    // An empty view returns at once, as the system call rejects a length of zero.
    if (bytes.empty())
        return {};
    const int length = static_cast<int>(bytes.size());
    // The first call only counts the UTF-16 units; the second fills a string sized from that
    // count.
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(1252, 0, bytes.data(), length, nullptr, 0)), L'\0');
    MultiByteToWideChar(1252, 0, bytes.data(), length, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::wstring ShownWide(std::string_view text)
{
    const std::u16string shown = ShownUtf16(text);
    // Each UTF-16 unit is copied into a wchar_t, which is 16 bits on Windows, so surrogate pairs
    // pass through as they are.
    return std::wstring(shown.begin(), shown.end());
}

HCURSOR CursorOf(TCursor cursor)
{
    LPCWSTR id = nullptr;
    switch (cursor) {
    case crArrow: id = reinterpret_cast<LPCWSTR>(IDC_ARROW); break;
    case crIBeam: id = reinterpret_cast<LPCWSTR>(IDC_IBEAM); break;
    case crHourGlass: id = reinterpret_cast<LPCWSTR>(IDC_WAIT); break;
    case crHandPoint: id = reinterpret_cast<LPCWSTR>(IDC_HAND); break;
    // Any other cursor gives null, which the memo's WM_SETCURSOR takes as leaving the window's own
    // shape.
    default: return nullptr;
    }
    return LoadCursorW(nullptr, id);
}

// ---- The window holder ---------------------------------------------------------------------

TWindowHolder::~TWindowHolder()
{
    if (FWnd) {
        // The peer is going: the window's last messages go to the default procedures.
        SetWindowLongPtrW(FWnd, GWLP_USERDATA, 0);
        if (FClassProc)
            SetWindowLongPtrW(FWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FClassProc));
        // With the user data cleared, WM_NCDESTROY finds no holder, so Detach does not run on a
        // peer that is being destroyed.
        DestroyWindow(FWnd);
    }
    // The holder owns its font and brush and frees them only after the window that used them is
    // gone.
    if (FFont)
        DeleteObject(FFont);
    if (FBrush)
        DeleteObject(FBrush);
}

TWindowHolder* TWindowHolder::FromHandle(HWND wnd)
{
    if (!wnd)
        return nullptr;
    // User data is read as a holder only when the window runs one of this file's procedures;
    // another window's user data may hold anything.
    const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(wnd, GWLP_WNDPROC));
    if (proc != OwnWindowProc && proc != SubclassedWindowProc)
        return nullptr;
    return reinterpret_cast<TWindowHolder*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
}

void TWindowHolder::Attach(HWND wnd)
{
    FWnd = wnd;
    if (!wnd)
        return;
    // Messages sent while CreateWindowExW ran came before this, found no holder and went to
    // DefWindowProcW. A window of a registered class already runs OwnWindowProc and is not
    // subclassed.
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(wnd, GWLP_WNDPROC));
    if (proc != OwnWindowProc)
        FClassProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassedWindowProc)));
}

void TWindowHolder::Detach()
{
    // Afterwards no message reaches the peer, and with FWnd null the next PlaceOnParent makes a
    // new window.
    SetWindowLongPtrW(FWnd, GWLP_USERDATA, 0);
    if (FClassProc)
        SetWindowLongPtrW(FWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FClassProc));
    FClassProc = nullptr;
    FWnd = nullptr;
}

LRESULT TWindowHolder::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window hands what the peer passes on to its class's procedure, so the system
    // control keeps its behaviour.
    if (FClassProc)
        return CallWindowProcW(FClassProc, FWnd, message, wParam, lParam);
    return DefWindowProcW(FWnd, message, wParam, lParam);
}

LRESULT TWindowHolder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A zero answer means the accessibility code had nothing to give, and the message goes on to
    // the default procedure.
    if (message == WM_GETOBJECT)
        if (const LRESULT answer = AnswerAccessibleRequest(FWnd, wParam, lParam))
            return answer;
    return DefaultProc(message, wParam, lParam);
}

void TWindowHolder::PaintFace(HDC, const RECT&) const {}

void TWindowHolder::StoreColor(TColor color)
{
    FColor = color;
}

void TWindowHolder::StoreFont(const TFont& font)
{
    // The new font is made and sent before the old one is deleted, so the window never holds a
    // deleted handle; TRUE asks it to redraw.
    HFONT previous = FFont;
    FFont = CreateFontOf(font);
    FFontColor = font.Color();
    if (FWnd)
        SendMessageW(FWnd, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), TRUE);
    if (previous)
        DeleteObject(previous);
}

HBRUSH TWindowHolder::BackgroundBrush()
{
    const auto color = static_cast<COLORREF>(ColorToRGB(FColor));
    // The brush is kept per colour: two calls with the same colour return the same handle, and a
    // different colour frees the old brush and makes a new one.
    if (!FBrush || color != FBrushColor) {
        if (FBrush)
            DeleteObject(FBrush);
        FBrush = CreateSolidBrush(color);
        FBrushColor = color;
    }
    return FBrush;
}

std::vector<HWND> TWindowHolder::TabSequence() const
{
    std::vector<TWinControl*> children;
    for (int i = 0; i < FControl.ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(FControl.Controls(i)))
            children.push_back(child);
    // stable_sort keeps children of equal TabOrder in their control order: orders 1, 0, 1 give the
    // second child, then the first, then the third. Children without a window are left out below.
    std::stable_sort(children.begin(), children.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    std::vector<HWND> sequence;
    for (const TWinControl* child : children)
        if (HWND wnd = WindowOf(child))
            sequence.push_back(wnd);
    return sequence;
}

void TWindowHolder::DestroyNativeWindow()
{
    if (FWnd)
        DestroyWindow(FWnd); // its WM_NCDESTROY detaches it
}

void TWindowHolder::CreateNativeWindow(HWND) {}

void TWindowHolder::PlaceOnParent(TWinControl* parent, const TRect& bounds, bool visible)
{
    HWND parentWnd = ChildHostOf(parent);
    // A parent with no window for children means this control can have none either, so any window
    // it has is destroyed.
    if (!parentWnd) {
        DestroyNativeWindow();
        return;
    }
    const bool made = !FWnd;
    if (made) {
        CreateNativeWindow(parentWnd);
        // Creation can fail; the peer then stays windowless and its children are not placed.
        if (!FWnd)
            return;
        if (FFont)
            SendMessageW(FWnd, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
    } else if (GetParent(FWnd) != parentWnd) {
        ::SetParent(FWnd, parentWnd);
    }
    // Negative sizes are clamped: bounds from (10, 10) to (5, 30) give width 0 and height 20.
    SetWindowPos(FWnd, HWND_TOP, bounds.Left, bounds.Top, std::max(0, bounds.Width()), std::max(0, bounds.Height()),
                 SWP_NOACTIVATE);
    ShowWindow(FWnd, visible ? SW_SHOWNA : SW_HIDE);
    // Children placed on this control before it had a window stand in it now: windowed ones get
    // their windows, graphic ones learn the window that paints them.
    for (int i = 0; i < FControl.ControlCount(); ++i) {
        TControl* child = FControl.Controls(i);
        auto* holder = dynamic_cast<TWindowHolder*>(child->Peer());
        // A windowed child is placed again only while it has no window; any other child is told
        // its parent only when this window was just made.
        if (holder ? !holder->FWnd : made)
            child->Peer()->SetParent(&FControl, child->BoundsRect(), child->Visible());
    }
}

// ---- The window procedures -------------------------------------------------------------------
// Every message reaches its peer through the application, so that no exception crosses the window
// system: one that leaves a peer is shown, and the program goes on.

namespace {

LRESULT DeliverToPeer(TWindowHolder& holder, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // If the peer throws, result keeps 0, and that is what the window system receives.
    Application->CallHandler([&] { result = holder.WindowProc(message, wParam, lParam); });
    return result;
}

} // namespace

LRESULT CALLBACK OwnWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindowHolder* holder = TWindowHolder::FromHandle(wnd);
    if (!holder)
        return DefWindowProcW(wnd, message, wParam, lParam);
    // WM_NCDESTROY is a window's last message: the holder lets go of the handle so it never refers
    // to a destroyed window.
    if (message == WM_NCDESTROY) {
        holder->Detach();
        return DefWindowProcW(wnd, message, wParam, lParam);
    }
    return DeliverToPeer(*holder, message, wParam, lParam);
}

LRESULT CALLBACK SubclassedWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindowHolder* holder = TWindowHolder::FromHandle(wnd);
    if (!holder)
        return DefWindowProcW(wnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The system class frees its own state first.
        const WNDPROC classProc = holder->FClassProc;
        holder->Detach();
        return CallWindowProcW(classProc, wnd, message, wParam, lParam);
    }
    return DeliverToPeer(*holder, message, wParam, lParam);
}

// ---- Placing and focusing windows ------------------------------------------------------------

HWND WindowOf(const TControl* control)
{
    // A control without a peer, or whose peer is no window holder, gives null.
    const auto* holder = control ? dynamic_cast<const TWindowHolder*>(control->Peer()) : nullptr;
    return holder ? holder->Handle() : nullptr;
}

HWND ChildHostOf(const TControl* control)
{
    const auto* holder = control ? dynamic_cast<const TWindowHolder*>(control->Peer()) : nullptr;
    return holder ? holder->ChildHost() : nullptr;
}

const TAccessibleStore* AccessibleStoreOf(const TControl* control)
{
    return control ? dynamic_cast<const TAccessibleStore*>(control->Peer()) : nullptr;
}

HWND FormWindowOf(HWND wnd)
{
    // GA_ROOT climbs the parent links to the top-level window, the form holding the control.
    return wnd ? GetAncestor(wnd, GA_ROOT) : nullptr;
}

namespace {

// The windows within container that take the keyboard focus now, in the order Tab visits them.
void CollectFocusable(HWND container, std::vector<HWND>& windows)
{
    const TWindowHolder* holder = TWindowHolder::FromHandle(container);
    if (!holder)
        return;
    for (HWND child : holder->TabSequence()) {
        const TWindowHolder* childHolder = TWindowHolder::FromHandle(child);
        // A hidden or disabled window is skipped with everything inside it; one whose TakesFocus
        // is false still has its children searched, after it, so the order is depth-first in tab
        // order.
        if (!childHolder || !IsWindowVisible(child) || !IsWindowEnabled(child))
            continue;
        if (childHolder->TakesFocus())
            windows.push_back(child);
        CollectFocusable(child, windows);
    }
}

} // namespace

HWND FirstFocusable(HWND form)
{
    std::vector<HWND> windows;
    CollectFocusable(form, windows);
    // Null when nothing in the form can take the focus now.
    return windows.empty() ? nullptr : windows.front();
}

void FocusNextInForm(HWND form, bool backwards)
{
    std::vector<HWND> windows;
    CollectFocusable(form, windows);
    if (windows.empty())
        return;
    const auto count = static_cast<std::ptrdiff_t>(windows.size());
    // current is the focused window's index, or count when the focus is outside the list.
    const auto current = std::find(windows.begin(), windows.end(), GetFocus()) - windows.begin();
    std::ptrdiff_t next = 0;
    // From outside the list Tab starts at the first window and Shift+Tab at the last; otherwise
    // adding count - 1 steps back without going negative: with 4 windows, backwards from 0 gives
    // (0 + 3) % 4 = 3, forwards from 3 gives 0.
    if (current == count)
        next = backwards ? count - 1 : 0;
    else
        next = (current + (backwards ? count - 1 : 1)) % count;
    ::SetFocus(windows[static_cast<std::size_t>(next)]);
}
