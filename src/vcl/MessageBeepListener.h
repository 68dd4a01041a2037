#pragma once
// Where MessageBeep's sound types go instead of the sound system while a listener is set: tests
// listen here (tests/support/BeepRecorder.h). Our own MessageBeep (src/vcl/qt) reports each call
// here; where MessageBeep is the system's own (Windows), the platform brings the calls here.

#include "vcl/WinApi.h"

#include <functional>

using TMessageBeepListener = std::function<void(UINT type)>;

// Sets the listener and gives back the one it replaces; an empty listener lets the sounds play
// again.
TMessageBeepListener SetMessageBeepListener(TMessageBeepListener listener);
