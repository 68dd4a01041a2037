/*
 * Keeps a bitmap's pixels in 32-bit RGB in a QImage held by TBitmapImage, and loads, saves,
 * resizes, copies and reads or writes single pixels of it. Width and Height are
 * device-independent, so a picture marked with the screen's pixel ratio reports its size divided
 * by that ratio. SetBitmapImage resets the ratio to 1 for every picture read or grabbed;
 * SetPicture sets the screen's ratio after it.
 */
#include "vcl/TBitmap.h"

#include "core/Exception.h"
#include "vcl/EInvalidGraphic.h"
#include "vcl/Platform.h"
#include "vcl/qt/BitmapImage.h"
#include "vcl/qt/QtConvert.h"

#include <QFile>
#include <QImageReader>

TBitmap::TBitmap() : FImage(std::make_unique<TBitmapImage>()) {}

TBitmap::~TBitmap() = default;

void SetBitmapImage(TBitmap& bitmap, const QImage& image)
{
    // A picture read or grabbed counts its own pixels, whatever the screen it came from.
    bitmap.Image().Image = image.convertToFormat(QImage::Format_RGB32);
    bitmap.Image().Image.setDevicePixelRatio(1);
}

void TBitmap::Assign(const TBitmap& source)
{
    if (&source == this)
        return;
    FImage->Image = source.FImage->Image;
    Changed();
}

// Example: a 48 by 48 picture at ratio 2 reports a width and height of 24.
int TBitmap::Width() const { return qRound(FImage->Image.deviceIndependentSize().width()); }
int TBitmap::Height() const { return qRound(FImage->Image.deviceIndependentSize().height()); }
double TBitmap::PixelRatio() const { return FImage->Image.devicePixelRatio(); }

void TBitmap::SetSize(int width, int height)
{
    // Any side below 1 leaves an empty image whose width and height are 0.
    if (width < 1 || height < 1) {
        FImage->Image = QImage();
    } else {
        FImage->Image = QImage(width, height, QImage::Format_RGB32);
        FImage->Image.fill(Qt::black);
    }
    Changed();
}

void TBitmap::LoadFromFile(const std::string& fileName)
{
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(fileName);
    QImageReader reader(&file);
    const QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(fileName);
    SetBitmapImage(*this, image);
    Changed();
}

void TBitmap::SetPicture(const TImageResources::TChoice& choice)
{
    QImage picture(choice.Picture);
    // A size no picture was drawn for is made from the next larger one, each pixel keeping a colour
    // of the picture so that the glyphs' transparent colour stays exact.
    const QSize size(choice.Width, choice.Height);
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    SetBitmapImage(*this, picture);
    // Set after SetBitmapImage, which has reset the ratio to 1, so the picture draws at the
    // screen's scale.
    FImage->Image.setDevicePixelRatio(ScreenPixelRatio());
}

void TBitmap::SaveToFile(const std::string& fileName) const
{
    const QString name = QString::fromStdString(fileName);
    // Any name that does not end in .png, in whatever letter case, is written as BMP.
    const char* format = name.endsWith(".png", Qt::CaseInsensitive) ? "PNG" : "BMP";
    if (!FImage->Image.save(name, format))
        throw EFCreateError(fileName);
}

TColor TBitmap::Pixel(int x, int y) const
{
    // -1 for a point outside the image, a value FromQColor never gives since it sets only the low
    // 24 bits.
    if (!FImage->Image.valid(x, y))
        return -1;
    return FromQColor(QColor(FImage->Image.pixel(x, y)));
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    if (!FImage->Image.valid(x, y))
        return;
    FImage->Image.setPixel(x, y, ToQColor(color).rgb());
    Changed();
}
