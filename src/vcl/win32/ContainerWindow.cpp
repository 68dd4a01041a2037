/*
 * Paints a form's or panel's window together with its graphic controls, and routes mouse, cursor,
 * colour and key messages to them. HandleMessage is the entry point: WM_PAINT goes through Paint,
 * which draws off screen by way of PaintClient. There each graphic control paints under a
 * TPaintScope that lends it the device context, with the origin and clip set to the control's
 * bounds. Mouse messages find the front-most control with ControlAt and pass through MouseOver,
 * ButtonDown and ButtonUp, which keep FHover and FPressed; HoldsControl checks these before use.
 * Keys from the message loop reach the form first through DispatchLoopMessage and OfferDialogChar.
 */
#include "vcl/win32/ContainerWindow.h"

#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/TGraphicControl.h"
#include "vcl/win32/Accessible.h"
#include "vcl/win32/PaintScope.h"

#include <cctype>
#include <vector>
#include <windowsx.h>

namespace {

// Bounds are half-open, in the parent's client coordinates. A control with Left 10 and Width 20
// holds x from 10 to 29, not 30.
bool Contains(const TControl& control, int x, int y)
{
    return x >= control.Left() && y >= control.Top() && x < control.Left() + control.Width() &&
           y < control.Top() + control.Height();
}

// GetKeyState is negative while the key is down, as of the message being handled rather than at
// this instant.
TShiftState ShiftStateNow()
{
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

// The form of the window the key went down in decides first (TForm::PreviewKey). True when it
// took the key.
bool OfferPreviewKey(const MSG& message)
{
    // When the message's window has no holder, or its control is no form, the key goes on
    // unhandled.
    const TWindowHolder* formWindow = TWindowHolder::FromHandle(FormWindowOf(message.hwnd));
    auto* form = formWindow ? dynamic_cast<TForm*>(&formWindow->Control()) : nullptr;
    if (!form)
        return false;
    const auto key = static_cast<WORD>(message.wParam);
    const TShiftState shift = ShiftStateNow();
    bool taken = false;
    Application->CallHandler([&] { taken = form->PreviewKey(key, shift); });
    return taken;
}

// The window below the point of wnd's client area that scrolls (has a scroll bar), wnd's
// descendant; null when there is none.
HWND ScrollingWindowAt(HWND wnd, POINT screenPoint)
{
    // Climbs from the deepest window under the point towards wnd, stopping at wnd itself or at any
    // window outside it. So the innermost scrolling descendant wins, and wnd's own scroll bars
    // never count.
    for (HWND at = WindowFromPoint(screenPoint); at && at != wnd && IsChild(wnd, at); at = GetParent(at))
        if (GetWindowLongPtrW(at, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL))
            return at;
    return nullptr;
}

} // namespace

std::vector<TGraphicControl*> TContainerWindow::GraphicControls() const
{
    // As they are now: a control that moves itself behind its siblings while it paints (the
    // gradient) changes the list, not this copy.
    std::vector<TGraphicControl*> controls;
    // Windowed children fail the cast and are left out; they paint themselves as windows of their
    // own.
    for (int i = 0; i < FControl.ControlCount(); ++i)
        if (auto* graphic = dynamic_cast<TGraphicControl*>(FControl.Controls(i)))
            controls.push_back(graphic);
    return controls;
}

void TContainerWindow::PaintClient(HDC dc, const RECT& area) const
{
    RECT client{};
    // The client rectangle is for the face, which is drawn over the whole client area, while the
    // background covers only area.
    GetClientRect(FWindow.Handle(), &client);
    if (FWindow.SeeThrough())
        PaintBehind(FWindow.Handle(), dc, area);
    else
        FillRect(dc, &area, TSolidBrush(FWindow.Color()));
    FWindow.PaintFace(dc, client);

    for (TGraphicControl* control : GraphicControls()) {
        const RECT bounds = {control->Left(), control->Top(), control->Left() + control->Width(),
                             control->Top() + control->Height()};
        RECT visible{};
        if (!control->Visible() || !IntersectRect(&visible, &bounds, &area))
            continue;
        // The control draws from (0, 0) at its top-left corner and cannot reach past its bounds.
        const int saved = SaveDC(dc);
        POINT origin{};
        // The viewport moves relative to the current origin, so this also works in Paint's buffer.
        // With an update area starting at x 100, the buffer's origin is -100. A control at x 120
        // then gets origin 20, and its (0, 0) lands at buffer pixel 20.
        GetViewportOrgEx(dc, &origin);
        SetViewportOrgEx(dc, origin.x + bounds.left, origin.y + bounds.top, nullptr);
        // The clip is set in the control's own coordinates. RestoreDC undoes both origin and clip
        // before the next control.
        IntersectClipRect(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
        {
            // The canvas holds the lent context only while Paint runs; the scope ends before
            // RestoreDC.
            const TPaintScope scope(*control->Canvas(), dc);
            Application->CallHandler([control] { control->Paint(); });
        }
        RestoreDC(dc, saved);
    }
}

void TContainerWindow::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(FWindow.Handle(), &paint);
    const RECT& area = paint.rcPaint;
    const int width = area.right - area.left, height = area.bottom - area.top;
    // An empty update area draws nothing, but EndPaint still follows BeginPaint, which marks the
    // region painted.
    if (width > 0 && height > 0) {
        // Everything is drawn off screen and shown at once, so the background never shows alone.
        HDC buffer = CreateCompatibleDC(dc);
        HBITMAP picture = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ previous = SelectObject(buffer, picture);
        // The buffer is only the update area's size, so client coordinates are shifted into it:
        // area.left and area.top land on pixel (0, 0). The origin is reset before BitBlt so that
        // the copy reads from that pixel.
        SetViewportOrgEx(buffer, -area.left, -area.top, nullptr);
        PaintClient(buffer, area);
        SetViewportOrgEx(buffer, 0, 0, nullptr);
        BitBlt(dc, area.left, area.top, width, height, buffer, 0, 0, SRCCOPY);
        SelectObject(buffer, previous);
        DeleteObject(picture);
        DeleteDC(buffer);
    }
    EndPaint(FWindow.Handle(), &paint);
}

// Compares the pointer with the current children only, and never follows it, so a pointer to a
// control that has gone is safe to pass.
bool TContainerWindow::HoldsControl(const TGraphicControl* control) const
{
    if (!control)
        return false;
    for (int i = 0; i < FControl.ControlCount(); ++i)
        if (FControl.Controls(i) == control)
            return true;
    return false;
}

TGraphicControl* TContainerWindow::ControlAt(int x, int y) const
{
    const std::vector<TGraphicControl*> controls = GraphicControls();
    // Walks the painting order backwards, so the control painted last, on top, is hit first.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if ((*it)->Visible() && Contains(**it, x, y))
            return *it;
    return nullptr;
}

void TContainerWindow::MouseOver(TGraphicControl* control)
{
    // The same control that is still present hears nothing new. A previous control that has gone
    // gets no MouseLeave.
    if (control == FHover && HoldsControl(control))
        return;
    TGraphicControl* left = HoldsControl(FHover) ? FHover : nullptr;
    FHover = control;
    if (left)
        Application->CallHandler([left] { left->MouseLeave(); });
    if (control)
        Application->CallHandler([control] { control->MouseEnter(); });
}

void TContainerWindow::ButtonDown(TGraphicControl* control, int x, int y)
{
    FPressed = control;
    Application->CallHandler([control, x, y] { control->MouseDown(x, y); });
}

void TContainerWindow::ButtonUp(TGraphicControl* control, int x, int y)
{
    if (control == FPressed)
        FPressed = nullptr;
    Application->CallHandler([control, x, y] { control->MouseUp(x, y); });
}

void TContainerWindow::TrackMouseLeave()
{
    // One request stays in force until WM_MOUSELEAVE clears the flag, so the next move after a
    // leave asks again.
    if (FTrackingLeave)
        return;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, FWindow.Handle(), 0};
    FTrackingLeave = TrackMouseEvent(&track) != 0;
}

bool TContainerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_ERASEBKGND:
        result = 1; // the paint fills the background itself
        return true;
    case WM_PAINT:
        Paint();
        return true;
    case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(FWindow.Handle(), &client);
        // Paints the whole client area straight into the given context, without the off-screen
        // buffer.
        PaintClient(reinterpret_cast<HDC>(wParam), client);
        return true;
    }

    case WM_MOUSEMOVE:
        TrackMouseLeave();
        MouseOver(ControlAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return true;
    case WM_MOUSELEAVE:
        FTrackingLeave = false;
        MouseOver(nullptr);
        return true;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // The wheel scrolls what is under the mouse pointer, wherever the keyboard focus is.
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        HWND scrolling = ScrollingWindowAt(FWindow.Handle(), at);
        // With no scrolling descendant under the pointer, the wheel is left to the window's own
        // handling.
        if (!scrolling)
            return false;
        result = SendMessageW(scrolling, message, wParam, lParam);
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A double click counts as a press. Capture keeps mouse messages coming here, so the
        // release reaches the pressed control even outside the window. A click at (50, 30) on a
        // control at (40, 20) arrives as (10, 10).
        if (TGraphicControl* control = ControlAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
            SetCapture(FWindow.Handle());
            ButtonDown(control, GET_X_LPARAM(lParam) - control->Left(), GET_Y_LPARAM(lParam) - control->Top());
        }
        return true;
    case WM_LBUTTONUP:
        if (TGraphicControl* control = HoldsControl(FPressed) ? FPressed : nullptr) {
            // FPressed is cleared before ReleaseCapture because losing capture sends
            // WM_CAPTURECHANGED. That message would otherwise report a second release, at (-1,
            // -1).
            FPressed = nullptr;
            ReleaseCapture();
            ButtonUp(control, GET_X_LPARAM(lParam) - control->Left(), GET_Y_LPARAM(lParam) - control->Top());
        }
        return true;
    case WM_CAPTURECHANGED:
        // Another window took the mouse while the button was down: the press ends without a click.
        if (TGraphicControl* control = HoldsControl(FPressed) ? FPressed : nullptr;
            control && reinterpret_cast<HWND>(lParam) != FWindow.Handle())
            ButtonUp(control, -1, -1);
        return true;

    case WM_SETCURSOR: {
        // Only the pointer over this window's own client area is handled here; over a child or the
        // frame, the system chooses the cursor.
        if (reinterpret_cast<HWND>(wParam) != FWindow.Handle() || LOWORD(lParam) != HTCLIENT)
            return false;
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(FWindow.Handle(), &at);
        const TGraphicControl* control = ControlAt(at.x, at.y);
        // A graphic control's own cursor wins unless it is crDefault, in which case the window's
        // is used. Without a cursor handle, the message goes to the default handling.
        const TCursor cursor = control && control->Cursor() != crDefault ? control->Cursor() : FWindow.Cursor();
        HCURSOR shape = CursorOf(cursor);
        if (!shape)
            return false;
        SetCursor(shape);
        result = TRUE;
        return true;
    }

    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        TWindowHolder* child = TWindowHolder::FromHandle(reinterpret_cast<HWND>(lParam));
        if (!child)
            return false;
        HDC dc = reinterpret_cast<HDC>(wParam);
        // Answers the system child's request with the holder's colours; the returned brush fills
        // the child's background.
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(child->FontColor())));
        SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(child->Color())));
        result = reinterpret_cast<LRESULT>(child->BackgroundBrush());
        return true;
    }

    case WM_CHAR:
    case WM_SYSCHAR:
        if (OfferDialogChar(FWindow.Handle(), wParam))
            return true;
        // A character a control took ends here, as does any unaccepted WM_CHAR.
        return message == WM_CHAR; // an Alt key nobody took goes on to the system (its beep)
    case WM_KEYDOWN:
        // Only Tab is taken: it moves the focus among the form's controls, backwards with Shift.
        if (wParam != VK_TAB)
            return false;
        FocusNextInForm(FormWindowOf(FWindow.Handle()), GetKeyState(VK_SHIFT) < 0);
        return true;
    case WM_ACTIVATE:
        // The system announces the window as it takes the focus; a graphic control that stands
        // for the window's focus is announced after it, once the activation is done.
        if (LOWORD(wParam) != WA_INACTIVE)
            Application->Post([wnd = FWindow.Handle()] { AnnounceFocusedElement(wnd); });
        return false;
    default:
        return false;
    }
}

void PaintBehind(HWND wnd, HDC dc, const RECT& area)
{
    HWND parent = GetParent(wnd);
    TWindowHolder* holder = TWindowHolder::FromHandle(parent);
    // A parent with no holder, such as the desktop for a top-level window, shows the button-face
    // colour.
    if (!holder) {
        FillRect(dc, &area, TSolidBrush(clBtnFace));
        return;
    }
    // In the parent's coordinates: the same pixels, the origin moved to the parent's top-left.
    POINT offset{};
    // The offset is wnd's client top-left in the parent's client coordinates. For a panel at (30,
    // 40), area (0, 0, 10, 10) becomes (30, 40, 40, 50). The viewport then moves by (-30, -40), so
    // those pixels land where wnd's own would.
    MapWindowPoints(wnd, parent, &offset, 1);
    RECT parentArea = area;
    OffsetRect(&parentArea, offset.x, offset.y);
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, -offset.x, -offset.y, nullptr);
    // Recurses up through see-through parents until one paints itself or fills with its colour.
    if (TContainerWindow* container = holder->Container())
        container->PaintClient(dc, parentArea);
    else if (holder->SeeThrough())
        PaintBehind(parent, dc, parentArea);
    else
        FillRect(dc, &parentArea, TSolidBrush(holder->Color()));
    RestoreDC(dc, saved);
}

void DispatchLoopMessage(const MSG& message)
{
    // Both plain and Alt key-downs are previewed. A key the form takes is neither translated nor
    // dispatched, so no character message follows it.
    if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && OfferPreviewKey(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool OfferDialogChar(HWND wnd, WPARAM character)
{
    // Only characters up to 0xFF that isalnum accepts are offered. They are upper-cased, so 'a'
    // and 'A' both reach DialogChar as 'A'.
    if (character > 0xFF || !std::isalnum(static_cast<int>(character)))
        return false;
    const TWindowHolder* formWindow = TWindowHolder::FromHandle(FormWindowOf(wnd));
    auto* form = formWindow ? dynamic_cast<TForm*>(&formWindow->Control()) : nullptr;
    if (!form)
        return false;
    const char key = static_cast<char>(std::toupper(static_cast<int>(character)));
    bool taken = false;
    Application->CallHandler([&] { taken = form->DialogChar(key); });
    return taken;
}
