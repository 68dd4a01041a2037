#pragma once
// The application object: starts the platform, owns the forms, runs the message loop and shows
// exceptions that reach it.

#include "core/Exception.h"
#include "vcl/TComponent.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

class TApplicationPeer;
class TForm;

// Raised by Initialize when the window system finds no display to open windows on (a terminal
// without a desktop, a server): nothing of the windowing has started then, and the program can
// still say so on its terminal.
class ENoDisplay : public Exception {
public:
    ENoDisplay() : Exception("There is no display to show the window on") {}
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the platform's windowing (once; later calls do nothing). Throws ENoDisplay when there
    // is no display.
    void Initialize();
    // Frees the forms, then shuts the windowing down. The program entry calls it before it
    // returns: at exit-time the windowing's own globals may already be gone.
    void Finalize();

    // Creates a form owned by the application; the first one becomes the main form.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference)
    {
        reference = new TFormClass(this);
        if (!FMainForm)
            FMainForm = reference;
    }
    TForm* MainForm() const { return FMainForm; }

    // Shows the main form and handles messages until Terminate or the main form is closed.
    void Run();
    // Ends the message loop (and any modal loop) once the current event is handled.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles the messages that are waiting, then returns.
    void ProcessMessages();
    // Waits until a message comes, handles what came, then returns: one turn of a modal loop.
    void HandleMessage();
    // Ends a wait of HandleMessage at once, so that a modal loop sees a result set outside any
    // message.
    void WakeUp();
    // Runs the call from the message loop after the current event.
    void Post(std::function<void()> call);

    // Shows the exception's text in a modal error box.
    void ShowException(const std::exception& error);
    // Runs an event handler for the windowing system: an exception that leaves it is shown with
    // ShowException and the program goes on, so that no exception ever crosses the windowing
    // system. Every place where the platform calls the program's handlers goes through here.
    template <class THandler>
    void CallHandler(THandler&& handler) noexcept
    {
        try {
            handler();
        } catch (const std::exception& error) {
            ShowException(error);
        } catch (...) {
            ShowUnknownException();
        }
    }
    // Where ShowException's text goes; tests and the command line may replace the error box.
    std::function<void(const std::string& message)> OnShowException;

    // The program's own full path.
    std::string ExeName() const;

private:
    void ShowUnknownException();

    std::unique_ptr<TApplicationPeer> FPeer;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
};

extern TApplication* Application;
