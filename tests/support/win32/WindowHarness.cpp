#include "WindowHarness.h"

#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/TGraphicControl.h"
#include "vcl/TWinControl.h"
#include "vcl/win32/BitmapImage.h"
#include "vcl/win32/ContainerWindow.h"
#include "vcl/win32/PaintScope.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <oleacc.h>
#include <shlobj.h> // DROPFILES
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
    HWND form = FormWindowOf(own ? own : ChildHostOf(control->Parent()));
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
        MapWindowPoints(ChildHostOf(control->Parent()), form, reinterpret_cast<POINT*>(&area), 2);
    }
    return {form, area};
}

TContainerWindow* ContainerOf(const TControl* control)
{
    TWindowHolder* holder = control ? TWindowHolder::FromHandle(ChildHostOf(control->Parent())) : nullptr;
    return holder ? holder->Container() : nullptr;
}

} // namespace

void Grab(const TControl* control, TBitmap& picture)
{
    PlaceFormOf(control);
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
    PlaceFormOf(control);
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
    HWND parent = control ? ChildHostOf(control->Parent()) : nullptr;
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

namespace {

// The thread's keyboard state with the modifier keys of shift held, for as long as the object
// lives; the state before comes back after.
class THeldModifiers {
public:
    explicit THeldModifiers(TShiftState shift)
    {
        GetKeyboardState(FSaved);
        BYTE state[256];
        std::copy(std::begin(FSaved), std::end(FSaved), std::begin(state));
        const auto hold = [&state](bool held, std::initializer_list<int> keys) {
            for (const int key : keys)
                state[key] = held ? 0x80 : 0;
        };
        hold(shift & ssShift, {VK_SHIFT, VK_LSHIFT});
        hold(shift & ssCtrl, {VK_CONTROL, VK_LCONTROL});
        hold(shift & ssAlt, {VK_MENU, VK_LMENU});
        SetKeyboardState(state);
    }
    ~THeldModifiers() { SetKeyboardState(FSaved); }
    THeldModifiers(const THeldModifiers&) = delete;
    THeldModifiers& operator=(const THeldModifiers&) = delete;

private:
    BYTE FSaved[256];
};

} // namespace

void KeyPress(TControl* window, WORD key, TShiftState shift)
{
    HWND form = FormWindowOf(WindowOf(window));
    if (!form)
        return;
    HWND focus = GetFocus();
    HWND target = focus && (focus == form || IsChild(form, focus)) ? focus : form;
    const THeldModifiers held(shift);
    // As the system delivers a key from the keyboard, through the program's message loop: with Alt
    // held it is a system key (bit 29). The key may end a modal loop and take the window with it.
    const bool alt = shift & ssAlt;
    const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    const LPARAM down = 1 | scanCode | (alt ? 1 << 29 : 0);
    DispatchLoopMessage(MSG{target, alt ? UINT(WM_SYSKEYDOWN) : UINT(WM_KEYDOWN), key, down, 0, {}});
    if (IsWindow(target))
        DispatchLoopMessage(MSG{target, alt ? UINT(WM_SYSKEYUP) : UINT(WM_KEYUP), key, down | (LPARAM(3) << 30), 0, {}});
}

void Wheel(TControl* control, int notches)
{
    HWND wnd = WindowOf(control);
    if (!wnd)
        return;
    RECT bounds{};
    GetWindowRect(wnd, &bounds);
    // Turned towards the user: a negative delta, as the view goes down.
    const auto delta = static_cast<short>(-WHEEL_DELTA * notches);
    SendMessageW(wnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                 MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
}

void DropFiles(TControl* window, const std::vector<std::string>& files)
{
    HWND wnd = WindowOf(window);
    if (!wnd || !(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        return;
    // What a file manager hands over: the names after the drop's header, each ended by a zero
    // byte, the list by one more. The window frees it.
    std::string names;
    for (const std::string& file : files)
        names.append(file).push_back('\0');
    names.push_back('\0');
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    if (!memory)
        return;
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    RECT client{};
    GetClientRect(wnd, &client);
    drop->pt = {client.right / 2, client.bottom / 2};
    drop->fWide = FALSE;
    std::copy(names.begin(), names.end(), reinterpret_cast<char*>(drop + 1));
    GlobalUnlock(memory);
    SendMessageW(wnd, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

namespace {

// The role of the system's answer; the client area of a top-level window is the window itself.
bool RoleOf(LONG systemRole, bool topLevel, TAccessibleRole& role)
{
    switch (systemRole) {
    case ROLE_SYSTEM_CLIENT: role = topLevel ? TAccessibleRole::Window : TAccessibleRole::Pane; return true;
    case ROLE_SYSTEM_PANE: role = TAccessibleRole::Pane; return true;
    case ROLE_SYSTEM_PUSHBUTTON: role = TAccessibleRole::PushButton; return true;
    case ROLE_SYSTEM_STATICTEXT: role = TAccessibleRole::StaticText; return true;
    case ROLE_SYSTEM_GRAPHIC: role = TAccessibleRole::Graphic; return true;
    case ROLE_SYSTEM_TEXT: role = TAccessibleRole::EditableText; return true;
    case ROLE_SYSTEM_DIALOG: role = TAccessibleRole::Dialog; return true;
    default: return false;
    }
}

// A reference to a COM object, released with the object.
template <class T>
class TComReference {
public:
    TComReference() = default;
    ~TComReference()
    {
        if (FObject)
            FObject->Release();
    }
    TComReference(const TComReference&) = delete;
    TComReference& operator=(const TComReference&) = delete;
    T** Out() { return &FObject; }
    T* operator->() const { return FObject; }
    explicit operator bool() const { return FObject != nullptr; }

private:
    T* FObject = nullptr;
};

} // namespace

namespace {

// What a screen reader asks about the control: the accessible object of the control's window, or,
// for a graphic control, of the window it stands in, with the child that it hits at the control's
// middle. False when the system gives none.
bool AccessibleObjectOf(const TControl* control, TComReference<IAccessible>& accessible, VARIANT& child)
{
    HWND own = WindowOf(control);
    HWND wnd = own ? own : ChildHostOf(control ? control->Parent() : nullptr);
    if (!wnd)
        return false;
    static thread_local const HRESULT comStarted = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)comStarted;
    if (FAILED(AccessibleObjectFromWindow(wnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(accessible.Out())))
        || !accessible)
        return false;
    child = VARIANT{};
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    if (own)
        return true;
    POINT middle{control->Left() + control->Width() / 2, control->Top() + control->Height() / 2};
    ClientToScreen(wnd, &middle);
    VARIANT hit{};
    if (FAILED(accessible->accHitTest(middle.x, middle.y, &hit)) || hit.vt != VT_I4 || hit.lVal == CHILDID_SELF) {
        VariantClear(&hit);
        return false;
    }
    child = hit;
    return true;
}

std::string Utf8From(BSTR text)
{
    const int length = static_cast<int>(SysStringLen(text));
    std::string bytes(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    return bytes;
}

} // namespace

bool Accessible(const TControl* control, TAccessibleRole& role, std::string& name)
{
    TComReference<IAccessible> accessible;
    VARIANT child{};
    if (!AccessibleObjectOf(control, accessible, child))
        return false;
    VARIANT systemRole{};
    const bool topLevel = child.lVal == CHILDID_SELF && !GetParent(WindowOf(control));
    if (FAILED(accessible->get_accRole(child, &systemRole)) || systemRole.vt != VT_I4
        || !RoleOf(systemRole.lVal, topLevel, role))
        return false;
    BSTR text = nullptr;
    if (FAILED(accessible->get_accName(child, &text)))
        return false;
    name.clear();
    if (text) {
        // Back to the bytes the program gave, as the window shows them (Windows-1252).
        const int length = static_cast<int>(SysStringLen(text));
        name.resize(static_cast<std::size_t>(WideCharToMultiByte(1252, 0, text, length, nullptr, 0, nullptr, nullptr)));
        WideCharToMultiByte(1252, 0, text, length, name.data(), static_cast<int>(name.size()), nullptr, nullptr);
        SysFreeString(text);
    }
    return true;
}

std::string AccessibleText(const TControl* control)
{
    // A text box's text is the value of its window's object; a label, painted by its parent, reads
    // as its name.
    TComReference<IAccessible> accessible;
    VARIANT child{};
    if (!AccessibleObjectOf(control, accessible, child))
        return {};
    BSTR text = nullptr;
    const HRESULT asked = child.lVal == CHILDID_SELF ? accessible->get_accValue(child, &text)
                                                      : accessible->get_accName(child, &text);
    if (FAILED(asked) || !text)
        return {};
    std::string result = Utf8From(text);
    SysFreeString(text);
    return result;
}

void Activate(TControl* window)
{
    if (HWND wnd = WindowOf(window))
        SetActiveWindow(wnd);
}

bool AccessibleFocused(const TControl* control)
{
    TComReference<IAccessible> accessible;
    VARIANT child{};
    if (!AccessibleObjectOf(control, accessible, child))
        return false;
    VARIANT state{};
    if (FAILED(accessible->get_accState(child, &state)) || state.vt != VT_I4 || !(state.lVal & STATE_SYSTEM_FOCUSED))
        return false;
    // The window's object names the same child as the one with the focus.
    VARIANT focus{};
    const bool named = SUCCEEDED(accessible->get_accFocus(&focus)) && focus.vt == VT_I4 && focus.lVal == child.lVal;
    VariantClear(&focus);
    return named;
}

bool AccessibleFocusable(const TControl* control)
{
    TComReference<IAccessible> accessible;
    VARIANT child{};
    VARIANT state{};
    return AccessibleObjectOf(control, accessible, child) && SUCCEEDED(accessible->get_accState(child, &state)) &&
           state.vt == VT_I4 && (state.lVal & STATE_SYSTEM_FOCUSABLE);
}

namespace {

std::vector<std::string>* HeardFocus = nullptr;

void CALLBACK FocusEvent(HWINEVENTHOOK, DWORD, HWND wnd, LONG object, LONG child, DWORD, DWORD)
{
    TComReference<IAccessible> accessible;
    VARIANT which{};
    BSTR name = nullptr;
    if (!HeardFocus || FAILED(AccessibleObjectFromEvent(wnd, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                                        accessible.Out(), &which))
        || !accessible)
        return;
    if (SUCCEEDED(accessible->get_accName(which, &name)) && name) {
        HeardFocus->push_back(Utf8From(name));
        SysFreeString(name);
    } else {
        HeardFocus->emplace_back();
    }
    VariantClear(&which);
}

} // namespace

std::vector<std::string> FocusAnnouncedWhile(const std::function<void()>& act)
{
    std::vector<std::string> heard;
    HeardFocus = &heard;
    // Out of context: the thread hears the events as it next takes its messages.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, FocusEvent,
                                         GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    act();
    Application->ProcessMessages();
    if (hook)
        UnhookWinEvent(hook);
    HeardFocus = nullptr;
    return heard;
}

bool AccessiblePress(TControl* control)
{
    TComReference<IAccessible> accessible;
    VARIANT child{};
    if (!AccessibleObjectOf(control, accessible, child))
        return false;
    BSTR action = nullptr;
    if (FAILED(accessible->get_accDefaultAction(child, &action)) || !action)
        return false;
    SysFreeString(action);
    return SUCCEEDED(accessible->accDoDefaultAction(child));
}

} // namespace WindowHarness
