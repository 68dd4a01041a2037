#pragma once
// Where MessageBeep's sound types go instead of the sound system while a listener is set: tests
// listen here (BeepRecorder.h). On Linux MessageBeep is our own (src/vcl/qt/MessageBeep.cpp) and
// reports each call here itself; on Windows it is the system's, and win32/MessageBeepListener.cpp
// brings the program's calls here.

#include "vcl/WinApi.h"

#include <functional>

using TMessageBeepListener = std::function<void(UINT type)>;

// Sets the listener and gives back the one it replaces; an empty listener lets the sounds play
// again.
TMessageBeepListener SetMessageBeepListener(TMessageBeepListener listener);
