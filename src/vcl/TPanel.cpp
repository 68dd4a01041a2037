/*
 * Draws a panel: a canvas kept in the panel's font paints the bevel and the centred caption, and
 * AlignRect keeps aligned children BevelWidth pixels inside the client area.
 */
#include "vcl/TPanel.h"

#include "vcl/Platform.h"
#include "vcl/TFormReader.h"

TPanel::TPanel(TComponent* AOwner)
    : TWinControl(AOwner, MakePanelPeer(*this)), FCanvas(std::make_unique<TCanvas>())
{
    FCanvas->SetFont(Font());
    SetBounds(0, 0, 185, 41);
    ColorChanged();
}

TPanel::~TPanel() = default;

void TPanel::SetCaption(std::string_view value)
{
    FCaption = value;
    Invalidate();
}

void TPanel::Paint()
{
    const TRect area = ClientRect();
    FCanvas->DrawBevel(area, clBtnHighlight, clBtnShadow);
    if (!FCaption.empty())
        FCanvas->TextRect(area, FCaption, taCenter, TAmpersands::AsText);
}

void TPanel::FontChanged()
{
    TWinControl::FontChanged();
    // The face draws in the panel's font.
    FCanvas->SetFont(Font());
}

TRect TPanel::AlignRect() const
{
    TRect r = ClientRect();
    // With BevelWidth 1, a 185 x 41 client area gives aligned children Rect(1, 1, 184, 40), which
    // is 183 x 39 pixels.
    return Rect(r.Left + BevelWidth, r.Top + BevelWidth, r.Right - BevelWidth, r.Bottom - BevelWidth);
}

bool TPanel::ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader)
{
    // Any other property goes to TWinControl, which reads TabOrder and passes the rest on.
    if (name != "Caption")
        return TWinControl::ReadProperty(name, value, reader);
    SetCaption(reader.String(value));
    return true;
}
