/*
 * Keeps a scroll box's content size at the right and bottom edges of its visible children and
 * hands it to the peer on each change.
 */
#include "vcl/TScrollBox.h"

#include "vcl/Platform.h"

#include <algorithm>

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner, MakeScrollBoxPeer(*this))
{
    SetBounds(0, 0, 185, 41);
}

TScrollBoxPeer& TScrollBox::ScrollBoxPeer() const
{
    return static_cast<TScrollBoxPeer&>(*Peer());
}

void TScrollBox::ControlsChanged()
{
    int width = 0, height = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        // Hidden children add no extent, so with none visible the size is 0 x 0.
        if (!c->Visible())
            continue;
        width = std::max(width, c->Left() + c->Width());
        height = std::max(height, c->Top() + c->Height());
    }
    ScrollBoxPeer().SetContentSize(width, height);
}
