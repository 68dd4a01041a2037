// The application on Win32: the thread's message queue, with a message-only window that runs the
// calls posted to the message loop (in the system's own modal loops too, such as the file-open
// dialog's) and wakes a loop that waits.
#include "vcl/Platform.h"

#include "core/WidePath.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/win32/ContainerWindow.h"

#include <deque>
#include <utility>
#include <vector>

namespace {

constexpr const wchar_t* MessageWindowClass = L"Morvo54Messages";
// Runs the oldest posted call.
constexpr UINT WM_RUNPOSTED = WM_APP + 2;

class TWin32ApplicationPeer : public TApplicationPeer {
public:
    void Initialize() override
    {
        RegisterWindowClasses();
        MessageWindow();
    }

    void Finalize() override
    {
        if (FMessageWindow)
            DestroyWindow(FMessageWindow);
        FMessageWindow = nullptr;
        FPosted.clear();
    }

    void Run() override
    {
        while (!FQuit) {
            MSG message;
            if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
                QuitRequested();
                break;
            }
            DispatchLoopMessage(message);
        }
        FQuit = false;
    }

    void Quit() override
    {
        FQuit = true;
        WakeUp();
    }

    void ProcessMessages() override
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                QuitRequested();
                break;
            }
            DispatchLoopMessage(message);
        }
    }

    void HandleMessage() override
    {
        // One message, so that a modal loop sees a result the moment a message sets it, before
        // anything posted after it runs. WakeUp's message ends the wait.
        MSG message;
        if (FQuit)
            return;
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            QuitRequested();
            return;
        }
        DispatchLoopMessage(message);
    }

    void WakeUp() override { PostMessageW(MessageWindow(), WM_NULL, 0, 0); }

    void Post(std::function<void()> call) override
    {
        FPosted.push_back(std::move(call));
        PostMessageW(MessageWindow(), WM_RUNPOSTED, 0, 0);
    }

    void ShowErrorBox(const std::string& title, const std::string& message) override
    {
        // Modal over the program's active window, else over its main window.
        HWND owner = GetActiveWindow();
        if (!owner || GetWindowThreadProcessId(owner, nullptr) != GetCurrentThreadId())
            owner = WindowOf(Application->MainForm());
        MessageBoxW(owner, ShownWide(message).c_str(), ShownWide(title).c_str(), MB_OK | MB_ICONSTOP);
    }

    std::string ExeName() const override
    {
        std::vector<wchar_t> path(MAX_PATH);
        for (;;) {
            const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length == 0)
                return {};
            if (length < path.size())
                return Utf8FromWide(std::wstring_view(path.data(), length));
            path.resize(path.size() * 2);
        }
    }

private:
    // Something asked the whole program to end (WM_QUIT): it ends as Terminate ends it.
    static void QuitRequested() { Application->Terminate(); }

    HWND MessageWindow()
    {
        if (!FMessageWindow) {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof(windowClass);
            windowClass.lpfnWndProc = MessageWindowProc;
            windowClass.hInstance = HInstance;
            windowClass.lpszClassName = MessageWindowClass;
            RegisterClassExW(&windowClass);
            FMessageWindow = CreateWindowExW(0, MessageWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                             HInstance, nullptr);
            SetWindowLongPtrW(FMessageWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        }
        return FMessageWindow;
    }

    static LRESULT CALLBACK MessageWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TWin32ApplicationPeer*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
        if (message != WM_RUNPOSTED || !self)
            return DefWindowProcW(wnd, message, wParam, lParam);
        if (!self->FPosted.empty()) {
            // Taken off the queue first: the call may post more, or run a modal loop of its own. It
            // shows its own exceptions (TApplication::Post).
            const std::function<void()> call = std::move(self->FPosted.front());
            self->FPosted.pop_front();
            call();
        }
        return 0;
    }

    HWND FMessageWindow = nullptr;
    std::deque<std::function<void()>> FPosted;
    bool FQuit = false;
};

} // namespace

std::unique_ptr<TApplicationPeer> MakeApplicationPeer()
{
    return std::make_unique<TWin32ApplicationPeer>();
}
