// The program's own style: it keeps the form's lists short as the lists'
// own style does where the application has another style, and the menu
// bar's overflow button, whose picture it makes when first drawn, shows the
// platform style's picture.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>

#include "app/app_style.h"
#include "support/app_harness.h"
#include "support/form_harness.h"

namespace expcalc::test {
namespace {

constexpr int kManyItems = 40;

// Whether the program's style is installed before the window is made.
class ShortDropDownTest : public ::testing::TestWithParam<bool> {};

TEST_P(ShortDropDownTest, ListsOpenBelowThemselvesShowingTheirVisibleItems) {
    if (GetParam()) {
        InstallApplicationStyle();
    }
    TFormHarness h(QStringLiteral("basic"));
    for (QComboBox* list : {h.Form().ComboBox1, h.Form().ComboBox2}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // More entries than fit, few enough that a popup over the control
        // would show them all on the offscreen screen.
        for (int n = list->count(); n < kManyItems; ++n) {
            list->addItem(QStringLiteral("Entry %1").arg(n));
        }
        list->setCurrentIndex(kManyItems / 2);
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(view->isVisible());
        const int rowHeight = view->sizeHintForRow(0);
        ASSERT_GT(rowHeight, 0);
        EXPECT_EQ(view->viewport()->height() / rowHeight, list->maxVisibleItems());
        // Below the control, not over it.
        EXPECT_GE(view->window()->geometry().top(), list->mapToGlobal(QPoint(0, list->height())).y() - 1);
        list->hidePopup();
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, ShortDropDownTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("ProgramStyle") : std::string("PlatformStyle");
                         });

TEST(ProgramStyle, MenuBarOverflowButtonShowsThePlatformPicture) {
    const QString platformStyle = QApplication::style()->name();
    TAppHarness h(QStringLiteral("basic"));
    const auto* overflow = h.Window().menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    ASSERT_FALSE(overflow->icon().isNull());
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(platformStyle));
    ASSERT_NE(platform, nullptr);
    const QIcon expected = platform->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    for (const int side : {8, 16, 32}) {
        EXPECT_EQ(overflow->icon().pixmap(side).toImage(), expected.pixmap(side).toImage()) << side;
    }
}

}  // namespace
}  // namespace expcalc::test
