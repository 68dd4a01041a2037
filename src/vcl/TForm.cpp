#include "vcl/TForm.h"

#include "vcl/Platform.h"
#include "vcl/TApplication.h"
#include "vcl/TFormReader.h"
#include "vcl/TScreen.h"
#include "vcl/WinApi.h"

#include <algorithm>
#include <array>

namespace {

// The frame that the last shown form of each border style got, and the last one of any style,
// for forms not shown yet.
std::array<TPoint, 4>& LastFrames()
{
    static std::array<TPoint, 4> frames{};
    return frames;
}

TPoint& LastFrame()
{
    static TPoint frame;
    return frame;
}

} // namespace

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner, MakeFormPeer(*this)), FCanvas(std::make_unique<TCanvas>()), FIcon(std::make_unique<TIcon>())
{
    FIcon->OnChange = [this] { FormPeer().SetIcon(FIcon->Handle()); };
    SetVisible(false);
    FCanvas->SetFont(Font());
    SetBounds(0, 0, 320, 240);
    TakeSystemFrame();
    ColorChanged();
    AccessibleChanged();
}

TForm::~TForm()
{
    DestroyComponents();
}

TFormPeer& TForm::FormPeer() const
{
    return static_cast<TFormPeer&>(*Peer());
}

void TForm::SetCaption(std::string_view value)
{
    FCaption = value;
    FormPeer().SetCaption(FCaption);
    AccessibleChanged();
}

TRect TForm::ClientRect() const
{
    return Rect(0, 0, std::max(0, Width() - FFrameWidth), std::max(0, Height() - FFrameHeight));
}

void TForm::SetClientWidth(int value) { SetWidth(value + FFrameWidth); }
void TForm::SetClientHeight(int value) { SetHeight(value + FFrameHeight); }

void TForm::SetFormStyle(TFormStyle value)
{
    FFormStyle = value;
    ApplyWindowStyle();
}

void TForm::SetBorderStyle(TFormBorderStyle value)
{
    FBorderStyle = value;
    ApplyWindowStyle();
    AccessibleChanged();
}

TAccessibleRole TForm::AccessibleRole() const
{
    return FBorderStyle == bsDialog ? TAccessibleRole::Dialog : TAccessibleRole::Window;
}

void TForm::ApplyWindowStyle()
{
    // The window system may hide the window while its frame changes: it is placed and shown again.
    const bool shown = Showing();
    FormPeer().SetWindowStyle(FBorderStyle, FFormStyle);
    TakeSystemFrame();
    BoundsChanged();
    if (shown)
        FormPeer().SetVisible(true);
}

void TForm::BoundsChanged()
{
    // The window is placed once, as the form is first shown, not at every step of its building:
    // each move of a window has the window system measure its contents again.
    if (FPlaced && !FSyncingFromNative)
        FormPeer().SetWindowBounds(Left(), Top(), ClientWidth(), ClientHeight());
}

void TForm::NativeBoundsChanged(int ALeft, int ATop, int AClientWidth, int AClientHeight)
{
    const TPoint frame = FormPeer().FrameSize();
    const TPoint oldFrame{FFrameWidth, FFrameHeight};
    const bool frameArrived = !FFrameKnown && frame != TPoint{};
    if (frameArrived) {
        FFrameKnown = true;
        LastFrames()[static_cast<std::size_t>(FBorderStyle)] = frame;
        LastFrame() = frame;
    }
    FSyncingFromNative = true;
    if (frame != oldFrame) {
        // A new frame changes the outer size only: the client area, and the children anchored in
        // it, stay as they are.
        const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
        FFrameWidth = frame.x;
        FFrameHeight = frame.y;
        DisableAlign();
        SetBounds(Left(), Top(), clientWidth + FFrameWidth, clientHeight + FFrameHeight);
        EnableAlign();
    }
    const int width = AClientWidth + FFrameWidth, height = AClientHeight + FFrameHeight;
    if (ALeft != Left() || ATop != Top() || width != Width() || height != Height())
        SetBounds(ALeft, ATop, width, height);
    FSyncingFromNative = false;
    if (frameArrived)
        FrameBecameKnown(oldFrame);
}

void TForm::FrameBecameKnown(TPoint oldFrame)
{
    // The form was placed with the frame it expected: a centred one moves by half of what the
    // real frame adds, so that its outer frame stands centred.
    int left = Left(), top = Top(), width = Width(), height = Height();
    if (FCentredX)
        left -= (FFrameWidth - oldFrame.x) / 2;
    if (FCentredY)
        top -= (FFrameHeight - oldFrame.y) / 2;
    // A form larger than the work area is cut to it and put inside it, so that its whole frame,
    // close box included, can be reached.
    const TRect area = Screen->WorkAreaRect();
    if (width > area.Width()) {
        width = area.Width();
        left = area.Left;
    }
    if (height > area.Height()) {
        height = area.Height();
        top = area.Top;
    }
    if (left != Left() || top != Top() || width != Width() || height != Height())
        SetBounds(left, top, width, height);
}

void TForm::PlaceOnScreen()
{
    if (FPosition != poScreenCenter)
        return;
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
    SetCentredOnScreen(true, true);
}

void TForm::SetCentredOnScreen(bool horizontally, bool vertically)
{
    FCentredX = horizontally;
    FCentredY = vertically;
}

TPoint TForm::ExpectedFrameSize() const
{
    if (FFrameKnown)
        return {FFrameWidth, FFrameHeight};
    if (const TPoint own = FormPeer().FrameSize(); own != TPoint{})
        return own;
    const TPoint sameStyle = LastFrames()[static_cast<std::size_t>(FBorderStyle)];
    return sameStyle != TPoint{} ? sameStyle : LastFrame();
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TWinControl::SetBounds(ALeft, ATop, std::max(AWidth, FMinClientWidth + FFrameWidth),
                           std::max(AHeight, FMinClientHeight + FFrameHeight));
}

void TForm::SetMinClientSize(int width, int height)
{
    FMinClientWidth = width;
    FMinClientHeight = height;
    FormPeer().SetMinClientSize(width, height);
    if (ClientWidth() < width || ClientHeight() < height)
        SetBounds(Left(), Top(), Width(), Height());
}

bool TForm::PreviewKey(WORD key, TShiftState shift)
{
    if (!FKeyPreview || !OnKeyDown)
        return false;
    OnKeyDown(this, key, shift);
    return key == 0;
}

void TForm::SetOnDropFiles(TDropFilesEvent handler)
{
    FOnDropFiles = std::move(handler);
    FormPeer().SetAcceptFiles(static_cast<bool>(FOnDropFiles));
}

void TForm::FilesDropped(const std::vector<std::string>& files)
{
    if (FOnDropFiles)
        FOnDropFiles(this, files);
}

void TForm::TakeSystemFrame()
{
    const TPoint frame = FormPeer().FrameSize();
    if (frame == TPoint{} || frame == TPoint{FFrameWidth, FFrameHeight})
        return;
    // The client area, and the children anchored in it, stay as they are.
    const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
    FFrameWidth = frame.x;
    FFrameHeight = frame.y;
    SetBounds(Left(), Top(), clientWidth + FFrameWidth, clientHeight + FFrameHeight);
}

void TForm::PlaceWindow()
{
    if (FPlaced)
        return;
    FPlaced = true;
    BoundsChanged();
}

void TForm::SetVisible(bool value)
{
    if (value && !Showing()) {
        PlaceOnScreen();
        PlaceWindow();
    }
    TWinControl::SetVisible(value);
    // A form on no parent is a window of its own.
    if (!Parent())
        FormPeer().SetVisible(value);
}

TModalResult TForm::ShowModal()
{
    FModalResult = mrNone;
    FModal = true;
    FormPeer().SetModal(true);
    Show();
    FormPeer().Activate();
    while (FModalResult == mrNone && !Application->Terminated())
        Application->HandleMessage();
    if (FModalResult == mrNone)
        FModalResult = mrCancel;
    FModal = false;
    Hide();
    FormPeer().SetModal(false);
    return FModalResult;
}

void TForm::SetModalResult(TModalResult value)
{
    FModalResult = value;
    // Wakes a modal loop that waits for messages, so it sees the result at once.
    if (FModal && value != mrNone)
        Application->WakeUp();
}

void TForm::Close()
{
    if (FModal)
        SetModalResult(mrCancel);
    else if (Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

void TForm::ChangeScreenDensity(int pixelsPerInch)
{
    const int madeFor = FPixelsPerInch > 0 ? FPixelsPerInch : Screen->PixelsPerInch();
    if (pixelsPerInch <= 0 || pixelsPerInch == madeFor)
        return;
    ScaleBy(pixelsPerInch, madeFor);
    FPixelsPerInch = pixelsPerInch;
}

void TForm::ScaleBounds(int M, int D)
{
    // The frame belongs to the window system: only the client area is scaled.
    SetClientWidth(MulDiv(ClientWidth(), M, D));
    SetClientHeight(MulDiv(ClientHeight(), M, D));
}

bool TForm::ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader)
{
    if (name == "Caption")
        SetCaption(reader.String(value));
    else if (name == "ClientWidth")
        SetClientWidth(reader.Integer(value));
    else if (name == "ClientHeight")
        SetClientHeight(reader.Integer(value));
    else if (name == "BorderStyle")
        SetBorderStyle(reader.Enumeration<TFormBorderStyle>(
            value, {{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable}, {"bsDialog", bsDialog}}));
    else if (name == "FormStyle")
        SetFormStyle(reader.Enumeration<TFormStyle>(value, {{"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop}}));
    else if (name == "Position")
        SetPosition(reader.Enumeration<TPosition>(value, {{"poDesigned", poDesigned}, {"poScreenCenter", poScreenCenter}}));
    else if (name == "Icon")
        Icon()->SetHandle(LoadIconA(HInstance, reader.Picture(value).c_str()));
    else if (name == "PixelsPerInch")
        SetPixelsPerInch(reader.Integer(value));
    else if (name == "OnCreate")
        OnCreate = reader.Handler(value);
    else if (name == "OldCreateOrder") {
        // OnCreate always runs once every control exists; the old order, during construction, is not kept.
        if (reader.Boolean(value))
            reader.Fail("OldCreateOrder True is not supported");
    } else if (name == "TextHeight")
        // The height of a line of the form's font where it was made: the form is scaled by
        // pixels per inch alone, so it is kept as a record only.
        (void)reader.Integer(value);
    else
        return TWinControl::ReadProperty(name, value, reader);
    return true;
}
