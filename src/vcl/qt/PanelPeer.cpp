/*
 * Gives a panel its widget: one that never takes the focus, fills itself with its palette colour
 * and, on each paint, lends the panel's canvas a painter on itself while the panel's Paint runs
 * through the application's handler.
 */
#include "vcl/TApplication.h"
#include "vcl/TPanel.h"
#include "vcl/qt/DeviceContext.h"
#include "vcl/qt/Peer.h"

#include <QPainter>
#include <QWidget>

namespace {

// Fills with the panel's colour and has the panel draw its face over it.
class PanelWidget : public QWidget {
public:
    explicit PanelWidget(TPanel* panel) : FPanel(panel)
    {
        setAutoFillBackground(true);
        // With NoFocus the peer's CanFocus always gives false for a panel.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TDeviceContextScope scope(FPanel->Canvas()->Handle(), painter);
        Application->CallHandler([this] { FPanel->Paint(); });
    }

private:
    TPanel* FPanel;
};

} // namespace

std::unique_ptr<TWinControlPeer> MakePanelPeer(TPanel& panel)
{
    return std::make_unique<TWinWidgetPeer<TWinControlPeer>>(new PanelWidget(&panel));
}
