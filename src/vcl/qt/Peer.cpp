#include "vcl/qt/Peer.h"

#include "vcl/TWinControl.h"
#include "vcl/qt/QtConvert.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPalette>
#include <QVariant>
#include <algorithm>

void PlaceWidget(QWidget* widget, TWinControl* parent, const TRect& bounds, bool visible)
{
    if (!widget)
        return;
    if (parent) {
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
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

namespace {

// The dynamic property that holds a widget's role for assistive technology.
constexpr char AccessibleRoleProperty[] = "morvoAccessibleRole";

QAccessible::Role ToAccessibleRole(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::PushButton: return QAccessible::Button;
    case TAccessibleRole::StaticText: return QAccessible::StaticText;
    case TAccessibleRole::Graphic: return QAccessible::Graphic;
    case TAccessibleRole::EditableText: return QAccessible::EditableText;
    case TAccessibleRole::Pane: break;
    }
    return QAccessible::Pane;
}

// Our widgets draw themselves, so Qt cannot tell what they are: a widget with a role of ours is
// presented in that role, under its accessible name.
QAccessibleInterface* AccessibleOf(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(AccessibleRoleProperty) : QVariant();
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void SetWidgetAccessible(QWidget* widget, TAccessibleRole role, std::string_view name)
{
    if (!widget)
        return;
    static const bool installed = (QAccessible::installFactory(AccessibleOf), true);
    (void)installed;
    widget->setProperty(AccessibleRoleProperty, static_cast<int>(ToAccessibleRole(role)));
    widget->setAccessibleName(ToQString(name));
}
