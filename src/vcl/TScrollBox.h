#pragma once
// A box whose children stand on a content area that scrolls through it. The content area reaches
// to the right and bottom edges of the children; where it is larger than the box, scroll bars
// let the user reach the rest. The box paints no background of its own: what is behind it shows.

#include "vcl/TWinControl.h"

class TScrollBoxPeer;

// The width of a vertical scroll bar, which is also the height of a horizontal one, in pixels.
int ScrollBarExtent();

class TScrollBox : public TWinControl {
public:
    // An empty 185 x 41 box.
    explicit TScrollBox(TComponent* AOwner);

protected:
    void ControlsChanged() override;

private:
    TScrollBoxPeer& ScrollBoxPeer() const;
};
