/*
 * Answers the platform's screen questions from Qt's primary screen, with fixed values when there
 * is none: a 1024 by 768 rectangle and 96 pixels per inch, and a pixel ratio of 1 without a GUI
 * application.
 */
#include "vcl/Platform.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QRect ScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}
} // namespace

TRect ScreenRect()
{
    const QRect area = ScreenGeometry();
    return Bounds(area.x(), area.y(), area.width(), area.height());
}

TRect ScreenWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : ScreenGeometry();
    return Bounds(area.x(), area.y(), area.width(), area.height());
}

int ScreenPixelsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Rounded to the nearest, e.g. 96.5 dots gives 97.
    return screen ? static_cast<int>(screen->logicalDotsPerInch() + 0.5) : 96;
}

double ScreenPixelRatio()
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app ? app->devicePixelRatio() : 1.0;
}
