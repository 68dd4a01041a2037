#pragma once
// The picture behind an icon handle.

#include "vcl/WinApi.h"

#include <QIcon>
#include <QImage>

struct HICON__ {
    // As the icon is drawn in a window.
    QImage Picture;
    // Every size the icon comes in, for the window system to show the sharpest in a title bar or a
    // task bar at any scale.
    QIcon Sizes;
};
