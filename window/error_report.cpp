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

// The lines a message box would show, each with what joins it to the next:
// a blank where the box's own wrapping breaks a line (the text keeps the
// blank, so that the box wraps once, to its own width, and a screen reader
// reads a sentence whole), a line break where the text has one or where a
// word longer than a line (a path) has to be broken.
struct TShownLines {
    QStringList Lines;
    QList<QChar> After;  // what follows Lines[i] in the text shown
    qsizetype Count() const { return Lines.size(); }
    void Append(const QString& line, QChar after) {
        Lines.append(line);
        After.append(after);
    }
};

// One line of a message as lines of at most kErrorBoxLineLength characters,
// broken at blanks; appends to `out`, and stops once it holds `maxLines`.
void AppendWrapped(const QString& line, TShownLines& out, qsizetype maxLines) {
    qsizetype start = 0;
    while (line.size() - start > kErrorBoxLineLength && out.Count() < maxLines) {
        qsizetype cut = line.lastIndexOf(QLatin1Char(' '), start + kErrorBoxLineLength);
        if (cut > start) {
            out.Append(line.mid(start, cut - start), QLatin1Char(' '));
            start = cut + 1;
            continue;
        }
        // One long word: a path breaks after a folder in the second half of
        // the line, anything else a little before the limit, as a word of
        // wide letters is wider than a line of words.
        cut = line.lastIndexOf(QLatin1Char('/'), start + kLongWordLength - 1);
        cut = cut > start + kLongWordLength / 2 ? cut + 1 : PairSafe(line, start + kLongWordLength);
        out.Append(line.mid(start, cut - start), QLatin1Char('\n'));
        start = cut;
    }
    if (out.Count() < maxLines) {
        out.Append(line.mid(start), QLatin1Char('\n'));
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
    TShownLines lines;
    for (const QString& line : considered.split(QLatin1Char('\n'))) {
        AppendWrapped(line, lines, kErrorBoxLines + 1);
        if (lines.Count() > kErrorBoxLines) {
            break;
        }
    }
    const bool cut = lines.Count() > kErrorBoxLines || considered.size() < text.size();
    if (cut) {
        const qsizetype kept = std::min<qsizetype>(lines.Count(), kErrorBoxLines - 1);
        lines.Lines.resize(kept);
        lines.After.resize(kept);
        lines.Append(kMoreInDetailsLine, QLatin1Char('\n'));
        if (kept > 0) {
            lines.After[kept - 1] = QLatin1Char('\n');
        }
    }
    QString shown;
    for (qsizetype k = 0; k < lines.Count(); ++k) {
        shown += lines.Lines[k];
        if (k + 1 < lines.Count()) {
            shown += lines.After[k];
        }
    }
    TErrorBoxText box{shown, QString()};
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
