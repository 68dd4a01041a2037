#include "vcl/TPanel.h"

#include "vcl/win32/ContainerWindow.h"

namespace {

// A child window that fills with the panel's colour, draws the raised bevel and the centred
// caption, and paints the graphic controls on it.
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

    void PaintFace(HDC dc, const RECT& client) const override
    {
        // The bevel runs along the panel's outer pixels: light on top and left, dark below and right.
        const RECT edges[] = {{client.left, client.top, client.right, client.top + 1},
                              {client.left, client.top, client.left + 1, client.bottom},
                              {client.left, client.bottom - 1, client.right, client.bottom},
                              {client.right - 1, client.top, client.right, client.bottom}};
        for (int i = 0; i < 4; ++i)
            FillRect(dc, &edges[i], TSolidBrush(i < 2 ? clBtnHighlight : clBtnShadow));
        if (FPanel.Caption().empty())
            return;
        const std::wstring caption = WideFrom1252(FPanel.Caption());
        HGDIOBJ previous = SelectObject(dc, Font());
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(FontColor())));
        SetBkMode(dc, TRANSPARENT);
        RECT area = client;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, previous);
    }

private:
    const TPanel& FPanel;
    TContainerWindow FContainer;
};

} // namespace

std::unique_ptr<TWinControlPeer> MakePanelPeer(TPanel& panel)
{
    return std::make_unique<TPanelWindowPeer>(panel);
}
