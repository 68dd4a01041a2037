/*
 * Paints and drives a windowless button. Each setter stores its value and repaints. Paint draws
 * the frame for the flat, pressed and hover state, then centres the glyph and caption, shifting
 * them one pixel while pressed. A glyph read by name keeps that name and its density so that
 * ScaleBy can read it again. The caption's accelerator clicks the button through DialogChar.
 */
#include "vcl/TSpeedButton.h"

#include "vcl/AccelMarks.h"
#include "vcl/TFormReader.h"
#include "vcl/WinApi.h"

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>())
{
    FGlyph->OnChange = [this] { Invalidate(); };
    SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetCaption(std::string_view value)
{
    FCaption = value;
    // The spoken name comes from the caption through OwnAccessibleName, so assistive technology is
    // told of the change.
    AccessibleChanged();
    Invalidate();
}

std::string TSpeedButton::OwnAccessibleName() const
{
    return SpokenCaption(FCaption);
}

void TSpeedButton::SetFlat(bool value)
{
    FFlat = value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool value)
{
    FTransparent = value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int value)
{
    FSpacing = value;
    Invalidate();
}

void TSpeedButton::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect area = Rect(0, 0, Width(), Height());
    const bool down = MousePressed();

    // The face is filled unless the button is both flat and transparent.
    if (!FFlat || !FTransparent) {
        canvas.SetBrushColor(Color());
        canvas.FillRect(area);
    }
    if (!FFlat) {
        // The raised (or, while pressed, sunken) two-pixel frame of a push button.
        canvas.DrawBevel(area, down ? cl3DDkShadow : clBtnHighlight, down ? clBtnHighlight : cl3DDkShadow);
        canvas.DrawBevel(Rect(1, 1, Width() - 1, Height() - 1), down ? clBtnShadow : clBtnFace,
                         down ? clBtnFace : clBtnShadow);
    } else if (down) {
        // A flat button has a one-pixel sunken frame while pressed and a raised one while hovered,
        // and no frame otherwise.
        canvas.DrawBevel(area, clBtnShadow, clBtnHighlight);
    } else if (FMouseInControl) {
        canvas.DrawBevel(area, clBtnHighlight, clBtnShadow);
    }

    // Glyph and caption are centred together and move with the pressed face.
    const int textWidth = FCaption.empty() ? 0 : canvas.TextRectWidth(FCaption, TAmpersands::MarkAccelerator);
    const int glyphWidth = FGlyph->Empty() ? 0 : FGlyph->Width();
    // The gap counts only when both a glyph and a caption are shown.
    const int gap = glyphWidth > 0 && textWidth > 0 ? FSpacing : 0;
    const int offset = down ? 1 : 0;
    // Example: on a 23-wide button, a 16-wide glyph with no caption starts at (23 - 16) / 2 = 3,
    // or at 4 while pressed.
    int x = (Width() - (glyphWidth + gap + textWidth)) / 2 + offset;
    if (glyphWidth > 0) {
        canvas.DrawGlyph(x, (Height() - FGlyph->Height()) / 2 + offset, *FGlyph);
        x += glyphWidth + gap;
    }
    if (textWidth > 0)
        canvas.TextRect(Rect(x, offset, x + textWidth, Height() + offset), FCaption, taLeftJustify,
                        TAmpersands::MarkAccelerator);
}

void TSpeedButton::LoadGlyph(const std::string& name, int pixelsPerInch)
{
    FGlyph->LoadFromResourceName(HInstance, name, pixelsPerInch);
    FGlyphName = name;
    FGlyphPixelsPerInch = pixelsPerInch;
}

void TSpeedButton::ScaleBy(int M, int D)
{
    TGraphicControl::ScaleBy(M, D);
    // Only glyphs read by name are read again, at the stored density times M / D: for example, 96
    // scaled by 144 / 96 is read at 144. When M equals D, nothing is read.
    if (!FGlyphName.empty() && M != D)
        LoadGlyph(FGlyphName, MulDiv(FGlyphPixelsPerInch, M, D));
}

void TSpeedButton::MouseEnter()
{
    FMouseInControl = true;
    Invalidate();
}

void TSpeedButton::MouseLeave()
{
    FMouseInControl = false;
    Invalidate();
}

void TSpeedButton::MouseDown(int x, int y)
{
    TGraphicControl::MouseDown(x, y);
    Invalidate();
}

bool TSpeedButton::DialogChar(char key)
{
    const char accel = AccelChar(FCaption);
    // A zero accelerator never matches, not even a zero key.
    if (accel == 0 || accel != key)
        return false;
    Click();
    return true;
}

void TSpeedButton::MouseUp(int x, int y)
{
    // Repaint first: the click may end the dialog the button sits on.
    Invalidate();
    TGraphicControl::MouseUp(x, y);
}

bool TSpeedButton::ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader)
{
    // Each known property goes through its setter, so reading a form repaints just as a change
    // would. A Glyph is loaded at the form's stored density for ScaleBy to rescale later. Unknown
    // names go to TGraphicControl.
    if (name == "Caption")
        SetCaption(reader.String(value));
    else if (name == "Flat")
        SetFlat(reader.Boolean(value));
    else if (name == "Transparent")
        SetTransparent(reader.Boolean(value));
    else if (name == "Spacing")
        SetSpacing(reader.Integer(value));
    else if (name == "Glyph")
        LoadGlyph(reader.Picture(value), reader.StoredPixelsPerInch());
    else
        return TGraphicControl::ReadProperty(name, value, reader);
    return true;
}
