// The window harness's pieces that both platforms share.
#include "WindowHarness.h"

#include "vcl/TForm.h"

namespace WindowHarness {

void PlaceFormOf(const TControl* control)
{
    const TControl* top = control;
    while (top && top->Parent())
        top = top->Parent();
    if (const auto* form = dynamic_cast<const TForm*>(top))
        const_cast<TForm*>(form)->PlaceWindow();
}

} // namespace WindowHarness
