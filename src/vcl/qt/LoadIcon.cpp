// The system's standard icons: the style's message-box icons, made once and shared.
#include "vcl/qt/Icon.h"

#include "vcl/TImageResources.h"
#include "vcl/TScreen.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <map>
#include <optional>

namespace {

constexpr int StandardIconSize = 32;

std::optional<QStyle::StandardPixmap> StandardPixmapOf(LPCSTR id)
{
    if (id == IDI_HAND)
        return QStyle::SP_MessageBoxCritical;
    if (id == IDI_QUESTION)
        return QStyle::SP_MessageBoxQuestion;
    if (id == IDI_EXCLAMATION)
        return QStyle::SP_MessageBoxWarning;
    if (id == IDI_ASTERISK)
        return QStyle::SP_MessageBoxInformation;
    return std::nullopt;
}

// As large as the system's icons are at the screen's density (32 pixels at 96 pixels per inch), in
// the screen's device pixels, so that it stays sharp where the window system scales the program.
QImage StandardIconPicture(QStyle::StandardPixmap which)
{
    const QIcon icon = QApplication::style()->standardIcon(which);
    const int side = MulDiv(StandardIconSize, Screen->PixelsPerInch(), 96);
    const qreal ratio = qApp->devicePixelRatio();
    const QSize pixels = (QSizeF(side, side) * ratio).toSize();
    QImage picture = icon.pixmap(QSize(side, side), ratio).toImage();
    if (picture.size() != pixels)
        picture = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace

namespace {

// The program's own icon of that name, made once from its picture and shared like the system's.
HICON ProgramIcon(LPCSTR iconName)
{
    if (IS_INTRESOURCE(iconName))
        return nullptr;
    const TImageResources::TXpm picture = TImageResources::Find(iconName);
    if (!picture)
        return nullptr;
    static std::map<TImageResources::TXpm, HICON__> icons;
    auto [it, added] = icons.try_emplace(picture);
    if (added) {
        it->second.Picture = QImage(picture);
        for (TImageResources::TXpm size : TImageResources::Sizes(iconName))
            it->second.Sizes.addPixmap(QPixmap::fromImage(QImage(size)));
    }
    return &it->second;
}

} // namespace

HICON LoadIconA(HINSTANCE instance, LPCSTR iconName)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    if (instance == HInstance)
        return ProgramIcon(iconName);
    if (instance || !IS_INTRESOURCE(iconName))
        return nullptr;
    const auto which = StandardPixmapOf(iconName);
    if (!which)
        return nullptr;
    // Shared for the whole run, as the system's icons are; pictures need no windowing to live.
    static std::map<QStyle::StandardPixmap, HICON__> icons;
    auto [it, added] = icons.try_emplace(*which);
    if (added) {
        it->second.Picture = StandardIconPicture(*which);
        it->second.Sizes = QIcon(QPixmap::fromImage(it->second.Picture));
    }
    return &it->second;
}
