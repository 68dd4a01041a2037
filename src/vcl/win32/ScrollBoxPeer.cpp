// A scroll box is two windows of ours: the box, a child window with the system's scroll bars, and
// inside it the content, on which the box's children stand and which the scroll bars move. Neither
// paints a background of its own: each shows what lies behind it (ContainerWindow.h, PaintBehind).
#include "vcl/TScrollBox.h"

#include "vcl/win32/ContainerWindow.h"

#include <algorithm>

namespace {

// The content: it paints the box's graphic controls over what lies behind the box, and tells them
// where the mouse is. A wheel turned over it scrolls the box (its default procedure passes the
// wheel on to the box).
class TScrollContent : public TWindowHolder {
public:
    explicit TScrollContent(TScrollBox& box) : TWindowHolder(box), FContainer(box, *this) {}

    void Make(HWND box)
    {
        Attach(CreateWindowExW(0, ScrollBoxWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                               0, 0, box, nullptr, HInstance, nullptr));
    }

    TContainerWindow* Container() override { return &FContainer; }
    bool SeeThrough() const override { return true; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (message != WM_MOUSEWHEEL && message != WM_MOUSEHWHEEL && FContainer.HandleMessage(message, wParam, lParam, result))
            return result;
        return TWindowHolder::WindowProc(message, wParam, lParam);
    }

private:
    TContainerWindow FContainer;
};

class TScrollWindowPeer : public TWindowPeer<TScrollBoxPeer> {
public:
    explicit TScrollWindowPeer(TScrollBox& box) : TWindowPeer(box), FContent(box) {}

    HWND ChildHost() const override { return FContent.Handle(); }
    bool SeeThrough() const override { return true; }

    void CreateNativeWindow(HWND parent) override
    {
        RegisterWindowClasses();
        Attach(CreateWindowExW(0, ScrollBoxWindowClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL,
                               0, 0, 0, 0, parent, nullptr, HInstance, nullptr));
        if (!FWnd)
            return;
        FContent.Make(FWnd);
        Layout();
    }

    void SetContentSize(int width, int height) override
    {
        FContentSize = {std::max(0, width), std::max(0, height)};
        Layout();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_SIZE:
            Layout();
            return 0;
        case WM_VSCROLL:
            ScrollTo(SB_VERT, LOWORD(wParam));
            return 0;
        case WM_HSCROLL:
            ScrollTo(SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            Wheel(message == WM_MOUSEWHEEL ? SB_VERT : SB_HORZ, GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            PaintUncovered();
            return 0;
        default:
            return TWindowPeer::WindowProc(message, wParam, lParam);
        }
    }

private:
    // One step of the arrows and of a wheel notch's line, in pixels.
    static constexpr int LineStep = 16;

    // The scroll bars as the content's size and the box's size ask: a bar shows only where the
    // content is larger than the box. Showing one narrows the box's client area, which may call for
    // the other: the bars settle in two rounds.
    void Layout()
    {
        if (!FWnd || !FContent.Handle() || FLayingOut)
            return;
        FLayingOut = true;
        for (int round = 0; round < 2; ++round) {
            RECT client{};
            GetClientRect(FWnd, &client);
            SetRange(SB_HORZ, FContentSize.x, client.right);
            SetRange(SB_VERT, FContentSize.y, client.bottom);
        }
        FLayingOut = false;
        PlaceContent();
    }

    void SetRange(int bar, int content, int page)
    {
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE, 0, std::max(0, content - 1), static_cast<UINT>(std::max(0, page)),
                        0, 0};
        SetScrollInfo(FWnd, bar, &info, TRUE);
    }

    int Position(int bar) const
    {
        SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(FWnd, bar, &info);
        return info.nPos;
    }

    void MoveBy(int bar, int pixels)
    {
        SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, Position(bar) + pixels, 0};
        SetScrollInfo(FWnd, bar, &info, TRUE); // the system keeps the position within the range
        PlaceContent();
    }

    void ScrollTo(int bar, WORD request)
    {
        SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(FWnd, bar, &info);
        int position = info.nPos;
        const int page = static_cast<int>(info.nPage);
        switch (request) {
        case SB_LINEUP: position -= LineStep; break;
        case SB_LINEDOWN: position += LineStep; break;
        case SB_PAGEUP: position -= page; break;
        case SB_PAGEDOWN: position += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: position = info.nTrackPos; break;
        case SB_TOP: position = info.nMin; break;
        case SB_BOTTOM: position = info.nMax; break;
        default: return;
        }
        MoveBy(bar, position - info.nPos);
    }

    void Wheel(int bar, int delta)
    {
        // A notch (WHEEL_DELTA) scrolls three lines, as the system's text boxes do; turned towards
        // the user (a negative delta) the view goes down.
        const int pixels = MulDiv(-delta, 3 * LineStep, WHEEL_DELTA);
        MoveBy(bar, bar == SB_HORZ ? -pixels : pixels);
    }

    // The content stands at minus the scroll position. What it shows depends on where it stands
    // over what is behind the box, so it is painted anew rather than moved as it was.
    void PlaceContent()
    {
        SetWindowPos(FContent.Handle(), nullptr, -Position(SB_HORZ), -Position(SB_VERT), FContentSize.x, FContentSize.y,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        InvalidateRect(FContent.Handle(), nullptr, FALSE);
    }

    // Where the content does not reach, what lies behind the box shows.
    void PaintUncovered()
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(FWnd, &paint);
        PaintBehind(FWnd, dc, paint.rcPaint);
        EndPaint(FWnd, &paint);
    }

    TScrollContent FContent;
    POINT FContentSize{};
    bool FLayingOut = false;
};

} // namespace

int ScrollBarExtent()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

std::unique_ptr<TScrollBoxPeer> MakeScrollBoxPeer(TScrollBox& box)
{
    return std::make_unique<TScrollWindowPeer>(box);
}
