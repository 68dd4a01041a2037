// A canvas draws on the device context that a paint lends it (PaintScope.h), and measures on one of
// its own outside paints.
#include "vcl/Platform.h"

#include "vcl/TBitmap.h"
#include "vcl/win32/BitmapImage.h"
#include "vcl/win32/Font.h"
#include "vcl/win32/NativeWindow.h"
#include "vcl/win32/PaintScope.h"

namespace {
// The innermost paint scope now alive. Each scope keeps the one it was made inside, so the scopes
// form a stack that follows nested paints.
const TPaintScope* InnermostPaint = nullptr;
}

// Pushes itself onto that stack, and the destructor pops it. Scopes must therefore end in the
// reverse order of their making, which block scope gives.
TPaintScope::TPaintScope(const TCanvas& canvas, HDC dc) : FCanvas(canvas), FDc(dc), FOuter(InnermostPaint)
{
    InnermostPaint = this;
}

TPaintScope::~TPaintScope()
{
    InnermostPaint = FOuter;
}

// Walks outwards from the innermost scope and returns the first device context lent to this very
// canvas, so a nested paint of the same canvas wins. Outside any paint of it, the answer is null.
HDC TPaintScope::LentTo(const TCanvas& canvas)
{
    for (const TPaintScope* scope = InnermostPaint; scope; scope = scope->FOuter)
        if (&scope->FCanvas == &canvas)
            return scope->FDc;
    return nullptr;
}

namespace {

// With AsText an ampersand draws as itself. Otherwise the system's default applies: it hides the
// ampersand and underlines the next character.
UINT AmpersandFormat(TAmpersands ampersands)
{
    return ampersands == TAmpersands::AsText ? DT_NOPREFIX : 0;
}

// The canvas's font as a font handle, and the device context it measures on outside paints (made
// on first use).
class TWin32CanvasPeer : public TCanvasPeer {
public:
    explicit TWin32CanvasPeer(const TCanvas& canvas) : FCanvas(canvas) {}

    ~TWin32CanvasPeer() override
    {
        if (FMeasuringDc)
            DeleteDC(FMeasuringDc);
        if (FFont)
            DeleteObject(FFont);
    }

    // The new font is made and selected into the contexts before the previous one is deleted, so
    // no context is left holding a deleted font.
    void FontChanged(const TFont& font) override
    {
        HFONT previous = FFont;
        FFont = CreateFontOf(font);
        FFontColor = font.Color();
        // The device contexts that hold the old font take the new one before it goes.
        if (FMeasuringDc)
            Prepare(FMeasuringDc);
        if (HDC lent = TPaintScope::LentTo(FCanvas))
            Prepare(lent);
        if (previous)
            DeleteObject(previous);
    }

    HDC Handle() override
    {
        // A lent device context is prepared at every call: the painter restores its state between
        // paints, and the next paint may get the same handle.
        if (HDC lent = TPaintScope::LentTo(FCanvas)) {
            Prepare(lent);
            return lent;
        }
        if (!FMeasuringDc) {
            FMeasuringDc = CreateCompatibleDC(nullptr);
            Prepare(FMeasuringDc);
        }
        return FMeasuringDc;
    }

    // Outside a paint of this canvas this draws nothing; only the measuring calls work there, on
    // the canvas's own context.
    void FillRect(const TRect& rect, TColor color) override
    {
        if (HDC dc = TPaintScope::LentTo(FCanvas)) {
            const RECT area = {rect.Left, rect.Top, rect.Right, rect.Bottom};
            ::FillRect(dc, &area, TSolidBrush(color));
        }
    }

    // Draws one-pixel edges, the top and left in light and the bottom and right in dark. The dark
    // ones come last and take the corners they share with the light ones. For (0,0,10,5): the top
    // edge fills (0,0,10,1) light and the right edge fills (9,0,10,5) dark.
    void DrawBevel(const TRect& r, TColor light, TColor dark) override
    {
        FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1), light);
        FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom), light);
        FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), dark);
        FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom), dark);
    }

    void DrawIcon(int x, int y, const TIcon& icon) override
    {
        if (HDC dc = TPaintScope::LentTo(FCanvas))
            DrawIconEx(dc, x, y, icon.Handle(), 0, 0, 0, nullptr, DI_NORMAL);
    }

    void DrawGlyph(int x, int y, const TBitmap& bitmap) override
    {
        HDC dc = TPaintScope::LentTo(FCanvas);
        if (!dc)
            return;
        const TBitmapImage& glyph = bitmap.Image();
        // Pending drawing is flushed so that the pixel read below is the one already drawn into
        // the picture.
        GdiFlush();
        // The bottom-left pixel (rows run top first) names the background, and every pixel of its
        // colour is left out. A value of 0x00C0C0C0 becomes RGB(192, 192, 192).
        const std::uint32_t paper = glyph.Pixels[(glyph.Height - 1) * glyph.Width];
        const COLORREF transparent = RGB((paper >> 16) & 0xFF, (paper >> 8) & 0xFF, paper & 0xFF);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, glyph.Bitmap);
        GdiTransparentBlt(dc, x, y, glyph.Width, glyph.Height, source, 0, 0, glyph.Width, glyph.Height, transparent);
        SelectObject(source, previous);
        DeleteDC(source);
    }

    void TextRect(const TRect& rect, std::string_view text, TAlignment alignment, TAmpersands ampersands,
                  TColor color) override
    {
        HDC dc = TPaintScope::LentTo(FCanvas);
        if (!dc)
            return;
        Prepare(dc);
        // Prepare gave the font's colour; the colour asked for here replaces it for this text.
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(color)));
        const std::wstring wide = WideFrom1252(text);
        RECT area = {rect.Left, rect.Top, rect.Right, rect.Bottom};
        const UINT across = alignment == taCenter ? DT_CENTER : DT_LEFT;
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area,
                  across | DT_VCENTER | DT_SINGLELINE | AmpersandFormat(ampersands));
    }

    // DT_CALCRECT only measures: it widens the empty rectangle to fit the text, so right is the
    // width. Ampersands are treated as TextRect would draw them.
    int TextRectWidth(std::string_view text, TAmpersands ampersands) override
    {
        const std::wstring wide = WideFrom1252(text);
        RECT area = {0, 0, 0, 0};
        DrawTextW(Handle(), wide.c_str(), static_cast<int>(wide.size()), &area,
                  DT_CALCRECT | DT_SINGLELINE | AmpersandFormat(ampersands));
        return area.right;
    }

    TPoint TextExtent(std::string_view text) override
    {
        SIZE extent{};
        // Measures the narrow characters as they are, without the wide conversion that TextRect
        // uses and without any ampersand handling.
        GetTextExtentPoint32A(Handle(), text.data(), static_cast<int>(text.size()), &extent);
        return {extent.cx, extent.cy};
    }

private:
    // Gives the device context the canvas's font and text colour; text draws without a background.
    void Prepare(HDC dc) const
    {
        SelectObject(dc, FFont);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(FFontColor)));
        SetBkMode(dc, TRANSPARENT);
    }

    const TCanvas& FCanvas;
    HFONT FFont = nullptr;
    TColor FFontColor = clWindowText;
    HDC FMeasuringDc = nullptr;
};

} // namespace

std::unique_ptr<TCanvasPeer> MakeCanvasPeer(TCanvas& canvas)
{
    return std::make_unique<TWin32CanvasPeer>(canvas);
}
