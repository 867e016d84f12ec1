#pragma once
// The colours that mark a figure as a problem, taken from the palette on
// show so that they read in light and dark palettes alike.

#include <QColor>

namespace expcalc {

// The background of a marked figure: its own background with a tint of the
// warning hue.
QColor ProblemBackground(const QColor& plain);

// Text in the warning hue with a contrast of at least 4.5 : 1 (the WCAG
// minimum for text) to `background`: a deep red on light backgrounds, a
// light one on dark backgrounds.
QColor ProblemText(const QColor& background);

// The WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace expcalc
