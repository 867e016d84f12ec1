#pragma once
// A line of text that gives way when its window is narrow: the text is
// elided to the space there is and shown in full in its tooltip.

#include <QLabel>

namespace expcalc {

class TElidedLabel : public QLabel {
public:
    TElidedLabel(const QString& objectName, Qt::TextElideMode mode, QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    QString FullText() const { return full_; }

    // The width the whole text takes, margins included, up to the maximum
    // width: what sizeHint() asks for, without laying the shown text out.
    int WholeWidth() const;

    // As wide as the whole text, up to the maximum width, and down to nothing.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Elide();
    // The whole text's width in the label's face, worked out once for each
    // text and face: the window asks for it on every resize.
    int FullAdvance() const;

    Qt::TextElideMode mode_;
    QString full_;
    mutable int fullAdvance_ = -1;  // -1: not worked out yet
};

}  // namespace expcalc
