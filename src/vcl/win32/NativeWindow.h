#pragma once
// What every windowed peer of the Win32 platform shares: the native window it owns, the window
// procedure that brings the window's messages to the peer, and the helpers that place, colour and
// focus windows. The control owns its peer and the peer owns its window; the system may destroy the
// window first (a parent window takes its children with it), and the peer then does nothing.

#include "vcl/Platform.h"
#include "vcl/TControl.h"
#include "vcl/WinApi.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

class TContainerWindow;

// Our own window classes: forms, panels, and the two windows of a scroll box. All are drawn by
// their peers.
constexpr const wchar_t* FormWindowClass = L"Morvo54Form";
constexpr const wchar_t* PanelWindowClass = L"Morvo54Panel";
constexpr const wchar_t* ScrollBoxWindowClass = L"Morvo54ScrollBox";

// Registers the window classes of this platform, once.
void RegisterWindowClasses();

// The text as the window shows it: bytes as Windows-1252, as on every platform of the program.
// (Linux shows a text that is valid UTF-8 as UTF-8; on Windows a text is the system code page's
// bytes, which the program's files and file names are in.)
std::wstring WideFrom1252(std::string_view bytes);

// A text that may hold a file name, as the window shows it: the name in its own letters (names
// are UTF-8 in the program), any byte that is no part of UTF-8 as Windows-1252 (Utf16.h).
std::wstring ShownWide(std::string_view text);

// What assistive technology (a screen reader) is told of a control (TControlPeer::SetAccessible):
// kept by every peer of this platform, windowed or not, for the window's accessible object.
class TAccessibleStore {
public:
    virtual ~TAccessibleStore() = default;
    TAccessibleRole AccessibleRole() const { return FRole; }
    const std::string& AccessibleName() const { return FName; }

protected:
    void StoreAccessible(TAccessibleRole role, std::string_view name)
    {
        FRole = role;
        FName = name;
    }

private:
    TAccessibleRole FRole = TAccessibleRole::Pane;
    std::string FName;
};

// The role and name kept for the control; null for a control without a peer of this platform.
const TAccessibleStore* AccessibleStoreOf(const TControl* control);

// The system's cursor for a cursor value; null for crDefault (the window's own).
HCURSOR CursorOf(TCursor cursor);

// A solid brush of one colour, freed with the object.
class TSolidBrush {
public:
    explicit TSolidBrush(TColor color) : FBrush(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color)))) {}
    ~TSolidBrush() { DeleteObject(FBrush); }
    TSolidBrush(const TSolidBrush&) = delete;
    TSolidBrush& operator=(const TSolidBrush&) = delete;
    operator HBRUSH() const { return FBrush; }

private:
    HBRUSH FBrush;
};

// The native window behind a windowed control's peer, with the state that the window procedure
// reads: the control's colour, font and cursor. A form's window is made with its peer; a child
// control's window is made when the control first stands on a parent that has a window, and goes
// when the control is taken off its parent.
class TWindowHolder : public TAccessibleStore {
public:
    virtual ~TWindowHolder();
    TWindowHolder(const TWindowHolder&) = delete;
    TWindowHolder& operator=(const TWindowHolder&) = delete;

    // The window, or null once the system has destroyed it.
    HWND Handle() const { return FWnd; }
    // The window that the control's children stand on: its own, unless it holds them on a window
    // of their own (a scroll box's content).
    virtual HWND ChildHost() const { return FWnd; }
    // The control the window shows.
    TWinControl& Control() const { return FControl; }
    // The peer of one of our windows, or null for any other window.
    static TWindowHolder* FromHandle(HWND wnd);

    // The control's colour, resolved at every paint so that system colours follow the system.
    TColor Color() const { return FColor; }
    HFONT Font() const { return FFont; }
    TColor FontColor() const { return FFontColor; }
    TCursor Cursor() const { return FCursor; }

    // The brush of the control's colour, for a system control that asks its parent for one; kept
    // until the colour changes.
    HBRUSH BackgroundBrush();

    // Whether the window is of a kind that takes the keyboard focus (a form or a memo).
    virtual bool TakesFocus() const { return false; }
    // The window of a form or a panel, which paints and reports its graphic controls; null for
    // others.
    virtual TContainerWindow* Container() { return nullptr; }
    // Draws what the window shows of its own over its background, below its graphic controls
    // (a panel's bevel and caption); dc's origin is the client area's top-left.
    virtual void PaintFace(HDC dc, const RECT& client) const;
    // Whether the window has no background of its own: what is behind it shows through.
    virtual bool SeeThrough() const { return false; }
    // The windows of the windowed children in the order Tab visits them: by their TabOrder, equal
    // ones in the order they were placed.
    std::vector<HWND> TabSequence() const;

    // The window's messages; the base handles what every window of ours shares (the request for
    // its accessible object) and hands the rest to the window's default procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Reads nothing of the control: the control is not whole yet.
    explicit TWindowHolder(TWinControl& control) : FControl(control) {}

    // Takes the window: its messages come to WindowProc from now on. For a window of a system class
    // (the memo's EDIT), the class's own procedure stays the default one.
    void Attach(HWND wnd);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Destroys the window now; the peer keeps its state for the next one.
    void DestroyNativeWindow();

    // Makes a child control's window, hidden, on the parent window, and attaches it; the stored font
    // is given to it afterwards.
    virtual void CreateNativeWindow(HWND parent);
    // Places the control's window on the parent's (made first when it has none) at bounds, in front
    // of its siblings; then the windowed children that waited for a window get theirs. Without a
    // parent window the window goes.
    void PlaceOnParent(TWinControl* parent, const TRect& bounds, bool visible);

    void StoreColor(TColor color);
    // Makes the font's handle and gives it to the window (WM_SETFONT); the earlier one is freed.
    void StoreFont(const TFont& font);
    void StoreCursor(TCursor cursor) { FCursor = cursor; }

    HWND FWnd = nullptr;

private:
    friend LRESULT CALLBACK OwnWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK SubclassedWindowProc(HWND, UINT, WPARAM, LPARAM);
    void Detach();

    TWinControl& FControl;
    WNDPROC FClassProc = nullptr; // the system class's procedure of a subclassed window
    TColor FColor = clBtnFace;
    HFONT FFont = nullptr;
    TColor FFontColor = clWindowText;
    TCursor FCursor = crDefault;
    HBRUSH FBrush = nullptr;
    COLORREF FBrushColor = 0;
};

// The window of a windowed control; null for a graphic control or a control without one.
HWND WindowOf(const TControl* control);
// The window that the control's children stand on (TWindowHolder::ChildHost), or null.
HWND ChildHostOf(const TControl* control);

// The form window a window stands in (the window itself for a form).
HWND FormWindowOf(HWND wnd);

// Moves the keyboard focus within the form to the next (or previous) window that takes it, in
// the order Tab visits them; the focus stays where it is when no other window takes it.
void FocusNextInForm(HWND form, bool backwards);
// The first window of the form that takes the keyboard focus, or null.
HWND FirstFocusable(HWND form);

// Every windowed peer over its window; TInterface is the peer interface of the control's kind.
template <class TInterface>
class TWindowPeer : public TInterface, public TWindowHolder {
public:
    explicit TWindowPeer(TWinControl& control) : TWindowHolder(control) {}

    void SetParent(TWinControl* parent, const TRect& bounds, bool visible) override;
    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override
    {
        if (FWnd)
            ShowWindow(FWnd, visible ? SW_SHOWNA : SW_HIDE);
    }
    bool Showing() const override { return FWnd && IsWindowVisible(FWnd); }
    void SetCursor(TCursor cursor) override { StoreCursor(cursor); }
    void SetColor(TColor color) override
    {
        StoreColor(color);
        Invalidate();
    }
    void SetFont(const TFont& font) override
    {
        StoreFont(font);
        Invalidate();
    }
    void Invalidate() override
    {
        if (FWnd)
            InvalidateRect(FWnd, nullptr, FALSE);
    }
    void SendToBack() override
    {
        if (FWnd)
            SetWindowPos(FWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    void BringToFront() override
    {
        if (FWnd)
            SetWindowPos(FWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    bool CanFocus() const override { return TakesFocus() && FWnd && IsWindowVisible(FWnd) && IsWindowEnabled(FWnd); }
    void SetFocus() override
    {
        if (FWnd)
            ::SetFocus(FWnd);
    }
    bool Focused() const override { return FWnd && GetFocus() == FWnd; }
    // Tab reads the order from the controls themselves when it is pressed (TabSequence).
    void SetTabOrder(const std::vector<TWinControl*>&) override {}
    // The window's accessible object reads them when a screen reader asks (Accessible.h).
    void SetAccessible(TAccessibleRole role, std::string_view name) override { StoreAccessible(role, name); }
};

template <class TInterface>
void TWindowPeer<TInterface>::SetParent(TWinControl* parent, const TRect& bounds, bool visible)
{
    PlaceOnParent(parent, bounds, visible);
}

template <class TInterface>
void TWindowPeer<TInterface>::SetBounds(const TRect& bounds)
{
    if (FWnd)
        MoveWindow(FWnd, bounds.Left, bounds.Top, std::max(0, bounds.Width()), std::max(0, bounds.Height()), TRUE);
}
