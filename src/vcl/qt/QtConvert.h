#pragma once
// Conversions between our platform types and Qt's.

#include "vcl/TFont.h"
#include "vcl/Types.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <Qt>
#include <cstdint>
#include <string>
#include <string_view>

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
// The palette role that stands for a system colour index; Window when there is none.
QPalette::ColorRole PaletteRoleOf(int systemColorIndex);
QFont ToQFont(const TFont& font);
Qt::CursorShape ToCursorShape(TCursor cursor);
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// Texts are bytes. The window shows a text as UTF-8 when all of it is valid UTF-8, and as
// Windows-1252 otherwise; a text measured and then drawn in pieces is decided once, as a whole.
enum class TTextCoding : std::uint8_t { Utf8, Windows1252 };
TTextCoding CodingOf(std::string_view bytes);
QString Decode(std::string_view bytes, TTextCoding coding);
inline QString ToQString(std::string_view bytes) { return Decode(bytes, CodingOf(bytes)); }
