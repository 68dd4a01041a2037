#pragma once
// Basic types of our stand-in for the platform's class library: colours, rectangles, alignment,
// cursors, modal results and the notify event.

#include <cstdint>
#include <functional>

class TObject {
public:
    virtual ~TObject() = default;
};

// A notify event names the object that raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// The platform's 32-bit colour: 0x00BBGGRR, or a system colour (top bit set) whose low byte is the
// system colour index (COLOR_... of vcl/WinApi.h) read through GetSysColor.
using TColor = std::int32_t;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | static_cast<unsigned>(index)); }

// The system colours by their indices; Types.cpp holds each against its COLOR_... name.
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);

constexpr TColor clBlack = 0x00000000;
constexpr TColor clMaroon = 0x00000080;
constexpr TColor clGreen = 0x00008000;
constexpr TColor clNavy = 0x00800000;
constexpr TColor clGray = 0x00808080;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clLime = 0x0000FF00;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clWhite = 0x00FFFFFF;

constexpr bool IsSystemColor(TColor color) { return color < 0; }

// Resolves a system colour to its current RGB value (0x00BBGGRR); an RGB colour is returned as is.
TColor ColorToRGB(TColor color);

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;

// Sides of its parent that a control keeps its distance to when the parent is resized.
enum TAnchorKind : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint8_t;
constexpr TAnchors DefaultAnchors = akLeft | akTop;

// The modifier keys held with a key: a set of these bits.
enum TShiftStateKind : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = std::uint8_t;

// A virtual-key code (the WORD of vcl/WinApi.h): VK_RETURN, VK_ESCAPE, 'A' to 'Z', '0' to '9'...
using TKey = std::uint16_t;

// A key went down; a handler that takes the key sets it to 0.
using TKeyEvent = std::function<void(TObject* Sender, TKey& Key, TShiftState Shift)>;

// How assistive technology (a screen reader) presents a control.
enum class TAccessibleRole : std::uint8_t { Pane, PushButton, StaticText, Graphic, EditableText, Window, Dialog };

enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crHandPoint = -21;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
