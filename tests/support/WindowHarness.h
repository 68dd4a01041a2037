#pragma once
// Drives controls the way a person does and reads back what they show: tests and demonstrations
// use it to check pixels and to keep a picture of a window for a person to look at.

#include "vcl/TBitmap.h"
#include "vcl/TControl.h"
#include "vcl/WinApi.h"

#include <functional>
#include <string>
#include <vector>

namespace WindowHarness {

// What the control shows in its window, as a picture of the control's size: the control painted
// over whatever shows through from behind it. An empty picture for a control without a window or
// of no size.
void Grab(const TControl* control, TBitmap& picture);
// Paints the control alone into the picture, resized to the control's size when it differs:
// where the control paints nothing the picture keeps what it held. Repeated renders into one
// picture allocate nothing, so this measures painting itself.
void Render(const TControl* control, TBitmap& picture);
// Saves what the control shows as a PNG (or BMP, by the file name) file. Throws EFCreateError when
// the file cannot be written.
void SaveScreenshot(const TControl* control, const std::string& fileName);

// Places the window of the control's form, as showing it would, when it is not placed yet: a
// picture of a form not shown yet then has the form's size. The platforms' Grab and Render call it.
void PlaceFormOf(const TControl* control);

// Lets every repaint that is waiting happen now.
void ProcessPaints();

// The mouse moves onto or off the control, and its left button goes down or up at (x, y) in the
// control's coordinates.
void MouseEnter(TControl* control);
void MouseLeave(TControl* control);
void MouseDown(TControl* control, int x, int y);
void MouseUp(TControl* control, int x, int y);
// Moves onto the control, presses and releases in its middle, and moves off again.
void Click(TControl* control);
// Presses and releases a key in the control's window, with the modifier keys of shift held: a
// letter or digit (its upper-case character), VK_RETURN, VK_ESCAPE, VK_TAB, or a key that moves the caret
// (VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_PRIOR, VK_NEXT). The key goes to the
// control that has the focus there, or to the window itself.
void KeyPress(TControl* window, WORD key, TShiftState shift = 0);

// Turns the mouse wheel over the control by this many notches (positive: towards the user, as
// scrolling down does).
void Wheel(TControl* control, int notches);

// Drops files on the window as a file manager does. The window handles the drop once the program
// next waits for messages.
void DropFiles(TControl* window, const std::vector<std::string>& files);

// What assistive technology (a screen reader) is told of the control: its role and its name, as
// the platform presents them. False when the platform presents the control in no role of ours.
bool Accessible(const TControl* control, TAccessibleRole& role, std::string& name);
// The text that assistive technology reads in the control, as UTF-8: a text box's text as it
// shows it, with what the user typed, a label's caption. Empty when the control offers none.
std::string AccessibleText(const TControl* control);
// Makes the shown window the active one, which takes the keyboard, as a window system does when
// it shows the window.
void Activate(TControl* window);
// Whether assistive technology is told that the control has the keyboard focus (AT-SPI's focused
// state, IAccessible's STATE_SYSTEM_FOCUSED and the window's focused child).
bool AccessibleFocused(const TControl* control);
// Whether a screen reader hears the control as one that can take the focus (AT-SPI's focusable
// state, IAccessible's STATE_SYSTEM_FOCUSABLE).
bool AccessibleFocusable(const TControl* control);
#ifdef _WIN32
// The names of the objects that the system announced as taking the focus while act ran, as a
// screen reader hears them (the focus events of the program's own windows, their objects asked
// for their names). Qt tells AT-SPI of the focus only while a reader listens: on Linux the
// end-to-end test hears it.
std::vector<std::string> FocusAnnouncedWhile(const std::function<void()>& act);
#endif
// Does the control's default action as a screen reader does it (a button's Press, which clicks
// it once the program next waits for messages). False when the control offers none.
bool AccessiblePress(TControl* control);

} // namespace WindowHarness
