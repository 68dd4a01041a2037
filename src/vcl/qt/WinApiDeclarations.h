#pragma once
// Our own declarations of the Windows calls the program makes, for Linux: the system's names,
// types, constants and signatures (as <windows.h> declares them), so that the program's code
// compiles the same here and on Windows. Include vcl/WinApi.h, not this header.
//
// This folder implements them: the module table, MulDiv, SetRect and the line breaking of
// DrawTextA need no window system; the calls that draw, measure, sound or show icons use Qt. A
// device context (HDC) and an icon (HICON) are defined in DeviceContext.h and Icon.h.

#include <cstdint>

using BOOL = int;
using INT = int;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using COLORREF = DWORD;
using COLOR16 = std::uint16_t;
using INT_PTR = std::intptr_t;
using PVOID = void*;
using LPCSTR = const char*;

struct HDC__;
using HDC = HDC__*;

// A module of the program; the null instance stands for the system's own resources.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE__*;

// An icon picture. The system's standard icons are shared: they live as long as the program and
// are never freed by their users.
struct HICON__;
using HICON = HICON__*;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

// Multiplies, then divides with the result rounded half away from zero; 64-bit intermediate.
// A zero divisor or a result outside 32 bits gives -1.
int MulDiv(int number, int numerator, int denominator);

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);

// ---- Virtual-key codes (the letters and digits are their upper-case characters) -------------

constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21; // Page Up
constexpr WORD VK_NEXT = 0x22;  // Page Down
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;

// ---- System colours --------------------------------------------------------------------------

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;

// The current colour of a system colour index, as 0x00BBGGRR (from the application palette).
DWORD GetSysColor(int index);

// Sets system colours for the whole application: the system colour index elements[n] takes the
// value rgbValues[n] (0x00BBGGRR). Controls that show a system colour follow at their next paint.
BOOL SetSysColors(int count, const INT* elements, const COLORREF* rgbValues);

// ---- Fonts -----------------------------------------------------------------------------------

constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;

// ---- Icons -----------------------------------------------------------------------------------

// A resource named by number rather than by text.
inline LPCSTR MAKEINTRESOURCEA(int id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

inline const LPCSTR IDI_HAND = MAKEINTRESOURCEA(32513);        // error
inline const LPCSTR IDI_QUESTION = MAKEINTRESOURCEA(32514);    // question
inline const LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCEA(32515); // warning
inline const LPCSTR IDI_ASTERISK = MAKEINTRESOURCEA(32516);    // information

// The standard icon IDI_..., 32 x 32 pixels, when instance is null; the program's own icon of
// that name (its window icon "MAINICON") when instance is HInstance. Gives null for any other name
// or module, and before the application is initialised.
HICON LoadIconA(HINSTANCE instance, LPCSTR iconName);

// ---- Text ------------------------------------------------------------------------------------

constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Draws text (count bytes, or up to the terminating zero when count is -1) in the rectangle, in
// the device context's font and font colour, clipped to the rectangle. CR LF, CR and LF each end a
// line. DT_WORDBREAK wraps lines between words to the rectangle's width (a word wider than that
// stands alone on its line and overhangs). Unless DT_NOPREFIX is given, "&" marks the next
// letter as an accelerator: it is underlined and the "&" itself is neither shown nor measured
// ("&&" shows one "&"). DT_CALCRECT draws nothing: it sets the rectangle's right edge to the
// widest line and its bottom edge to the last line; an empty text measures 0 x 0.
// Returns the height of the text.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);

// The width of the count bytes of text and the height of the device context's font.
BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, LPSIZE size);

// ---- Sounds ----------------------------------------------------------------------------------

constexpr UINT MB_OK = 0x00;              // the default beep
constexpr UINT MB_ICONHAND = 0x10;        // error
constexpr UINT MB_ICONQUESTION = 0x20;    // question
constexpr UINT MB_ICONEXCLAMATION = 0x30; // warning
constexpr UINT MB_ICONASTERISK = 0x40;    // information

// Starts the event sound of the type and returns at once; the sound plays on (or not, without a
// sound device) while the program goes on. Types other than those above sound the default beep.
BOOL MessageBeep(UINT type);

// ---- Modules: LoadLibraryA, GetProcAddress and FreeLibrary over our own module table ----------
// The table holds the system libraries the program asks for by name (see TModuleTable.h); module
// names ignore letter case and may leave out ".DLL", export names are exact.

// The address of an export; cast it to the export's own function type before calling it.
using FARPROC = INT_PTR (*)();

// The module of that name with its load count raised, or null when the table has no such module.
HMODULE LoadLibraryA(LPCSTR fileName);
// The address of the named export of a loaded module, or null when the module has no such export.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// Lowers the module's load count; FALSE for a module that is not loaded.
BOOL FreeLibrary(HMODULE module);

// ---- "MSIMG32.DLL" ---------------------------------------------------------------------------

// A corner of a gradient: its position and its colour, each channel 16 bits with the colour's byte
// in the high half.
struct TRIVERTEX {
    LONG x;
    LONG y;
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
};
using PTRIVERTEX = TRIVERTEX*;

// A rectangle for GradientFill, given by the indices of its upper-left and lower-right vertices.
struct GRADIENT_RECT {
    ULONG UpperLeft;
    ULONG LowerRight;
};

constexpr ULONG GRADIENT_FILL_RECT_H = 0;
constexpr ULONG GRADIENT_FILL_RECT_V = 1;

// Fills each rectangle of mesh with a gradient between its two vertices' colours: left to right
// (GRADIENT_FILL_RECT_H) or top to bottom (GRADIENT_FILL_RECT_V). Each 16-bit channel is
// interpolated linearly per pixel column (row): the first column has the upper-left vertex's colour
// exactly and the last one comes within one step of the lower-right vertex's colour.
// FALSE when the device context is not painting, a vertex index is out of range or the mode is
// neither of the two.
BOOL GradientFill(HDC dc, PTRIVERTEX vertices, ULONG vertexCount, PVOID mesh, ULONG meshCount, ULONG mode);
