/*
 * Caches text widths per font. Each face is first tested once for whether its digits 0 to 9 share
 * one advance. In such a face every digit 1 to 9 is read as 0, so all figures of one shape share a
 * single measured width. Both caches are emptied whole when full rather than trimmed.
 */
#include "controls/text_widths.h"

#include <QFontMetrics>

namespace expcalc {

namespace {

// A figure has a few dozen shapes at most, in a few faces; anything beyond
// is not held long.
constexpr qsizetype kMostShapes = 256;
constexpr qsizetype kMostFaces = 8;

}  // namespace

TTextWidths::TFace& TTextWidths::Measured(const QFont& face) {
    for (TFace& known : faces_) {
        if (known.Face == face) {
            return known;
        }
    }
    if (faces_.size() >= kMostFaces) {
        faces_.clear();
    }
    const QFontMetricsF metrics(face);
    // Digits are compared exactly against the width of '0'; one digit that differs marks the whole
    // face as not tabular.
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    bool tabular = true;
    for (char digit = '1'; digit <= '9'; ++digit) {
        tabular = tabular && metrics.horizontalAdvance(QLatin1Char(digit)) == zero;
    }
    faces_.append({face, tabular, {}});
    return faces_.back();
}

int TTextWidths::Advance(const QFont& face, const QString& text) {
    TFace& measured = Measured(face);
    // Widths in a face that is not tabular are measured on every call and never cached.
    if (!measured.Tabular) {
        return QFontMetrics(face).horizontalAdvance(text);
    }
    // Example: "-12,345" and "-98,761" both become "-00,000", which is measured once and then
    // found in ByShape.
    QString shape = text;
    for (QChar& character : shape) {
        if (character >= QLatin1Char('1') && character <= QLatin1Char('9')) {
            character = QLatin1Char('0');
        }
    }
    const auto known = measured.ByShape.constFind(shape);
    if (known != measured.ByShape.constEnd()) {
        return *known;
    }
    if (measured.ByShape.size() >= kMostShapes) {
        measured.ByShape.clear();
    }
    const int width = QFontMetrics(face).horizontalAdvance(shape);
    measured.ByShape.insert(shape, width);
    return width;
}

TTextWidths& FigureWidths() {
    static TTextWidths widths;
    return widths;
}

}  // namespace expcalc
