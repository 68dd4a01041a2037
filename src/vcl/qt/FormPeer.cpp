#include "vcl/TForm.h"

#include "vcl/TApplication.h"
#include "vcl/qt/Icon.h"
#include "vcl/qt/Peer.h"
#include "vcl/qt/QtConvert.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>

namespace {

// A top-level window that reports the window system's moves, resizes and close requests to its
// form.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* form) : QWidget(nullptr, Qt::Window), FForm(form)
    {
        setAutoFillBackground(true);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The form decides: a modal one ends its loop and hides when the loop is over.
        event->ignore();
        Application->CallHandler([this] { FForm->Close(); });
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // A letter or digit that no focused control took, alone or with Alt, presses the button
        // whose caption marks it, as the platform's dialogs do.
        const int key = event->key();
        const bool plain = (event->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        const bool accelKey = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
        bool handled = false;
        if (plain && accelKey)
            Application->CallHandler([&] { handled = FForm->DialogChar(static_cast<char>(key)); });
        if (!handled)
            QWidget::keyPressEvent(event);
    }
    void moveEvent(QMoveEvent*) override { Report(); }
    void resizeEvent(QResizeEvent*) override { Report(); }

private:
    void Report()
    {
        if (isVisible())
            Application->CallHandler([this] { FForm->NativeBoundsChanged(x(), y(), width(), height()); });
    }

    TForm* FForm;
};

// The form's window over its FormWidget.
class TFormWidgetPeer : public TWinWidgetPeer<TFormPeer> {
public:
    explicit TFormWidgetPeer(TForm* form) : TWinWidgetPeer(new FormWidget(form)) {}

    void SetCaption(std::string_view caption) override
    {
        if (QWidget* widget = Widget())
            widget->setWindowTitle(ToQString(caption));
    }

    void SetIcon(HICON icon) override
    {
        if (QWidget* widget = Widget())
            widget->setWindowIcon(icon ? QIcon(QPixmap::fromImage(icon->Picture)) : QIcon());
    }

    void SetWindowStyle(TFormBorderStyle border, TFormStyle style) override
    {
        QWidget* widget = Widget();
        if (!widget)
            return;
        Qt::WindowFlags flags = Qt::Window;
        if (border == bsDialog)
            flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowCloseButtonHint;
        else if (border == bsNone)
            flags |= Qt::FramelessWindowHint;
        if (style == fsStayOnTop)
            flags |= Qt::WindowStaysOnTopHint;
        // Qt hides the window as its flags change.
        widget->setWindowFlags(flags);
        FFixedSize = border == bsDialog;
    }

    void SetWindowBounds(int left, int top, int clientWidth, int clientHeight) override
    {
        QWidget* widget = Widget();
        if (!widget)
            return;
        widget->move(left, top);
        if (FFixedSize)
            widget->setFixedSize(clientWidth, clientHeight);
        else
            widget->resize(clientWidth, clientHeight);
    }

    TPoint FrameSize() const override
    {
        const QWidget* widget = Widget();
        if (!widget)
            return {};
        const QRect frame = widget->frameGeometry();
        return {frame.width() - widget->width(), frame.height() - widget->height()};
    }

    void SetModal(bool modal) override
    {
        if (QWidget* widget = Widget())
            widget->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    }

    void Activate() override
    {
        if (QWidget* widget = Widget())
            widget->activateWindow();
    }

private:
    bool FFixedSize = false;
};

} // namespace

std::unique_ptr<TFormPeer> MakeFormPeer(TForm& form)
{
    return std::make_unique<TFormWidgetPeer>(&form);
}
