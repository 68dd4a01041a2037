// A canvas draws with the painter that a paint lends its device context (DeviceContext.h).
#include "vcl/Platform.h"

#include "vcl/TBitmap.h"
#include "vcl/qt/BitmapImage.h"
#include "vcl/qt/DeviceContext.h"
#include "vcl/qt/Icon.h"
#include "vcl/qt/QtConvert.h"

#include <QFontMetrics>

namespace {

// Every text is drawn on one line; with MarkAccelerator, Qt underlines the character after an
// ampersand and hides the ampersand. TextRect and TextRectWidth both use these flags, so a
// measured width matches the drawn one.
int TextFlags(TAmpersands ampersands)
{
    return Qt::TextSingleLine | (ampersands == TAmpersands::MarkAccelerator ? Qt::TextShowMnemonic : 0);
}

// The glyph with every pixel of its bottom-left pixel's colour made see-through.
QImage TransparentGlyph(const QImage& glyph)
{
    // Converting to ARGB32 gives the copy an alpha channel, so setting a pixel to 0 makes it fully
    // see-through; the bitmap itself is left unchanged.
    QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        // In ARGB32 each pixel of a scan line is one QRgb, so the row can be walked as an array.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent)
                line[x] = 0;
    }
    return image;
}

class TQtCanvasPeer : public TCanvasPeer {
public:
    void FontChanged(const TFont& font) override
    {
        // The QFont is kept even outside a paint so that text can be measured at any time; Source
        // supplies the text colour when DrawTextA draws.
        FDc.Font = ToQFont(font);
        FDc.Source = &font;
        if (FDc.Painter)
            FDc.Painter->setFont(FDc.Font);
    }

    // The device context is a member, so the handle stays valid for as long as this peer lives and
    // is the one DrawTextA and GetTextExtentPointA receive.
    HDC__* Handle() override { return &FDc; }

    void FillRect(const TRect& rect, TColor color) override
    {
        // Drawing calls do nothing unless a TDeviceContextScope has lent a painter.
        if (FDc.Painter)
            FDc.Painter->fillRect(ToQRect(rect), ToQColor(color));
    }

    void DrawBevel(const TRect& rect, TColor light, TColor dark) override
    {
        if (!FDc.Painter)
            return;
        // QRect's right and bottom are its last pixels: the lines run along the rectangle's edges.
        QPainter& painter = *FDc.Painter;
        const QRect r = ToQRect(rect);
        painter.setPen(ToQColor(light));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(ToQColor(dark));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }

    void DrawIcon(int x, int y, const TIcon& icon) override
    {
        if (FDc.Painter)
            FDc.Painter->drawImage(x, y, icon.Handle()->Picture);
    }

    void DrawGlyph(int x, int y, const TBitmap& glyph) override
    {
        if (FDc.Painter)
            FDc.Painter->drawImage(x, y, TransparentGlyph(glyph.Image().Image));
    }

    void TextRect(const TRect& rect, std::string_view text, TAlignment alignment, TAmpersands ampersands,
                  TColor color) override
    {
        if (!FDc.Painter)
            return;
        // Only taCenter centres the text; every other alignment draws it from the left, always
        // centred top to bottom.
        const int across = alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        FDc.Painter->setPen(ToQColor(color));
        FDc.Painter->drawText(ToQRect(rect), across | Qt::AlignVCenter | TextFlags(ampersands), ToQString(text));
    }

    int TextRectWidth(std::string_view text, TAmpersands ampersands) override
    {
        // Measures with Qt's metrics directly, so a measurer installed through SetTextMeasurer
        // does not apply here, unlike TextExtent.
        return QFontMetrics(FDc.Font).size(TextFlags(ampersands), ToQString(text)).width();
    }

    TPoint TextExtent(std::string_view text) override { return MeasureText(&FDc, text); }

private:
    HDC__ FDc;
};

} // namespace

std::unique_ptr<TCanvasPeer> MakeCanvasPeer(TCanvas&)
{
    return std::make_unique<TQtCanvasPeer>();
}
