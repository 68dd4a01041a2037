/*
 * Gives a windowless control a canvas that draws in the control's font, and turns a left-button
 * press followed by a release inside its bounds into Click.
 */
#include "vcl/TGraphicControl.h"

#include "vcl/Platform.h"

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner, MakeGraphicControlPeer(*this)), FCanvas(std::make_unique<TCanvas>())
{
    FCanvas->SetFont(Font());
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::SetShowsFocus(bool value)
{
    if (FShowsFocus == value)
        return;
    FShowsFocus = value;
    Invalidate();
    static_cast<TGraphicControlPeer*>(Peer())->ShowsFocusChanged();
}

void TGraphicControl::FontChanged()
{
    // The canvas draws in the control's font.
    FCanvas->SetFont(Font());
}

void TGraphicControl::MouseDown(int, int)
{
    FMousePressed = true;
}

void TGraphicControl::MouseUp(int x, int y)
{
    // x equal to Width is outside, so that release drops the press without a click.
    const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
    const bool click = FMousePressed && inside;
    FMousePressed = false;
    if (click)
        Click();
}
