// Where everything of a message dialog stands, worked out by hand for the dialogs a user meets:
// one table, each row a change to the first worked example and every rectangle it gives.
#include "components/MessageLayout.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Google Test calls this PrintTo to show a TMessageLayout when EXPECT_EQ fails, so a failing row
// prints every rectangle instead of raw bytes.
void PrintTo(const TMessageLayout& layout, std::ostream* os)
{
    // Each rectangle prints as left, top, width x height, the same order as the Bounds calls in
    // Rows, so a failure can be read straight against the table.
    const auto print = [os](const TRect& r) { *os << "(" << r.Left << ", " << r.Top << ", " << r.Width() << " x " << r.Height() << ")"; };
    *os << "client " << layout.ClientSize.x << " x " << layout.ClientSize.y << " at (" << layout.Origin.x << ", "
        << layout.Origin.y << "), symbol ";
    print(layout.Symbol);
    *os << ", message ";
    print(layout.Message);
    // The scroller prints only when set; in the rows that have one, the message is expected at 0,
    // 0 and the scroller carries the position beside the symbol.
    if (layout.Scroller) {
        *os << " in scroller ";
        print(*layout.Scroller);
    }
    *os << ", buttons";
    // Buttons print in order from left to right; the list is empty when ButtonCount is 0.
    for (const TRect& button : layout.Buttons) {
        *os << " ";
        print(button);
    }
}

namespace {

// The first worked example: both fonts 6 x 13 on average, flat buttons a quarter character apart,
// a symbol, one button and a text of 120 x 13, on a 1024 x 768 screen whose work area leaves a
// 32-pixel panel at the top. The frame comes with showing, as on Linux, and adds 8 x 30.
TMessageMeasures WorkedExample()
{
    // FrameNow is left as constructed; only the rows that set it stand for a frame known before
    // showing.
    TMessageMeasures m;
    m.ButtonChar = {6, 13};
    m.TextChar = {6, 13};
    // ButtonSpacing counts quarters of a character: 1 gives the table's gap of 2, and 4 gives the
    // gap of 6 in the three-button row (87 − 12 − 69).
    m.ButtonSpacing = 1;
    m.ButtonCount = 1;
    // In the first row the client width is 12 + 32 + 15 + 120 + 12 = 191 and the height 13 + 32 +
    // 16 + 24 + 13 = 98, and the button sits at x (191 − 69) / 2 = 61.
    m.TextSize = {120, 13};
    m.SymbolSize = 32;
    // With the frame added only on showing, the first row's origin 417, 335 is (1024 − 191) / 2
    // rounded up and (768 − 98) / 2, centred on the whole screen; the cut rows centre on the work
    // area instead, so 500 lines give y 32 + (736 − 706) / 2 = 47.
    m.ScreenSize = {1024, 768};
    // The work area runs from y 32 to 768, 736 tall; less the 8 x 30 frame this leaves the 1016 x
    // 706 client area.
    m.WorkArea = Rect(0, 32, 1024, 768);
    m.FrameShown = {8, 30};
    // The 17 pixels show in the scrolling rows: 945 x 30 is 13 of text height plus 17, and 137 is
    // 120 of text width plus 17.
    m.ScrollBarExtent = 17;
    return m;
}

// Name labels a failure, Change edits a fresh copy of the worked example, and Expected is the
// whole layout that LayOutMessage must return for it.
struct TRow {
    const char* Name;
    std::function<void(TMessageMeasures&)> Change;
    TMessageLayout Expected;
};

// In this table a button is 69 x 24 and the gap between flat buttons 2; the margins are 12 across
// and 13 down, the spacings 15 across and 16 down. The work area less the frame holds a client
// area of at most 1016 x 706.
const TRow Rows[] = {
    {"the worked example with one button", [](TMessageMeasures&) {},
     {.ClientSize = {191, 98}, .Origin = {417, 335}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(59, 13, 120, 13), .Buttons = {Bounds(61, 61, 69, 24)}}},
    {"the worked example with three raised buttons a whole character apart",
     [](TMessageMeasures& m) { m.ButtonSpacing = 4; m.ButtonCount = 3; },
     {.ClientSize = {243, 98}, .Origin = {391, 335}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(59, 13, 120, 13),
      .Buttons = {Bounds(12, 61, 69, 24), Bounds(87, 61, 69, 24), Bounds(162, 61, 69, 24)}}},
    {"no symbol: the text at the margin, no 32-pixel minimum", [](TMessageMeasures& m) { m.SymbolSize = 0; },
     {.ClientSize = {144, 79}, .Origin = {440, 345}, .Message = Bounds(12, 13, 120, 13),
      .Buttons = {Bounds(37, 42, 69, 24)}}},
    {"no buttons: their row keeps its height", [](TMessageMeasures& m) { m.ButtonCount = 0; },
     {.ClientSize = {191, 98}, .Origin = {417, 335}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(59, 13, 120, 13)}},
    {"a row wider than the text is centred on the form, the text keeps its place",
     [](TMessageMeasures& m) { m.TextSize = {30, 13}; m.ButtonCount = 4; },
     {.ClientSize = {306, 98}, .Origin = {359, 335}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(59, 13, 30, 13),
      .Buttons = {Bounds(12, 61, 69, 24), Bounds(83, 61, 69, 24), Bounds(154, 61, 69, 24), Bounds(225, 61, 69, 24)}}},
    {"five lines of text, taller than the symbol", [](TMessageMeasures& m) { m.TextSize = {120, 65}; },
     {.ClientSize = {191, 131}, .Origin = {417, 319}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(59, 13, 120, 65), .Buttons = {Bounds(61, 94, 69, 24)}}},
    {"a large button font: large buttons, the text font's margins",
     [](TMessageMeasures& m) { m.ButtonChar = {12, 24}; m.ButtonCount = 2; },
     {.ClientSize = {303, 119}, .Origin = {361, 325}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(59, 13, 120, 13), .Buttons = {Bounds(12, 61, 138, 45), Bounds(153, 61, 138, 45)}}},
    {"7 x 15 fonts: dialog units rounded half away from zero",
     [](TMessageMeasures& m) { m.ButtonChar = m.TextChar = {7, 15}; m.TextSize = {140, 15}; },
     {.ClientSize = {218, 109}, .Origin = {403, 330}, .Symbol = Bounds(14, 15, 32, 32),
      .Message = Bounds(64, 15, 140, 15), .Buttons = {Bounds(68, 66, 81, 28)}}},
    {"a frame known before showing: centred by the outer size", [](TMessageMeasures& m) { m.FrameNow = {6, 25}; },
     {.ClientSize = {191, 98}, .Origin = {414, 323}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(59, 13, 120, 13), .Buttons = {Bounds(61, 61, 69, 24)}}},
    {"144 pixels per inch: the system's 48-pixel symbol, fonts measured at the density",
     [](TMessageMeasures& m) { m.ButtonChar = m.TextChar = {9, 20}; m.TextSize = {180, 20}; m.SymbolSize = 48; },
     {.ClientSize = {287, 151}, .Origin = {369, 309}, .Symbol = Bounds(18, 20, 48, 48),
      .Message = Bounds(89, 20, 180, 20), .Buttons = {Bounds(91, 93, 104, 38)}}},
    {"192 pixels per inch: the system's 64-pixel symbol, fonts measured at the density",
     [](TMessageMeasures& m) { m.ButtonChar = m.TextChar = {12, 26}; m.TextSize = {240, 26}; m.SymbolSize = 64; },
     {.ClientSize = {382, 198}, .Origin = {321, 285}, .Symbol = Bounds(24, 26, 64, 64),
      .Message = Bounds(118, 26, 240, 26), .Buttons = {Bounds(122, 123, 138, 49)}}},
    {"as wide as the work area allows: not cut", [](TMessageMeasures& m) { m.TextSize = {945, 13}; },
     {.ClientSize = {1016, 98}, .Origin = {4, 335}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(59, 13, 945, 13), .Buttons = {Bounds(473, 61, 69, 24)}}},
    {"as tall as the work area allows: not cut, centred on the screen", [](TMessageMeasures& m) { m.TextSize = {120, 640}; },
     {.ClientSize = {191, 706}, .Origin = {417, 31}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(59, 13, 120, 640), .Buttons = {Bounds(61, 669, 69, 24)}}},
    {"a pixel too wide: cut, centred on the work area, the text scrolls across above its scroll bar",
     [](TMessageMeasures& m) { m.TextSize = {946, 13}; },
     {.ClientSize = {1016, 98}, .Origin = {4, 351}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(0, 0, 946, 13), .Scroller = Bounds(59, 13, 945, 30), .Buttons = {Bounds(473, 61, 69, 24)}}},
    {"500 lines: cut, the text scrolls down beside its scroll bar, the button at the foot",
     [](TMessageMeasures& m) { m.TextSize = {120, 6500}; },
     {.ClientSize = {208, 706}, .Origin = {408, 47}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(0, 0, 120, 6500), .Scroller = Bounds(59, 13, 137, 640), .Buttons = {Bounds(69, 669, 69, 24)}}},
    {"500 lines without a symbol: the box at the margin", [](TMessageMeasures& m) { m.TextSize = {120, 6500}; m.SymbolSize = 0; },
     {.ClientSize = {161, 706}, .Origin = {431, 47}, .Message = Bounds(0, 0, 120, 6500),
      .Scroller = Bounds(12, 13, 137, 640), .Buttons = {Bounds(46, 669, 69, 24)}}},
    {"500 lines with the frame known before showing: the whole window in the work area",
     [](TMessageMeasures& m) { m.TextSize = {120, 6500}; m.FrameNow = {8, 30}; },
     {.ClientSize = {208, 706}, .Origin = {404, 32}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(0, 0, 120, 6500), .Scroller = Bounds(59, 13, 137, 640), .Buttons = {Bounds(69, 669, 69, 24)}}},
    {"a 5000-character word on 500 lines: cut both ways, the text scrolls both ways",
     [](TMessageMeasures& m) { m.TextSize = {30000, 6500}; },
     {.ClientSize = {1016, 706}, .Origin = {4, 47}, .Symbol = Bounds(12, 13, 32, 32),
      .Message = Bounds(0, 0, 30000, 6500), .Scroller = Bounds(59, 13, 945, 640), .Buttons = {Bounds(473, 669, 69, 24)}}},
};

} // namespace

// All rows run inside this one test.
TEST(MessageLayout, WorkedExamples)
{
    for (const TRow& row : Rows) {
        // SCOPED_TRACE adds the row's name to any failure reported in this loop pass.
        SCOPED_TRACE(row.Name);
        // Each row starts from a fresh worked example, so one row's Change never carries into the
        // next.
        TMessageMeasures measures = WorkedExample();
        row.Change(measures);
        // EXPECT_EQ rather than ASSERT_EQ keeps the loop going after a failing row, so every
        // failing row reports in one run.
        EXPECT_EQ(LayOutMessage(measures), row.Expected);
    }
}
