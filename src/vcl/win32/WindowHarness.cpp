#include "vcl/WindowHarness.h"

#include "vcl/TApplication.h"
#include "vcl/TGraphicControl.h"
#include "vcl/TWinControl.h"
#include "vcl/win32/BitmapImage.h"
#include "vcl/win32/ContainerWindow.h"
#include "vcl/win32/PaintScope.h"

#include <cctype>
#include <vector>

namespace WindowHarness {

namespace {

// Draws the window and, over it, its visible child windows, the back-most first, each clipped to
// itself; dc's origin is the window's top-left. Our own windows paint straight into dc; the system's
// (the memo's EDIT control) print themselves, frame and scroll bars included. Nothing needs to be on
// the screen.
void RenderWindow(HWND wnd, HDC dc)
{
    if (TWindowHolder* holder = TWindowHolder::FromHandle(wnd); holder && holder->Container()) {
        RECT client{};
        GetClientRect(wnd, &client);
        holder->Container()->PaintClient(dc, client);
    } else {
        SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    }
    for (HWND child = GetWindow(GetWindow(wnd, GW_CHILD), GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV)) {
        if (!(GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT bounds{};
        GetWindowRect(child, &bounds);
        MapWindowPoints(nullptr, wnd, reinterpret_cast<POINT*>(&bounds), 2);
        const int saved = SaveDC(dc);
        POINT origin{};
        GetViewportOrgEx(dc, &origin);
        SetViewportOrgEx(dc, origin.x + bounds.left, origin.y + bounds.top, nullptr);
        IntersectClipRect(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
        RenderWindow(child, dc);
        RestoreDC(dc, saved);
    }
}

// A device context that draws into the picture.
class TPictureDc {
public:
    explicit TPictureDc(const TBitmap& picture)
        : FDc(CreateCompatibleDC(nullptr)), FPrevious(SelectObject(FDc, picture.Image().Bitmap))
    {
    }
    ~TPictureDc()
    {
        GdiFlush(); // the pixels are all in the picture before anyone reads them
        SelectObject(FDc, FPrevious);
        DeleteDC(FDc);
    }
    TPictureDc(const TPictureDc&) = delete;
    TPictureDc& operator=(const TPictureDc&) = delete;
    operator HDC() const { return FDc; }

private:
    HDC FDc;
    HGDIOBJ FPrevious;
};

// The window a control shows in (its own, or its parent's for a graphic control) and the control's
// area there, in client coordinates of that window's form.
struct TPlace {
    HWND Form = nullptr;
    RECT Area{};
};

TPlace PlaceOf(const TControl* control)
{
    if (!control)
        return {};
    HWND own = WindowOf(control);
    HWND form = FormWindowOf(own ? own : WindowOf(control->Parent()));
    if (!form)
        return {};
    RECT area{};
    if (own && own == form) {
        GetClientRect(form, &area);
    } else if (own) {
        GetWindowRect(own, &area);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&area), 2);
    } else {
        area = {control->Left(), control->Top(), control->Left() + control->Width(), control->Top() + control->Height()};
        MapWindowPoints(WindowOf(control->Parent()), form, reinterpret_cast<POINT*>(&area), 2);
    }
    return {form, area};
}

TContainerWindow* ContainerOf(const TControl* control)
{
    TWindowHolder* holder = control ? TWindowHolder::FromHandle(WindowOf(control->Parent())) : nullptr;
    return holder ? holder->Container() : nullptr;
}

} // namespace

void Grab(const TControl* control, TBitmap& picture)
{
    const TPlace place = PlaceOf(control);
    const int width = place.Area.right - place.Area.left, height = place.Area.bottom - place.Area.top;
    if (!place.Form || width <= 0 || height <= 0) {
        picture.SetSize(0, 0);
        return;
    }
    // The whole form is drawn, so that what shows through from behind the control, and what stands
    // in front of it, is in the picture as on the screen.
    picture.SetSize(width, height);
    const TPictureDc dc(picture);
    SetViewportOrgEx(dc, -place.Area.left, -place.Area.top, nullptr);
    RenderWindow(place.Form, dc);
}

void Render(const TControl* control, TBitmap& picture)
{
    const int width = control ? control->Width() : 0, height = control ? control->Height() : 0;
    if (width <= 0 || height <= 0) {
        picture.SetSize(0, 0);
        return;
    }
    if (picture.Width() != width || picture.Height() != height)
        picture.SetSize(width, height);
    const TPictureDc dc(picture);
    if (HWND own = WindowOf(control)) {
        RenderWindow(own, dc);
    } else if (const auto* graphic = dynamic_cast<const TGraphicControl*>(control)) {
        const TPaintScope scope(*graphic->Canvas(), dc);
        Application->CallHandler([graphic] { const_cast<TGraphicControl*>(graphic)->Paint(); });
    }
}

void SaveScreenshot(const TControl* control, const std::string& fileName)
{
    TBitmap picture;
    Grab(control, picture);
    picture.SaveToFile(fileName);
}

namespace {

BOOL CALLBACK UpdateNow(HWND wnd, LPARAM)
{
    RedrawWindow(wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

} // namespace

void ProcessPaints()
{
    Application->ProcessMessages();
    EnumThreadWindows(GetCurrentThreadId(), UpdateNow, 0);
    Application->ProcessMessages();
}

void MouseEnter(TControl* control)
{
    if (TContainerWindow* container = ContainerOf(control))
        container->MouseOver(dynamic_cast<TGraphicControl*>(control));
}

void MouseLeave(TControl* control)
{
    if (TContainerWindow* container = ContainerOf(control))
        container->MouseOver(nullptr);
}

void MouseDown(TControl* control, int x, int y)
{
    auto* graphic = dynamic_cast<TGraphicControl*>(control);
    if (TContainerWindow* container = ContainerOf(control); container && graphic)
        container->ButtonDown(graphic, x, y);
}

void MouseUp(TControl* control, int x, int y)
{
    auto* graphic = dynamic_cast<TGraphicControl*>(control);
    if (TContainerWindow* container = ContainerOf(control); container && graphic)
        container->ButtonUp(graphic, x, y);
}

void Click(TControl* control)
{
    // The click may free the control (its dialog closes): afterwards only the parent's window is
    // looked up again, by its handle.
    HWND parent = control ? WindowOf(control->Parent()) : nullptr;
    TContainerWindow* container = ContainerOf(control);
    auto* graphic = dynamic_cast<TGraphicControl*>(control);
    if (!container || !graphic)
        return;
    const int x = control->Width() / 2, y = control->Height() / 2;
    container->MouseOver(graphic);
    container->ButtonDown(graphic, x, y);
    container->ButtonUp(graphic, x, y);
    if (TWindowHolder* holder = TWindowHolder::FromHandle(parent); holder && holder->Container())
        holder->Container()->MouseOver(nullptr);
}

void KeyPress(TControl* window, char key, bool withAlt)
{
    HWND form = FormWindowOf(WindowOf(window));
    if (!form)
        return;
    HWND focus = GetFocus();
    HWND target = focus && (focus == form || IsChild(form, focus)) ? focus : form;
    // As the system delivers a typed character: WM_SYSCHAR with Alt held (bit 29), else WM_CHAR.
    SendMessageW(target, withAlt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(key)),
                 withAlt ? (1 << 29) | 1 : 1);
}

} // namespace WindowHarness
