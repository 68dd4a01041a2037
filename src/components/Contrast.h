#pragma once
// How well a text reads on its background: the contrast ratio of the usual accessibility
// guideline (WCAG 2), from 1 (the same luminance) to 21 (black on white). Text wants at least
// MinimumTextContrast.

#include "vcl/Types.h"

constexpr double MinimumTextContrast = 4.5;

// The contrast ratio of two colours; a system colour is taken at its current value.
double ContrastRatio(TColor a, TColor b);

