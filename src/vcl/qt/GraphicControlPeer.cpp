// A graphic control is a widget of its own that lets its parent show through where it paints
// nothing.
#include "vcl/TGraphicControl.h"

#include "vcl/TApplication.h"
#include "vcl/qt/DeviceContext.h"
#include "vcl/qt/Peer.h"

#include <QAccessible>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

// Draws through the control's Paint and reports the mouse to the control. A screen reader
// presses a button's control as a click does, and hears of the control that shows its window's
// focus as the focus: when the control takes the mark, and when the window becomes active.
class GraphicWidget : public QWidget, public TAccessiblePressable {
public:
    explicit GraphicWidget(TGraphicControl* control) : FControl(control)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // Pressed once the screen reader's request is answered: the click may show a modal dialog.
    void AccessiblePress() override
    {
        Application->Post([widget = QPointer<GraphicWidget>(this)] {
            if (widget)
                widget->FControl->Click();
        });
    }
    bool AccessibleShowsFocus() const override { return FControl->ShowsFocus(); }
    bool AccessibleTakesFocus() const override { return FControl->TabStop(); }

    // Tells a screen reader, if one listens, that the control has the focus now.
    void AnnounceFocus()
    {
        if (!FControl->ShowsFocus() || !isActiveWindow() || !QAccessible::isActive())
            return;
        QAccessibleEvent event(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }

protected:
    // The window announces itself as it becomes active; the control's focus is told after it.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            QMetaObject::invokeMethod(this, &GraphicWidget::AnnounceFocus, Qt::QueuedConnection);
        return QWidget::event(event);
    }

    // Each call into the control goes through the application, which shows an exception that
    // leaves it rather than letting it into the windowing system.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TDeviceContextScope scope(FControl->Canvas()->Handle(), painter);
        Application->CallHandler([this] { FControl->Paint(); });
    }
    void enterEvent(QEnterEvent*) override { Application->CallHandler([this] { FControl->MouseEnter(); }); }
    void leaveEvent(QEvent*) override { Application->CallHandler([this] { FControl->MouseLeave(); }); }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        if (event->button() == Qt::LeftButton)
            Application->CallHandler([this, at] { FControl->MouseDown(at.x(), at.y()); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        if (event->button() == Qt::LeftButton)
            Application->CallHandler([this, at] { FControl->MouseUp(at.x(), at.y()); });
    }

private:
    TGraphicControl* FControl;
};

class GraphicPeer : public TWidgetPeer<TGraphicControlPeer> {
public:
    using TWidgetPeer::TWidgetPeer;

    void ShowsFocusChanged() override
    {
        if (auto* widget = static_cast<GraphicWidget*>(Widget()))
            widget->AnnounceFocus();
    }
};

} // namespace

std::unique_ptr<TGraphicControlPeer> MakeGraphicControlPeer(TGraphicControl& control)
{
    return std::make_unique<GraphicPeer>(new GraphicWidget(&control));
}
