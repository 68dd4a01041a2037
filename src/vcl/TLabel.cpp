/*
 * Keeps a label's caption and layout settings, measures the text through AdjustBounds whenever a
 * change can alter its extent, and paints it with DrawTextA in the format that TextFormat builds.
 */
#include "vcl/TLabel.h"

#include "vcl/AccelMarks.h"
#include "vcl/WinApi.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetCaption(std::string_view value)
{
    FCaption = value;
    AdjustBounds();
    AccessibleChanged();
    Invalidate();
}

std::string TLabel::OwnAccessibleName() const
{
    return SpokenCaption(FCaption);
}

void TLabel::SetWordWrap(bool value)
{
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment value)
{
    FAlignment = value;
    Invalidate();
}

void TLabel::SetTransparent(bool value)
{
    FTransparent = value;
    Invalidate();
}

void TLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustBounds();
    Invalidate();
}

UINT TLabel::TextFormat() const
{
    // Left alignment adds no flag, since DrawTextA aligns left by default.
    UINT format = FWordWrap ? DT_WORDBREAK : 0;
    if (FAlignment == taCenter)
        format |= DT_CENTER;
    else if (FAlignment == taRightJustify)
        format |= DT_RIGHT;
    return format;
}

void TLabel::AdjustBounds()
{
    if (!FAutoSize)
        return;
    // An empty caption measures as a blank, so that the label keeps one line's height.
    const std::string text = FCaption.empty() ? std::string(" ") : FCaption;
    RECT extent = {0, 0, Width(), 0};
    // DT_CALCRECT only measures; under word wrap the given width bounds the lines, so
    // extent.bottom is the wrapped height.
    DrawTextA(Canvas()->Handle(), text.c_str(), -1, &extent, TextFormat() | DT_CALCRECT);
    const int width = FWordWrap ? Width() : extent.right;
    // A right-aligned label keeps its right edge: Left 10, Width 100 and a new width of 60 give
    // left 50.
    const int left = FAlignment == taRightJustify ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, extent.bottom);
}

void TLabel::Paint()
{
    const TRect area = ClientRect();
    if (!FTransparent) {
        Canvas()->SetBrushColor(Color());
        Canvas()->FillRect(area);
    }
    RECT textArea = {area.Left, area.Top, area.Right, area.Bottom};
    // Paints the caption itself with its byte length, so an empty caption draws nothing and leaves
    // only the filled background.
    DrawTextA(Canvas()->Handle(), FCaption.c_str(), static_cast<int>(FCaption.size()), &textArea, TextFormat());
}
