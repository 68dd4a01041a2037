#pragma once
// A top-level window. Left, Top, Width and Height are its outer frame on the screen; the client
// area is what lies inside the frame. ShowModal runs a modal loop until ModalResult is set.
//
// The window system adds its frame only once the window is on the screen. Until then Width and
// Height are the client area's, as far as the form knows; when the frame becomes known, a form
// centred on the screen moves by half the frame so that its outer frame stands centred, and a
// form larger than the work area shrinks to fit it (its children follow their anchors).

#include "vcl/TCanvas.h"
#include "vcl/TIcon.h"
#include "vcl/TWinControl.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFormPeer;

enum class TFormStyle : std::uint8_t { fsNormal, fsStayOnTop };
using enum TFormStyle;

enum class TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog };
using enum TFormBorderStyle;

enum class TPosition : std::uint8_t { poDesigned, poScreenCenter };
using enum TPosition;

class TForm : public TWinControl {
public:
    // Builds an empty form without a form description (the platform's CreateNew).
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string_view value);

    TRect ClientRect() const override;
    void SetClientWidth(int value);
    void SetClientHeight(int value);

    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    // Whether the form stands centred on the screen on each axis: poScreenCenter centres both as
    // the form is shown; a program that centres a form by itself says so here. Either way the
    // form is centred by its outer frame once the window system has framed it.
    void SetCentredOnScreen(bool horizontally, bool vertically);

    // The smallest client area the user can size the window to; the program's own sizes are held
    // to it too. 0 x 0 by default.
    void SetMinClientSize(int width, int height);
    int MinClientWidth() const { return FMinClientWidth; }
    int MinClientHeight() const { return FMinClientHeight; }

    // What the window system's frame adds to the client area's width (x) and height (y): the
    // form's own once it was shown; before that the frame the window system gives the window's
    // style where it tells it before the window is placed (Windows), else the frame that the last
    // form of the same border style got, else the last form's of any style; 0 x 0 when no form
    // was shown yet.
    TPoint ExpectedFrameSize() const;

    // The icon of the window's title bar and task bar entry; empty: the application's icon.
    TIcon* Icon() const { return FIcon.get(); }

    // A canvas on the form, used to measure text in a font before anything is shown.
    TCanvas* Canvas() const { return FCanvas.get(); }

    void SetVisible(bool value) override;

    // Shows the form and runs a modal loop until ModalResult becomes non-zero; closing the form by
    // its close box, or the application ending, gives mrCancel. Hides the form afterwards.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value);
    bool Modal() const { return FModal; }

    // Closes the form as its close box does: a modal form ends with mrCancel, another one hides
    // (and the application's main form ends the application).
    void Close();

    // The pixels per inch of the screen the form's sizes are made for; a form built from a
    // description on another screen is scaled to it. 0 for a form built in code.
    int PixelsPerInch() const { return FPixelsPerInch; }
    // The window is now on a screen of that many pixels per inch: scales the form's client area,
    // its controls and their fonts from the density they were made for (for a form that gives
    // none, the screen's), and remembers the new one.
    void ChangeScreenDensity(int pixelsPerInch);
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }

    // Runs once every control of the form exists (after its description is read).
    TNotifyEvent OnCreate;

    // While KeyPreview is true, OnKeyDown sees every key that goes down in the window before the
    // control with the focus does, and a key it takes (sets to 0) goes no further.
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    TKeyEvent OnKeyDown;
    // Called by the platform for each key that goes down while the window is active: true when
    // the form took it.
    bool PreviewKey(TKey key, TShiftState shift);

    // Files dropped on the window from a file manager, as full paths in the order given. While
    // the handler is set, the window takes such drops.
    using TDropFilesEvent = std::function<void(TObject* Sender, const std::vector<std::string>& Files)>;
    void SetOnDropFiles(TDropFilesEvent handler);
    // Called by the platform when the user dropped files on the window.
    void FilesDropped(const std::vector<std::string>& files);

    bool ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader) override;

    // Gives the form's window its bounds, once: the window is placed as the form is first shown,
    // not at every step of its building (each move has the window system measure the window's
    // contents again). A caller that needs the hidden window where it is to be before that (a
    // picture of a form not shown) places it here.
    void PlaceWindow();

    // Called by the platform when the user or the window system moved or resized the shown window.
    void NativeBoundsChanged(int ALeft, int ATop, int AClientWidth, int AClientHeight);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void BoundsChanged() override;
    void ScaleBounds(int M, int D) override;
    // A window named by its caption; a form with a dialog's frame is a dialog.
    TAccessibleRole AccessibleRole() const override;
    std::string OwnAccessibleName() const override { return FCaption; }

private:
    TFormPeer& FormPeer() const;
    void ApplyWindowStyle();
    void PlaceOnScreen();
    void FrameBecameKnown(TPoint oldFrame);
    // Takes the frame the window system gives the window's style, where it tells it before the
    // window is placed (Windows), so that the outer size, by which the form is centred, is right
    // at once; the client area stays as it is.
    void TakeSystemFrame();

    std::string FCaption;
    TFormStyle FFormStyle = fsNormal;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    std::unique_ptr<TCanvas> FCanvas;
    std::unique_ptr<TIcon> FIcon;
    int FPixelsPerInch = 0;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    // The frame around the client area, as the window system draws it (0 until it is known).
    int FFrameWidth = 0;
    int FFrameHeight = 0;
    bool FFrameKnown = false;
    // Whether the window has its bounds: from the form's first showing on.
    bool FPlaced = false;
    bool FSyncingFromNative = false;
    bool FCentredX = false;
    bool FCentredY = false;
    int FMinClientWidth = 0;
    int FMinClientHeight = 0;
    bool FKeyPreview = false;
    TDropFilesEvent FOnDropFiles;
};
