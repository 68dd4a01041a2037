/*
 * A new handle notifies OnChange, if set; the old handle is not freed.
 */
#include "vcl/TIcon.h"

void TIcon::SetHandle(HICON__* value)
{
    FHandle = value;
    if (OnChange)
        OnChange();
}
