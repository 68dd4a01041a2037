// The application on Qt: one QApplication for the whole run, and its event loop.
#include "vcl/Platform.h"
#include "vcl/TApplication.h"
#include "vcl/qt/Icon.h"
#include "vcl/qt/Peer.h"
#include "vcl/qt/QtConvert.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether the X server that DISPLAY names answers, asked as Qt would ask it. When the X library
// cannot be loaded, the question is left to Qt.
bool XServerAnswers()
{
    if (Environment("DISPLAY").empty())
        return false;
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb)
        return true;
    using TConnect = void* (*)(const char*, int*);
    using THasError = int (*)(void*);
    using TDisconnect = void (*)(void*);
    const auto connect = reinterpret_cast<TConnect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<THasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<TDisconnect>(dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect && hasError && disconnect) {
        void* connection = connect(nullptr, nullptr);
        answers = hasError(connection) == 0;
        disconnect(connection);
    }
    dlclose(xcb);
    return answers;
}

// Whether Qt will find a display to open windows on. Qt ends the program with an abort when it
// finds none, so the program looks first: a platform named in QT_QPA_PLATFORM (offscreen for the
// tests, vnc) is taken at its word, except X, whose server is asked; a Wayland desktop names its
// display in WAYLAND_DISPLAY; otherwise it is the X server of DISPLAY.
bool DisplayAvailable()
{
    const std::string platform = Environment("QT_QPA_PLATFORM");
    if (!platform.empty())
        return platform.rfind("xcb", 0) != 0 || XServerAnswers();
    return !Environment("WAYLAND_DISPLAY").empty() || XServerAnswers();
}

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
        if (!DisplayAvailable())
            throw ENoDisplay();
        FExePath = ExeName();
        FArgv[0] = FExePath.data();
        FApp = std::make_unique<QApplication>(FArgc, FArgv);
        QApplication::setQuitOnLastWindowClosed(false);
        // The program's icon, as every window shows it unless given its own.
        if (HICON icon = LoadIconA(HInstance, "MAINICON"))
            QApplication::setWindowIcon(icon->Sizes);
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
