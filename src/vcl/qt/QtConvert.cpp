#include "vcl/qt/QtConvert.h"

#include "core/Text.h"
#include "vcl/WinApi.h"

#include <QApplication>
#include <QGuiApplication>

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color)
{
    return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

QPalette::ColorRole PaletteRoleOf(int index)
{
    switch (index) {
    case COLOR_WINDOW: return QPalette::Base;
    case COLOR_WINDOWTEXT: return QPalette::WindowText;
    case COLOR_HIGHLIGHT: return QPalette::Highlight;
    case COLOR_HIGHLIGHTTEXT: return QPalette::HighlightedText;
    case COLOR_BTNFACE: return QPalette::Button;
    case COLOR_BTNSHADOW: return QPalette::Mid;
    case COLOR_GRAYTEXT: return QPalette::PlaceholderText;
    case COLOR_BTNTEXT: return QPalette::ButtonText;
    case COLOR_BTNHIGHLIGHT: return QPalette::Light;
    case COLOR_3DDKSHADOW: return QPalette::Shadow;
    default: return QPalette::Window;
    }
}

DWORD GetSysColor(int index)
{
    const QColor c = QGuiApplication::palette().color(QPalette::Active, PaletteRoleOf(index));
    return static_cast<DWORD>(FromQColor(c));
}

BOOL SetSysColors(int count, const INT* elements, const COLORREF* rgbValues)
{
    if (count < 0 || (count > 0 && (!elements || !rgbValues)))
        return 0;
    // An index without a role of its own shares the Window role, as GetSysColor reads it.
    QPalette palette = QGuiApplication::palette();
    for (int i = 0; i < count; ++i)
        palette.setColor(PaletteRoleOf(elements[i]), ToQColor(static_cast<TColor>(rgbValues[i] & 0x00FFFFFF)));
    // Every widget hears of the change and repaints.
    QApplication::setPalette(palette);
    return 1;
}

QFont ToQFont(const TFont& font)
{
    QFont f(QString::fromStdString(font.Name()));
    // A negative height is the character height in pixels; a positive one the whole cell, of
    // which the character takes about seven eighths.
    const int pixels = font.Height() < 0 ? -font.Height() : font.Height() * 7 / 8;
    f.setPixelSize(pixels > 0 ? pixels : 11);
    f.setBold(font.Style() & fsBold);
    f.setItalic(font.Style() & fsItalic);
    f.setUnderline(font.Style() & fsUnderline);
    f.setStrikeOut(font.Style() & fsStrikeOut);
    return f;
}

Qt::CursorShape ToCursorShape(TCursor cursor)
{
    switch (cursor) {
    case crHandPoint: return Qt::PointingHandCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crHourGlass: return Qt::WaitCursor;
    default: return Qt::ArrowCursor;
    }
}

TTextCoding CodingOf(std::string_view bytes)
{
    return IsValidUtf8(bytes) ? TTextCoding::Utf8 : TTextCoding::Windows1252;
}

namespace {

// The characters of the bytes 0x80 to 0x9F in Windows-1252; the five bytes it leaves undefined
// stand for the control characters of the same number, as Windows maps them. Every other byte is
// the character of its own number.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString Decode(std::string_view bytes, TTextCoding coding)
{
    const auto size = static_cast<qsizetype>(bytes.size());
    if (coding == TTextCoding::Utf8)
        return QString::fromUtf8(bytes.data(), size);
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : byte;
    }
    return text;
}
