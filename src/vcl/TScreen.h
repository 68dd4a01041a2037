#pragma once
// The screen the program shows its windows on, as the platform measures it.

#include "vcl/TComponent.h"
#include "vcl/Types.h"

class TScreen : public TComponent {
public:
    TScreen() : TComponent(nullptr) {}
    int Width() const;
    int Height() const;
    // The part of the screen that windows may take: the screen less the desktop's panels and
    // docks.
    TRect WorkAreaRect() const;
    // Pixels per inch of the screen; the stored sizes of forms are scaled from 96.
    int PixelsPerInch() const;
};

extern TScreen* Screen;
