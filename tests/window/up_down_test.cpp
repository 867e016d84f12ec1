// The up-down on its own: range, refusal, no wrap, the buddy edit, keys
// and the held arrow.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "controls/up_down.h"

namespace expcalc {
namespace {

// Records one question the up-down asks through its OnChangingEx handler: the value it would move
// to and the direction of the move.
struct TChangeCall {
    std::int16_t NewValue;
    TUpDownDirection Direction;
};

class UpDownTest : public ::testing::Test {
protected:
    // Puts the up-down and its buddy edit in one parent window that is not yet shown, so the
    // first-show move into the range happens at each test's own window.show().
    UpDownTest() {
        upDown.setParent(&window);
        edit.setParent(&window);
        edit.setText(QStringLiteral("0"));
        upDown.setGeometry(40, 0, 15, 21);
        upDown.SetAssociate(&edit);
        // Logs every question and allows a value only inside the up-down's current Min..Max, read
        // at the moment of asking, unless allowAll is set; this lets the tests see refusals.
        upDown.SetOnChangingEx([this](TUpDown*, bool& allow, std::int16_t value, TUpDownDirection direction) {
            calls.push_back({value, direction});
            allow = allowAll || (value >= upDown.Min() && value <= upDown.Max());
        });
    }

    QWidget window;
    TUpDown upDown;
    QLineEdit edit;
    std::vector<TChangeCall> calls;
    bool allowAll = false;
};

TEST_F(UpDownTest, AsksBeforeEveryChangeAndKeepsItsValueWhenRefused) {
    upDown.SetMin(10);
    upDown.SetMax(20);
    window.show();  // 0 is brought to 10 without asking
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(upDown.Position(), 10);
    EXPECT_EQ(edit.text(), "10");

    // The up-down asks the handler before moving; on refusal both the position and the buddy text
    // keep their old values.
    upDown.Step(TUpDownDirection::updDown);  // 9 is refused
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].NewValue, 9);
    EXPECT_EQ(calls[0].Direction, TUpDownDirection::updDown);
    EXPECT_EQ(upDown.Position(), 10);
    EXPECT_EQ(edit.text(), "10");

    upDown.SetPosition(15);  // from code: asked too, with no direction
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].NewValue, 15);
    EXPECT_EQ(calls[1].Direction, TUpDownDirection::updNone);
    EXPECT_EQ(edit.text(), "15");

    upDown.SetPosition(15);     // no change, no question
    upDown.SetPosition(70000);  // beyond 16 bits: refused without asking
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(upDown.Position(), 15);
}

// Changing the range does not clamp the position. The next step is still asked and then refused by
// the fixture's handler, because 201 lies outside the new range.
TEST_F(UpDownTest, NewRangeLeavesThePositionWhereItIs) {
    window.show();
    upDown.SetPosition(200);
    upDown.SetMin(-5);
    upDown.SetMax(5);
    EXPECT_EQ(upDown.Position(), 200);
    EXPECT_EQ(edit.text(), "200");
    upDown.Step(TUpDownDirection::updUp);  // 201 lies outside -5..5
    EXPECT_EQ(upDown.Position(), 200);
}

// allowAll makes the handler accept anything, so an unchanged position with no question logged
// shows that the up-down itself stops at 32767 and -32768 rather than wrapping. calls.clear()
// drops the questions raised by SetPosition.
TEST_F(UpDownTest, DoesNotWrapAtTheEndsOfSixteenBits) {
    allowAll = true;
    upDown.SetMin(-32768);
    upDown.SetMax(32767);
    window.show();
    upDown.SetPosition(32767);
    calls.clear();
    upDown.Step(TUpDownDirection::updUp);
    EXPECT_EQ(upDown.Position(), 32767);
    upDown.SetPosition(-32768);
    calls.clear();
    upDown.Step(TUpDownDirection::updDown);
    EXPECT_EQ(upDown.Position(), -32768);
    EXPECT_TRUE(calls.empty());
}

// The fixed texts expect the test locale to group thousands with a comma.
TEST_F(UpDownTest, WritesItsPositionWithTheThousandsSeparator) {
    allowAll = true;
    window.show();
    const struct {
        std::int16_t Value;
        const char* Text;
    } cases[] = {{999, "999"}, {1000, "1,000"}, {32767, "32,767"}, {-999, "-999"}, {-1000, "-1,000"}, {0, "0"}};
    for (const auto& c : cases) {
        upDown.SetPosition(c.Value);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.Text)) << c.Value;
    }
}

// Each case builds its own host, up-down and buddy starting at "0". In {90, 50} the min lies above
// the max, and 0 still moves to 50, the nearer end. The handler only records that it was called,
// so any question would fail the test.
TEST_F(UpDownTest, FirstShowMovesZeroToTheNearestEndOnly) {
    const struct {
        std::int16_t Min, Max, Expected;
    } cases[] = {{5, 9, 5}, {-9, -5, -5}, {-3, 3, 0}, {90, 50, 50}, {-1500, -998, -998}};
    for (const auto& c : cases) {
        QWidget host;
        TUpDown fresh(&host);
        QLineEdit buddy(&host);
        buddy.setText(QStringLiteral("0"));
        fresh.SetAssociate(&buddy);
        bool asked = false;
        fresh.SetOnChangingEx([&](TUpDown*, bool&, std::int16_t, TUpDownDirection) { asked = true; });
        fresh.SetMin(c.Min);
        fresh.SetMax(c.Max);
        host.show();
        EXPECT_EQ(fresh.Position(), c.Expected) << c.Min << ".." << c.Max;
        EXPECT_EQ(buddy.text(), QLocale().toString(c.Expected));
        EXPECT_FALSE(asked);
        host.hide();
        host.show();  // only the first show does it
        EXPECT_EQ(fresh.Position(), c.Expected);
    }
}

// The geometry is 15x21, so a click at y 4 hits the upper (up) arrow and a click at y 17 hits the
// lower (down) arrow; the arrow keys pressed in the buddy step the same way.
TEST_F(UpDownTest, ArrowKeysInTheBuddyAndClicksStep) {
    window.show();
    QApplication::setActiveWindow(&window);
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(upDown.Position(), 2);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(upDown.Position(), 1);
    QTest::mouseClick(&upDown, Qt::LeftButton, Qt::NoModifier, QPoint(7, 4));
    EXPECT_EQ(upDown.Position(), 2);
    QTest::mouseClick(&upDown, Qt::LeftButton, Qt::NoModifier, QPoint(7, 17));
    EXPECT_EQ(upDown.Position(), 1);
    EXPECT_EQ(edit.text(), "1");
}

// A press steps once at once. Holding the button repeats the step until the position reaches 4
// within 5 s. After release, a 200 ms wait must bring no further step.
TEST_F(UpDownTest, HeldArrowRepeatsUntilReleased) {
    upDown.SetMax(1000);
    window.show();
    QTest::mousePress(&upDown, Qt::LeftButton, Qt::NoModifier, QPoint(7, 4));
    EXPECT_EQ(upDown.Position(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return upDown.Position() >= 4; }, 5000));
    QTest::mouseRelease(&upDown, Qt::LeftButton, Qt::NoModifier, QPoint(7, 4));
    const std::int16_t released = upDown.Position();
    QTest::qWait(200);
    EXPECT_EQ(upDown.Position(), released);
}

}  // namespace
}  // namespace expcalc
