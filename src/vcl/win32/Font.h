#pragma once
// Fonts of the Win32 platform: a TFont as the system's logical font.

#include "vcl/TFont.h"
#include "vcl/win32/SystemHeaders.h"

// A new font handle for the font's face, height, style and character set; the caller frees it
// with DeleteObject.
HFONT CreateFontOf(const TFont& font);
