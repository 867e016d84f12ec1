#include "controls/problem_colours.h"

#include <algorithm>
#include <cmath>

namespace expcalc {

namespace {

constexpr int kWarningHue = 0;  // red
constexpr double kTint = 0.18;  // share of the warning hue in a marked background
constexpr double kLegibleContrast = 4.5;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

QColor ProblemBackground(const QColor& plain) {
    const QColor warning = QColor::fromHsl(kWarningHue, 255, 128);
    const auto mix = [](float from, float to) { return from + (to - from) * static_cast<float>(kTint); };
    return QColor::fromRgbF(mix(plain.redF(), warning.redF()), mix(plain.greenF(), warning.greenF()),
                            mix(plain.blueF(), warning.blueF()));
}

QColor ProblemText(const QColor& background) {
    // Walk the lightness away from the background's side until the text
    // stands out; black or white at the end of the walk always does.
    const bool darkText = Luminance(background) > 0.18;
    QColor text;
    for (int step = 0; step <= 20; ++step) {
        const int lightness = darkText ? std::max(0, 110 - 6 * step) : std::min(255, 160 + 5 * step);
        text = QColor::fromHsl(kWarningHue, 255, lightness);
        if (ContrastRatio(text, background) >= kLegibleContrast) {
            break;
        }
    }
    return text;
}

}  // namespace expcalc
