/*
 * Arrow buttons holding a 16-bit position that is mirrored as grouped text into a buddy line edit.
 * Clicks, held-button repeats, and arrow or page keys caught by an event filter on the buddy go
 * through UserStep or UserPage, which run Step inside the optional action scope. Step and
 * SetPosition funnel into ChangeTo, which asks the changing handler before it stores, announces
 * and writes the buddy. ChangeTo checks only the 16-bit limits, so staying within Min and Max is
 * left to the handler. RestorePosition and the first show set the position directly.
 */
#include "controls/up_down.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <limits>

#include "controls/accessible_controls.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {
// Held arrow buttons repeat like a keyboard: a pause, then a quick beat.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 50;
}  // namespace

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
    InstallAccessibleControls();
    // The buddy edit keeps the keyboard focus; its arrow keys step us.
    setFocusPolicy(Qt::NoFocus);
    // The first timeout comes after kRepeatDelayMs, set by mousePressEvent; the handler then
    // shortens the interval, so later ticks come every kRepeatIntervalMs while a button stays
    // pressed.
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(kRepeatIntervalMs);
        if (pressed_ != TUpDownDirection::updNone) {
            UserStep(pressed_);
        }
    });
}

// Only the bound is stored and the buttons repainted; the position stays where it is, even outside
// the new range.
void TUpDown::SetMin(std::int16_t value) {
    min_ = value;
    update();
}

void TUpDown::SetMax(std::int16_t value) {
    max_ = value;
    update();
}

void TUpDown::SetPosition(std::int32_t value) {
    ChangeTo(value, TUpDownDirection::updNone);
}

// The changing handler is not asked; an equal value does nothing, not even a rewrite of the buddy.
void TUpDown::RestorePosition(std::int16_t value) {
    if (value == position_) {
        return;
    }
    position_ = value;
    AnnounceValue();
    WriteBuddy();
}

void TUpDown::Step(TUpDownDirection direction) {
    if (direction == TUpDownDirection::updUp) {
        // Widened to 32 bits so that 32767 + 1 becomes 32768, which ChangeTo refuses, instead of
        // wrapping to -32768.
        ChangeTo(std::int32_t{position_} + 1, direction);
    } else if (direction == TUpDownDirection::updDown) {
        ChangeTo(std::int32_t{position_} - 1, direction);
    }
}

void TUpDown::UserStep(TUpDownDirection direction) {
    RunAsAction([this, direction] { Step(direction); });
}

void TUpDown::UserPage(TUpDownDirection direction) {
    // Single steps through the changing handler, as many arrow presses
    // would make, ending where the handler refuses one (the range's end).
    RunAsAction([this, direction] {
        // Example: at 250, with a handler that refuses anything above 255, PageUp takes five
        // steps; the sixth leaves position_ at 255 and the loop stops.
        for (int step = 0; step < kPageSteps; ++step) {
            const std::int16_t before = position_;
            Step(direction);
            if (position_ == before) {
                break;
            }
        }
    });
}

void TUpDown::UserSetPosition(std::int32_t value) {
    RunAsAction([this, value] { SetPosition(value); });
}

// Without a scope the step runs at once; with one, the scope decides how it is called.
void TUpDown::RunAsAction(const std::function<void()>& step) {
    if (actionScope_) {
        actionScope_(step);
    } else {
        step();
    }
}

void TUpDown::AnnounceValue() {
    if (QAccessible::isActive()) {
        // Sent only while an assistive tool is active.
        QAccessibleValueChangeEvent event(this, int{position_});
        QAccessible::updateAccessibility(&event);
    }
}

void TUpDown::ChangeTo(std::int32_t value, TUpDownDirection direction) {
    // Equal values are dropped before the handler is asked, so it sees real changes only; values
    // outside int16 are dropped as well.
    if (value == position_ || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return;
    }
    const auto newValue = static_cast<std::int16_t>(value);
    bool allow = true;
    if (onChangingEx_) {
        onChangingEx_(this, allow, newValue, direction);
    }
    if (!allow) {
        return;
    }
    position_ = newValue;
    AnnounceValue();
    WriteBuddy();
}

void TUpDown::WriteBuddy() {
    if (buddy_ != nullptr) {
        // Grouped from 1000 on with the user's thousands separator, like
        // the chart's amounts.
        const QString text = GroupedText(position_);
        // Comparing first leaves the edit untouched when its text already matches.
        if (buddy_->text() != text) {
            buddy_->setText(text);
        }
    }
}

void TUpDown::SetAssociate(QLineEdit* buddy) {
    // The filter comes off the old buddy, so its keys no longer step this up-down.
    if (buddy_ != nullptr) {
        buddy_->removeEventFilter(this);
    }
    buddy_ = buddy;
    if (buddy_ != nullptr) {
        buddy_->installEventFilter(this);
    }
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    // Only unmodified or keypad Up, Down, PageUp and PageDown are taken while enabled; returning
    // true keeps the edit from handling them too. Any other key, Shift+Up included, passes on.
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
                case Qt::Key_Up: UserStep(TUpDownDirection::updUp); return true;
                case Qt::Key_Down: UserStep(TUpDownDirection::updDown); return true;
                case Qt::Key_PageUp: UserPage(TUpDownDirection::updUp); return true;
                case Qt::Key_PageDown: UserPage(TUpDownDirection::updDown); return true;
                default: break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QSize TUpDown::sizeHint() const {
    return {15, 21};
}

void TUpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionSpinBox option;
    option.initFrom(this);
    option.rect = rect();
    option.frame = false;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = isEnabled() ? (QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled)
                                     : QAbstractSpinBox::StepNone;
    if (pressed_ == TUpDownDirection::updUp) {
        option.activeSubControls = QStyle::SC_SpinBoxUp;
        option.state |= QStyle::State_Sunken;
    } else if (pressed_ == TUpDownDirection::updDown) {
        option.activeSubControls = QStyle::SC_SpinBoxDown;
        option.state |= QStyle::State_Sunken;
    }
    style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The upper half steps up, the lower half down.
    pressed_ = event->position().y() < height() / 2.0 ? TUpDownDirection::updUp : TUpDownDirection::updDown;
    update();
    UserStep(pressed_);
    if (pressed_ != TUpDownDirection::updNone) {  // the step's handlers may have hidden us
        repeat_.start(kRepeatDelayMs);
    }
    event->accept();
}

void TUpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        StopRepeat();
    }
    QWidget::mouseReleaseEvent(event);
}

void TUpDown::StopRepeat() {
    repeat_.stop();
    if (pressed_ != TUpDownDirection::updNone) {
        pressed_ = TUpDownDirection::updNone;
        update();
    }
}

void TUpDown::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        // The first show brings the design position into the range, to its
        // nearest end, without asking the changing handler.
        shown_ = true;
        // Min and max may be set in either order, so the smaller is taken as low to keep clamp's
        // precondition. Example: min 10, max 5, position 0 becomes 5.
        const std::int16_t low = std::min(min_, max_);
        const std::int16_t high = std::max(min_, max_);
        const std::int16_t inRange = std::clamp(position_, low, high);
        if (inRange != position_) {
            position_ = inRange;
            AnnounceValue();
            WriteBuddy();
        }
    }
}

void TUpDown::hideEvent(QHideEvent* event) {
    // Hiding ends a held-button repeat, as disabling does, so the timer cannot keep stepping a
    // hidden widget.
    StopRepeat();
    QWidget::hideEvent(event);
}

void TUpDown::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        StopRepeat();
    }
    QWidget::changeEvent(event);
}

}  // namespace expcalc
