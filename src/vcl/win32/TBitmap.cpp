/*
 * Keeps a bitmap's pixels in a 32-bit, top-down DIB section held by TBitmapImage, and lets TBitmap
 * copy, resize, read and write them as colours or fill them from an XPM picture scaled to a chosen
 * size. Every resize goes through Reset, which frees the old section first. An image that could
 * not be made, or has no positive size, is 0 by 0 with null Pixels. Assign, SetSize and SetPixel
 * call Changed after their edit.
 */
#include "vcl/TBitmap.h"

#include "vcl/WinApi.h"
#include "vcl/win32/BitmapImage.h"
#include "vcl/win32/XpmPicture.h"

#include <algorithm>

void TBitmapImage::Reset(int width, int height)
{
    if (Bitmap)
        DeleteObject(Bitmap);
    Bitmap = nullptr;
    Pixels = nullptr;
    // The old state is cleared before the size is checked, so a size below 1 or a failed
    // CreateDIBSection both leave an empty image.
    Width = Height = 0;
    if (width < 1 || height < 1)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!Bitmap)
        return;
    Pixels = static_cast<std::uint32_t*>(bits);
    Width = width;
    Height = height;
}

namespace {

// A pixel of the picture (0x00RRGGBB) as a colour (0x00BBGGRR), and back.
TColor ColorOfPixel(std::uint32_t pixel)
{
    // Swaps the red and blue bytes: pixel 0x00112233 becomes colour 0x00332211.
    return static_cast<TColor>(((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF));
}

std::uint32_t PixelOfColor(TColor color)
{
    // ColorToRGB gives a plain RGB value first, before the bytes are swapped.
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

} // namespace

TBitmap::TBitmap() : FImage(std::make_unique<TBitmapImage>()) {}

TBitmap::~TBitmap() = default;

void TBitmap::Assign(const TBitmap& source)
{
    if (&source == this)
        return;
    FImage->Reset(source.Width(), source.Height());
    // When Reset fails or the source is empty, Pixels is null and nothing is copied. Otherwise the
    // new size equals the source's, so Width()*Height() counts both buffers.
    if (FImage->Pixels)
        std::copy_n(source.FImage->Pixels, static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()),
                    FImage->Pixels);
    Changed();
}

int TBitmap::Width() const { return FImage->Width; }
int TBitmap::Height() const { return FImage->Height; }
double TBitmap::PixelRatio() const { return 1.0; }

void TBitmap::SetSize(int width, int height)
{
    FImage->Reset(width, height);
    Changed();
}

void TBitmap::SetPicture(const TImageResources::TChoice& choice)
{
    const TXpmPicture xpm = ReadXpm(choice.Picture);
    if (xpm.Pixels.empty()) {
        FImage->Reset(0, 0);
        return;
    }
    // A size no picture was drawn for is made from the next larger one: each pixel takes the colour
    // of the source pixel under its centre, so that the glyphs' transparent colour stays exact.
    FImage->Reset(choice.Width, choice.Height);
    for (int y = 0; y < FImage->Height; ++y) {
        // Row y samples at its centre, y+0.5, scaled to the source. From a 32-row picture to 16
        // rows, y=0 gives 1*32/32 = 1 and y=15 gives 31*32/32 = 31.
        const int sourceY = (2 * y + 1) * xpm.Height / (2 * FImage->Height);
        for (int x = 0; x < FImage->Width; ++x) {
            const int sourceX = (2 * x + 1) * xpm.Width / (2 * FImage->Width);
            FImage->Pixels[y * FImage->Width + x] = xpm.Pixels[static_cast<std::size_t>(sourceY * xpm.Width + sourceX)];
        }
    }
}

TColor TBitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return -1;
    return ColorOfPixel(FImage->Pixels[y * Width() + x]);
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    FImage->Pixels[y * Width() + x] = PixelOfColor(color);
    Changed();
}
