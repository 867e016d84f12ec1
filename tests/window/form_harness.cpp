/*
 * Sets up a test window over its own copy of a fixture's data. TDataDir copies a fixture folder's
 * files into a temporary folder and makes that the working directory, putting the previous one
 * back when it is destroyed. TFormHarness creates the TDataDir before it builds the form, so the
 * form starts inside the copied data. It then shows and activates the form and collects the errors
 * the form reports. Its helpers read edits by number, find the chart's selection, and drive the
 * combo boxes, chart rows, Current edits and arrows as a user would.
 */
#include "form_harness.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

namespace expcalc::test {

TDataDir::TDataDir(const QString& fixture) : previous_(QDir::currentPath()) {
    if (!dir_.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
    // A relative fixture name is looked up under EXPCALC_WINDOW_FIXTURES, and an absolute path is
    // used as given.
    const QDir source(QDir::isAbsolutePath(fixture) ? fixture
                                                    : QStringLiteral(EXPCALC_WINDOW_FIXTURES "/") + fixture);
    const QStringList files = source.entryList(QDir::Files);
    // A missing folder also lists no files, so a misspelled fixture throws here instead of
    // starting a window with no data.
    if (files.isEmpty()) {
        throw std::runtime_error("empty fixture folder: " + fixture.toStdString());
    }
    for (const QString& name : files) {
        QFile::copy(source.filePath(name), QDir(dir_.path()).filePath(name));
    }
    QDir::setCurrent(dir_.path());
}

TDataDir::~TDataDir() {
    QDir::setCurrent(previous_);
}

TFormHarness::TFormHarness(const QString& fixture) : dir_(std::make_unique<TDataDir>(fixture)) {
    // The form is built in the body, after dir_, so it reads its files from the temporary working
    // folder. Each error text it reports is appended to errors_.
    form_ = std::make_unique<TTExpCalcForm>([this](const QString& text) { errors_.push_back(text); });
    form_->show();
    QApplication::setActiveWindow(form_.get());
}

TFormHarness::~TFormHarness() = default;

QString TFormHarness::Text(int editNumber) const {
    return form_->Edit.at(static_cast<std::size_t>(editNumber))->text();
}

TCurrentEdit* TFormHarness::Current(int row) const {
    // The Current edit of attribute row r is edit 3 + 4r: row 0 gives Edit3 and row 5 gives
    // Edit23.
    return static_cast<TCurrentEdit*>(form_->Edit.at(static_cast<std::size_t>(3 + 4 * row)));
}

QTreeWidgetItem* TFormHarness::SelectedRow() const {
    const QList<QTreeWidgetItem*> rows = form_->ListView1->selectedItems();
    return rows.isEmpty() ? nullptr : rows.front();
}

int TFormHarness::SelectedLevel() const {
    const QTreeWidgetItem* row = SelectedRow();
    return row == nullptr ? 0 : row->data(0, Qt::UserRole).toInt();
}

void TFormHarness::ChooseRace(int index) {
    form_->ComboBox1->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the form's
    // handler for a user's choice.
    emit form_->ComboBox1->activated(index);
}

void TFormHarness::ChooseClass(int index) {
    form_->ComboBox2->setCurrentIndex(index);
    emit form_->ComboBox2->activated(index);
}

void TFormHarness::ClickLevel(int level) {
    QTreeWidget* list = form_->ListView1;
    // Level n is row n - 1, so level 0 or level 201 finds no item and throws.
    QTreeWidgetItem* item = list->topLevelItem(level - 1);
    if (item == nullptr) {
        throw std::runtime_error("no chart row for level " + std::to_string(level));
    }
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

void TFormHarness::TypeInto(int row, const QString& keys) {
    TCurrentEdit* edit = Current(row);
    edit->setFocus();
    // End followed by Shift+Home selects the whole text, so the typed keys replace it. A QChar(8)
    // in keys is sent as Backspace.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    for (const QChar key : keys) {
        if (key == QChar(8)) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(edit, QString(key));
        }
    }
}

void TFormHarness::ClickArrow(int row, bool up) {
    TUpDown* upDown = form_->UpDown.at(static_cast<std::size_t>(row));
    // The click lands a quarter of the way down for the up arrow and three quarters of the way
    // down for the down arrow.
    const QPoint where(upDown->width() / 2, up ? upDown->height() / 4 : upDown->height() * 3 / 4);
    QTest::mouseClick(upDown, Qt::LeftButton, Qt::NoModifier, where);
}

}  // namespace expcalc::test
