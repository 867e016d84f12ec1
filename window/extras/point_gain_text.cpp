/*
 * Turns point gains into hint text: SignedText writes each change, GainChangesText joins the
 * changes of the figures a row moves for the class, and PointGainHint puts the next point and the
 * way to the maximum on two lines.
 */
#include "extras/point_gain_text.h"

#include <QStringList>

#include "text/figure_text.h"

namespace expcalc {

QString SignedText(std::int64_t change) {
    // Only positive changes get a plus: 12 gives "+12", while 0 and negative changes are written
    // as FigureText writes them.
    return change > 0 ? QStringLiteral("+") + FigureText(change) : FigureText(change);
}

QString GainChangesText(const TPointGain& gain, std::size_t row, const TClassData& cls) {
    QStringList parts;
    for (std::size_t figure = 0; figure < kGainFigures; ++figure) {
        const auto which = static_cast<TGainFigure>(figure);
        if (RowMoves(row, cls, which)) {
            parts << QStringLiteral("%1 %2").arg(
                QString::fromUtf8(GainFigureCaption(which).data(),
                                  static_cast<qsizetype>(GainFigureCaption(which).size())),
                SignedText(gain.Changes[figure]));
        }
    }
    return parts.isEmpty() ? QStringLiteral("no figure of the Info page") : parts.join(QStringLiteral(", "));
}

QString PointGainHint(const TCharacterPlan& plan, std::size_t row) {
    const TPointGain next = PointGain(plan, row, 1);
    // The call with 1 costs the next point; when that point is not possible the hint is empty and
    // the call with 0 is never made.
    if (!next.Possible) {
        return {};
    }
    const TPointGain top = PointGain(plan, row, 0);
    return QStringLiteral("Next point, to %1: %2\nUp to the maximum of %3: %4")
        .arg(FigureText(next.To), GainChangesText(next, row, *plan.Class), FigureText(top.To),
             GainChangesText(top, row, *plan.Class));
}

}  // namespace expcalc
