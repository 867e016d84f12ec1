// The window as the program shows it on the sample data, widget by widget:
// every visible widget's texts, face, geometry, tooltip and accessible words,
// and the texts of every menu once opened, compared with a recorded file.
// Start-up may do its work in another order, later or only once, but the
// user must not see any of it: a face, a size or a figure that moves by one
// pixel or one digit shows up here as a changed line.
//
// The Info page is recorded once it is shown, as a user first sees it.
//
// After a deliberate change of what the window shows, record the file anew
// and look at its diff before committing it:
//
//   EXPCALC_RECORD_APPEARANCE=1 build/default/tests/app/app_tests --gtest_filter='StartupAppearance.*'
//
// which writes tests/app/fixtures/startup_appearance.txt in the source tree.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "support/app_harness.h"

namespace expcalc::test {
namespace {

const QString kExamples = QStringLiteral(EXPCALC_EXAMPLES_DIR);
const QString kRecordFile = QStringLiteral(EXPCALC_APP_FIXTURES "/startup_appearance.txt");

// A widget's place in the window: each step names the object (when it has a
// name), its class and its index among the siblings of that class, so that
// unnamed parts of a control are told apart as well.
QString PathOf(const QWidget* widget, const QWidget* top) {
    QStringList steps;
    for (const QWidget* w = widget; w != nullptr && w != top; w = w->parentWidget()) {
        int index = 0;
        if (const QObject* parent = w->parent()) {
            for (const QObject* sibling : parent->children()) {
                if (sibling == w) {
                    break;
                }
                if (sibling->isWidgetType() && sibling->metaObject() == w->metaObject()) {
                    ++index;
                }
            }
        }
        steps.prepend(
            QStringLiteral("%1:%2#%3")
                .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), QString::number(index)));
    }
    return steps.join(QLatin1Char('/'));
}

QString FaceOf(const QFont& font) {
    const QFontInfo used(font);
    return QStringLiteral("%1 (%2) %3pt weight %4%5")
        .arg(font.family(), used.family(), QString::number(used.pointSizeF()), QString::number(used.weight()),
             used.italic() ? QStringLiteral(" italic") : QString());
}

// Each action's text, with its keys, and whether it can be chosen.
QStringList ActionTexts(const QWidget* widget) {
    QStringList texts;
    for (const QAction* action : widget->actions()) {
        QString text = action->isSeparator() ? QStringLiteral("---") : action->text();
        if (!action->shortcut().isEmpty()) {
            text += QStringLiteral(" (%1)").arg(action->shortcut().toString());
        }
        if (!action->isEnabled()) {
            text += QStringLiteral(" (off)");
        }
        if (!action->isVisible()) {
            text += QStringLiteral(" (hidden)");
        }
        texts << text;
    }
    return texts;
}

// The texts a widget shows, whichever kind of control it is.
QString TextsOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->itemText(i);
        }
        return list->currentText() + QStringLiteral(" of [") + items.join(QStringLiteral(" | ")) + QLatin1Char(']');
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
        QStringList rows;
        QStringList heading;
        for (int c = 0; c < tree->columnCount(); ++c) {
            heading << tree->headerItem()->text(c);
        }
        rows << heading.join(QLatin1Char(','));
        for (int r = 0; r < tree->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = tree->topLevelItem(r);
            QStringList cells;
            for (int c = 0; c < tree->columnCount(); ++c) {
                cells << item->text(c);
            }
            rows << cells.join(QLatin1Char(',')) + (item->isSelected() ? QStringLiteral(" *") : QString());
        }
        return rows.join(QStringLiteral(" | "));
    }
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i) {
            texts << tabs->tabText(i);
        }
        return texts.join(QStringLiteral(" | ")) + QStringLiteral(" current ") + QString::number(tabs->currentIndex());
    }
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
        return ActionTexts(bar).join(QStringLiteral(" | "));
    }
    return {};
}

// One line per visible widget and property, the data folder's path written
// as <data> (it is a new temporary folder on every run).
QStringList Record(const QWidget& window, const QString& state, const QString& dataPath) {
    QStringList lines;
    const auto add = [&](const QString& path, const char* property, const QString& value) {
        QString shown = value;
        shown.replace(dataPath, QStringLiteral("<data>"));
        shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        lines << QStringLiteral("%1 %2 %3: %4").arg(state, path, QString::fromLatin1(property), shown);
    };
    QList<const QWidget*> widgets{&window};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        widgets << child;
    }
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible() || qobject_cast<const QMenu*>(widget) != nullptr) {
            continue;
        }
        const QString path = PathOf(widget, &window);
        const QString texts = TextsOf(widget);
        if (!texts.isEmpty()) {
            add(path, "text", texts);
        }
        add(path, "face", FaceOf(widget->font()));
        const QRect place(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        if (texts.contains(dataPath)) {
            // Its width follows the temporary path's letters; where it ends
            // and its height do not.
            add(path, "geometry",
                QStringLiteral("right %1 top %2 height %3").arg(place.right()).arg(place.top()).arg(place.height()));
        } else {
            add(path, "geometry",
                QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()));
        }
        if (!widget->toolTip().isEmpty()) {
            add(path, "tooltip", widget->toolTip());
        }
        if (!widget->accessibleName().isEmpty()) {
            add(path, "accessible name", widget->accessibleName());
        }
        if (!widget->accessibleDescription().isEmpty()) {
            add(path, "accessible description", widget->accessibleDescription());
        }
    }
    lines.sort();
    return lines;
}

// The menus a user can open: those of the menu bar and their submenus, and
// the named context menus (the menu bar's own overflow menu is neither).
QList<QMenu*> UsersMenus(QWidget& window) {
    QList<QMenu*> menus;
    QList<QAction*> actions;
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        actions += bar->actions();
    }
    while (!actions.isEmpty()) {
        if (QMenu* menu = actions.takeFirst()->menu(); menu != nullptr && !menus.contains(menu)) {
            menus << menu;
            actions += menu->actions();
        }
    }
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        if (!menu->objectName().isEmpty() && !menus.contains(menu)) {
            menus << menu;
        }
    }
    return menus;
}

// What every menu offers once opened, as a user opens them.
QStringList RecordMenus(QWidget& window, const QString& dataPath) {
    QStringList lines;
    for (QMenu* menu : UsersMenus(window)) {
        emit menu->aboutToShow();
        QString texts = ActionTexts(menu).join(QStringLiteral(" | "));
        texts.replace(dataPath, QStringLiteral("<data>"));
        lines << QStringLiteral("menus %1: %2 [%3]").arg(PathOf(menu, &window), menu->title(), texts);
        emit menu->aboutToHide();
    }
    lines.sort();
    return lines;
}

QStringList RecordedLines() {
    QFile file(kRecordFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(StartupAppearance, EveryWidgetAsRecorded) {
    // A user's first start: nothing recent, no last session, no window
    // size kept (the window's settings are the test settings file).
    ForgetTestSettings();
    // The Info page as the window builds it when a user first opens it.
    TAppHarness h(kExamples, nullptr, TInfoPage::AsShown);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.Window()));
    // The work left for after the first frame, and the folder label's
    // second placing, are done by now.
    QTest::qWait(50);
    const QString dataPath = h.DataPath();

    QStringList now = Record(h.Window(), QStringLiteral("start"), dataPath);
    QTabWidget* pages = h.Form().PageControl1;
    for (int page = 1; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        now += Record(h.Window(), QStringLiteral("page%1").arg(page), dataPath);
    }
    pages->setCurrentIndex(0);
    QApplication::processEvents();
    now += RecordMenus(h.Window(), dataPath);
    now.sort();
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();

    if (qEnvironmentVariableIsSet("EXPCALC_RECORD_APPEARANCE")) {
        QFile file(kRecordFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        file.write(now.join(QLatin1Char('\n')).toUtf8() + '\n');
        GTEST_SKIP() << "recorded " << kRecordFile.toStdString();
    }

    const QStringList recorded = RecordedLines();
    ASSERT_FALSE(recorded.isEmpty()) << "nothing recorded in " << kRecordFile.toStdString();
    const QSet<QString> recordedSet(recorded.begin(), recorded.end());
    const QSet<QString> nowSet(now.begin(), now.end());
    for (const QString& line : recorded) {
        EXPECT_TRUE(nowSet.contains(line)) << "no longer shown: " << line.left(400).toStdString();
    }
    for (const QString& line : now) {
        EXPECT_TRUE(recordedSet.contains(line)) << "shown now: " << line.left(400).toStdString();
    }
}

}  // namespace
}  // namespace expcalc::test
