#include "vcl/TPanel.h"
#include "vcl/qt/Peer.h"
#include "vcl/qt/QtConvert.h"

#include <QPainter>
#include <QWidget>

namespace {

// Fills with the panel's colour, draws the raised bevel and the centred caption.
class PanelWidget : public QWidget {
public:
    explicit PanelWidget(TPanel* panel) : FPanel(panel)
    {
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // QRect's right and bottom are its last pixels: the bevel runs along the panel's edges.
        const QRect r = rect();
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        if (!FPanel->Caption().empty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(rect(), Qt::AlignCenter, ToQString(FPanel->Caption()));
        }
    }

private:
    TPanel* FPanel;
};

} // namespace

std::unique_ptr<TWinControlPeer> MakePanelPeer(TPanel& panel)
{
    return std::make_unique<TWinWidgetPeer<TWinControlPeer>>(new PanelWidget(&panel));
}
