#pragma once
// A pair of arrow buttons beside an edit that steps a 16-bit position by 1
// inside a range and mirrors the position into the edit (its buddy).

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QLineEdit;

namespace expcalc {

enum class TUpDownDirection { updNone, updUp, updDown };

class TUpDown : public QWidget {
    Q_OBJECT

public:
    // Asked before every change of the position, also one set from code;
    // clearing `allow` refuses the change.
    using TChangingEx =
        std::function<void(TUpDown* sender, bool& allow, std::int16_t newValue, TUpDownDirection direction)>;

    explicit TUpDown(QWidget* parent = nullptr);

    std::int16_t Min() const { return min_; }
    std::int16_t Max() const { return max_; }
    std::int16_t Position() const { return position_; }

    // A new range never moves the position.
    void SetMin(std::int16_t value);
    void SetMax(std::int16_t value);

    // Takes `value` if it differs from the position and the changing handler
    // allows it. A value outside 16 bits is refused without asking: it can
    // lie in no range.
    void SetPosition(std::int32_t value);

    // Puts back a position the up-down held before, without asking the
    // changing handler: a range with no value in it refuses every position,
    // yet a plan brought back keeps where the arrows stood. The buddy gets
    // the text as after any change.
    void RestorePosition(std::int16_t value);

    // One step of 1; at the ends of the 16-bit range nothing happens (no wrap).
    void Step(TUpDownDirection direction);

    // A step or a value the user asks for (an arrow, a key, an assistive
    // tool): run as one action in the action scope.
    void UserStep(TUpDownDirection direction);
    void UserSetPosition(std::int32_t value);
    // PageUp and PageDown in the buddy: kPageSteps steps as one action,
    // fewer where the range ends.
    static constexpr int kPageSteps = 10;
    void UserPage(TUpDownDirection direction);

    // The buddy gets the position as text after every change, and its Up and
    // Down keys step this up-down, PageUp and PageDown by a page.
    void SetAssociate(QLineEdit* buddy);
    QLineEdit* Associate() const { return buddy_; }

    void SetOnChangingEx(TChangingEx handler) { onChangingEx_ = std::move(handler); }

    // Runs each step the user makes (an arrow clicked or held, an arrow
    // key in the buddy) as one action: `step` is called inside it.
    using TActionScope = std::function<void(const std::function<void()>& step)>;
    void SetActionScope(TActionScope scope) { actionScope_ = std::move(scope); }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ChangeTo(std::int32_t value, TUpDownDirection direction);
    void WriteBuddy();
    void StopRepeat();
    void RunAsAction(const std::function<void()>& step);
    // Tells assistive tools the new position.
    void AnnounceValue();

    std::int16_t min_ = 0;
    std::int16_t max_ = 255;
    std::int16_t position_ = 0;
    QLineEdit* buddy_ = nullptr;
    TChangingEx onChangingEx_;
    TActionScope actionScope_;
    TUpDownDirection pressed_ = TUpDownDirection::updNone;
    QTimer repeat_;
    bool shown_ = false;
};

}  // namespace expcalc
