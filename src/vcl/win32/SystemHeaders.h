#pragma once
// The Windows calls of vcl/WinApi.h are the system's own. <windows.h> comes without the parts the
// program does not use, and without the min and max macros that would hide std::min and std::max.
// Only this folder and vcl/WinApi.h include it.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
