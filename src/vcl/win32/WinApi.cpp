// The program's own module: its resources (the window icon MAINICON) are found through it.
#include "vcl/WinApi.h"

const HINSTANCE HInstance = GetModuleHandleA(nullptr);
