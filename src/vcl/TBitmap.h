#pragma once
// A picture in memory: a button's glyph, or what a window showed. Reads the common picture files
// and writes PNG or BMP.

#include "vcl/TImageResources.h"
#include "vcl/Types.h"

#include <functional>
#include <memory>
#include <string>

class TBitmapImage;
// A module of the program, the HINSTANCE of vcl/WinApi.h.
struct HINSTANCE__;

class TBitmap : public TObject {
public:
    // An empty picture, 0 x 0.
    TBitmap();
    ~TBitmap() override;

    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Takes a copy of the source's picture and signals one change.
    void Assign(const TBitmap& source);

    // The room the picture takes where it is drawn, in the window's coordinates.
    int Width() const;
    int Height() const;
    // How many of the picture's own pixels make one unit of the window's coordinates: 1, but for
    // the program's own pictures read on Linux for a screen that Qt scales (2 at a scale factor of
    // 2, where an 18-unit glyph is drawn from 36 pixels).
    double PixelRatio() const;
    bool Empty() const { return Width() == 0 || Height() == 0; }
    // Makes a black picture of that size (0 x 0 for a size below 1).
    void SetSize(int width, int height);

    // Reads a picture file (BMP, PNG and the other common formats). Throws EFOpenError
    // (core/Exception.h) when the file cannot be read and EInvalidGraphic (vcl/EInvalidGraphic.h)
    // when it holds no picture; the bitmap is unchanged then.
    void LoadFromFile(const std::string& fileName);
    // Reads one of the program's own pictures (TImageResources) by name, in the size drawn for a
    // screen of that many pixels per inch (0: the screen's own) at the window system's scale, so
    // that it stays sharp; the instance must be HInstance. Throws EResNotFound (vcl/EResNotFound.h)
    // when the program has no picture of that name.
    void LoadFromResourceName(HINSTANCE__* instance, const std::string& name, int pixelsPerInch = 0);
    // Writes the picture as PNG when the file name ends in ".png" (any letter case), as BMP
    // otherwise. Throws EFCreateError (core/Exception.h) when the file cannot be written.
    void SaveToFile(const std::string& fileName) const;

    // The colour of one of the picture's own pixels (Width() x PixelRatio() across) as 0x00BBGGRR;
    // -1 outside the picture.
    TColor Pixel(int x, int y) const;
    // Sets one pixel; a pixel outside the picture is ignored.
    void SetPixel(int x, int y, TColor color);

    // Called after every change of the picture, so a control that shows it can repaint.
    std::function<void()> OnChange;

    // The picture itself, for the platform implementation.
    TBitmapImage& Image() const { return *FImage; }

private:
    void Changed();
    // Makes the picture the chosen source at the chosen size, for the screen's pixel ratio.
    void SetPicture(const TImageResources::TChoice& choice);

    std::unique_ptr<TBitmapImage> FImage;
};
