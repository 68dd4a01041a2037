/*
 * Works out every rectangle of a message dialog from measured fonts, text, symbol and screen, with
 * no window involved. Dialog units become pixels through MulDiv. The code sizes the
 * symbol-and-text block and the button row below it, then compares the client area with the work
 * area less the frame the window will have once shown. If it is too large, the client is cut, the
 * text moves into a scrolling box and the window is centred on the work area; otherwise it is
 * centred on the screen.
 */
#include "components/MessageLayout.h"

#include "vcl/WinApi.h"

#include <algorithm>

TMessageLayout LayOutMessage(const TMessageMeasures& m)
{
    // Example: a button font 8 wide and 16 high gives buttons of MulDiv(46, 8, 4) = 92 by
    // MulDiv(15, 16, 8) = 30 pixels.
    const int buttonWidth = MulDiv(46, m.ButtonChar.x, 4);
    const int buttonHeight = MulDiv(15, m.ButtonChar.y, 8);
    const int buttonGap = MulDiv(m.ButtonSpacing, m.ButtonChar.x, 4);
    const int horzMargin = MulDiv(8, m.TextChar.x, 4);
    const int vertMargin = MulDiv(8, m.TextChar.y, 8);
    const int horzSpacing = MulDiv(10, m.TextChar.x, 4);
    const int vertSpacing = MulDiv(10, m.TextChar.y, 8);

    // The block: the symbol and the text side by side, at least as high as the symbol.
    const int textIndent = m.SymbolSize > 0 ? m.SymbolSize + horzSpacing : 0;
    const int blockWidth = textIndent + m.TextSize.x;
    int blockHeight = std::max(m.TextSize.y, m.SymbolSize);
    // With two such buttons and ButtonSpacing 1, the gap is MulDiv(1, 8, 4) = 2, so the group is
    // 92 + 2 + 92 = 186.
    const int groupWidth = m.ButtonCount == 0 ? 0 : m.ButtonCount * buttonWidth + (m.ButtonCount - 1) * buttonGap;
    // Below the block the spacing and the row of buttons, which keeps its height without buttons.
    const int belowBlock = vertSpacing + buttonHeight + 2 * vertMargin;
    TPoint client{std::max(blockWidth, groupWidth) + 2 * horzMargin, blockHeight + belowBlock};

    TMessageLayout layout;
    const TPoint maxClient{m.WorkArea.Width() - m.FrameShown.x, m.WorkArea.Height() - m.FrameShown.y};
    const bool tooWide = client.x > maxClient.x;
    const bool tooTall = client.y > maxClient.y;
    if (tooWide || tooTall) {
        // The text box makes room for the scroll bar that runs along each cut side.
        TPoint textBox = m.TextSize;
        if (tooTall) {
            textBox.x += m.ScrollBarExtent;
            client.x = std::max(blockWidth + m.ScrollBarExtent, groupWidth) + 2 * horzMargin;
        }
        if (tooWide) {
            textBox.y += m.ScrollBarExtent;
            client.y = std::max(blockHeight, textBox.y) + belowBlock;
        }
        client = {std::min(client.x, maxClient.x), std::min(client.y, maxClient.y)};
        // The block takes whatever height the cut client leaves, so the buttons placed from it
        // stay at the foot.
        blockHeight = client.y - belowBlock;
        textBox = {std::min(textBox.x, client.x - textIndent - 2 * horzMargin), std::min(textBox.y, blockHeight)};
        layout.Scroller = Bounds(horzMargin + textIndent, vertMargin, textBox.x, textBox.y);
        layout.Message = Bounds(0, 0, m.TextSize.x, m.TextSize.y);
        // The cut uses the frame expected once shown, but the centring uses the frame the form has
        // now.
        layout.Origin = {m.WorkArea.Left + (m.WorkArea.Width() - (client.x + m.FrameNow.x)) / 2,
                         m.WorkArea.Top + (m.WorkArea.Height() - (client.y + m.FrameNow.y)) / 2};
    } else {
        layout.Message = Bounds(horzMargin + textIndent, vertMargin, m.TextSize.x, m.TextSize.y);
        layout.Origin = {m.ScreenSize.x / 2 - (client.x + m.FrameNow.x) / 2,
                         m.ScreenSize.y / 2 - (client.y + m.FrameNow.y) / 2};
    }
    layout.ClientSize = client;
    if (m.SymbolSize > 0)
        layout.Symbol = Bounds(horzMargin, vertMargin, m.SymbolSize, m.SymbolSize);

    // The row of buttons, centred under the block.
    const int buttonTop = blockHeight + vertMargin + vertSpacing;
    // Example: a client 300 wide and a group of 186 put the buttons at x = 57 and 57 + 94 = 151.
    for (int i = 0, x = (client.x - groupWidth) / 2; i < m.ButtonCount; ++i, x += buttonWidth + buttonGap)
        layout.Buttons.push_back(Bounds(x, buttonTop, buttonWidth, buttonHeight));
    return layout;
}
