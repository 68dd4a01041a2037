// A picture of the whole screen, as a person sees it, for the end-to-end test. Windows are not
// captured one by one: what matters is what the screen shows where they stand.
//
// Usage: screen-shot FILE [X Y WIDTH HEIGHT]
// Saves the screen as FILE (PNG). With a rectangle, also fails (exit status 3) when every pixel of
// it on the screen has one colour: the place of a window whose inside was never painted.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "Usage: screen-shot FILE [X Y WIDTH HEIGHT]\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (!screen.save(argv[1])) {
        std::fprintf(stderr, "screen-shot: cannot write %s\n", argv[1]);
        return 2;
    }
    if (argc == 2)
        return 0;
    const QRect area = QRect(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])) & screen.rect();
    if (area.isEmpty()) {
        std::fprintf(stderr, "screen-shot: the rectangle lies off the screen\n");
        return 2;
    }
    const QRgb first = screen.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (screen.pixel(x, y) != first)
                return 0;
    std::fprintf(stderr, "screen-shot: %dx%d at (%d, %d) shows nothing but colour #%06x\n", area.width(), area.height(),
                 area.x(), area.y(), first & 0xFFFFFF);
    return 3;
}
