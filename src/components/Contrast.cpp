#include "components/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// The relative luminance of an sRGB colour: each byte made linear, then weighted by how bright the
// eye sees red, green and blue.
double Luminance(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    const auto linear = [rgb](int shift) {
        const double c = ((rgb >> shift) & 0xFF) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(0) + 0.7152 * linear(8) + 0.0722 * linear(16);
}

} // namespace

double ContrastRatio(TColor a, TColor b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
