#include "vcl/qt/Accessible.h"

#include "vcl/qt/QtConvert.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QVariant>
#include <QWidget>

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
    case TAccessibleRole::Window: return QAccessible::Window;
    case TAccessibleRole::Dialog: return QAccessible::Dialog;
    case TAccessibleRole::Pane: break;
    }
    return QAccessible::Pane;
}

// A widget of ours in its control's role, under its control's name. Its children are those on
// view: a hidden control (the converter's input buffer) is no part of what a reader meets. A
// widget that hands the focus to another (the memo's box to its view) is not focusable itself,
// and a window that holds the program's input while it is open says it is modal.
class AccessibleControl : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    // The role as the control gives it now: a form becomes a dialog when it takes a dialog's frame.
    QAccessible::Role role() const override
    {
        const QVariant role = widget()->property(AccessibleRoleProperty);
        return role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessibleWidget::role();
    }

    int childCount() const override { return static_cast<int>(ShownChildren().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = ShownChildren();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? static_cast<int>(ShownChildren().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (widget()->focusProxy()) {
            state.focusable = false;
            state.focused = false;
        }
        if (widget()->isWindow() && widget()->windowModality() != Qt::NonModal)
            state.modal = true;
        return state;
    }
    QStringList actionNames() const override
    {
        return widget()->focusProxy() ? QStringList() : QAccessibleWidget::actionNames();
    }

private:
    QList<QWidget*> ShownChildren() const
    {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children())
            if (auto* child = qobject_cast<QWidget*>(object); child && !child->isWindow() && !child->isHidden())
                shown << child;
        return shown;
    }
};

// A button: its one action, Press, presses it as a click does.
class AccessibleButton : public AccessibleControl {
public:
    AccessibleButton(QWidget* widget, TAccessiblePressable* pressable)
        : AccessibleControl(widget, QAccessible::Button), FPressable(pressable)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = AccessibleControl::state();
        state.focusable = FPressable->AccessibleTakesFocus() || FPressable->AccessibleShowsFocus();
        state.focused = FPressable->AccessibleShowsFocus() && widget()->isActiveWindow();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            FPressable->AccessiblePress();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TAccessiblePressable* FPressable;
};

// A text that a reader reads whole and by piece: a label's caption, or the text a widget shows
// (the memo's lines, several of them).
class AccessibleText : public AccessibleControl, public QAccessibleTextInterface {
public:
    AccessibleText(QWidget* widget, QAccessible::Role role, const TAccessibleTextSource* source)
        : AccessibleControl(widget, role), FSource(source)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return AccessibleControl::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = AccessibleControl::state();
        if (FSource) {
            state.multiLine = true;
            state.editable = role() == QAccessible::EditableText;
        } else {
            state.readOnly = true;
        }
        return state;
    }

    // A text of a widget of its own is read whole: the parts its widget is made of (the area it
    // draws in, its scroll bars) are no text of their own.
    int childCount() const override { return FSource ? 0 : AccessibleControl::childCount(); }
    QAccessibleInterface* child(int index) const override { return FSource ? nullptr : AccessibleControl::child(index); }

    using AccessibleControl::text;
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = Text();
        startOffset = qBound(0, startOffset, static_cast<int>(all.size()));
        endOffset = endOffset < 0 ? static_cast<int>(all.size()) : qBound(startOffset, endOffset, static_cast<int>(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Text().size()); }

    // The caret stands before the first character; nothing is selected.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QString Text() const { return FSource ? FSource->AccessibleText() : widget()->accessibleName(); }

    const TAccessibleTextSource* FSource;
};

QAccessibleInterface* AccessibleOf(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant property = widget ? widget->property(AccessibleRoleProperty) : QVariant();
    if (!property.isValid())
        return nullptr;
    const auto role = static_cast<QAccessible::Role>(property.toInt());
    if (auto* pressable = dynamic_cast<TAccessiblePressable*>(widget); pressable && role == QAccessible::Button)
        return new AccessibleButton(widget, pressable);
    if (const auto* source = dynamic_cast<const TAccessibleTextSource*>(widget))
        return new AccessibleText(widget, role, source);
    if (role == QAccessible::StaticText)
        return new AccessibleText(widget, role, nullptr);
    return new AccessibleControl(widget, role);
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
