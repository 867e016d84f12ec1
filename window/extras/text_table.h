#pragma once
// Plain-text tables with aligned columns, for text that is pasted into
// mails and forum posts (read in a fixed-width font).

#include <QList>
#include <QString>
#include <QStringList>

namespace expcalc {

enum class TColumnAlign { Left, Right };

// One line per row, each ending in "\n": every column padded to its widest
// cell, columns two blanks apart, no blanks at the end of a line. Rows may
// have fewer cells than there are columns; columns beyond `aligns` are
// left-aligned.
QString AlignedColumns(const QList<QStringList>& rows, const QList<TColumnAlign>& aligns);

}  // namespace expcalc
