#include "error_report.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace expcalc {

QString ErrorMessageText(const QString& errorText) {
    QString text = errorText;
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) {
        text += QLatin1Char('.');
    }
    return text;
}

void ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
    box.exec();
}

}  // namespace expcalc
