#include "vcl/TForm.h"

#include "vcl/TApplication.h"
#include "vcl/qt/Icon.h"
#include "vcl/qt/Peer.h"
#include "vcl/qt/QtConvert.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

namespace {

// The local files among dropped items, as the file system names them; none when anything else
// (a web address, text) is among them.
std::vector<std::string> DroppedFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return files;
}

// A top-level window that reports the window system's moves, resizes and close requests to its
// form, and the files dropped on it.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* form) : QWidget(nullptr, Qt::Window), FForm(form)
    {
        setAutoFillBackground(true);
    }

    TForm* Form() const { return FForm; }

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
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!DroppedFiles(event->mimeData()).empty())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        const std::vector<std::string> files = DroppedFiles(event->mimeData());
        if (files.empty())
            return;
        event->acceptProposedAction();
        // The conversion shows a modal message: it runs once the drop is over, not inside it.
        Application->Post([form = FForm, files] { form->FilesDropped(files); });
    }

private:
    void Report()
    {
        if (isVisible())
            Application->CallHandler([this] { FForm->NativeBoundsChanged(x(), y(), width(), height()); });
    }

    TForm* FForm;
};

// Offers every key that goes down in a form's window to the form before the widget with the
// focus gets it (TForm::PreviewKey). Installed once on the application, it sees each key as it
// first arrives, at the widget with the focus or, without one, at the window.
class KeyPreviewFilter : public QObject {
public:
    static void Install()
    {
        static KeyPreviewFilter* filter = nullptr;
        if (!filter && QCoreApplication::instance()) {
            filter = new KeyPreviewFilter;
            QCoreApplication::instance()->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* target = qobject_cast<QWidget*>(object);
        auto* window = target ? dynamic_cast<FormWidget*>(target->window()) : nullptr;
        if (!window)
            return false;
        // A key travels on to the parents of a widget that leaves it: only its first stop counts.
        QWidget* firstStop = window->focusWidget() ? window->focusWidget() : window;
        if (target != firstStop)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const WORD code = VirtualKeyOf(*key);
        if (code == 0)
            return false;
        bool taken = false;
        Application->CallHandler([&] { taken = window->Form()->PreviewKey(code, ShiftStateOf(*key)); });
        return taken;
    }

private:
    // The virtual-key code of the keys a form may take: Enter, Escape, Space, Tab, letters and
    // digits.
    static WORD VirtualKeyOf(const QKeyEvent& event)
    {
        const int key = event.key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return VK_RETURN;
        if (key == Qt::Key_Escape)
            return VK_ESCAPE;
        if (key == Qt::Key_Space)
            return VK_SPACE;
        // Shift+Tab comes as a key of its own, with Shift held.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return VK_TAB;
        if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
            return static_cast<WORD>(key);
        return 0;
    }

    static TShiftState ShiftStateOf(const QKeyEvent& event)
    {
        TShiftState shift = 0;
        if (event.modifiers() & Qt::ShiftModifier)
            shift |= ssShift;
        if (event.modifiers() & Qt::AltModifier)
            shift |= ssAlt;
        if (event.modifiers() & Qt::ControlModifier)
            shift |= ssCtrl;
        return shift;
    }
};

// The form's window over its FormWidget.
class TFormWidgetPeer : public TWinWidgetPeer<TFormPeer> {
public:
    explicit TFormWidgetPeer(TForm* form) : TWinWidgetPeer(new FormWidget(form)) { KeyPreviewFilter::Install(); }

    void SetCaption(std::string_view caption) override
    {
        if (QWidget* widget = Widget())
            widget->setWindowTitle(ToQString(caption));
    }

    void SetIcon(HICON icon) override
    {
        if (QWidget* widget = Widget())
            widget->setWindowIcon(icon ? icon->Sizes : QIcon());
    }

    void SetWindowStyle(TFormBorderStyle border, TFormStyle style) override
    {
        QWidget* widget = Widget();
        if (!widget)
            return;
        Qt::WindowFlags flags = Qt::Window;
        if (border == bsDialog)
            flags = DialogFlags;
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

    void SetMinClientSize(int width, int height) override
    {
        if (QWidget* widget = Widget(); widget && !FFixedSize)
            widget->setMinimumSize(width, height);
    }

    void SetAcceptFiles(bool accept) override
    {
        if (QWidget* widget = Widget())
            widget->setAcceptDrops(accept);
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
