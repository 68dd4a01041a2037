#include "vcl/Types.h"

TColor ColorToRGB(TColor color)
{
    return IsSystemColor(color) ? static_cast<TColor>(GetSysColor(color & 0xFF)) : color;
}
