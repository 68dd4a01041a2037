#pragma once
// The few Windows calls the program makes: MulDiv, SetRect, GetSysColor, LoadIconA, DrawTextA,
// GetTextExtentPointA, MessageBeep, and LoadLibraryA/GetProcAddress/FreeLibrary for GradientFill
// of "MSIMG32.DLL", with their types and constants.
//
// On Windows they are the system's own, from <windows.h>, and calls go to the system. On Linux
// they are our own (vcl/qt/WinApiDeclarations.h), with the same names, types and signatures, so
// that the program's code compiles unchanged on both. Rectangles passed to these calls are the
// system's RECT (left, top, right, bottom); the class library's own rectangle is TRect (Types.h).
//
// Only the sources that make these calls include this header; the headers of src/vcl and
// src/components do not, so the rest of the program never sees <windows.h>.

#if defined(_WIN32)
#include "vcl/win32/SystemHeaders.h"
#else
#include "vcl/qt/WinApiDeclarations.h"
#endif

// The program's own module: its resources are the pictures of TImageResources and its window
// icon "MAINICON".
extern const HINSTANCE HInstance;

// GradientFill's type, for callers that look it up with GetProcAddress.
using TGradientFill = decltype(&GradientFill);
