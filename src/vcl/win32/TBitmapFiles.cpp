// Picture files through the system's own codecs (GDI+). In a source file of its own, so that only
// the programs that read or write picture files (tests, screenshots) load them.
#include "vcl/TBitmap.h"

#include "core/Exception.h"
#include "vcl/EInvalidGraphic.h"
#include "vcl/win32/BitmapImage.h"

#include <algorithm>
#include <cctype>
#include <objidl.h>
#include <gdiplus.h>
#include <string>

namespace {

namespace Gdip = Gdiplus::DllExports;

// GDI+ for the length of one read or write.
class TGdiPlus {
public:
    TGdiPlus()
    {
        const Gdiplus::GdiplusStartupInput input;
        FStarted = Gdiplus::GdiplusStartup(&FToken, &input, nullptr) == Gdiplus::Ok;
    }
    ~TGdiPlus()
    {
        if (FStarted)
            Gdiplus::GdiplusShutdown(FToken);
    }
    TGdiPlus(const TGdiPlus&) = delete;
    TGdiPlus& operator=(const TGdiPlus&) = delete;
    bool Started() const { return FStarted; }

private:
    ULONG_PTR FToken = 0;
    bool FStarted = false;
};

// A GDI+ picture, freed with the object.
struct TGdipImage {
    Gdiplus::GpBitmap* Bitmap = nullptr;
    ~TGdipImage()
    {
        if (Bitmap)
            Gdip::GdipDisposeImage(Bitmap);
    }
};

// File names are bytes in the system's code page, as every file call of the program takes them.
std::wstring WideFileName(const std::string& fileName)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, fileName.data(), static_cast<int>(fileName.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, fileName.data(), static_cast<int>(fileName.size()), wide.data(), length);
    return wide;
}

bool EndsWithPng(const std::string& fileName)
{
    if (fileName.size() < 4)
        return false;
    std::string ending = fileName.substr(fileName.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == ".png";
}

// The system's encoders of the two formats the program writes.
constexpr CLSID PngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
constexpr CLSID BmpEncoder = {0x557cf400, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

} // namespace

void TBitmap::LoadFromFile(const std::string& fileName)
{
    // A file that cannot be opened is told apart from one that holds no picture.
    HANDLE file = CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw EFOpenError(fileName);
    CloseHandle(file);

    const TGdiPlus gdiPlus;
    TGdipImage image;
    UINT width = 0, height = 0;
    if (!gdiPlus.Started() || Gdip::GdipCreateBitmapFromFile(WideFileName(fileName).c_str(), &image.Bitmap) != Gdiplus::Ok ||
        Gdip::GdipGetImageWidth(image.Bitmap, &width) != Gdiplus::Ok ||
        Gdip::GdipGetImageHeight(image.Bitmap, &height) != Gdiplus::Ok || width < 1 || height < 1)
        throw EInvalidGraphic(fileName);

    Gdiplus::BitmapData data{};
    const Gdiplus::GpRect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    if (Gdip::GdipBitmapLockBits(image.Bitmap, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data) != Gdiplus::Ok)
        throw EInvalidGraphic(fileName);
    FImage->Reset(static_cast<int>(width), static_cast<int>(height));
    for (UINT y = 0; y < height && FImage->Pixels; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
        std::transform(row, row + width, FImage->Pixels + y * width, [](std::uint32_t pixel) { return pixel & 0xFFFFFF; });
    }
    Gdip::GdipBitmapUnlockBits(image.Bitmap, &data);
    Changed();
}

void TBitmap::SaveToFile(const std::string& fileName) const
{
    GdiFlush(); // what the system drew into the picture is all there
    const TGdiPlus gdiPlus;
    TGdipImage image;
    const bool saved =
        gdiPlus.Started() && !Empty() &&
        Gdip::GdipCreateBitmapFromScan0(Width(), Height(), Width() * 4, PixelFormat32bppRGB,
                                        reinterpret_cast<BYTE*>(FImage->Pixels), &image.Bitmap) == Gdiplus::Ok &&
        Gdip::GdipSaveImageToFile(image.Bitmap, WideFileName(fileName).c_str(),
                                  EndsWithPng(fileName) ? &PngEncoder : &BmpEncoder, nullptr) == Gdiplus::Ok;
    if (!saved)
        throw EFCreateError(fileName);
}
