#pragma once
// A group box whose frame runs through the middle of its caption, so that
// controls placed at the classic offsets (first row 16 pixels down) sit
// inside the frame whatever the style.

#include <QGroupBox>

namespace expcalc {

class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace expcalc
