/*
 * Checks that a TQovButt placed on a form starts with the flat, transparent, 75 x 22 hand-cursor
 * look of the message dialog's buttons. It also checks that the button keeps its own font when the
 * form's font changes, and that a click reaches OnClick with the button as sender.
 */
#include "components/QovMesg.h"
#include "vcl/TForm.h"
#include "WindowHarness.h"

#include <gtest/gtest.h>

TEST(QovButt, NewButtonHasTheMessageFormLook)
{
    TForm form(nullptr);
    // The form is the owner, so it frees the button when the form leaves scope.
    auto* button = new TQovButt(&form);
    button->SetParent(&form);
    EXPECT_TRUE(button->Flat());
    EXPECT_TRUE(button->Transparent());
    EXPECT_EQ(button->Width(), 75);
    EXPECT_EQ(button->Height(), 22);
    EXPECT_EQ(button->Spacing(), 0);
    EXPECT_EQ(button->Cursor(), crHandPoint);
    EXPECT_EQ(button->ModalResult, mrNone);
    EXPECT_FALSE(button->ParentFont());
}

TEST(QovButt, KeepsItsOwnFontWhenTheParentsChanges)
{
    TForm form(nullptr);
    auto* button = new TQovButt(&form);
    button->SetParent(&form);
    // A copy is taken before the form's font changes. With ParentFont false, the button's font
    // must still equal it after the height and style change.
    const TFont before = *button->Font();
    form.Font()->SetHeight(-20);
    form.Font()->SetStyle(fsItalic);
    EXPECT_TRUE(*button->Font() == before);
}

TEST(QovButt, ClickReachesTheHandlerThatReadsTheModalResult)
{
    TForm form(nullptr);
    auto* button = new TQovButt(&form);
    button->SetParent(&form);
    button->ModalResult = mrRetry;
    TModalResult seen = mrNone;
    // The handler reads ModalResult through the sender, so the check also shows the sender is the
    // button itself.
    button->OnClick = [&](TObject* sender) { seen = static_cast<TQovButt*>(sender)->ModalResult; };
    WindowHarness::Click(button);
    EXPECT_EQ(seen, mrRetry);
}
