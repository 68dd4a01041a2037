#include "vcl/TControl.h"

#include "vcl/Platform.h"
#include "vcl/TApplication.h"
#include "vcl/TFormReader.h"
#include "vcl/TWinControl.h"
#include "vcl/WinApi.h"

TControl::TControl(TComponent* AOwner, std::unique_ptr<TControlPeer> APeer)
    : TComponent(AOwner), FPeer(std::move(APeer)), FFont(std::make_unique<TFont>())
{
    FFont->OnChange = [this] {
        if (!FFollowingParent)
            FParentFont = false;
        ApplyFont();
        FontChanged();
    };
    ApplyFont();
}

TControl::~TControl()
{
    DestroyComponents();
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::DestroyPeer()
{
    FPeer.reset();
}

void TControl::SetParent(TWinControl* AParent)
{
    if (AParent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(this);
    FParent = AParent;
    if (FParent)
        FParent->InsertControl(this);
    FPeer->SetParent(FParent, BoundsRect(), FVisible);
    if (!FParent)
        return;
    AccessibleChanged();
    if (FParentFont)
        ParentFontChanged(*FParent->Font());
    if (FAlign != alNone)
        FParent->Realign();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (FParent) {
        FPeer->SetBounds(BoundsRect());
        FParent->ControlsChanged();
    }
    BoundsChanged();
}

void TControl::SetAlign(TAlign value)
{
    FAlign = value;
    if (FParent)
        FParent->Realign();
}

void TControl::SetVisible(bool value)
{
    FVisible = value;
    if (FParent) {
        FPeer->SetVisible(value);
        FParent->ControlsChanged();
    }
    if (FParent && FAlign != alNone)
        FParent->Realign();
}

void TControl::SetCursor(TCursor value)
{
    FCursor = value;
    FPeer->SetCursor(value);
}

void TControl::SetColor(TColor value)
{
    FColor = value;
    ColorChanged();
}

void TControl::ColorChanged()
{
    FPeer->SetColor(FColor);
}

void TControl::SetParentFont(bool value)
{
    FParentFont = value;
    if (value && FParent)
        ParentFontChanged(*FParent->Font());
}

void TControl::ParentFontChanged(const TFont& parentFont)
{
    if (!FParentFont)
        return;
    FFollowingParent = true;
    FFont->Assign(parentFont);
    FFollowingParent = false;
}

void TControl::ApplyFont()
{
    FPeer->SetFont(*FFont);
}

void TControl::Invalidate()
{
    FPeer->Invalidate();
}

void TControl::SendToBack()
{
    if (FParent)
        FParent->MoveToBack(this);
    FPeer->SendToBack();
}

void TControl::BringToFront()
{
    if (FParent)
        FParent->MoveToFront(this);
    FPeer->BringToFront();
}

void TControl::Click()
{
    if (OnClick)
        Application->CallHandler([this] { OnClick(this); });
}

bool TControl::DialogChar(char)
{
    return false;
}

bool TControl::Showing() const
{
    return FPeer->Showing();
}

void TControl::SetAccessibleName(std::string_view value)
{
    FAccessibleName = value;
    AccessibleChanged();
}

void TControl::AccessibleChanged()
{
    FPeer->SetAccessible(AccessibleRole(), FAccessibleName.empty() ? OwnAccessibleName() : FAccessibleName);
}

void TControl::ScaleBy(int M, int D)
{
    ScaleBounds(M, D);
    // A control that shows its parent's font is scaled with the parent's.
    if (!FParentFont)
        FFont->SetHeight(MulDiv(FFont->Height(), M, D));
}

void TControl::ScaleBounds(int M, int D)
{
    SetBounds(MulDiv(FLeft, M, D), MulDiv(FTop, M, D), MulDiv(FWidth, M, D), MulDiv(FHeight, M, D));
}

bool TControl::ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader)
{
    if (name == "Left")
        SetLeft(reader.Integer(value));
    else if (name == "Top")
        SetTop(reader.Integer(value));
    else if (name == "Width")
        SetWidth(reader.Integer(value));
    else if (name == "Height")
        SetHeight(reader.Integer(value));
    else if (name == "Align")
        SetAlign(reader.Enumeration<TAlign>(value, {{"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom},
                                                    {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}}));
    else if (name == "Anchors")
        SetAnchors(reader.Set<TAnchors>(value, {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}}));
    else if (name == "Visible")
        SetVisible(reader.Boolean(value));
    else if (name == "Cursor")
        SetCursor(reader.Enumeration<TCursor>(value, {{"crDefault", crDefault}, {"crArrow", crArrow}, {"crIBeam", crIBeam},
                                                      {"crHourGlass", crHourGlass}, {"crHandPoint", crHandPoint}}));
    else if (name == "Color")
        SetColor(reader.Color(value));
    else if (name == "ParentFont")
        SetParentFont(reader.Boolean(value));
    else if (name.starts_with("Font."))
        return reader.FontAttribute(*FFont, name.substr(5), value);
    else if (name == "OnClick")
        OnClick = reader.Handler(value);
    else
        return TComponent::ReadProperty(name, value, reader);
    return true;
}
