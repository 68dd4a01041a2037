#include "vcl/TApplication.h"
#include "vcl/TPanel.h"
#include "vcl/win32/ContainerWindow.h"
#include "vcl/win32/PaintScope.h"

namespace {

// A child window that fills with the panel's colour, has the panel draw its face over it, and
// paints the graphic controls on it.
class TPanelWindowPeer : public TWindowPeer<TWinControlPeer> {
public:
    explicit TPanelWindowPeer(TPanel& panel) : TWindowPeer(panel), FPanel(panel), FContainer(panel, *this) {}

    void CreateNativeWindow(HWND parent) override
    {
        RegisterWindowClasses();
        Attach(CreateWindowExW(0, PanelWindowClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                               parent, nullptr, HInstance, nullptr));
    }

    TContainerWindow* Container() override { return &FContainer; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (FContainer.HandleMessage(message, wParam, lParam, result))
            return result;
        return TWindowPeer::WindowProc(message, wParam, lParam);
    }

    // The device context's state is its own again afterwards, for the controls painted over it.
    void PaintFace(HDC dc, const RECT&) const override
    {
        const int saved = SaveDC(dc);
        {
            const TPaintScope scope(*FPanel.Canvas(), dc);
            Application->CallHandler([this] { FPanel.Paint(); });
        }
        RestoreDC(dc, saved);
    }

private:
    TPanel& FPanel;
    TContainerWindow FContainer;
};

} // namespace

std::unique_ptr<TWinControlPeer> MakePanelPeer(TPanel& panel)
{
    return std::make_unique<TPanelWindowPeer>(panel);
}
