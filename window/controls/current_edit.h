#pragma once
// The edit of an attribute's current value: what the user puts in it
// (typing or pasting) is held to a few characters, while text written from
// code, such as "1,234" from its up-down, is shown in full, as any figure.

#include "controls/fitted_edit.h"

namespace expcalc {

class TCurrentEdit : public TFittedEdit {
    Q_OBJECT

public:
    static constexpr int kMaxInputLength = 3;

    explicit TCurrentEdit(QWidget* parent = nullptr);
    explicit TCurrentEdit(const QString& text, QWidget* parent = nullptr);

    // Inserts `text` in place of the selection as a paste does, cut so that
    // the result holds no more than kMaxInputLength characters. Nothing is
    // inserted where the text is already that long.
    void PasteText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int RoomForInput() const;
};

}  // namespace expcalc
