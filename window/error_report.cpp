#include "error_report.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>

namespace expcalc {

namespace {

const QChar kEllipsis(0x2026);

// Where a cut at `at` keeps a surrogate pair whole.
qsizetype PairSafe(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}

// A line of at most kErrorBoxLineLength characters: its start and its end
// with "…" between them.
QString ShortLine(const QString& line) {
    if (line.size() <= kErrorBoxLineLength) {
        return line;
    }
    const qsizetype keep = kErrorBoxLineLength - 1;
    const qsizetype headEnd = PairSafe(line, keep / 2);
    const qsizetype tailStart = PairSafe(line, line.size() - (keep - keep / 2));
    return line.left(headEnd) + kEllipsis + line.mid(tailStart);
}

}  // namespace

QString ErrorMessageText(const QString& errorText) {
    QString text = errorText;
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) {
        text += QLatin1Char('.');
    }
    return text;
}

TErrorBoxText BoundedErrorBoxText(const QString& text) {
    // Beyond what the details hold, a text of any size is never looked at.
    QStringList lines = text.left(kErrorDetailsLength).split(QLatin1Char('\n'));
    bool cut = text.size() > kErrorDetailsLength || lines.size() > kErrorBoxLines;
    if (lines.size() > kErrorBoxLines) {
        lines.resize(kErrorBoxLines - 1);
        lines.append(QString(kEllipsis));
    }
    for (QString& line : lines) {
        const QString shortened = ShortLine(line);
        cut = cut || shortened.size() != line.size();
        line = shortened;
    }
    TErrorBoxText box{lines.join(QLatin1Char('\n')), QString()};
    if (cut) {
        box.Details =
            text.size() > kErrorDetailsLength ? text.left(PairSafe(text, kErrorDetailsLength)) + kEllipsis : text;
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
