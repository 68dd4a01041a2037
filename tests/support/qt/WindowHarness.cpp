/*
 * The Qt side of the harness: each call looks up the control's widget with WidgetOf and either
 * copies its pixels into a TBitmap or sends it hand-made Qt events with QApplication::sendEvent,
 * which delivers them at once, before the call returns. The accessibility calls ask QAccessible
 * for the widget's interface, some of them first stepping to the widget's focus proxy, which is
 * what a screen reader reads. Grab and Render call PlaceFormOf first so that a form not yet shown
 * has its placed size. Most calls do nothing, or return empty or false, when the control has no
 * widget.
 */
#include "WindowHarness.h"

#include "vcl/TForm.h"
#include "vcl/qt/BitmapImage.h"
#include "vcl/qt/Peer.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWheelEvent>
#include <QDropEvent>
#include <cctype>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

namespace WindowHarness {

void Grab(const TControl* control, TBitmap& picture)
{
    PlaceFormOf(control);
    const QWidget* widget = WidgetOf(control);
    if (!widget || widget->width() <= 0 || widget->height() <= 0) {
        picture.SetSize(0, 0);
        return;
    }
    // Grabbing the window rather than the control alone brings in what shows through from behind.
    QWidget* window = widget->window();
    // The control's rectangle in the window's coordinates: a 30×15 widget at (10, 20) inside its
    // window grabs the window's area from (10, 20) to (40, 35).
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    SetBitmapImage(picture, window->grab(area).toImage());
}

void Render(const TControl* control, TBitmap& picture)
{
    PlaceFormOf(control);
    QWidget* widget = WidgetOf(control);
    if (!widget || widget->width() <= 0 || widget->height() <= 0) {
        picture.SetSize(0, 0);
        return;
    }
    // The image is reallocated only when the size changes, and render paints over the old pixels,
    // so what the widget leaves unpainted keeps the previous picture.
    if (picture.Width() != widget->width() || picture.Height() != widget->height())
        picture.SetSize(widget->width(), widget->height());
    widget->render(&picture.Image().Image);
}

void SaveScreenshot(const TControl* control, const std::string& fileName)
{
    TBitmap picture;
    Grab(control, picture);
    picture.SaveToFile(fileName);
}

void ProcessPaints()
{
    // Repaints are posted as low-priority events, behind everything else that is waiting.
    QApplication::processEvents(QEventLoop::AllEvents);
    // Delivers the events that the first pass's handlers posted, and the second pass handles
    // whatever those deliveries queued.
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, int x, int y)
{
    if (!widget)
        return;
    const QPointF local(x, y);
    // Only the left button is used: a press reports it held, a release reports no button held, as
    // a real release does.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void SendEnter(QWidget* widget)
{
    if (!widget)
        return;
    // The mouse enters at the widget's middle: an 81×40 widget gets (40.5, 20).
    const QPointF middle(widget->width() / 2.0, widget->height() / 2.0);
    QEnterEvent event(middle, middle, widget->mapToGlobal(middle));
    QApplication::sendEvent(widget, &event);
}

void SendLeave(QWidget* widget)
{
    if (!widget)
        return;
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void MouseEnter(TControl* control) { SendEnter(WidgetOf(control)); }
void MouseLeave(TControl* control) { SendLeave(WidgetOf(control)); }
void MouseDown(TControl* control, int x, int y) { SendMouse(WidgetOf(control), QEvent::MouseButtonPress, x, y); }
void MouseUp(TControl* control, int x, int y) { SendMouse(WidgetOf(control), QEvent::MouseButtonRelease, x, y); }

void Click(TControl* control)
{
    // The click may free the control (its dialog closes), so only its guarded widget is used after.
    const QPointer<QWidget> widget = WidgetOf(control);
    // The middle is read before any event is sent, because the control may be gone afterwards;
    // once the widget is deleted the QPointer reads null, and the Send helpers then skip the
    // remaining events.
    const int x = control->Width() / 2, y = control->Height() / 2;
    SendEnter(widget);
    SendMouse(widget, QEvent::MouseButtonPress, x, y);
    SendMouse(widget, QEvent::MouseButtonRelease, x, y);
    SendLeave(widget);
}

void KeyPress(TControl* window, WORD key, TShiftState shift)
{
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return;
    // The key may end the window's modal loop and free the window: only guarded pointers after.
    const QPointer<QWidget> target = widget->focusWidget() ? widget->focusWidget() : widget;
    // Each modifier bit of TShiftState maps to one Qt modifier; other bits are ignored.
    Qt::KeyboardModifiers modifiers;
    if (shift & ssShift)
        modifiers |= Qt::ShiftModifier;
    if (shift & ssAlt)
        modifiers |= Qt::AltModifier;
    if (shift & ssCtrl)
        modifiers |= Qt::ControlModifier;
    // By default the code is the virtual-key value itself, which for letters and digits is already
    // Qt's code.
    int code = key;
    QString text;
    if (key == VK_RETURN) {
        code = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else if (key == VK_ESCAPE) {
        code = Qt::Key_Escape;
        text = QString(QChar(0x1B));
    } else if (key == VK_TAB) {
        // The window system reports Shift+Tab as a key of its own.
        code = shift & ssShift ? Qt::Key_Backtab : Qt::Key_Tab;
        text = QStringLiteral("\t");
    } else if (key >= VK_PRIOR && key <= VK_DOWN) {
        // Page Up, Page Down, End, Home and the arrows, in the order of their virtual-key codes.
        constexpr int caretKeys[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home,
                                     Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
        // The index is the key's distance from VK_PRIOR: VK_HOME is three past it and maps to
        // Qt::Key_Home.
        code = caretKeys[key - VK_PRIOR];
    } else if (!(shift & ssCtrl)) {
        // A letter types its lower-case character unless Shift is held; Qt's key codes of letters
        // and digits are their upper-case characters, as the virtual-key codes are.
        const char typed = static_cast<char>(shift & ssShift ? key : std::tolower(key));
        text = QString(QChar::fromLatin1(typed));
    }
    // A letter or digit with Ctrl held carries no text, only its code, and the caret keys never
    // carry text.
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QApplication::sendEvent(target, &press);
    // If the press ended a modal loop and freed the target, no release is sent.
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void Wheel(TControl* control, int notches)
{
    QWidget* widget = WidgetOf(control);
    // Only one step of focus proxy is followed here.
    if (widget && widget->focusProxy())
        widget = widget->focusProxy();
    // A scroll area takes wheel events on its viewport, not on its frame.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        widget = area->viewport();
    if (!widget)
        return;
    const QPointF middle(widget->width() / 2.0, widget->height() / 2.0);
    // A notch is 120 eighths of a degree; turning towards the user scrolls down.
    QWheelEvent event(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Two notches give a vertical angle delta of -240.
    QApplication::sendEvent(widget, &event);
}

void DropFiles(TControl* window, const std::vector<std::string>& files)
{
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return;
    QList<QUrl> urls;
    for (const std::string& file : files)
        urls << QUrl::fromLocalFile(QFile::decodeName(file.c_str()));
    QMimeData data;
    data.setUrls(urls);
    const QPointF middle(widget->width() / 2.0, widget->height() / 2.0);
    QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // As with a real drag, a widget that does not accept the enter never gets the drop.
    if (!enter.isAccepted())
        return;
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
}

bool Accessible(const TControl* control, TAccessibleRole& role, std::string& name)
{
    QWidget* widget = WidgetOf(control);
    // A screen reader reads the widget that takes the focus for the control.
    if (widget && widget->focusProxy())
        widget = widget->focusProxy();
    QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    if (!accessible)
        return false;
    // Any role outside these seven returns false and leaves role and name unchanged.
    switch (accessible->role()) {
    case QAccessible::Pane: role = TAccessibleRole::Pane; break;
    case QAccessible::Button: role = TAccessibleRole::PushButton; break;
    case QAccessible::StaticText: role = TAccessibleRole::StaticText; break;
    case QAccessible::Graphic: role = TAccessibleRole::Graphic; break;
    case QAccessible::EditableText: role = TAccessibleRole::EditableText; break;
    case QAccessible::Window: role = TAccessibleRole::Window; break;
    case QAccessible::Dialog: role = TAccessibleRole::Dialog; break;
    default: return false;
    }
    // The name comes back as UTF-8.
    name = accessible->text(QAccessible::Name).toStdString();
    return true;
}

std::string AccessibleText(const TControl* control)
{
    QWidget* widget = WidgetOf(control);
    // Unlike Accessible, this follows the whole chain of focus proxies to its end.
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
    // The whole text, from the first character to characterCount.
    return text ? text->text(0, text->characterCount()).toStdString() : std::string();
}

void Activate(TControl* window)
{
    // The offscreen platform activates no window by itself.
    if (QWidget* widget = WidgetOf(window))
        QApplication::setActiveWindow(widget);
}

bool AccessibleFocused(const TControl* control)
{
    QWidget* widget = WidgetOf(control);
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    // The focus proxy chain is followed, so a control whose inner widget holds the focus counts as
    // focused.
    return accessible && accessible->state().focused;
}

bool AccessibleFocusable(const TControl* control)
{
    QWidget* widget = WidgetOf(control);
    // This asks the control's own widget, without stepping to a focus proxy.
    QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return accessible && accessible->state().focusable;
}

bool AccessiblePress(TControl* control)
{
    QWidget* widget = WidgetOf(control);
    QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
    const QString press = QAccessibleActionInterface::pressAction();
    // False when the widget offers no Press action; otherwise the action runs and the result is
    // true.
    if (!actions || !actions->actionNames().contains(press))
        return false;
    actions->doAction(press);
    return true;
}

} // namespace WindowHarness
