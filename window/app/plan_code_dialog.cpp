/*
 * A dialog with one line edit for a plan code, a label judging it, and Open and Cancel buttons.
 * Check runs on every edit. It parses the text with ParsePlanCode and shows either the race, class
 * and level of a code that reads or the parse error's message. It also sets reads_, which alone
 * enables Open. The caller reads Code and CodeReads after the dialog closes.
 */
#include "app/plan_code_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/display_text.h"
#include "data/plan_code.h"
#include "text/figure_text.h"

namespace expcalc {

TPlanCodeDialog::TPlanCodeDialog(QWidget* parent)
    : QDialog(parent),
      edit_(new QLineEdit),
      verdict_(new QLabel),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel)) {
    setObjectName(QStringLiteral("OpenPlanCodeDialog"));
    setWindowTitle(QStringLiteral("Open Plan Code"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("&Plan code:"));
    caption->setBuddy(edit_);
    edit_->setObjectName(QStringLiteral("PlanCodeEdit"));
    edit_->setClearButtonEnabled(true);
    // Room for a code without a note.
    constexpr int kEditWidth = 420;
    edit_->setMinimumWidth(kEditWidth);
    // One character over kPlanCodeMaxChars. A longer paste is cut by the edit to one past the cap
    // rather than to the cap itself, so the text checked is never a silently shortened code of
    // allowed length.
    edit_->setMaxLength(static_cast<int>(kPlanCodeMaxChars) + 1);
    verdict_->setObjectName(QStringLiteral("PlanCodeVerdict"));
    verdict_->setWordWrap(true);
    // Plain text, so an error message quoting pasted text is never read as rich text.
    verdict_->setTextFormat(Qt::PlainText);
    layout->addWidget(caption);
    layout->addWidget(edit_);
    layout->addWidget(verdict_);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edit_, &QLineEdit::textChanged, this, &TPlanCodeDialog::Check);
    // Run once here so the empty line's hint shows and Open starts disabled.
    Check();
}

QString TPlanCodeDialog::Code() const {
    return edit_->text();
}

QString TPlanCodeDialog::Verdict() const {
    return verdict_->text();
}

void TPlanCodeDialog::Check() {
    const std::string code = edit_->text().toStdString();
    // Reset first, so a code that throws leaves Open disabled.
    reads_ = false;
    // Only the emptiness test trims; the untrimmed text, as UTF-8, is what is parsed.
    if (edit_->text().trimmed().isEmpty()) {
        verdict_->setText(QStringLiteral("Paste a plan code: one line starting \"expcalc1:\"."));
    } else {
        try {
            const TPlanFile plan = ParsePlanCode(code);
            reads_ = true;
            verdict_->setText(QStringLiteral("%1 %2 at level %3.")
                                  .arg(QString::fromStdString(DisplayName(plan.Race)),
                                       QString::fromStdString(DisplayName(plan.Class)), FigureText(plan.Level)));
        } catch (const PlanFileError& error) {
            // Only PlanFileError is caught; the verdict is its message with a full stop added.
            verdict_->setText(QString::fromUtf8(error.what()) + QLatin1Char('.'));
        }
    }
    buttons_->button(QDialogButtonBox::Open)->setEnabled(reads_);
}

}  // namespace expcalc
