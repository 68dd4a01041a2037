/*
 * Gives each of our windows an IAccessible object that wraps the system's standard object for the
 * window's client area, and that object answers most questions itself. Child ids 1..n are the
 * window's meaningful graphic controls, taken in painting order, and ids above n are the standard
 * object's windowed children shifted up by n. The object keeps only the window handle and rebuilds
 * the element list on every call, so its answers follow the window as it is now.
 * AnswerAccessibleRequest loads the OLE calls on the first request, joins the thread to COM once,
 * builds the wrapper and hands it out.
 */
#include "vcl/win32/Accessible.h"

#include "vcl/TApplication.h"
#include "vcl/TGraphicControl.h"
#include "vcl/win32/ContainerWindow.h"
#include "vcl/win32/SystemCall.h"

#include <algorithm>
#include <oleacc.h>
#include <string>
#include <vector>

namespace {

// The system's accessibility and OLE calls, loaded when a screen reader first asks: a program that
// nobody reads out loads none of them.
struct TOleCalls {
    decltype(&CoInitializeEx) CoInitializeEx = SystemCall<decltype(::CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    decltype(&CreateStdAccessibleObject) CreateStdAccessibleObject =
        SystemCall<decltype(::CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    decltype(&LresultFromObject) LresultFromObject =
        SystemCall<decltype(::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    decltype(&SysAllocString) SysAllocString = SystemCall<decltype(::SysAllocString)>(L"oleaut32.dll", "SysAllocString");

    // The calls, loaded on the first use; null when the system lacks any of them.
    static const TOleCalls* Get()
    {
        // A function-local static, so the libraries are looked up once, on the first Get, and
        // every later Get returns the same answer.
        static const TOleCalls calls;
        // Every object that calls through Get unchecked (GiveText) exists only because
        // AnswerAccessibleRequest already got a non-null Get, and that answer cannot change.
        return calls.CoInitializeEx && calls.CreateStdAccessibleObject && calls.LresultFromObject && calls.SysAllocString
                   ? &calls
                   : nullptr;
    }
};

// Role values outside the switch fall through to ROLE_SYSTEM_PANE, just as Pane does.
LONG SystemRole(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case TAccessibleRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
    case TAccessibleRole::Graphic: return ROLE_SYSTEM_GRAPHIC;
    case TAccessibleRole::EditableText: return ROLE_SYSTEM_TEXT;
    case TAccessibleRole::Dialog: return ROLE_SYSTEM_DIALOG;
    // A main window's client area: its frame, the system's window object, is named by its caption.
    case TAccessibleRole::Window: return ROLE_SYSTEM_CLIENT;
    case TAccessibleRole::Pane: break;
    }
    return ROLE_SYSTEM_PANE;
}

// An empty text is given as S_FALSE with a null string. A failed allocation leaves *out null and
// becomes E_OUTOFMEMORY.
HRESULT GiveText(const std::string& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = TOleCalls::Get()->SysAllocString(WideFrom1252(text).c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The VARIANT is cleared first, so no stale fields are left beside the VT_I4 value.
HRESULT GiveNumber(LONG number, VARIANT* out)
{
    if (!out)
        return E_POINTER;
    *out = VARIANT{};
    out->vt = VT_I4;
    out->lVal = number;
    return S_OK;
}

// The graphic controls of the window that a screen reader is told of: those on view that mean
// something (a button, a text, a picture), in painting order; decoration such as a gradient is
// left out. Child element n is the (n - 1)th of them.
std::vector<TGraphicControl*> AccessibleElements(HWND wnd)
{
    // With no holder or container for the window, the list is empty. Example: controls [gradient
    // (Pane), label, hidden button, button] give [label, button], so child 1 is the label and
    // child 2 the button.
    std::vector<TGraphicControl*> elements;
    TWindowHolder* holder = TWindowHolder::FromHandle(wnd);
    if (const TContainerWindow* container = holder ? holder->Container() : nullptr)
        for (TGraphicControl* control : container->GraphicControls())
            if (const TAccessibleStore* store = AccessibleStoreOf(control);
                store && control->Visible() && store->AccessibleRole() != TAccessibleRole::Pane)
                elements.push_back(control);
    return elements;
}

// The child number of the element that holds the window's focus now, or 0 for none.
LONG FocusedElement(HWND wnd)
{
    // The window itself must hold the keyboard focus; when one of its child windows holds it, no
    // element is focused.
    if (GetFocus() != wnd)
        return 0;
    const std::vector<TGraphicControl*> elements = AccessibleElements(wnd);
    // The first element that both shows focus and is showing; its index 1 becomes child number 2.
    const auto found = std::find_if(elements.begin(), elements.end(), [](const TGraphicControl* element) {
        return element->ShowsFocus() && element->Showing();
    });
    return found == elements.end() ? 0 : static_cast<LONG>(found - elements.begin()) + 1;
}

// The accessible object of one of our windows. It holds the window's handle only, and looks up
// the window's peer at each question: a screen reader may keep the object after the window went,
// and is then told so.
class TAccessibleWindow final : public IAccessible {
public:
    // Takes over one reference on the standard object, which the destructor releases. FReferences
    // starts at 1, the reference held by the creator.
    TAccessibleWindow(HWND wnd, IAccessible* standard) : FWnd(wnd), FStandard(standard) {}
    ~TAccessibleWindow() { FStandard->Release(); }
    TAccessibleWindow(const TAccessibleWindow&) = delete;
    TAccessibleWindow& operator=(const TAccessibleWindow&) = delete;

    // ---- IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (!out)
            return E_POINTER;
        // All three ids get the same pointer, since IAccessible derives from IDispatch and
        // IUnknown through one chain.
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FReferences)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count to return is read from the decrement itself, because the members are gone once
        // delete runs.
        const LONG left = InterlockedDecrement(&FReferences);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // ---- IDispatch: screen readers call the interface's members directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    // With a type info count of 0, these IDispatch lookups are never needed.
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // ---- IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return FStandard->get_accParent(parent); }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        LONG windows = 0;
        // Example: 2 elements and 3 windowed children give a count of 5.
        if (const HRESULT result = FStandard->get_accChildCount(&windows); FAILED(result))
            return result;
        *count = static_cast<LONG>(Elements().size()) + windows;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // CHILDID_SELF (0) and negative ids are no children.
        if (child.vt != VT_I4 || child.lVal <= CHILDID_SELF)
            return E_INVALIDARG;
        const auto elements = static_cast<LONG>(Elements().size());
        if (child.lVal <= elements)
            return S_FALSE; // a simple element: the window's own object answers for it
        VARIANT window = child;
        // Example: with 2 elements, child 4 is the standard object's child 2.
        window.lVal -= elements;
        return FStandard->get_accChild(window, out);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (IsSelf(child)) {
            // A name set by the program wins; otherwise the standard object names the window.
            if (const TWindowHolder* holder = Holder(); holder && !holder->AccessibleName().empty())
                return GiveText(holder->AccessibleName(), name);
            return FStandard->get_accName(child, name);
        }
        const TGraphicControl* element = Element(child);
        // AccessibleStoreOf is not null here, because AccessibleElements keeps only controls that
        // have a store.
        return element ? GiveText(AccessibleStoreOf(element)->AccessibleName(), name) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (IsSelf(child)) {
            // A window without a role of its own is the client area of a window, as the system says.
            if (const TWindowHolder* holder = Holder(); holder && holder->AccessibleRole() != TAccessibleRole::Pane)
                return GiveNumber(SystemRole(holder->AccessibleRole()), role);
            return FStandard->get_accRole(child, role);
        }
        const TGraphicControl* element = Element(child);
        return element ? GiveNumber(SystemRole(AccessibleStoreOf(element)->AccessibleRole()), role) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (IsSelf(child))
            return FStandard->get_accState(child, state);
        const TGraphicControl* element = Element(child);
        if (!element)
            return E_INVALIDARG;
        // Invisible when the control is not showing, focusable when it is a tab stop or shows
        // focus, and focused only when FocusedElement picks this very child number.
        LONG flags = element->Showing() ? 0 : STATE_SYSTEM_INVISIBLE;
        if (element->TabStop() || element->ShowsFocus())
            flags |= STATE_SYSTEM_FOCUSABLE;
        if (element->ShowsFocus() && FocusedElement(FWnd) == child.lVal)
            flags |= STATE_SYSTEM_FOCUSED;
        return GiveNumber(flags, state);
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        // Elements have no value, description, help or shortcut: Nothing answers S_FALSE with a
        // null string, and the same holds for the other members that delegate this way.
        return IsSelf(child) ? FStandard->get_accValue(child, value) : Nothing(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return IsSelf(child) ? FStandard->get_accDescription(child, description) : Nothing(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return IsSelf(child) ? FStandard->get_accHelp(child, help) : Nothing(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        if (IsSelf(child))
            return FStandard->get_accHelpTopic(file, child, topic);
        // The topic is zeroed so that the caller gets no stale number with the empty file.
        if (topic)
            *topic = 0;
        return Nothing(child, file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return IsSelf(child) ? FStandard->get_accKeyboardShortcut(child, shortcut) : Nothing(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        // A focused element takes precedence over whatever the standard object reports.
        if (const LONG element = FocusedElement(FWnd))
            return GiveNumber(element, focus);
        return FStandard->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        return FStandard->get_accSelection(selection);
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        if (IsSelf(child))
            return FStandard->get_accDefaultAction(child, action);
        const TGraphicControl* element = Element(child);
        if (!element)
            return E_INVALIDARG;
        const bool button = AccessibleStoreOf(element)->AccessibleRole() == TAccessibleRole::PushButton;
        // Only buttons name an action; the empty text makes GiveText answer S_FALSE for any other
        // role.
        return GiveText(button ? "Press" : "", action);
    }

    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        // Elements cannot be selected: a valid element gets S_FALSE.
        return IsSelf(child) ? FStandard->accSelect(flags, child) : (Element(child) ? S_FALSE : E_INVALIDARG);
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        if (IsSelf(child))
            return FStandard->accLocation(left, top, width, height, child);
        const TGraphicControl* element = Element(child);
        if (!element)
            return E_INVALIDARG;
        if (!left || !top || !width || !height)
            return E_POINTER;
        // The element's position is taken in client coordinates and turned into screen
        // coordinates; width and height need no conversion.
        POINT corner{element->Left(), element->Top()};
        ClientToScreen(FWnd, &corner);
        *left = corner.x;
        *top = corner.y;
        *width = element->Width();
        *height = element->Height();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        if (!end)
            return E_POINTER;
        const auto elements = static_cast<LONG>(Elements().size());
        if (IsSelf(start)) {
            // The first child is always element 1 whenever elements exist.
            if (direction == NAVDIR_FIRSTCHILD && elements > 0)
                return GiveNumber(1, end);
            // Element n is the last child only when the standard object has no windowed children
            // to follow it.
            if (direction == NAVDIR_LASTCHILD && elements > 0) {
                LONG windows = 0;
                if (SUCCEEDED(FStandard->get_accChildCount(&windows)) && windows == 0)
                    return GiveNumber(elements, end);
            }
            return FStandard->accNavigate(direction, start, end);
        }
        if (!Element(start))
            return E_INVALIDARG;
        // The elements come first among the children, in painting order.
        const LONG next = direction == NAVDIR_NEXT ? start.lVal + 1 : direction == NAVDIR_PREVIOUS ? start.lVal - 1 : 0;
        if (next >= 1 && next <= elements)
            return GiveNumber(next, end);
        // Example: with 2 elements, NEXT from 2 gives 3, which is out of range, so the answer is
        // the standard object's first child. PREVIOUS from 1 gives 0, so the answer is VT_EMPTY.
        if (direction == NAVDIR_NEXT) {
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            return FStandard->accNavigate(NAVDIR_FIRSTCHILD, self, end);
        }
        *end = VARIANT{}; // VT_EMPTY: none
        return S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override
    {
        if (!hit)
            return E_POINTER;
        // Hit testing gets screen coordinates, but the graphic controls are laid out in client
        // coordinates.
        POINT at{x, y};
        ScreenToClient(FWnd, &at);
        RECT client{};
        GetClientRect(FWnd, &client);
        if (PtInRect(&client, at)) {
            // Windowed children lie in front of every graphic control.
            HWND inFront = ChildWindowFromPointEx(FWnd, at, CWP_SKIPINVISIBLE);
            const std::vector<TGraphicControl*> elements = Elements();
            const TContainerWindow* container = Container();
            // ControlAt may give a decorative control or none; neither is in the element list, so
            // the standard object answers.
            const TGraphicControl* control = container ? container->ControlAt(at.x, at.y) : nullptr;
            const auto found = std::find(elements.begin(), elements.end(), control);
            if ((!inFront || inFront == FWnd) && found != elements.end())
                return GiveNumber(static_cast<LONG>(found - elements.begin()) + 1, hit);
        }
        return FStandard->accHitTest(x, y, hit);
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (IsSelf(child))
            return FStandard->accDoDefaultAction(child);
        const TGraphicControl* element = Element(child);
        if (!element)
            return E_INVALIDARG;
        if (AccessibleStoreOf(element)->AccessibleRole() != TAccessibleRole::PushButton)
            return DISP_E_MEMBERNOTFOUND;
        // Pressed as a click does it, once the screen reader's question is answered: the button's
        // command may show a modal dialog.
        Application->Post([wnd = FWnd, button = element] {
            TWindowHolder* holder = TWindowHolder::FromHandle(wnd);
            TContainerWindow* container = holder ? holder->Container() : nullptr;
            if (!container)
                return;
            const std::vector<TGraphicControl*> controls = container->GraphicControls();
            // The control is pressed only if it still belongs to the window, since it may have
            // been destroyed before the posted call ran.
            if (std::find(controls.begin(), controls.end(), button) == controls.end())
                return;
            auto* pressed = const_cast<TGraphicControl*>(button);
            // A press and a release at the button's centre, as a mouse click gives them.
            container->ButtonDown(pressed, button->Width() / 2, button->Height() / 2);
            container->ButtonUp(pressed, button->Width() / 2, button->Height() / 2);
        });
        // S_OK only means the press is queued; it has not happened yet.
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    static HRESULT Nothing(const VARIANT&, BSTR* out)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return S_FALSE;
    }

    TWindowHolder* Holder() const { return TWindowHolder::FromHandle(FWnd); }
    TContainerWindow* Container() const
    {
        TWindowHolder* holder = Holder();
        return holder ? holder->Container() : nullptr;
    }

    std::vector<TGraphicControl*> Elements() const { return AccessibleElements(FWnd); }

    // Child n maps to index n - 1. Example: with 2 elements, ids 3 and up give null, so
    // element-only members answer E_INVALIDARG for windowed children.
    const TGraphicControl* Element(const VARIANT& child) const
    {
        if (child.vt != VT_I4 || child.lVal <= CHILDID_SELF)
            return nullptr;
        const std::vector<TGraphicControl*> elements = Elements();
        const auto index = static_cast<std::size_t>(child.lVal - 1);
        return index < elements.size() ? elements[index] : nullptr;
    }

    LONG FReferences = 1;
    HWND FWnd;
    IAccessible* FStandard;
};

} // namespace

LRESULT AnswerAccessibleRequest(HWND wnd, WPARAM wParam, LPARAM lParam)
{
    // Only the low 32 bits are compared, so OBJID_CLIENT matches however lParam was extended.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT))
        return 0;
    const TOleCalls* ole = TOleCalls::Get();
    if (!ole)
        return 0;
    // The object is handed over through COM, which the window's thread takes part in from now on.
    static thread_local const HRESULT comStarted = ole->CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)comStarted;
    IAccessible* standard = nullptr;
    if (FAILED(ole->CreateStdAccessibleObject(wnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard))))
        return 0;
    // Starts with one reference, held here. LresultFromObject takes its own reference for the
    // screen reader, and the Release below drops ours, so a failed hand-over deletes the object.
    auto* accessible = new TAccessibleWindow(wnd, standard);
    const LRESULT answer = ole->LresultFromObject(__uuidof(IAccessible), wParam, accessible);
    accessible->Release();
    // A negative answer is an error HRESULT; 0 leaves the request to the default procedure.
    return answer < 0 ? 0 : answer;
}

void AnnounceFocusedElement(HWND wnd)
{
    // The element's child number is the child id of the event, so the reader asks this window's
    // object about that element.
    if (const LONG element = FocusedElement(wnd))
        NotifyWinEvent(EVENT_OBJECT_FOCUS, wnd, OBJID_CLIENT, element);
}
