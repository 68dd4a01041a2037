#pragma once
// The peers of the Qt platform: each control is a widget. The control owns its peer; Qt may delete
// the widget first, when the parent widget goes, so a peer holds a guarded pointer and does
// nothing without its widget.

#include "vcl/Platform.h"
#include "vcl/TControl.h"
#include "vcl/qt/Accessible.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string_view>
#include <vector>

// What every peer of this platform holds: the control's widget, freed with the peer.
class TWidgetHolder {
public:
    explicit TWidgetHolder(QWidget* widget) : FWidget(widget) {}
    virtual ~TWidgetHolder() { delete FWidget.data(); }

    TWidgetHolder(const TWidgetHolder&) = delete;
    TWidgetHolder& operator=(const TWidgetHolder&) = delete;

    QWidget* Widget() const { return FWidget.data(); }
    // The widget that the control's children stand on: its own, unless it holds them on an area
    // of their own (a scroll box's content).
    virtual QWidget* ChildHost() const { return Widget(); }

private:
    QPointer<QWidget> FWidget;
};

// The widget of a control, or null while it has none (the window system took it down).
inline QWidget* WidgetOf(const TControl* control)
{
    const auto* holder = control ? dynamic_cast<const TWidgetHolder*>(control->Peer()) : nullptr;
    return holder ? holder->Widget() : nullptr;
}

// The widget that a control's children stand on, or null.
inline QWidget* ChildHostOf(const TControl* control)
{
    const auto* holder = control ? dynamic_cast<const TWidgetHolder*>(control->Peer()) : nullptr;
    return holder ? holder->ChildHost() : nullptr;
}

// The frame of a dialog: a title bar with a close box only, no minimise or maximise box (window
// managers that follow the Motif hints honour it; openbox keeps its minimise box on every dialog).
constexpr Qt::WindowFlags DialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The parts of TControlPeer that are the same for every widget (Peer.cpp).
void PlaceWidget(QWidget* widget, TWinControl* parent, const TRect& bounds, bool visible);
void SetWidgetBounds(QWidget* widget, const TRect& bounds);
void SetWidgetCursor(QWidget* widget, TCursor cursor);
void SetWidgetBackground(QWidget* widget, TColor color);
void SetWidgetFont(QWidget* widget, const TFont& font);
void SetWidgetTabOrder(const std::vector<TWinControl*>& children);

// Every control's peer over its widget; TInterface is the peer interface of the control's kind.
template <class TInterface>
class TWidgetPeer : public TInterface, public TWidgetHolder {
public:
    using TWidgetHolder::TWidgetHolder;

    void SetParent(TWinControl* parent, const TRect& bounds, bool visible) override
    {
        PlaceWidget(Widget(), parent, bounds, visible);
    }
    void SetBounds(const TRect& bounds) override { SetWidgetBounds(Widget(), bounds); }
    void SetVisible(bool visible) override
    {
        if (QWidget* widget = Widget())
            widget->setVisible(visible);
    }
    bool Showing() const override
    {
        const QWidget* widget = Widget();
        return widget && widget->isVisible();
    }
    void SetCursor(TCursor cursor) override { SetWidgetCursor(Widget(), cursor); }
    void SetColor(TColor color) override { SetWidgetBackground(Widget(), color); }
    void SetFont(const TFont& font) override { SetWidgetFont(Widget(), font); }
    void Invalidate() override
    {
        if (QWidget* widget = Widget())
            widget->update();
    }
    void SendToBack() override
    {
        if (QWidget* widget = Widget())
            widget->lower();
    }
    void BringToFront() override
    {
        if (QWidget* widget = Widget())
            widget->raise();
    }
    void SetAccessible(TAccessibleRole role, std::string_view name) override
    {
        SetWidgetAccessible(Widget(), role, name);
    }
};

// A windowed control's peer: its widget can take the keyboard focus.
template <class TInterface>
class TWinWidgetPeer : public TWidgetPeer<TInterface> {
public:
    using TWidgetPeer<TInterface>::TWidgetPeer;

    bool CanFocus() const override
    {
        const QWidget* widget = this->Widget();
        return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
    }
    void SetFocus() override
    {
        if (QWidget* widget = this->Widget())
            widget->setFocus(Qt::OtherFocusReason);
    }
    bool Focused() const override
    {
        const QWidget* widget = this->Widget();
        return widget && widget->hasFocus();
    }
    void SetTabOrder(const std::vector<TWinControl*>& children) override { SetWidgetTabOrder(children); }
};
