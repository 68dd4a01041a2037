#pragma once

#include "vcl/TForm.h"
#include "vcl/TMemo.h"

// Where the memo tests start: a memo of 300 x 120 at the top left of a form that is shown, with
// the scroll bars given.
struct TMemoOnForm {
    explicit TMemoOnForm(TScrollStyle scrollBars = ssNone)
    {
        Memo->SetParent(&Form);
        Memo->SetBounds(0, 0, 300, 120);
        Memo->SetScrollBars(scrollBars);
        Form.Show();
    }

    TForm Form{nullptr};
    TMemo* Memo = new TMemo(&Form); // the form owns it
};
