/*
 * Runs the file-open dialog: Execute takes a pending ChooseOnce file first, then the process-wide
 * chooser from SetChooser, and asks the platform only without either. StartFolder falls back to
 * the home folder.
 */
#include "vcl/TOpenDialog.h"

#include "vcl/Platform.h"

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

std::string TOpenDialog::StartFolder() const
{
    if (FInitialDir.empty() || FolderIsWritable(FInitialDir))
        return FInitialDir;
    return HomeFolder();
}

bool TOpenDialog::Execute()
{
    // Taking the pending file clears it, so it answers one Execute only.
    std::optional<std::string> chosen = std::exchange(FChosenOnce, std::nullopt);
    if (!chosen)
        chosen = Chooser() ? Chooser()(*this) : AskOpenFileName(*this);
    if (!chosen)
        return false;
    FFileName = *chosen;
    return true;
}
