// A graphic control has no window of its own: its parent's window paints it (ContainerWindow.h),
// and tells a screen reader of it (Accessible.h). Its peer only asks that window to repaint the
// control's area after each change, and to announce the control when it takes the window's focus.
#include "vcl/TGraphicControl.h"

#include "vcl/win32/Accessible.h"
#include "vcl/win32/NativeWindow.h"

namespace {

class TPaintedControlPeer : public TGraphicControlPeer, public TAccessibleStore {
public:
    ~TPaintedControlPeer() override { InvalidateArea(); }

    void SetParent(TWinControl* parent, const TRect& bounds, bool visible) override
    {
        InvalidateArea();
        FParentWnd = ChildHostOf(parent);
        FBounds = bounds;
        FVisible = visible;
        InvalidateArea();
    }
    void SetBounds(const TRect& bounds) override
    {
        InvalidateArea();
        FBounds = bounds;
        InvalidateArea();
    }
    void SetVisible(bool visible) override
    {
        FVisible = visible;
        InvalidateArea();
    }
    bool Showing() const override { return FVisible && FParentWnd && IsWindowVisible(FParentWnd); }
    // The parent's window reads the cursor, the colour and the font from the control as it needs them.
    void SetCursor(TCursor) override {}
    void SetColor(TColor) override { InvalidateArea(); }
    void SetFont(const TFont&) override { InvalidateArea(); }
    void Invalidate() override { InvalidateArea(); }
    // The parent paints its controls in their order, which the control has changed already.
    void SendToBack() override { InvalidateArea(); }
    void BringToFront() override { InvalidateArea(); }
    void SetAccessible(TAccessibleRole role, std::string_view name) override { StoreAccessible(role, name); }
    void ShowsFocusChanged() override
    {
        if (FParentWnd)
            AnnounceFocusedElement(FParentWnd);
    }

private:
    void InvalidateArea() const
    {
        if (!FParentWnd || !IsWindow(FParentWnd) || FBounds.Width() <= 0 || FBounds.Height() <= 0)
            return;
        const RECT area = {FBounds.Left, FBounds.Top, FBounds.Right, FBounds.Bottom};
        InvalidateRect(FParentWnd, &area, FALSE);
    }

    // The window the control stands in: its parent's (the one the parent's children stand on).
    HWND FParentWnd = nullptr;
    TRect FBounds;
    bool FVisible = false;
};

} // namespace

std::unique_ptr<TGraphicControlPeer> MakeGraphicControlPeer(TGraphicControl&)
{
    return std::make_unique<TPaintedControlPeer>();
}
