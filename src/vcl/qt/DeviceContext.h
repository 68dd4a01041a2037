#pragma once
// The device context behind a canvas: the painter while a paint is under way, and the canvas's
// font for drawing and measuring text at any time.

#include "vcl/TFont.h"
#include "vcl/WinApi.h"
#include "vcl/qt/QtConvert.h"

#include <QFont>
#include <QPainter>
#include <string_view>

struct HDC__ {
    QPainter* Painter = nullptr;
    QFont Font;
    // The canvas's font as the program describes it (its colour is the text colour).
    const TFont* Source = nullptr;
};

// The width of the text and the line height in the device context's font, through the measurer
// that tests may put in (TextMetrics.h). The text is decoded as a whole (QtConvert.h), or as
// coding says for a piece of a text whose coding was decided on the whole.
TPoint MeasureText(HDC dc, std::string_view text);
TPoint MeasureText(HDC dc, std::string_view text, TTextCoding coding);

// Lends a painter to a device context for the length of one paint.
class TDeviceContextScope {
public:
    TDeviceContextScope(HDC dc, QPainter& painter) : FDc(dc), FPrevious(dc->Painter)
    {
        FDc->Painter = &painter;
        painter.setFont(FDc->Font);
    }
    ~TDeviceContextScope() { FDc->Painter = FPrevious; }

    TDeviceContextScope(const TDeviceContextScope&) = delete;
    TDeviceContextScope& operator=(const TDeviceContextScope&) = delete;

private:
    HDC FDc;
    QPainter* FPrevious;
};
