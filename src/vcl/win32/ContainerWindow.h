#pragma once
// The window of a form or a panel. It holds the graphic controls that stand on it: it paints them
// in the order of its Controls (the first behind the others), over its background and its own
// face, into an off-screen picture first so that nothing flickers; and it tells them where the
// mouse is. Windowed children are windows of their own, which the system clips away.

#include "vcl/win32/NativeWindow.h"

#include <vector>

class TGraphicControl;

class TContainerWindow {
public:
    TContainerWindow(TWinControl& control, TWindowHolder& window) : FControl(control), FWindow(window) {}

    // Paints the part `area` of the client area into dc, whose origin is the client area's
    // top-left: the background, the window's face, then each visible graphic control, clipped to
    // itself.
    void PaintClient(HDC dc, const RECT& area) const;

    // Handles the container's share of the window's messages: painting, the mouse over graphic
    // controls, their cursors, the colours of system child controls, keys for the form. False for
    // the messages it leaves to the window.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The mouse moves onto control (null: onto no graphic control): the one it leaves hears
    // MouseLeave and the new one MouseEnter.
    void MouseOver(TGraphicControl* control);
    // The left button goes down on control, or comes up, at (x, y) in the control's coordinates;
    // the release goes to the control the button went down on.
    void ButtonDown(TGraphicControl* control, int x, int y);
    void ButtonUp(TGraphicControl* control, int x, int y);

    // The graphic control at the point of the client area, the front-most first; null for none.
    TGraphicControl* ControlAt(int x, int y) const;
    // The graphic controls that stand on the window, in painting order (the back-most first).
    std::vector<TGraphicControl*> GraphicControls() const;

private:
    // Whether the control still stands on this container (a pointer kept from an earlier message
    // may name a control that has gone since).
    bool HoldsControl(const TGraphicControl* control) const;
    void Paint();
    void TrackMouseLeave();

    TWinControl& FControl;
    TWindowHolder& FWindow;
    TGraphicControl* FHover = nullptr;
    TGraphicControl* FPressed = nullptr;
    bool FTrackingLeave = false;
};

// Paints into dc what lies behind the window wnd in the part `area` of its client area: its
// parent's client area as the parent paints it (a parent that is itself see-through shows what is
// behind it). dc's origin is wnd's client area's top-left.
void PaintBehind(HWND wnd, HDC dc, const RECT& area);

// Hands a message of the thread's queue on as the program's message loops do: a key that goes
// down is first offered to the form of its window (TForm::PreviewKey), and goes no further when
// the form takes it, so that neither the EDIT control nor any default handling sees it; otherwise
// keys are translated into characters and the message goes to its window.
void DispatchLoopMessage(const MSG& message);

// A letter or digit key that no control took, alone or with Alt: the form of the window offers it to
// its controls as an accelerator. True when a control took it.
bool OfferDialogChar(HWND wnd, WPARAM character);
