/*
 * Checks at compile time that the system colour constants of Types.h and the key type match
 * WinApi.h, and resolves system colours to RGB.
 */
#include "vcl/Types.h"

#include "vcl/WinApi.h"

#include <type_traits>

static_assert(clWindow == SystemColor(COLOR_WINDOW) && clWindowText == SystemColor(COLOR_WINDOWTEXT) &&
              clHighlight == SystemColor(COLOR_HIGHLIGHT) && clHighlightText == SystemColor(COLOR_HIGHLIGHTTEXT) &&
              clBtnFace == SystemColor(COLOR_BTNFACE) && clBtnShadow == SystemColor(COLOR_BTNSHADOW) &&
              clGrayText == SystemColor(COLOR_GRAYTEXT) && clBtnText == SystemColor(COLOR_BTNTEXT) &&
              clBtnHighlight == SystemColor(COLOR_BTNHIGHLIGHT) && cl3DDkShadow == SystemColor(COLOR_3DDKSHADOW));
static_assert(std::is_same_v<TKey, WORD>);

TColor ColorToRGB(TColor color)
{
    // The low byte of a system colour is its index; for example, clBtnFace gives 15.
    return IsSystemColor(color) ? static_cast<TColor>(GetSysColor(color & 0xFF)) : color;
}
