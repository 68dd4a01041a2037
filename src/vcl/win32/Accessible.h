#pragma once
// What a screen reader learns of our windows, through the system's accessibility interface
// (IAccessible, asked for with WM_GETOBJECT). Each of our windows answers with an object of its
// own over the system's standard one for the window: the control's role and name where the program
// gave them (TControlPeer::SetAccessible), and the graphic controls that the window paints, which
// have no window the system could tell of, as child elements in their painting order, each with
// its role, name and place; the one that stands for the window's focus (TGraphicControl::
// ShowsFocus, a message dialog's framed button) is focused while the window has the focus.
// Everything else (state, focus, the windowed children, an EDIT control's text) is the standard
// object's answer.

#include "vcl/win32/SystemHeaders.h"

// The answer to WM_GETOBJECT for the window: its accessible object when the request is for its
// client area (OBJID_CLIENT), else 0 (the window's default procedure answers).
LRESULT AnswerAccessibleRequest(HWND wnd, WPARAM wParam, LPARAM lParam);

// Tells a screen reader, if one listens, that the graphic control standing for the window's focus
// has the focus: when the window has it. Nothing happens otherwise.
void AnnounceFocusedElement(HWND wnd);
