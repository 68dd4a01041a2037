/*
 * Does the widget work that every peer shares: placing a widget under its parent, bounds, cursor,
 * background, font and tab order. Each function takes a widget that may be null, since a peer's
 * guarded pointer turns null once Qt has deleted the widget, and then does nothing.
 */
#include "vcl/qt/Peer.h"

#include "vcl/TWinControl.h"
#include "vcl/qt/QtConvert.h"

#include <QPalette>
#include <algorithm>

void PlaceWidget(QWidget* widget, TWinControl* parent, const TRect& bounds, bool visible)
{
    if (!widget)
        return;
    if (parent) {
        // The parent's child host rather than its widget, so a scroll box's children land on its
        // scrolling content; raise then puts the newly placed widget above its siblings.
        widget->setParent(ChildHostOf(parent));
        SetWidgetBounds(widget, bounds);
        widget->raise();
        widget->setVisible(visible);
    } else {
        widget->hide();
        widget->setParent(nullptr);
    }
}

void SetWidgetBounds(QWidget* widget, const TRect& bounds)
{
    if (widget)
        widget->setGeometry(bounds.Left, bounds.Top, std::max(0, bounds.Width()), std::max(0, bounds.Height()));
}

void SetWidgetCursor(QWidget* widget, TCursor cursor)
{
    if (!widget)
        return;
    if (cursor == crDefault)
        widget->unsetCursor();
    else
        widget->setCursor(ToCursorShape(cursor));
}

void SetWidgetBackground(QWidget* widget, TColor color)
{
    if (!widget)
        return;
    // A system colour follows the palette; any other colour is fixed.
    if (IsSystemColor(color)) {
        // The low byte of a system colour is its index, e.g. COLOR_BTNFACE gives the Button role,
        // so the widget follows later palette changes.
        widget->setBackgroundRole(PaletteRoleOf(color & 0xFF));
    } else {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, ToQColor(color));
        widget->setPalette(palette);
        widget->setBackgroundRole(QPalette::Window);
    }
    widget->update();
}

void SetWidgetFont(QWidget* widget, const TFont& font)
{
    if (!widget)
        return;
    widget->setFont(ToQFont(font));
    QPalette palette = widget->palette();
    const QColor text = ToQColor(font.Color());
    // The font's colour goes to each text role, so labels, buttons and editors all draw their text
    // in it.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    widget->setPalette(palette);
}

void SetWidgetTabOrder(const std::vector<TWinControl*>& children)
{
    std::vector<QWidget*> order;
    for (const TWinControl* child : children)
        if (QWidget* widget = WidgetOf(child))
            order.push_back(widget);
    // Each widget is chained after the one before; a control without a widget drops out and its
    // neighbours are joined directly.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
