/*
 * Wraps a native multi-line edit peer whose line list pushes each change to the peer. The peer is
 * destroyed before the lines. ShownLine cuts a line to DisplayLimit characters and reports the
 * bytes left out, which CutMark turns into a counted mark.
 */
#include "vcl/TMemo.h"

#include "core/Text.h"
#include "vcl/Platform.h"
#include "vcl/TFormReader.h"

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner, MakeMemoPeer(*this))
{
    // The memo is whole: its lines can be shown.
    MemoPeer().LinesChanged();
    // Bound after the first LinesChanged, so later edits of the lines reach the peer.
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

TMemo::TShownLine TMemo::ShownLine(std::string_view line)
{
    return ShownLine(line, IsValidUtf8(line));
}

TMemo::TShownLine TMemo::ShownLine(std::string_view line, bool utf8)
{
    const std::size_t shown = CharacterPrefixBytes(line, DisplayLimit, utf8);
    // The third value is the count of bytes cut off, 0 when the whole line fits.
    return {line.substr(0, shown), utf8, line.size() - shown};
}

std::string TMemo::CutMark(std::size_t hiddenBytes)
{
    // Thousands separated by commas, so that a large count reads at a glance.
    std::string count = std::to_string(hiddenBytes);
    // The count 1234567 gets a comma at 4, then at 1, giving "1,234,567"; counts of three digits
    // or fewer stay unchanged.
    for (auto at = static_cast<std::ptrdiff_t>(count.size()) - 3; at > 0; at -= 3)
        count.insert(static_cast<std::size_t>(at), ",");
    return " \xE2\x80\xA6 [" + count + (hiddenBytes == 1 ? " more byte" : " more bytes") + " in the file]";
}

int TMemo::HeightForLines(int count) const
{
    return MemoPeer().HeightForLines(count);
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
    // An unknown style name fails through Enumeration; any other property goes to TWinControl.
    SetScrollBars(reader.Enumeration<TScrollStyle>(
        value, {{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}}));
    return true;
}
