/*
 * Keeps a container's child list and lays it out. SetBounds notes the old client size, resizes,
 * then AlignControls moves anchored children by the change and stacks aligned ones inside
 * AlignRect. A DisableAlign count holds layout until the matching EnableAlign. Tab order is sent
 * to the peer again whenever it or the parent changes.
 */
#include "vcl/TWinControl.h"

#include "vcl/Platform.h"
#include "vcl/TFormReader.h"

#include <algorithm>

TWinControl::TWinControl(TComponent* AOwner, std::unique_ptr<TWinControlPeer> APeer)
    : TControl(AOwner, std::move(APeer))
{
}

TWinControl::~TWinControl()
{
    // Owned components go while this container is still whole; children that others own let go
    // of it (the window system takes their windows down with ours).
    DestroyComponents();
    for (TControl* child : FControls)
        child->FParent = nullptr;
    FControls.clear();
}

TWinControlPeer& TWinControl::WinControlPeer() const
{
    return static_cast<TWinControlPeer&>(*Peer());
}

bool TWinControl::CanFocus() const
{
    return WinControlPeer().CanFocus();
}

void TWinControl::SetFocus()
{
    WinControlPeer().SetFocus();
}

bool TWinControl::Focused() const
{
    return WinControlPeer().Focused();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The client size is read before and after, so only a real change in size moves anchored
    // children.
    const int oldClientWidth = ClientWidth();
    const int oldClientHeight = ClientHeight();
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    AlignControls(oldClientWidth, oldClientHeight);
}

void TWinControl::Realign()
{
    // Passing the current size gives zero deltas, so anchored children stay put and only aligned
    // children are placed again.
    AlignControls(ClientWidth(), ClientHeight());
}

void TWinControl::EnableAlign()
{
    // Each call must pair with a DisableAlign; only the call that brings the count to zero lays
    // out, so nested holds cost one layout.
    if (--FAlignDisabled == 0)
        Realign();
}

void TWinControl::ScaleBy(int M, int D)
{
    // Children are scaled where they stand, not moved along with their anchors first.
    DisableAlign();
    TControl::ScaleBy(M, D);
    for (TControl* c : FControls)
        c->ScaleBy(M, D);
    EnableAlign();
}

void TWinControl::SetParent(TWinControl* AParent)
{
    TControl::SetParent(AParent);
    // A tab order given before the control had a place takes effect among its new siblings.
    if (Parent())
        Parent()->ApplyTabOrder();
}

void TWinControl::SetTabOrder(int value)
{
    FTabOrder = value;
    if (Parent())
        Parent()->ApplyTabOrder();
}

bool TWinControl::ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader)
{
    if (name != "TabOrder")
        return TControl::ReadProperty(name, value, reader);
    SetTabOrder(reader.Integer(value));
    return true;
}

void TWinControl::ApplyTabOrder()
{
    // A stable sort keeps equal TabOrder values in child-list order; children that are not
    // containers take no place in the order.
    std::vector<TWinControl*> order;
    for (TControl* c : FControls)
        if (auto* container = dynamic_cast<TWinControl*>(c))
            order.push_back(container);
    std::ranges::stable_sort(order, {}, &TWinControl::TabOrder);
    WinControlPeer().SetTabOrder(order);
}

void TWinControl::InsertControl(TControl* control)
{
    FControls.push_back(control);
    ControlsChanged();
}

void TWinControl::RemoveControl(TControl* control)
{
    // Removes every copy of the pointer, and does nothing if it is absent.
    std::erase(FControls, control);
    ControlsChanged();
}

void TWinControl::MoveToBack(TControl* control)
{
    RemoveControl(control);
    FControls.insert(FControls.begin(), control);
}

void TWinControl::MoveToFront(TControl* control)
{
    RemoveControl(control);
    FControls.push_back(control);
}

namespace {

// Moves or stretches one side pair of a control so that it keeps its distances to the anchored
// sides of its parent after the parent grew by delta.
void FollowAnchors(bool nearAnchored, bool farAnchored, int delta, int& position, int& size)
{
    // Example with delta 20: both sides anchored widens by 20, right only moves by 20, neither
    // moves by 20 / 2 = 10 to stay centred, and left only stays put. A width that would fall below
    // zero stops at 0.
    if (nearAnchored && farAnchored)
        size = std::max(0, size + delta);
    else if (farAnchored)
        position += delta;
    else if (!nearAnchored)
        position += delta / 2;
}

} // namespace

void TWinControl::AlignControls(int oldClientWidth, int oldClientHeight)
{
    // While layout is held, anchored children do not follow size changes; the later Realign sees
    // zero deltas and places only aligned children.
    if (FAlignDisabled > 0)
        return;
    const int dw = ClientWidth() - oldClientWidth;
    const int dh = ClientHeight() - oldClientHeight;
    if (dw != 0 || dh != 0) {
        for (TControl* c : FControls) {
            // Aligned children are placed below, so only alNone children follow anchors.
            if (c->Align() != alNone)
                continue;
            int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
            const TAnchors a = c->Anchors();
            FollowAnchors(a & akLeft, a & akRight, dw, left, width);
            FollowAnchors(a & akTop, a & akBottom, dh, top, height);
            c->SetBounds(left, top, width, height);
        }
    }

    // Edges first, in the platform's order, then the client-aligned controls fill what is left.
    TRect free = AlignRect();
    // Example: in a 200 x 100 area, a 20-high alTop child takes Bounds(0, 0, 200, 20), a 30-wide
    // alLeft child takes Bounds(0, 20, 30, 80), and alClient fills Bounds(30, 20, 170, 80).
    auto place = [&](TAlign which) {
        for (TControl* c : FControls) {
            // Hidden children keep their bounds and take no room.
            if (c->Align() != which || !c->Visible())
                continue;
            switch (which) {
            case alTop:
                c->SetBounds(free.Left, free.Top, free.Width(), c->Height());
                free.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(free.Left, free.Bottom - c->Height(), free.Width(), c->Height());
                free.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(free.Left, free.Top, c->Width(), free.Height());
                free.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(free.Right - c->Width(), free.Top, c->Width(), free.Height());
                free.Right -= c->Width();
                break;
            case alClient:
                // The client child's size is clamped at 0 when the edge children overrun the area;
                // edge children are not clamped.
                c->SetBounds(free.Left, free.Top, std::max(0, free.Width()), std::max(0, free.Height()));
                break;
            case alNone:
                break;
            }
        }
    };
    for (TAlign which : {alTop, alBottom, alLeft, alRight, alClient})
        place(which);
}

bool TWinControl::DialogChar(char key)
{
    // Walks from the front of painting order, so the topmost visible child gets the key first; the
    // first child to take it ends the walk.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if ((*it)->Visible() && (*it)->DialogChar(key))
            return true;
    return false;
}

void TWinControl::FontChanged()
{
    for (TControl* c : FControls)
        c->ParentFontChanged(*Font());
}
