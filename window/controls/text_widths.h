#pragma once
// Widths of figures, measured once per face and shape. Interface faces give
// all ten digits one width (tabular figures), so "-12,345" is as wide as
// "-00,000" but for kerning, which only narrows pairs such as "11": the
// width of the shape is the figure's width or a pixel more. Measuring text
// shapes it anew each time, and the figures change with every choice.

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

namespace expcalc {

class TTextWidths {
public:
    // The horizontal advance of `text` in `face`, or a little more.
    int Advance(const QFont& face, const QString& text);

private:
    struct TFace {
        QFont Face;
        bool Tabular = false;  // its ten digits are of one width
        QHash<QString, int> ByShape;
    };
    TFace& Measured(const QFont& face);

    QList<TFace> faces_;
};

// The widths every figure of the window shares (the user-interface thread's).
TTextWidths& FigureWidths();

}  // namespace expcalc
