#pragma once
// An icon picture held by its handle. The icons the program shows are the system's shared
// standard icons (LoadIconA), so an icon refers to its handle and never frees it.

#include "vcl/Types.h"

#include <functional>

// The window system's icon handle, the HICON of vcl/WinApi.h.
struct HICON__;

class TIcon : public TObject {
public:
    HICON__* Handle() const { return FHandle; }
    void SetHandle(HICON__* value);
    bool Empty() const { return FHandle == nullptr; }

    std::function<void()> OnChange;

private:
    HICON__* FHandle = nullptr;
};
