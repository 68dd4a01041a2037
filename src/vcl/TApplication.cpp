#include "vcl/TApplication.h"

#include "core/Path.h"
#include "vcl/Platform.h"
#include "vcl/TForm.h"

#include <stdexcept>

namespace {
TApplication TheApplication;
}
TApplication* Application = &TheApplication;

TApplication::TApplication() : TComponent(nullptr), FPeer(MakeApplicationPeer()) {}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    FPeer->Initialize();
}

void TApplication::Finalize()
{
    // The forms go before the windowing they stand on.
    DestroyComponents();
    FMainForm = nullptr;
    FPeer->Finalize();
}

void TApplication::Run()
{
    if (FMainForm && !FTerminated)
        FMainForm->Show();
    if (!FTerminated)
        FPeer->Run();
}

void TApplication::Terminate()
{
    FTerminated = true;
    FPeer->Quit();
}

void TApplication::ProcessMessages()
{
    FPeer->ProcessMessages();
}

void TApplication::HandleMessage()
{
    FPeer->HandleMessage();
}

void TApplication::WakeUp()
{
    FPeer->WakeUp();
}

void TApplication::Post(std::function<void()> call)
{
    FPeer->Post([call = std::move(call)] { Application->CallHandler(call); });
}

void TApplication::ShowException(const std::exception& error)
{
    const std::string message = error.what();
    if (OnShowException) {
        OnShowException(message);
        return;
    }
    // The box is titled with the program's name without its folder and its extension.
    const Text name = ExtractFileName(ExeName());
    FPeer->ShowErrorBox(name.substr(0, name.rfind('.')), message);
}

void TApplication::ShowUnknownException()
{
    ShowException(std::runtime_error("An unknown error occurred."));
}

std::string TApplication::ExeName() const
{
    return FPeer->ExeName();
}
