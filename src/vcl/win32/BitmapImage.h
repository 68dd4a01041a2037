#pragma once
// The picture behind a TBitmap: a 32-bit device-independent bitmap, top row first, that the system
// draws into and from directly and whose pixels read back exactly as drawn.

#include "vcl/TBitmap.h"
#include "vcl/win32/SystemHeaders.h"

#include <cstdint>

class TBitmapImage {
public:
    TBitmapImage() = default;
    ~TBitmapImage() { Reset(0, 0); }
    TBitmapImage(const TBitmapImage&) = delete;
    TBitmapImage& operator=(const TBitmapImage&) = delete;

    // Makes a black picture of that size, or none for a size below 1.
    void Reset(int width, int height);

    int Width = 0;
    int Height = 0;
    // Each pixel as 0x00RRGGBB; null for an empty picture.
    std::uint32_t* Pixels = nullptr;
    HBITMAP Bitmap = nullptr;
};
