/*
 * Runs the calculator form of TFormHarness with the desktop extras attached, on a fixture folder
 * of the extras' tests. It adds a lookup for the extras' commands by object name, an Up or Down
 * key press in a row's Current edit, and reading or marking the clipboard.
 */
#include "support/extras_harness.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <stdexcept>

namespace expcalc::test {

// A relative name is joined to the extras' fixture folder, so "basic" becomes
// EXPCALC_EXTRAS_FIXTURES "/basic".
TExtrasHarness::TExtrasHarness(const QString& folder)
    : TFormHarness(QDir::isAbsolutePath(folder) ? folder : QStringLiteral(EXPCALC_EXTRAS_FIXTURES "/") + folder,
                   TExtras::Attached) {}

QAction* TExtrasHarness::Action(const QString& objectName) {
    auto* action = Window().findChild<QAction*>(objectName);
    if (action == nullptr) {
        throw std::runtime_error("no action " + objectName.toStdString());
    }
    return action;
}

void TExtrasHarness::Step(int row, bool up) {
    TCurrentEdit* edit = Current(row);
    edit->setFocus();
    QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
}

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

void SetClipboardMarker() {
    QGuiApplication::clipboard()->setText(kClipboardMarker);
}

}  // namespace expcalc::test
