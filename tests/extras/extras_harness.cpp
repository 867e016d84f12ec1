/*
 * Builds a test fixture around the calculator window. The constructor copies every file of a
 * fixture folder into a temporary directory and makes that directory current. It then creates the
 * window with an error callback that appends to a list, attaches the desktop extras, shows the
 * window and activates it. The destructor destroys the window before it restores the previous
 * directory. The input helpers set a widget's state and then emit the signal or send the keys a
 * user would, so the window's own handlers run.
 */
#include "extras_harness.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

#include "desktop_extras.h"

namespace expcalc::test {

TExtrasHarness::TExtrasHarness(const QString& folder) : previousDir_(QDir::currentPath()) {
    // A relative name is resolved under the fixture root, so "plan" becomes
    // EXPCALC_EXTRAS_FIXTURES "/plan".
    const QDir source(QDir::isAbsolutePath(folder) ? folder : QStringLiteral(EXPCALC_EXTRAS_FIXTURES "/") + folder);
    const QStringList files = source.entryList(QDir::Files);
    // A missing folder gives an empty file list, so it throws here before any window exists, just
    // as an invalid temporary directory does.
    if (!dir_.isValid() || files.isEmpty()) {
        throw std::runtime_error("no data files for " + folder.toStdString());
    }
    for (const QString& name : files) {
        QFile::copy(source.filePath(name), QDir(dir_.path()).filePath(name));
    }
    QDir::setCurrent(dir_.path());
    form_ = std::make_unique<TTExpCalcForm>([this](const QString& text) { errors_.push_back(text); });
    AttachDesktopExtras(*form_);
    form_->show();
    QApplication::setActiveWindow(form_.get());
}

TExtrasHarness::~TExtrasHarness() {
    form_.reset();
    QDir::setCurrent(previousDir_);
}

QAction* TExtrasHarness::Action(const QString& objectName) const {
    auto* action = form_->findChild<QAction*>(objectName);
    if (action == nullptr) {
        throw std::runtime_error("no action " + objectName.toStdString());
    }
    return action;
}

void TExtrasHarness::ChooseRace(int index) {
    form_->ComboBox1->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, because Qt sends that signal only for a user's
    // choice, so it is emitted by hand to reach the connected handlers.
    emit form_->ComboBox1->activated(index);
}

void TExtrasHarness::ChooseClass(int index) {
    form_->ComboBox2->setCurrentIndex(index);
    emit form_->ComboBox2->activated(index);
}

void TExtrasHarness::ClickLevel(int level) {
    QTreeWidget* list = form_->ListView1;
    // Levels are 1-based, so level 10 is top-level item 9.
    QTreeWidgetItem* item = list->topLevelItem(level - 1);
    if (item == nullptr) {
        throw std::runtime_error("no chart row for level " + std::to_string(level));
    }
    // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on the
    // item.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

QLineEdit* TExtrasHarness::Current(int row) const {
    // Each row owns four consecutive edits starting at index 1 (Base, Max, Current, Used), so
    // Current is 3 + 4 * row: row 0 gives Edit[3] and row 4 gives Edit[19].
    return form_->Edit.at(static_cast<std::size_t>(3 + 4 * row));
}

void TExtrasHarness::TypeInto(int row, const QString& digits) {
    QLineEdit* edit = Current(row);
    edit->setFocus();
    // Selecting everything makes the typed digits replace the old text instead of being inserted
    // into it.
    edit->selectAll();
    QTest::keyClicks(edit, digits);
}

void TExtrasHarness::Step(int row, bool up) {
    QLineEdit* edit = Current(row);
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
