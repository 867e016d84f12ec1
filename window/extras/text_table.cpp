/*
 * Pads cells into columns in two passes: the first finds each column's widest cell over all rows,
 * and the second writes every row padded to those widths.
 */
#include "extras/text_table.h"

#include <algorithm>

namespace expcalc {

QString AlignedColumns(const QList<QStringList>& rows, const QList<TColumnAlign>& aligns) {
    QList<qsizetype> widths;
    for (const QStringList& row : rows) {
        if (widths.size() < row.size()) {
            widths.resize(row.size(), 0);
        }
        for (qsizetype column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], row[column].size());
        }
    }

    QString text;
    for (const QStringList& row : rows) {
        QString line;
        // Rows {"Level","5"} and {"Experience","1,234"} with Left, Right give widths 10 and 5, so
        // the first line is "Level" plus five blanks, two separating blanks, then "    5".
        for (qsizetype column = 0; column < widths.size(); ++column) {
            const QString cell = column < row.size() ? row[column] : QString();
            if (column > 0) {
                line += QStringLiteral("  ");
            }
            const bool right = column < aligns.size() && aligns[column] == TColumnAlign::Right;
            line += right ? cell.rightJustified(widths[column]) : cell.leftJustified(widths[column]);
        }
        // Padding of empty or left-aligned last cells is not wanted at the end.
        qsizetype end = line.size();
        while (end > 0 && line[end - 1] == QLatin1Char(' ')) {
            --end;
        }
        line.truncate(end);
        text += line + QLatin1Char('\n');
    }
    return text;
}

}  // namespace expcalc
