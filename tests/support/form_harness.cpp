#include "support/form_harness.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

#include "data/data_folder.h"
#include "extras/desktop_extras.h"

namespace expcalc::test {

TDataDir::TDataDir(const QString& fixture) {
    if (!dir_.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
    if (!fixture.isEmpty()) {
        const QDir source(QDir::isAbsolutePath(fixture) ? fixture
                                                        : QStringLiteral(EXPCALC_WINDOW_FIXTURES "/") + fixture);
        const QStringList files = source.entryList(QDir::Files);
        if (files.isEmpty()) {
            throw std::runtime_error("empty fixture folder: " + fixture.toStdString());
        }
        for (const QString& name : files) {
            QFile::copy(source.filePath(name), QDir(dir_.path()).filePath(name));
        }
    }
}

std::filesystem::path TDataDir::LocalPath() const {
    return QFile::encodeName(dir_.path()).toStdString();
}

namespace {

template <class Control>
Control* Find(QObject& form, const QString& name) {
    auto* control = form.findChild<Control*>(name);
    if (control == nullptr) {
        throw std::runtime_error("no control " + name.toStdString());
    }
    return control;
}

}  // namespace

TFormControls::TFormControls(TTExpCalcForm& form, TInfoPage info)
    : Window(&form),
      ComboBox1(Find<QComboBox>(form, QStringLiteral("ComboBox1"))),
      ComboBox2(Find<QComboBox>(form, QStringLiteral("ComboBox2"))),
      Label3(Find<QLabel>(form, QStringLiteral("Label3"))),
      Label4(Find<QLabel>(form, QStringLiteral("Label4"))),
      Label18(Find<QLabel>(form, QStringLiteral("Label18"))),
      PageControl1(Find<QTabWidget>(form, QStringLiteral("PageControl1"))),
      TabSheet1(Find<QWidget>(form, QStringLiteral("TabSheet1"))),
      TabSheet2(Find<QWidget>(form, QStringLiteral("TabSheet2"))),
      ListView1(Find<QTreeWidget>(form, QStringLiteral("ListView1"))),
      Button1(Find<QPushButton>(form, QStringLiteral("Button1"))),
      PopupMenu1(Find<QMenu>(form, QStringLiteral("PopupMenu1"))),
      Copy1(Find<QAction>(form, QStringLiteral("Copy1"))) {
    for (int number = 1; number < kHPLowEdit; ++number) {
        Edit[static_cast<std::size_t>(number)] = Find<QLineEdit>(form, QStringLiteral("Edit%1").arg(number));
    }
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        UpDown[row] = Find<TUpDown>(form, QStringLiteral("UpDown%1").arg(row + 1));
    }
    if (info == TInfoPage::Built) {
        form.InfoPage();
        FindInfoFigures();
    }
}

void TFormControls::FindInfoFigures() {
    for (int number = kHPLowEdit; number <= kLastEdit; ++number) {
        Edit[static_cast<std::size_t>(number)] = Find<QLineEdit>(*Window, QStringLiteral("Edit%1").arg(number));
    }
}

std::unique_ptr<TTExpCalcForm> StartCalculator(const std::filesystem::path& folder, QStringList& errors,
                                               TExtras extras) {
    // As the program starts in the folder: files named by their names.
    auto form = std::make_unique<TTExpCalcForm>(LoadDataFolder(folder, TFileNaming::FileName),
                                                [&errors](const QString& text) { errors.push_back(text); });
    if (extras == TExtras::Attached) {
        AttachDesktopExtras(form->PlanView());
    }
    form->show();
    return form;
}

TFormHarness::TFormHarness(const QString& fixture, TExtras extras, TInfoPage info)
    : dir_(std::make_unique<TDataDir>(fixture)) {
    form_ = StartCalculator(dir_->LocalPath(), errors_, extras);
    controls_ = std::make_unique<TFormControls>(*form_, info);
    QApplication::setActiveWindow(form_.get());
}

TFormHarness::~TFormHarness() = default;

std::vector<TRaceData> TFormHarness::Races() const {
    return LoadDataFolder(dir_->LocalPath()).Races.records;
}

std::vector<TClassData> TFormHarness::Classes() const {
    return LoadDataFolder(dir_->LocalPath()).Classes.records;
}

QString TFormHarness::Text(int editNumber) const {
    return controls_->Edit.at(static_cast<std::size_t>(editNumber))->text();
}

TCurrentEdit* TFormHarness::Current(int row) const {
    return controls_->Current(row);
}

QTreeWidgetItem* TFormHarness::SelectedRow() const {
    const QList<QTreeWidgetItem*> rows = controls_->ListView1->selectedItems();
    return rows.isEmpty() ? nullptr : rows.front();
}

int TFormHarness::SelectedLevel() const {
    const QTreeWidgetItem* row = SelectedRow();
    return row == nullptr ? 0 : row->data(0, Qt::UserRole).toInt();
}

TCurrentEdit* TFormControls::Current(int row) const {
    return static_cast<TCurrentEdit*>(
        Edit.at(static_cast<std::size_t>(AttributeEdits(static_cast<std::size_t>(row)).Current)));
}

void TFormControls::ChooseRace(int index) {
    ComboBox1->setCurrentIndex(index);
    emit ComboBox1->activated(index);
}

void TFormControls::ChooseClass(int index) {
    ComboBox2->setCurrentIndex(index);
    emit ComboBox2->activated(index);
}

void TFormControls::ClickLevel(int level) {
    QTreeWidget* list = ListView1;
    QTreeWidgetItem* item = list->topLevelItem(level - 1);
    if (item == nullptr) {
        throw std::runtime_error("no chart row for level " + std::to_string(level));
    }
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

void TFormControls::TypeInto(int row, const QString& keys) {
    TCurrentEdit* edit = Current(row);
    edit->setFocus();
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

void TFormControls::ClickArrow(int row, bool up) {
    TUpDown* upDown = UpDown.at(static_cast<std::size_t>(row));
    const QPoint where(upDown->width() / 2, up ? upDown->height() / 4 : upDown->height() * 3 / 4);
    QTest::mouseClick(upDown, Qt::LeftButton, Qt::NoModifier, where);
}

}  // namespace expcalc::test
