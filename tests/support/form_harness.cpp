/*
 * Starts and drives the calculator form for GUI tests. TFormHarness owns a scratch folder, the
 * form, and a TFormControls that looks up each named control and throws if one is missing. Errors
 * the form reports go into errors_ instead of being shown. Either the fixture constructor copies
 * files and calls Start at once, or the default constructor leaves the folder empty so a test can
 * call Write or CopyFixture before Start. The controls act as a user would, through QTest clicks
 * and keys or by choosing a combo item and emitting activated. The XML helpers build data files
 * with many records.
 */
#include "support/form_harness.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <stdexcept>

#include "data/data_folder.h"
#include "extras/desktop_extras.h"

namespace expcalc::test {

namespace {

// Entries("races", "<race>…</race>\n") gives "<?xml
// version=\"1.0\"?>\n<races>\n<race>…</race>\n</races>\n".
std::string Entries(const char* root, const std::string& entries) {
    return std::string("<?xml version=\"1.0\"?>\n<") + root + ">\n" + entries + "</" + root + ">\n";
}

// findChild searches all descendants by object name. Throwing makes a renamed control show up as a
// clear test failure instead of a null dereference later on.
template <class Control>
Control* Find(QObject& form, const QString& name) {
    auto* control = form.findChild<Control*>(name);
    if (control == nullptr) {
        throw std::runtime_error("no control " + name.toStdString());
    }
    return control;
}

}  // namespace

QString QtPath(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

QString WindowFixture(const QString& name) {
    return QStringLiteral(EXPCALC_WINDOW_FIXTURES "/") + name;
}

QString ExtrasFixture(const QString& name) {
    return QStringLiteral(EXPCALC_EXTRAS_FIXTURES "/") + name;
}

// A relative name resolves under the window tests' fixtures. encodeName turns the QString back
// into local 8-bit bytes for std::filesystem.
void CopyFixtureFolder(const QString& fixture, const TScratchDir& dir) {
    if (!fixture.isEmpty()) {
        dir.CopyFilesOf(
            QFile::encodeName(QDir::isAbsolutePath(fixture) ? fixture : WindowFixture(fixture)).toStdString());
    }
}

std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(EXPCALC_FIXTURE_DIR) / name;
}

// Every race has the same figures and only the 1-based name differs, so count 3 gives "Race 1" to
// "Race 3". Count 0 gives an empty <races> root.
std::string ManyRaces(int count) {
    std::string entries;
    for (int i = 1; i <= count; ++i) {
        entries += "<race><name>Race " + std::to_string(i) +
                   "</name><chart>10</chart><cp>40</cp><hpperlevel>4</hpperlevel>"
                   "<basestr>40</basestr><maxstr>100</maxstr><baseint>40</baseint><maxint>100</maxint>"
                   "<basewil>40</basewil><maxwil>100</maxwil><baseagl>40</baseagl><maxagl>100</maxagl>"
                   "<basehea>40</basehea><maxhea>100</maxhea><basecha>40</basecha><maxcha>100</maxcha></race>\n";
    }
    return Entries("races", entries);
}

std::string ManyClasses(int count) {
    std::string entries;
    for (int i = 1; i <= count; ++i) {
        entries += "<class><name>Class " + std::to_string(i) +
                   "</name><chart>100</chart><minhp>3</minhp><maxhp>6</maxhp><titletext>1</titletext></class>\n";
    }
    return Entries("classes", entries);
}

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
    // Edits 1 to kHPLowEdit - 1 exist as soon as the form does. Edit[0] stays nullptr because
    // numbering starts at 1.
    for (int number = 1; number < kHPLowEdit; ++number) {
        Edit[static_cast<std::size_t>(number)] = Find<QLineEdit>(form, QStringLiteral("Edit%1").arg(number));
    }
    // Row 0 uses UpDown1: object names are 1-based, rows are 0-based.
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        UpDown[row] = Find<TUpDown>(form, QStringLiteral("UpDown%1").arg(row + 1));
    }
    // InfoPage() builds the Info page's figures so they can be found now. With AsShown, the
    // entries from kHPLowEdit upward stay nullptr until FindInfoFigures.
    if (info == TInfoPage::Built) {
        form.InfoPage();
        FindInfoFigures();
    }
}

void TFormControls::FindInfoFigures() {
    // Each edit from kHPLowEdit to kLastEdit inclusive must exist, or Find throws.
    for (int number = kHPLowEdit; number <= kLastEdit; ++number) {
        Edit[static_cast<std::size_t>(number)] = Find<QLineEdit>(*Window, QStringLiteral("Edit%1").arg(number));
    }
}

TFormHarness::TFormHarness() = default;

TFormHarness::TFormHarness(const QString& fixture, TExtras extras, TInfoPage info) {
    CopyFixtureFolder(fixture, dir_);
    Start(extras, info);
}

TFormHarness::~TFormHarness() = default;

void TFormHarness::Write(const std::string& fileName, const std::string& bytes) const {
    // Binary mode keeps the bytes exactly as given. The temporary stream is flushed and closed at
    // the end of the statement, and any existing file is truncated.
    std::ofstream(Dir() / fileName, std::ios::binary) << bytes;
}

void TFormHarness::CopyFixture(const std::string& fixture, const std::string& fileName) const {
    // With default options copy_file throws if fileName already exists in Dir().
    std::filesystem::copy_file(FixturePath(fixture), Dir() / fileName);
}

// Extras are attached before the form is shown. The controls are looked up after showing, and the
// form becomes the active window so key clicks reach it.
TFormControls& TFormHarness::Start(TExtras extras, TInfoPage info) {
    // As the program starts in the folder: files named by their names.
    form_ = std::make_unique<TTExpCalcForm>(LoadDataFolder(Dir(), TFileNaming::FileName),
                                            [this](const QString& text) { errors_.push_back(text); });
    if (extras == TExtras::Attached) {
        AttachDesktopExtras(form_->PlanView());
    }
    form_->show();
    controls_ = std::make_unique<TFormControls>(*form_, info);
    QApplication::setActiveWindow(form_.get());
    return *controls_;
}

std::vector<TRaceData> TFormHarness::Races() const {
    // Reads the folder from disk on each call, independent of what the window loaded.
    return LoadDataFolder(Dir()).Races.records;
}

std::vector<TClassData> TFormHarness::Classes() const {
    return LoadDataFolder(Dir()).Classes.records;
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
    // The level is stored in column 0 under Qt::UserRole. A missing or non-integer value also
    // gives 0.
    return row == nullptr ? 0 : row->data(0, Qt::UserRole).toInt();
}

TCurrentEdit* TFormControls::Current(int row) const {
    // AttributeEdits maps the row to the number of its Current edit. The cast relies on that edit
    // being a TCurrentEdit.
    return static_cast<TCurrentEdit*>(
        Edit.at(static_cast<std::size_t>(AttributeEdits(static_cast<std::size_t>(row)).Current)));
}

void TFormControls::ChooseRace(int index) {
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted here to run the same handler a user's pick does.
    ComboBox1->setCurrentIndex(index);
    emit ComboBox1->activated(index);
}

void TFormControls::ChooseClass(int index) {
    ComboBox2->setCurrentIndex(index);
    emit ComboBox2->activated(index);
}

void TFormControls::ClickLevel(int level) {
    QTreeWidget* list = ListView1;
    // Levels are 1-based, so level 1 is top-level item 0. A level past the last row throws.
    QTreeWidgetItem* item = list->topLevelItem(level - 1);
    if (item == nullptr) {
        throw std::runtime_error("no chart row for level " + std::to_string(level));
    }
    // Scrolling first keeps the item's rectangle inside the viewport; a click outside it would
    // miss the row.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

void TFormControls::TypeInto(int row, const QString& keys) {
    TCurrentEdit* edit = Current(row);
    edit->setFocus();
    // End, then Shift+Home, selects the whole text so the first typed key replaces it. A QChar(8)
    // in keys presses Backspace instead of typing.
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
    // Upper half for up and lower half for down: at height 20 the click lands at y 5 or y 15.
    const QPoint where(upDown->width() / 2, up ? upDown->height() / 4 : upDown->height() * 3 / 4);
    QTest::mouseClick(upDown, Qt::LeftButton, Qt::NoModifier, where);
}

void TFormHarness::Step(int row, bool up) {
    TCurrentEdit* edit = Current(row);
    edit->setFocus();
    QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
}

QAction* TFormHarness::Action(const QString& objectName) {
    auto* action = form_->findChild<QAction*>(objectName);
    if (action == nullptr) {
        throw std::runtime_error("no action " + objectName.toStdString());
    }
    return action;
}

QString TFormHarness::CopiedSummary() {
    // Cleared first, so a command that copies nothing leaves empty text instead of an earlier
    // copy.
    QApplication::clipboard()->clear();
    auto* command = form_->findChild<QAction*>(QStringLiteral("CopySummary"));
    if (command == nullptr) {
        // Returned instead of thrown, so the test's comparison fails and prints this text.
        return QStringLiteral("(no CopySummary command)");
    }
    command->trigger();
    return QApplication::clipboard()->text();
}

QString ClipboardText() {
    return QApplication::clipboard()->text();
}

void SetClipboardMarker() {
    QApplication::clipboard()->setText(kClipboardMarker);
}

}  // namespace expcalc::test
