// Every key the Help page and the README name does what they say, from the
// chart and from inside an attribute value, and every menu shows its key.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <map>

#include "app/help_texts.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

// The command each window-wide key runs, by its action's object name.
const std::map<QString, QString> kWindowKeys = {
    {"Ctrl+N", "NewPlan"},
    {"Ctrl+O", "OpenPlan"},
    {"Ctrl+S", "SavePlan"},
    {"Ctrl+Shift+S", "SavePlanAs"},
    {"Ctrl+Q", "Quit"},
    {"F1", "HelpKeyboard"},
    {"F5", "ReloadData"},
    {"Ctrl+Shift+Z", "Redo"},
    {"Ctrl+Y", "Redo"},
    {"Ctrl+Shift+C", "CopySummary"},
    {"Ctrl+Z", "Undo"},
    {"Ctrl+Shift+R", "CompareRacesAndClasses"},
    {"Ctrl+P", "PrintPlan"},
    {"Ctrl+Alt+C", "CopyPlanCode"},
    {"Ctrl+Alt+V", "PastePlanCode"},
    {"Ctrl+Alt+N", "ShowNotes"},
    {"Ctrl+Shift+L", "LevellingRoute"},
    {"Ctrl+Shift+G", "Goals"},
};
// Keys of the chart and of the attribute values, tested by their own tests.
const QSet<QString> kPlaceKeys = {"Ctrl+C", "Ctrl+V", "Ctrl+X", "Shift+F10"};

QSet<QString> KeysNamedIn(const QString& text) {
    QSet<QString> keys;
    const QRegularExpression key(QStringLiteral("\\b(?:Ctrl\\+(?:Shift\\+|Alt\\+)?[A-Z]|Shift\\+F\\d+|F\\d+)\\b"));
    for (auto match = key.globalMatch(text); match.hasNext();) {
        keys.insert(match.next().captured());
    }
    return keys;
}

TEST(ShortcutKeys, EveryKeyTheHelpAndReadmeNameIsKnown) {
    QFile readme(QStringLiteral(EXPCALC_EXAMPLES_DIR "/../README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QSet<QString> named = KeysNamedIn(HelpText()) + KeysNamedIn(QString::fromUtf8(readme.readAll()));
    for (const char* key : {"Ctrl+Shift+S", "Ctrl+Y", "F5"}) {
        EXPECT_TRUE(named.contains(QString::fromLatin1(key))) << key;
    }
    for (const QString& key : named) {
        EXPECT_TRUE(kWindowKeys.count(key) == 1 || kPlaceKeys.contains(key)) << "unknown key " << key.toStdString();
    }
}

// The keys reach their commands wherever the focus is. The commands' own
// work (dialogs among it) is left out: the key has done its part when the
// command is triggered.
TEST(ShortcutKeys, EachKeyRunsItsCommand) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.Window()));
    for (const auto& [key, name] : kWindowKeys) {
        auto* action = h.Window().findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        action->setEnabled(true);
    }
    const QKeySequence undoKey(QStringLiteral("Ctrl+Z"));
    for (QWidget* focus : {static_cast<QWidget*>(h.Form().ListView1), static_cast<QWidget*>(h.Form().Current(0))}) {
        focus->setFocus();
        for (const auto& [key, name] : kWindowKeys) {
            SCOPED_TRACE(key.toStdString() + " in " + focus->objectName().toStdString());
            auto* action = h.Window().findChild<QAction*>(name);
            QSignalSpy triggered(action, &QAction::triggered);
            const QKeyCombination pressed = QKeySequence(key)[0];
            QTest::keyClick(focus, pressed.key(), pressed.keyboardModifiers());
            // Undo is the one key an attribute value keeps for itself.
            const bool kept = focus == h.Form().Current(0) && QKeySequence(key) == undoKey;
            EXPECT_EQ(triggered.count(), kept ? 0 : 1);
        }
    }
}

TEST(ShortcutKeys, CtrlYRedoesAndEveryMenuShowsItsKey) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.Window()));
    h.Form().TypeInto(0, "55");
    h.Window().UndoStack().undo();
    ASSERT_EQ(h.Form().Current(0)->text(), "40");
    h.Form().ListView1->setFocus();
    QTest::keyClick(h.Form().ListView1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(h.Form().Current(0)->text(), "55");

    auto* saveAs = h.Window().findChild<QAction*>(QStringLiteral("SavePlanAs"));
    ASSERT_NE(saveAs, nullptr);
    EXPECT_FALSE(saveAs->shortcut().isEmpty());
    // A menu shows an action's first key: each named key that is a first key.
    for (const auto& [key, name] : kWindowKeys) {
        auto* action = h.Window().findChild<QAction*>(name);
        EXPECT_TRUE(action->shortcuts().contains(QKeySequence(key))) << key.toStdString();
        EXPECT_FALSE(action->shortcut().isEmpty()) << name.toStdString();
    }
}

}  // namespace
}  // namespace expcalc::test
