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

    // As wide as the whole text, up to the maximum width, and down to nothing.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();

    Qt::TextElideMode mode_;
    QString full_;
};

}  // namespace expcalc
