#pragma once
// A call of a system DLL that the program needs only now and then (the file dialog, a drop, a
// screen reader), looked up in the system folder on its first use rather than loaded as the
// program starts: start-up then does not pay for the DLL and the many it brings along.

#include "vcl/win32/SystemHeaders.h"

// The function `name` of the system DLL `module` (loaded once, for the rest of the run); null when
// the system has no such function.
template <class TFunction>
TFunction* SystemCall(const wchar_t* module, const char* name)
{
    HMODULE loaded = GetModuleHandleW(module);
    if (!loaded)
        loaded = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return loaded ? reinterpret_cast<TFunction*>(reinterpret_cast<void*>(GetProcAddress(loaded, name))) : nullptr;
}
