#pragma once
// The gradient unit's hold on "MSIMG32.DLL", whose GradientFill paints every gradient. Only the unit
// itself and the tests that watch it include this header: it brings the Windows names.

#include "vcl/WinApi.h"

// The unit's state: the library's handle (null when it was not loaded) and its GradientFill (null
// when it was not found). Both are null before the unit starts.
extern HMODULE MsImgHandle;
extern TGradientFill GradientFillFunc;

// The unit's start-up, run once before main: loads "MSIMG32.DLL" and looks up GradientFill. Shut-
// down, run once at exit, frees the library; GradientFillFunc keeps its value. Tests call them
// again to see the unit on a system with a different module table.
void InitializeQovGradient();
void FinalizeQovGradient();
