// Long race and class lists drop down as far as the design says (14 and 16
// items), not to the height of the screen.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>

#include "support/form_harness.h"

namespace expcalc::test {
namespace {

// Whole rows visible in the list's open drop-down.
int VisibleRows(QComboBox* list) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    const int rows = view->viewport()->height() / view->sizeHintForRow(0);
    list->hidePopup();
    return rows;
}

TEST(ListPopup, LongListsShowTheirDesignedNumberOfItems) {
    TFormHarness window;
    window.Write("tarnrace.xml", ManyRaces(300));
    window.Write("tarnclass.xml", ManyClasses(300));
    TFormControls& form = window.Start();
    ASSERT_TRUE(window.Errors().isEmpty());
    ASSERT_EQ(form.ComboBox1->count(), 300);
    EXPECT_EQ(VisibleRows(form.ComboBox1), 14);
    EXPECT_EQ(VisibleRows(form.ComboBox2), 16);
}

}  // namespace
}  // namespace expcalc::test
