#pragma once
// The platform interface: what the class library asks of the window system, and what the window
// system reports back. Each class's behaviour is written once in src/vcl; the platform folder
// (src/vcl/qt, src/vcl/win32) implements the peers below and their factories, the functions at the
// end of this header, the parts that are all platform (the pictures of TBitmap, ScrollBarExtent)
// and, where the Windows calls of WinApi.h are not the system's own, those that draw, measure,
// sound or show icons. Only src/vcl and the platform folders include this header; the program's
// code never does.
//
// Windowed controls (forms, panels, the memo) are windows of the window system. Graphic controls
// (TGraphicControl: labels, images, speed buttons, the gradient) need no window of their own:
// a platform may paint them in their parent's window, in the order of the parent's Controls (the
// first behind the others), so that what they leave unpainted shows what is behind them.
//
// The window system reaches the controls through these members only, each call made through
// Application->CallHandler, so that no exception crosses the window system:
// - TGraphicControl::Paint, while the control's Canvas draws on the window system's surface with
//   (0, 0) at the control's top-left corner, clipped to the control; TPanel::Paint likewise for the
//   panel's face, before the controls on it;
// - TGraphicControl::MouseEnter and MouseLeave as the mouse moves onto and off the control, and
//   MouseDown and MouseUp for the left button, in the control's coordinates; the release goes to
//   the control the button went down on, wherever it happens;
// - TForm::Close for the close box; TForm::PreviewKey for every key that goes down while the window
//   is active, before the control with the focus gets it (a key the form takes goes no further);
//   TForm::DialogChar for a letter or digit key (as its upper-case character), alone or with Alt,
//   that no control of the window took; TForm::NativeBoundsChanged when the user or the window
//   system moved or resized the shown window; TForm::FilesDropped when the user dropped files
//   from a file manager on a window that takes them.
//
// A control makes its peer in its constructor, before the control is whole: a peer may keep a
// reference to its control but reads nothing of it until the control calls the peer. The window
// system may take a native window down before its control (a parent window takes its children
// with it): the peer then does nothing and shows nothing.

#include "vcl/TCanvas.h"
#include "vcl/TForm.h"
#include "vcl/TMemo.h"
#include "vcl/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TBitmap;
class TFont;
class TGraphicControl;
class TOpenDialog;
class TPanel;
class TScrollBox;
class TWinControl;

// The native side of a canvas: the window system's surface while the platform lends it one (each
// drawing call draws nothing otherwise), and a device context that measures in the canvas's font
// at any time.
class TCanvasPeer {
public:
    virtual ~TCanvasPeer() = default;

    // The canvas's font, once as the canvas is made and after every change; it lives as long as
    // the canvas.
    virtual void FontChanged(const TFont& font) = 0;
    // The device context the Windows calls take: the lent surface, or else the measuring one.
    virtual HDC__* Handle() = 0;

    // TCanvas's drawing: see there. Text is drawn in the colour given.
    virtual void FillRect(const TRect& rect, TColor color) = 0;
    virtual void DrawBevel(const TRect& rect, TColor light, TColor dark) = 0;
    virtual void DrawIcon(int x, int y, const TIcon& icon) = 0;
    virtual void DrawGlyph(int x, int y, const TBitmap& glyph) = 0;
    virtual void TextRect(const TRect& rect, std::string_view text, TAlignment alignment, TAmpersands ampersands,
                          TColor color) = 0;
    virtual int TextRectWidth(std::string_view text, TAmpersands ampersands) = 0;
    virtual TPoint TextExtent(std::string_view text) = 0;
};

// The native side of every control. Freeing the peer takes its native window down.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;

    // The control was placed on parent: show it in the parent's client area at bounds, in front of
    // its siblings, shown when visible is true. A null parent: the control was taken off its
    // parent; hide it and let it stand on nothing.
    virtual void SetParent(TWinControl* parent, const TRect& bounds, bool visible) = 0;
    // Moves or sizes the control within its parent's client area; only while it has a parent. A
    // negative width or height counts as 0.
    virtual void SetBounds(const TRect& bounds) = 0;
    // Shows or hides the control: a control with a parent, or a form's window.
    virtual void SetVisible(bool visible) = 0;
    // Whether the control is on view: it and every window it stands on are shown.
    virtual bool Showing() const = 0;
    // The mouse pointer over the control; crDefault: its parent's.
    virtual void SetCursor(TCursor cursor) = 0;
    // The colour the control's background is filled with; a system colour follows the system's
    // colour changes. Graphic controls paint their own background: they repaint.
    virtual void SetColor(TColor color) = 0;
    // The font and text colour that the native control shows its text in; called once as the
    // control is made and after every change.
    virtual void SetFont(const TFont& font) = 0;
    // Repaints the control once the program waits again.
    virtual void Invalidate() = 0;
    // Moves the control behind all its siblings, or in front of them.
    virtual void SendToBack() = 0;
    virtual void BringToFront() = 0;
    // What assistive technology (a screen reader) tells of the control: its role, and its name
    // (bytes, shown as any text is).
    virtual void SetAccessible(TAccessibleRole role, std::string_view name) = 0;
};

// The native side of a graphic control: no window, so no keyboard focus of its own.
class TGraphicControlPeer : public TControlPeer {
public:
    // The control now stands for its window's keyboard focus, or no longer does
    // (TGraphicControl::SetShowsFocus): while the window has the focus, assistive technology is
    // told that the control has it.
    virtual void ShowsFocusChanged() = 0;
};

// The native side of a windowed control: a window that can hold the keyboard focus and others.
class TWinControlPeer : public TControlPeer {
public:
    // Whether the control can take the keyboard focus now: shown, enabled, and of a kind that
    // takes it.
    virtual bool CanFocus() const = 0;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
    // Tab moves the keyboard focus through these windowed children in this order.
    virtual void SetTabOrder(const std::vector<TWinControl*>& children) = 0;
};

// The native side of a form: a top-level window with a frame.
class TFormPeer : public TWinControlPeer {
public:
    // The text of the title bar (bytes, shown as Windows-1252).
    virtual void SetCaption(std::string_view caption) = 0;
    // The icon of the title bar and the task bar entry; null: the program's own.
    virtual void SetIcon(HICON__* icon) = 0;
    // The frame: bsDialog a dialog frame with only a close box, whose size the user cannot
    // change; bsNone none; the others a window's frame. fsStayOnTop keeps the window above the
    // other programs' windows. The window may hide while it changes: the form then
    // places it (SetWindowBounds) and shows it again.
    virtual void SetWindowStyle(TFormBorderStyle border, TFormStyle style) = 0;
    // Puts the window's outer frame at (left, top) on the screen and gives it a client area of
    // that size; a bsDialog window keeps that size, the user cannot change it.
    virtual void SetWindowBounds(int left, int top, int clientWidth, int clientHeight) = 0;
    // How much the frame adds to the client area's width (x) and height (y), as the window system
    // draws it; 0 x 0 while that is not known yet.
    virtual TPoint FrameSize() const = 0;
    // The smallest client area the user can size the window to.
    virtual void SetMinClientSize(int width, int height) = 0;
    // Whether the window takes files dropped from a file manager (TForm::FilesDropped).
    virtual void SetAcceptFiles(bool accept) = 0;
    // While the window is modal, the program's other windows take no input.
    virtual void SetModal(bool modal) = 0;
    // Brings the shown window to the front, with the keyboard focus.
    virtual void Activate() = 0;
};

// The native side of the memo: a multi-line text box that shows the memo's Lines, never wrapped,
// and lets the user edit the text on view. It shows of each line what TMemo::ShownLine gives, in
// that line's coding, and after a cut line its TMemo::CutMark, in the view and in any editor the
// user edits in, so that no line of any length ever reaches the window system whole.
class TMemoPeer : public TWinControlPeer {
public:
    // The memo's Lines changed, and first once the memo is whole: show them from the top left,
    // dropping what the user typed. Any number of calls before the program waits again cost one
    // refresh, and a hidden memo may wait until it is shown.
    virtual void LinesChanged() = 0;
    // The scroll bars shown, whether or not there is anything to scroll.
    virtual void SetScrollBars(TScrollStyle scrollBars) = 0;
    // The height the box needs to show this many whole lines, with its frame and scroll bars.
    virtual int HeightForLines(int count) const = 0;
};

// The native side of a scroll box: a window whose children stand on a content area of their own,
// which scroll bars move through the window when the content is larger than the window.
class TScrollBoxPeer : public TWinControlPeer {
public:
    // The size of the content area, from its top-left corner (0, 0).
    virtual void SetContentSize(int width, int height) = 0;
};

// The window system itself: its start and end, its message loop and its error box.
class TApplicationPeer {
public:
    // Without Finalize the program is ending: leave the window system to the system.
    virtual ~TApplicationPeer() = default;

    // Starts the window system (once; later calls do nothing). Windows without an icon of their
    // own show the program's icon "MAINICON".
    virtual void Initialize() = 0;
    // Shuts the window system down; the forms are gone by then.
    virtual void Finalize() = 0;

    // Handles messages until Quit.
    virtual void Run() = 0;
    // Ends Run once the current message is handled, and any wait of HandleMessage.
    virtual void Quit() = 0;
    // Handles the messages that are waiting, then returns.
    virtual void ProcessMessages() = 0;
    // Waits until a message comes (or WakeUp), handles what came, then returns.
    virtual void HandleMessage() = 0;
    // Ends a wait of HandleMessage at once.
    virtual void WakeUp() = 0;
    // Runs the call from the message loop after the current message.
    virtual void Post(std::function<void()> call) = 0;

    // A modal error box with the title and the message (bytes, shown as Windows-1252).
    virtual void ShowErrorBox(const std::string& title, const std::string& message) = 0;
    // The program's own full path.
    virtual std::string ExeName() const = 0;
};

// Each platform folder defines these factories; each control (and canvas) calls its own in its
// constructor.
std::unique_ptr<TCanvasPeer> MakeCanvasPeer(TCanvas& canvas);
std::unique_ptr<TGraphicControlPeer> MakeGraphicControlPeer(TGraphicControl& control);
// The panel's window fills with the panel's colour and has TPanel::Paint draw the face over it.
std::unique_ptr<TWinControlPeer> MakePanelPeer(TPanel& panel);
std::unique_ptr<TFormPeer> MakeFormPeer(TForm& form);
std::unique_ptr<TMemoPeer> MakeMemoPeer(TMemo& memo);
std::unique_ptr<TScrollBoxPeer> MakeScrollBoxPeer(TScrollBox& box);
std::unique_ptr<TApplicationPeer> MakeApplicationPeer();

// The screen's measures (TScreen): its size, the part of it that windows may take, and its pixels
// per inch.
TRect ScreenRect();
TRect ScreenWorkArea();
int ScreenPixelsPerInch();
// The screen's device pixels per unit of the windows' coordinates: the scale the window system
// applies to the program (Qt's device pixel ratio); 1 where windows count device pixels.
double ScreenPixelRatio();
// The platform's file-open dialog, shown modally over the active window (else the main form) as
// the dialog is set up (Title, Filter, FileName, StartFolder): the full path of the chosen file, or
// nothing when the user cancelled.
std::optional<std::string> AskOpenFileName(const TOpenDialog& dialog);
// The user's home folder.
std::string HomeFolder();
// Whether the user may create files in the folder (false when it does not exist).
bool FolderIsWritable(const std::string& folder);
