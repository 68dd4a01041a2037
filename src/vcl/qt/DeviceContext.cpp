// Text measuring and drawing on a device context, as the Windows calls DrawTextA and
// GetTextExtentPointA do it.
#include "vcl/qt/DeviceContext.h"

#include "vcl/AccelMarks.h"
#include "vcl/TextMetrics.h"
#include "vcl/qt/TextLines.h"
#include "vcl/qt/QtConvert.h"

#include <QFontMetrics>
#include <algorithm>
#include <string>
#include <utility>

namespace {

// A function-local static, so every device context shares one measurer; it stays empty until
// SetTextMeasurer puts one in.
TTextMeasurer& ReplacedMeasurer()
{
    static TTextMeasurer measurer;
    return measurer;
}

// A null text is empty; a negative count reads up to the terminating NUL, any other count takes
// exactly that many bytes.
std::string_view TextOf(LPCSTR text, int count)
{
    if (!text)
        return {};
    return count < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(count));
}

// DT_RIGHT is tested first, so it wins when DT_CENTER is also set.
int HorizontalAlignment(UINT format)
{
    if (format & DT_RIGHT)
        return Qt::AlignRight;
    if (format & DT_CENTER)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// Draws the lines one below the other from the rectangle's top, each aligned within its width.
void DrawLines(HDC dc, const std::vector<std::string_view>& lines, TTextCoding coding, int lineHeight, const RECT& rect,
               UINT format)
{
    // The caller checks that a painter is lent; save and restore keep the clip, font and pen from
    // leaking into later drawing.
    QPainter& painter = *dc->Painter;
    painter.save();
    const int width = rect.right - rect.left;
    painter.setClipRect(QRect(rect.left, rect.top, width, rect.bottom - rect.top));
    painter.setFont(dc->Font);
    painter.setPen(ToQColor(dc->Source ? dc->Source->Color() : clWindowText));
    // Each line is drawn unclipped, but the clip rectangle set above cuts off lines that run past
    // the rectangle's bottom.
    const int flags = HorizontalAlignment(format) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine |
                      ((format & DT_NOPREFIX) ? 0 : Qt::TextShowMnemonic);
    int top = rect.top;
    for (std::string_view line : lines) {
        // With lineHeight 16 and rect.top 10, the lines start at 10, 26 and 42.
        painter.drawText(QRect(rect.left, top, width, lineHeight), flags, Decode(line, coding));
        top += lineHeight;
    }
    painter.restore();
}

} // namespace

TTextMeasurer SetTextMeasurer(TTextMeasurer measurer)
{
    // Hands back the previous measurer, so a caller can put it back afterwards.
    return std::exchange(ReplacedMeasurer(), std::move(measurer));
}

TPoint MeasureText(HDC dc, std::string_view text)
{
    return MeasureText(dc, text, CodingOf(text));
}

TPoint MeasureText(HDC dc, std::string_view text, TTextCoding coding)
{
    // The replaced measurer is used only when the device context knows its TFont; otherwise Qt
    // measures, and the height is the font's line height whatever the text.
    if (const TTextMeasurer& measurer = ReplacedMeasurer(); measurer && dc->Source)
        return measurer(*dc->Source, text);
    const QFontMetrics metrics(dc->Font);
    return {metrics.horizontalAdvance(Decode(text, coding)), metrics.height()};
}

BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, LPSIZE size)
{
    // A negative count is refused here, so GetTextExtentPointA never measures up to a NUL.
    if (!dc || !size || count < 0)
        return 0;
    const TPoint extent = MeasureText(dc, TextOf(text, count));
    *size = {extent.x, extent.y};
    return 1;
}

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    if (!dc || !rect)
        return 0;
    const bool accelMarks = !(format & DT_NOPREFIX);
    const std::string_view whole = TextOf(text, count);
    // The text is decided UTF-8 or Windows-1252 as a whole; its words and lines follow that.
    const TTextCoding coding = CodingOf(whole);
    // Runs are measured as shown: with prefixes on, ampersand marks are removed first, so line
    // breaks follow the drawn width.
    auto widthOf = [dc, accelMarks, coding](std::string_view run) {
        if (!accelMarks)
            return MeasureText(dc, run, coding).x;
        const std::string shown = WithoutAccelMarks(run);
        return MeasureText(dc, shown, coding).x;
    };
    const auto lines = TextLines(whole, (format & DT_WORDBREAK) ? rect->right - rect->left : -1, widthOf);
    // Measuring an empty text gives the font's line height alone; for example, 3 lines at 16 give
    // a height of 48.
    const int lineHeight = MeasureText(dc, "").y;
    const int height = lineHeight * static_cast<int>(lines.size());
    // DT_CALCRECT draws nothing: it keeps left and top and sets right and bottom to fit the widest
    // line and all lines.
    if (format & DT_CALCRECT) {
        int width = 0;
        for (std::string_view line : lines)
            width = std::max(width, widthOf(line));
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
    } else if (dc->Painter) {
        DrawLines(dc, lines, coding, lineHeight, *rect, format);
    }
    // The height is returned in both modes, even when no painter was lent and nothing was drawn.
    return height;
}
