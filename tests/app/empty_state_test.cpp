// The first minutes: a window without data says where it looked and offers
// the ways to data; the data folder's label shows and tells its whole path.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/sample_data.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

const QString kExamples = QDir::cleanPath(QStringLiteral(EXPCALC_EXAMPLES_DIR));

TEST(EmptyState, NamesTheFolderAndTheSampleDataLoadWithOneClick) {
    TAppHarness h{QString()};
    ASSERT_EQ(h.Errors().size(), 1);
    // The message's advice reaches its end.
    EXPECT_TRUE(h.Errors().front().endsWith(QStringLiteral("Data > Open Data Folder\u2026")))
        << h.Errors().front().toStdString();

    auto* state = h.Window().findChild<QWidget*>(QStringLiteral("EmptyState"));
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->isVisible());
    EXPECT_EQ(state->geometry(), h.Form().Window->geometry());
    auto* text = state->findChild<QLabel*>(QStringLiteral("EmptyStateText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(QDir::toNativeSeparators(h.DataPath()))) << text->text().toStdString();
    auto* open = state->findChild<QPushButton*>(QStringLiteral("OpenDataFolderButton"));
    auto* sample = state->findChild<QPushButton*>(QStringLiteral("UseSampleDataButton"));
    ASSERT_TRUE(open != nullptr && sample != nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("&Open Data Folder\u2026"));
    EXPECT_TRUE(open->isVisible());
    // Run from the build tree, the program finds the repository's examples.
    EXPECT_EQ(sample->text(), QStringLiteral("&Use the Sample Data"));
    ASSERT_TRUE(sample->isVisible());

    QTest::mouseClick(sample, Qt::LeftButton);
    EXPECT_TRUE(h.Snapshot().HasPlan);
    EXPECT_EQ(h.Snapshot().RaceName, "Human");
    EXPECT_EQ(h.Window().DataFolder(), kExamples);
    EXPECT_FALSE(state->isVisible());
    EXPECT_TRUE(h.Form().Window->isEnabled());
    EXPECT_EQ(h.Errors().size(), 1);
}

// While the state shows, the keyboard reaches its buttons only, in screen
// order, and typed digits reach no hidden value.
TEST(EmptyState, KeepsTheKeyboardOnItsButtonsInScreenOrder) {
    TAppHarness h{QString()};
    h.Window().show();
    QApplication::setActiveWindow(&h.Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.Window()));
    auto* state = h.Window().findChild<QWidget*>(QStringLiteral("EmptyState"));
    ASSERT_NE(state, nullptr);
    auto* open = state->findChild<QPushButton*>(QStringLiteral("OpenDataFolderButton"));
    auto* sample = state->findChild<QPushButton*>(QStringLiteral("UseSampleDataButton"));
    ASSERT_TRUE(open != nullptr && sample != nullptr);
    EXPECT_FALSE(h.Form().Window->isEnabled());
    EXPECT_LT(open->x(), sample->x());
    EXPECT_EQ(QApplication::focusWidget(), open);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sample);
    for (int k = 0; k < 12; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(state->isAncestorOf(QApplication::focusWidget()))
            << QApplication::focusWidget()->objectName().toStdString();
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("40"));
    for (int row = 0; row < 6; ++row) {
        EXPECT_FALSE(h.Form().Current(row)->text().contains(QStringLiteral("40")));
    }
    // The mnemonic presses the button (as a click that shows, a moment later).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Snapshot().HasPlan; }, 2000));
    EXPECT_FALSE(state->isVisible());
    EXPECT_TRUE(h.Form().Window->isEnabled());
}

// A faulty data file keeps its fault on show, with a way to read it again
// once mended; a folder that disappeared is advised as such.
TEST(EmptyState, ShowsTheFaultOfAFaultyFileAndReloads) {
    TAppHarness h(QStringLiteral("race_fault"));
    auto* state = h.Window().findChild<QWidget*>(QStringLiteral("EmptyState"));
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->isVisible());
    auto* text = state->findChild<QLabel*>(QStringLiteral("EmptyStateText"));
    auto* fault = state->findChild<QLabel*>(QStringLiteral("EmptyStateFault"));
    auto* reload = state->findChild<QPushButton*>(QStringLiteral("ReloadDataButton"));
    ASSERT_TRUE(text != nullptr && fault != nullptr && reload != nullptr);
    EXPECT_FALSE(text->text().startsWith(QStringLiteral("No race and class data"))) << text->text().toStdString();
    EXPECT_TRUE(fault->isVisible());
    EXPECT_TRUE(fault->text().startsWith(QStringLiteral("Node \"cp\" not found"))) << fault->text().toStdString();
    EXPECT_TRUE(fault->text().contains(QStringLiteral("tarnrace.xml"))) << fault->text().toStdString();
    EXPECT_TRUE(reload->isVisible());
    EXPECT_EQ(reload->text(), QStringLiteral("&Reload"));

    const QString races = QDir(h.DataPath()).filePath(QStringLiteral("tarnrace.xml"));
    ASSERT_TRUE(QFile::remove(races));
    ASSERT_TRUE(QFile::copy(kExamples + "/tarnrace.xml", races));
    ASSERT_TRUE(
        QFile::copy(kExamples + "/tarnclass.xml", QDir(h.DataPath()).filePath(QStringLiteral("tarnclass.xml"))) ||
        QFile::exists(QDir(h.DataPath()).filePath(QStringLiteral("tarnclass.xml"))));
    QTest::mouseClick(reload, Qt::LeftButton);
    EXPECT_TRUE(h.Snapshot().HasPlan);
    EXPECT_FALSE(state->isVisible());
}

TEST(EmptyState, AFolderRemovedWhileRunningIsAdvisedAsGone) {
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"tarnrace.xml", "tarnclass.xml"}) {
        ASSERT_TRUE(QFile::copy(kExamples + "/" + name, folder + "/" + name));
    }
    TAppHarness h(kExamples);
    ASSERT_TRUE(h.Window().OpenDataFolder(folder));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    h.Errors().clear();
    EXPECT_FALSE(h.Window().ReloadData());
    ASSERT_EQ(h.Errors().size(), 1);
    const QString& shown = h.Errors().front();
    EXPECT_FALSE(shown.contains(QStringLiteral("Line:"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Start expcalc"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("no longer exists"))) << shown.toStdString();
}

// Installed, the sample data are in share/expcalc of the program's prefix;
// run from the build tree, they are the sources' examples; elsewhere, none.
TEST(EmptyState, SampleDataAreFoundBesideTheProgramOrInTheSources) {
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("bin")));
    const QString program = prefix.filePath("bin");
    const QString buildTree = prefix.filePath("build");
    EXPECT_EQ(SampleDataFolderFor(program, buildTree, kExamples), QString());
    EXPECT_EQ(SampleDataFolderFor(buildTree + "/window", buildTree, kExamples), kExamples);

    const QString share = prefix.filePath("share/expcalc");
    ASSERT_TRUE(QDir().mkpath(share));
    ASSERT_TRUE(QFile::copy(kExamples + "/tarnrace.xml", share + "/tarnrace.xml"));
    EXPECT_EQ(SampleDataFolderFor(program, buildTree, kExamples), QString());  // one file is not the pair
    ASSERT_TRUE(QFile::copy(kExamples + "/tarnclass.xml", share + "/tarnclass.xml"));
    EXPECT_EQ(SampleDataFolderFor(program, buildTree, kExamples), QDir::cleanPath(share));
}

TEST(FolderLabel, ShowsTheWholePathWhenItFitsAndIsInTheAccessibilityTree) {
    TAppHarness h(kExamples);
    QTest::qWait(20);
    auto* label = h.Window().findChild<QLabel*>(QStringLiteral("DataFolder"));
    ASSERT_NE(label, nullptr);
    const QString whole = QStringLiteral("Data: ") + QDir::toNativeSeparators(h.DataPath());
    EXPECT_EQ(label->text(), whole);
    // Beside the menus, not over them.
    QMenuBar* bar = h.Window().menuBar();
    for (QAction* menu : bar->actions()) {
        EXPECT_FALSE(label->geometry().intersects(bar->actionGeometry(menu).translated(bar->pos())));
    }

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&h.Window());
    ASSERT_NE(window, nullptr);
    QAccessibleInterface* found = nullptr;
    for (int i = 0; i < window->childCount(); ++i) {
        if (QAccessibleInterface* child = window->child(i); child != nullptr && child->object() == label) {
            found = child;
        }
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(QAccessible::Name), whole);

    // Too narrow for the whole path: cut on screen, whole for the tools.
    h.Window().resize(h.Window().minimumSize());
    QTest::qWait(50);
    const QString deep = h.DataPath() + "/" + QString(200, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QFile::copy(kExamples + "/tarnrace.xml", deep + "/tarnrace.xml"));
    ASSERT_TRUE(QFile::copy(kExamples + "/tarnclass.xml", deep + "/tarnclass.xml"));
    ASSERT_TRUE(h.Window().OpenDataFolder(deep));
    EXPECT_NE(label->text(), label->toolTip());
    EXPECT_EQ(found->text(QAccessible::Name), QStringLiteral("Data: ") + QDir::toNativeSeparators(deep));
}

// The label measures its text once per text and face; a new face while it
// is shown must fit it anew, both ways.
TEST(FolderLabel, FitsItsTextAgainInANewFace) {
    TAppHarness h(kExamples);
    QTest::qWait(20);
    auto* label = h.Window().findChild<QLabel*>(QStringLiteral("DataFolder"));
    ASSERT_NE(label, nullptr);
    const QString whole = label->toolTip();
    ASSERT_EQ(label->text(), whole);
    const QFont usual = label->font();

    QFont large = usual;
    large.setPixelSize(4 * QFontInfo(usual).pixelSize());
    label->setFont(large);
    EXPECT_NE(label->text(), whole);
    EXPECT_TRUE(label->text().contains(QChar(0x2026)));

    label->setFont(usual);
    EXPECT_EQ(label->text(), whole);
}

}  // namespace
}  // namespace expcalc::test
