#pragma once
// Forms read while the object lives are scaled as for a screen of that many pixels per inch,
// whatever the real screen's density.

#include "vcl/TFormReader.h"

class TScreenDensity {
public:
    explicit TScreenDensity(int pixelsPerInch) : FPrevious(TFormReader::SetScreenPixelsPerInch(pixelsPerInch)) {}
    ~TScreenDensity() { TFormReader::SetScreenPixelsPerInch(FPrevious); }

    TScreenDensity(const TScreenDensity&) = delete;
    TScreenDensity& operator=(const TScreenDensity&) = delete;

private:
    int FPrevious;
};
