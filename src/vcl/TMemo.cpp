#include "vcl/TMemo.h"

#include "vcl/Platform.h"
#include "vcl/TFormReader.h"

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner, MakeMemoPeer(*this))
{
    // The memo is whole: its lines can be shown.
    MemoPeer().LinesChanged();
    FLines.OnChange = [this] { MemoPeer().LinesChanged(); };
    SetBounds(0, 0, 185, 89);
    SetColor(clWindow);
}

TMemo::~TMemo()
{
    // The native box may read the lines: it goes first.
    DestroyPeer();
}

TMemoPeer& TMemo::MemoPeer() const
{
    return static_cast<TMemoPeer&>(*Peer());
}

void TMemo::SetScrollBars(TScrollStyle value)
{
    FScrollBars = value;
    MemoPeer().SetScrollBars(value);
}

bool TMemo::ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader)
{
    if (name != "ScrollBars")
        return TWinControl::ReadProperty(name, value, reader);
    SetScrollBars(reader.Enumeration<TScrollStyle>(
        value, {{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}}));
    return true;
}
