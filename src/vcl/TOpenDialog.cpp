#include "vcl/TOpenDialog.h"

#include <utility>

namespace {

TOpenDialog::TChooser& Chooser()
{
    static TOpenDialog::TChooser chooser;
    return chooser;
}

} // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

TOpenDialog::TChooser TOpenDialog::SetChooser(TChooser chooser)
{
    return std::exchange(Chooser(), std::move(chooser));
}

bool TOpenDialog::Execute()
{
    const std::optional<std::string> chosen = Chooser() ? Chooser()(*this) : AskUser();
    if (!chosen)
        return false;
    FFileName = *chosen;
    return true;
}
