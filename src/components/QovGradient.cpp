#include "components/QovGradient.h"

#include "components/Contrast.h"
#include "components/QovGradientLibrary.h"
#include "vcl/TFormReader.h"
#include "vcl/TLabel.h"
#include "vcl/TScrollBox.h"
#include "vcl/TSpeedButton.h"

#include <algorithm>
#include <vector>

HMODULE MsImgHandle = nullptr;
TGradientFill GradientFillFunc = nullptr;

TQovGradient::TQovGradient(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetColorBegin(clBtnFace);
    SetColorEnd(clGray);
    FSentToBack = false;
    SetHeight(50);
    SetWidth(70);
}

void TQovGradient::SetColorBegin(TColor value)
{
    FColorBegin = value;
    Invalidate();
}

void TQovGradient::SetColorEnd(TColor value)
{
    FColorEnd = value;
    Invalidate();
}

void TQovGradient::SetGradient(TGradientDirection value)
{
    FGradient = value;
    Invalidate();
}

namespace {

// The colour `step` sixteenths of the way from `begin` to `end`, as GradientFill shades it.
TColor Mix(TColor begin, TColor end, int step)
{
    TColor mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = (begin >> shift) & 0xFF, to = (end >> shift) & 0xFF;
        mixed |= (from + (to - from) * step / 16) << shift;
    }
    return mixed;
}

// Whether the text reads on every colour the gradient passes through.
bool ReadsOn(TColor text, TColor begin, TColor end)
{
    for (int step = 0; step <= 16; ++step)
        if (ContrastRatio(text, Mix(begin, end, step)) < MinimumTextContrast)
            return false;
    return true;
}

// The colours of the captions that stand on the parent: its labels and buttons, also those in a
// scroll box, which lets its background show through.
void AddCaptionColours(const TWinControl& parent, std::vector<TColor>& colours)
{
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* control = parent.Controls(i);
        if (dynamic_cast<const TLabel*>(control) || dynamic_cast<const TSpeedButton*>(control))
            colours.push_back(ColorToRGB(control->Font()->Color()));
        else if (const auto* box = dynamic_cast<const TScrollBox*>(control))
            AddCaptionColours(*box, colours);
    }
}

// Whether every caption beside the control reads on a gradient from `begin` to `end`.
bool CaptionsReadOn(const TControl& gradient, TColor begin, TColor end)
{
    std::vector<TColor> colours;
    if (gradient.Parent())
        AddCaptionColours(*gradient.Parent(), colours);
    return std::ranges::all_of(colours, [&](TColor text) { return ReadsOn(text, ColorToRGB(begin), ColorToRGB(end)); });
}

} // namespace

void TQovGradient::Paint()
{
    // The gradient's colours are the program's own, while the captions on it may take the theme's
    // text colour. In a theme where they would not read on the gradient (light text in a dark or
    // high-contrast theme), the control gives way to the theme and fills with its face colour, on
    // which the theme's text reads.
    if (CaptionsReadOn(*this, FColorBegin, FColorEnd) || !CaptionsReadOn(*this, clBtnFace, clBtnFace))
        FillGradient(Canvas(), ClientRect(), FColorBegin, FColorEnd, FGradient);
    else
        FillGradient(Canvas(), ClientRect(), clBtnFace, clBtnFace, FGradient);
    // A background belongs behind everything else on its parent, once: a sibling sent behind it
    // later stays there.
    if (!FSentToBack) {
        FSentToBack = true;
        SendToBack();
    }
    TGraphicControl::Paint();
}

namespace {

// A corner of the gradient: each colour byte goes into the high half of its 16-bit channel.
TRIVERTEX Vertex(int x, int y, TColor color)
{
    const TColor rgb = ColorToRGB(color);
    auto channel = [rgb](int shift) { return static_cast<COLOR16>(((rgb >> shift) & 0xFF) << 8); };
    return {x, y, channel(0), channel(8), channel(16), 2};
}

} // namespace

bool TQovGradient::ReadProperty(std::string_view name, const TPropertyValue& value, const TFormReader& reader)
{
    if (name == "ColorBegin")
        SetColorBegin(reader.Color(value));
    else if (name == "ColorEnd")
        SetColorEnd(reader.Color(value));
    else if (name == "Gradient")
        SetGradient(reader.Enumeration<TGradientDirection>(value, {{"gdHorizontal", gdHorizontal}, {"gdVertical", gdVertical}}));
    else
        return TGraphicControl::ReadProperty(name, value, reader);
    return true;
}

void FillGradient(TCanvas* canvas, const TRect& rect, TColor begin, TColor end, TGradientDirection direction)
{
    TRIVERTEX vertices[2] = {Vertex(rect.Left, rect.Top, begin), Vertex(rect.Right, rect.Bottom, end)};
    GRADIENT_RECT mesh = {0, 1};
    ULONG mode = 0;
    switch (direction) {
    case gdHorizontal: mode = GRADIENT_FILL_RECT_H; break;
    case gdVertical: mode = GRADIENT_FILL_RECT_V; break;
    default: return;
    }
    if (GradientFillFunc) {
        GradientFillFunc(canvas->Handle(), vertices, 2, &mesh, 1, mode);
    } else {
        canvas->SetBrushColor(begin);
        canvas->FillRect(rect);
    }
}

void InitializeQovGradient()
{
    MsImgHandle = nullptr;
    MsImgHandle = LoadLibraryA("MSIMG32.DLL");
    if (MsImgHandle)
        // GetProcAddress gives every export one function type; void (*)() stands for any, so the
        // cast to GradientFill's own type through it is not taken for a mistake.
        GradientFillFunc = reinterpret_cast<TGradientFill>(
            reinterpret_cast<void (*)()>(GetProcAddress(MsImgHandle, "GradientFill")));
}

void FinalizeQovGradient()
{
    if (MsImgHandle)
        FreeLibrary(MsImgHandle);
}

namespace {

// Runs the unit's start-up when the program loads and its shut-down when the program ends.
struct TQovGradientUnit {
    TQovGradientUnit() { InitializeQovGradient(); }
    ~TQovGradientUnit() { FinalizeQovGradient(); }
    TQovGradientUnit(const TQovGradientUnit&) = delete;
    TQovGradientUnit& operator=(const TQovGradientUnit&) = delete;
} Unit;

} // namespace
