#include "cost_preview.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>

#include "Unit1.h"
#include "character_points.h"
#include "int32_math.h"

namespace expcalc {

TCostPreview PreviewCost(std::int16_t min, std::int16_t max, std::int16_t position, std::int32_t remaining) {
    // 16-bit bounds keep every cost far below 2^31; the differences are
    // still taken in 64 bits so that odd race ranges cannot overflow them.
    const std::int64_t paid = CPCost(min, position);
    const std::int64_t next = std::int64_t{CPCost(min, std::int32_t{position} + 1)} - paid;
    const std::int64_t toMaximum = std::max<std::int64_t>(0, std::int64_t{CPCost(min, max)} - paid);

    TCostPreview preview;
    preview.NextPoint = static_cast<std::int32_t>(next);
    preview.ToMaximum = static_cast<std::int32_t>(toMaximum);
    preview.AtMaximum = position >= max;
    preview.CoversNextPoint = std::int64_t{remaining} >= next;
    preview.CoversMaximum = std::int64_t{remaining} >= toMaximum;
    return preview;
}

QString CostPreviewText(const TCostPreview& preview, std::int16_t max, std::int32_t remaining,
                        std::int32_t level) {
    QString text = QStringLiteral("Next point: %1 CP").arg(preview.NextPoint);
    if (preview.AtMaximum) {
        text += QStringLiteral(" (at the maximum)");
    }
    text += QStringLiteral("\nUp to the maximum of %1: %2 CP").arg(max).arg(preview.ToMaximum);
    text += QStringLiteral("\nCP's Remaining at level %1: %2").arg(level).arg(remaining);
    const auto yesNo = [](bool yes) { return yes ? QStringLiteral("yes") : QStringLiteral("no"); };
    text += QStringLiteral("\nEnough for the next point: %1").arg(yesNo(preview.CoversNextPoint));
    text += QStringLiteral("\nEnough for the maximum: %1").arg(yesNo(preview.CoversMaximum));
    return text;
}

namespace {

void SetToolTipIfChanged(QWidget* widget, const QString& text) {
    if (widget->toolTip() != text) {
        widget->setToolTip(text);
    }
}

void RefreshCostPreview(const TTExpCalcForm& form) {
    // Without a race there are no ranges to reckon with.
    const bool hasRace = form.ComboBox1->currentIndex() >= 0 && !form.Races.empty();
    // The total CP used is the integer carried by the Used total's edit.
    const auto* usedTotal = qobject_cast<const TTagEdit*>(form.Edit[26]);
    const std::int32_t remaining = WrapSub(form.CPAvailable, usedTotal != nullptr ? usedTotal->Tag : 0);

    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        TUpDown* upDown = form.UpDown[row];
        QString text;
        if (hasRace) {
            const TCostPreview preview = PreviewCost(upDown->Min(), upDown->Max(), upDown->Position(), remaining);
            text = CostPreviewText(preview, upDown->Max(), remaining, form.CurrentLevel);
        }
        SetToolTipIfChanged(form.Edit[3 + 4 * row], text);
        SetToolTipIfChanged(upDown, text);
    }
}

}  // namespace

void AttachCostPreview(TTExpCalcForm& form) {
    const auto refresh = [&form] { RefreshCostPreview(form); };
    // The preview's inputs each show in an edit of their own: a position in
    // its Current edit (written after the up-down has taken it), the total
    // CP used in Edit26, the CP available at the level in Edit28. Only those
    // edits trigger a refresh, so the Info page's and the Base and Max
    // columns' writes cost nothing. A new race sets the ranges after its
    // Base and Max edits, so the race and class choices refresh once more
    // when the form has handled them (connected after its handlers).
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        QObject::connect(form.Edit[3 + 4 * row], &QLineEdit::textChanged, &form, refresh);
    }
    QObject::connect(form.Edit[26], &QLineEdit::textChanged, &form, refresh);
    QObject::connect(form.Edit[28], &QLineEdit::textChanged, &form, refresh);
    QObject::connect(form.ComboBox1, &QComboBox::activated, &form, refresh);
    QObject::connect(form.ComboBox2, &QComboBox::activated, &form, refresh);
    QObject::connect(form.ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, &form, refresh);
    refresh();
}

}  // namespace expcalc
