#pragma once
// A button without a window of its own: it never takes the keyboard focus and works by mouse
// only. It shows an optional glyph left of its caption, both centred, Spacing pixels apart; "&"
// in the caption underlines the next letter ("&&" shows one "&"). A flat button shows its frame
// only while the mouse is over it; a transparent one lets what is behind it show through.

#include "vcl/TBitmap.h"
#include "vcl/TGraphicControl.h"

#include <memory>
#include <string>
#include <string_view>

class TSpeedButton : public TGraphicControl {
public:
    // A 23 x 22 button, not flat, transparent, Spacing 4, no caption and no glyph.
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string_view value);

    // The glyph's bottom-left pixel gives its transparent colour, as the platform does. Loading a
    // picture into the glyph repaints the button.
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* value) { FGlyph->Assign(*value); }

    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Pixels between the glyph and the caption.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);

    // Draws frame, glyph and caption.
    void Paint() override;
    // The caption's accelerator key presses the button, as a click does.
    bool DialogChar(char key) override;

    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int x, int y) override;
    void MouseUp(int x, int y) override;

    bool ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader) override;
    // A glyph of the program's own pictures is read again in the size drawn for the new density.
    void ScaleBy(int M, int D) override;

    // Whether the mouse is over the button (a flat button shows its frame then).
    bool MouseInControl() const { return FMouseInControl; }

protected:
    // A push button named by its caption.
    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::PushButton; }
    std::string OwnAccessibleName() const override;

private:
    void LoadGlyph(const std::string& name, int pixelsPerInch);

    std::string FCaption;
    std::unique_ptr<TBitmap> FGlyph;
    // The program's picture the glyph was read from (none: the glyph came otherwise), and the
    // density it was read for.
    std::string FGlyphName;
    int FGlyphPixelsPerInch = 0;
    bool FFlat = false;
    bool FTransparent = true;
    int FSpacing = 4;
    bool FMouseInControl = false;
};
