#pragma once
// The chart paints about eighty cells for its first frame, each a short
// figure on one line. The style's own painting lays every cell's text out
// five times: once to find where a cut would go, once to draw it, and once
// for each of the check box, icon and text areas it places, though the
// chart's cells have neither check box nor icon. A figure that fits its
// cell needs its text laid out once.

#include <QStyleOptionViewItem>

class QPainter;

namespace expcalc {

// Paints `cell` (its option filled in from the model) exactly as the Fusion
// style does, when it is a plain cell: one line of text that fits its cell,
// with no check box, icon, focus frame, editor or wrapping, on the Fusion
// style or a proxy over it. Returns false, having painted nothing, for any other cell: the
// caller paints that one through the style.
bool PaintPlainCell(QPainter* painter, const QStyleOptionViewItem& cell);

}  // namespace expcalc
