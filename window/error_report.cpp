#include "error_report.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>

namespace expcalc {

namespace {

const QChar kEllipsis(0x2026);

// Where a word longer than a line is broken.
constexpr qsizetype kLongWordLength = kErrorBoxLineLength * 2 / 3;

// Where a cut at `at` keeps a surrogate pair whole.
qsizetype PairSafe(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}

// One line of a message as lines of at most kErrorBoxLineLength characters,
// broken at blanks; appends to `out`, and stops once it holds `maxLines`.
void AppendWrapped(const QString& line, QStringList& out, qsizetype maxLines) {
    qsizetype start = 0;
    while (line.size() - start > kErrorBoxLineLength && out.size() < maxLines) {
        qsizetype cut = line.lastIndexOf(QLatin1Char(' '), start + kErrorBoxLineLength);
        if (cut > start) {
            out.append(line.mid(start, cut - start));
            start = cut + 1;
            continue;
        }
        // One long word: a path breaks after a folder in the second half of
        // the line, anything else a little before the limit, as a word of
        // wide letters is wider than a line of words.
        cut = line.lastIndexOf(QLatin1Char('/'), start + kLongWordLength - 1);
        cut = cut > start + kLongWordLength / 2 ? cut + 1 : PairSafe(line, start + kLongWordLength);
        out.append(line.mid(start, cut - start));
        start = cut;
    }
    if (out.size() < maxLines) {
        out.append(line.mid(start));
    }
}

}  // namespace

QString ErrorMessageText(const QString& errorText) {
    QString text = errorText;
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) {
        text += QLatin1Char('.');
    }
    return text;
}

const QString kMoreInDetailsLine = QStringLiteral("\u2026 more under Show Details");

TErrorBoxText BoundedErrorBoxText(const QString& text) {
    // Beyond what the details hold, a text of any size is never looked at.
    const QString considered = text.left(PairSafe(text, kErrorDetailsLength));
    // One line more than fits tells whether anything is left out.
    QStringList lines;
    for (const QString& line : considered.split(QLatin1Char('\n'))) {
        AppendWrapped(line, lines, kErrorBoxLines + 1);
        if (lines.size() > kErrorBoxLines) {
            break;
        }
    }
    const bool cut = lines.size() > kErrorBoxLines || considered.size() < text.size();
    if (cut) {
        lines.resize(std::min<qsizetype>(lines.size(), kErrorBoxLines - 1));
        lines.append(kMoreInDetailsLine);
    }
    TErrorBoxText box{lines.join(QLatin1Char('\n')), QString()};
    if (cut) {
        box.Details = considered.size() < text.size() ? considered + kEllipsis : text;
    }
    return box;
}

std::unique_ptr<QMessageBox> CreateErrorBox(const QString& text) {
    const TErrorBoxText shown = BoundedErrorBoxText(text);
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                                             QString(), QMessageBox::Ok);
    // Names from the data files are text, never markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(shown.Text);
    if (!shown.Details.isEmpty()) {
        box->setDetailedText(shown.Details);
    }
    return box;
}

void ShowErrorBox(const QString& text) {
    CreateErrorBox(text)->exec();
}

}  // namespace expcalc
