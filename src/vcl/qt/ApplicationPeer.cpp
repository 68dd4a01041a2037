// The application on Qt: one QApplication for the whole run, and its event loop.
#include "vcl/Platform.h"
#include "vcl/qt/Icon.h"
#include "vcl/qt/Peer.h"
#include "vcl/qt/QtConvert.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <filesystem>

namespace {

class TQtApplicationPeer : public TApplicationPeer {
public:
    ~TQtApplicationPeer() override
    {
        // Without Finalize the program is ending anyway: leave the windowing to the system, whose
        // globals may be gone by now.
        if (FApp)
            (void)FApp.release();
    }

    void Initialize() override
    {
        if (QCoreApplication::instance())
            return;
        FExePath = ExeName();
        FArgv[0] = FExePath.data();
        FApp = std::make_unique<QApplication>(FArgc, FArgv);
        QApplication::setQuitOnLastWindowClosed(false);
        // The program's icon, as every window shows it unless given its own.
        if (HICON icon = LoadIconA(HInstance, "MAINICON"))
            QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon->Picture)));
    }

    void Finalize() override { FApp.reset(); }

    void Run() override { QApplication::exec(); }

    void Quit() override
    {
        QCoreApplication::exit(0);
        WakeUp();
    }

    void ProcessMessages() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }

    void HandleMessage() override { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

    void WakeUp() override
    {
        if (auto* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
    }

    void Post(std::function<void()> call) override
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
    }

    void ShowErrorBox(const std::string& title, const std::string& message) override
    {
        // A dialog's frame like the message dialog's: a close box only.
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), ToQString(message), QMessageBox::Ok);
        box.setWindowFlags(DialogFlags);
        box.exec();
    }

    std::string ExeName() const override
    {
        std::error_code error;
        const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string() : path.string();
    }

private:
    int FArgc = 1;
    std::string FExePath;
    char* FArgv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> FApp;
};

} // namespace

std::unique_ptr<TApplicationPeer> MakeApplicationPeer()
{
    return std::make_unique<TQtApplicationPeer>();
}
