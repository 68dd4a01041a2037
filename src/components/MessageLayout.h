#pragma once
// Where everything of a message dialog stands, worked out from what was measured: a pure
// function, so that every size and place of the dialog can be checked without a window.
//
// Sizes come in dialog units of two fonts: the buttons and the gap between them in units of the
// button font, the margins and spacings in units of the text font. A horizontal unit is a quarter
// of a font's average character width, a vertical one an eighth of its character height; they are
// turned into pixels with MulDiv, rounded half away from zero.

#include "vcl/Types.h"

#include <optional>
#include <vector>

// What the dialog's builder measured before laying it out.
struct TMessageMeasures {
    // The average character width (x) and the character height (y) of the button font and of the
    // text font.
    TPoint ButtonChar;
    TPoint TextChar;
    // The gap between buttons in quarters of the button font's average character width.
    int ButtonSpacing = 0;
    int ButtonCount = 0;
    // The text, wrapped at word breaks within half the screen's width.
    TPoint TextSize;
    // The side of the square symbol in pixels, as the system gives it for the screen's density;
    // 0: the dialog has no symbol.
    int SymbolSize = 0;
    TPoint ScreenSize;
    // The part of the screen that windows may take.
    TRect WorkArea;
    // What the window system's frame adds to the client area: as the form has it now, before it
    // is shown (0 x 0 where the frame comes only with showing), and as it is expected once shown.
    TPoint FrameNow;
    TPoint FrameShown;
    // The width of a vertical scroll bar, the height of a horizontal one.
    int ScrollBarExtent = 0;
};

// Every rectangle of a message dialog, in its client area unless said otherwise.
struct TMessageLayout {
    TPoint ClientSize{};
    // The window's top-left corner on the screen.
    TPoint Origin{};
    // The symbol's square; empty when there is none.
    TRect Symbol{};
    // The text's label. Where the dialog would not fit in the work area, it is cut to it and the
    // label stands whole at (0, 0) in a box that scrolls it, where the text would stand.
    TRect Message{};
    std::optional<TRect> Scroller{};
    // One rectangle per button, left to right.
    std::vector<TRect> Buttons{};

    bool operator==(const TMessageLayout&) const = default;
};

// The symbol and the text side by side, the row of buttons centred below them, the margins
// around; the window centred on the screen. A dialog larger than the work area, less the frame it
// will get, is cut to it and centred on the work area instead: its text box then keeps room for
// the scroll bar that runs along each cut side, and its buttons keep to the foot.
TMessageLayout LayOutMessage(const TMessageMeasures& measures);
