#pragma once
// A control without a window of its own that draws itself on a canvas in Paint.

#include "vcl/TCanvas.h"
#include "vcl/TControl.h"

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }

    // Whether the control stands for its window's keyboard focus: a control without a window
    // whose window's keys press it (a message dialog's framed button). It draws the mark itself;
    // a screen reader hears that it has the focus while the window has it.
    bool ShowsFocus() const { return FShowsFocus; }
    void SetShowsFocus(bool value);
    // Whether Tab can give the control that focus (a message dialog's buttons): a screen reader
    // hears it as focusable.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }

    // Draws the control; the canvas is ready to draw on while it runs. The platform calls it.
    virtual void Paint() {}

    // The platform reports the mouse and its left button here. By default a press and a release
    // inside the control make a click; x and y are relative to the control.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseDown(int x, int y);
    virtual void MouseUp(int x, int y);

protected:
    void FontChanged() override;
    // Whether the left button went down on the control and is not yet released.
    bool MousePressed() const { return FMousePressed; }

private:
    std::unique_ptr<TCanvas> FCanvas;
    bool FMousePressed = false;
    bool FShowsFocus = false;
    bool FTabStop = false;
};
