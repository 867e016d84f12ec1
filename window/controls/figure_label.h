#pragma once
// A label that shows a bare figure ("110 %") whose meaning comes from where
// it stands. Assistive tools read it with its caption: "Race percent: 110 %".

#include <QLabel>

namespace expcalc {

class TFigureLabel : public QLabel {
    Q_OBJECT

public:
    TFigureLabel(const QString& caption, const QString& text, QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    // What a screen reader reads: the caption, then the figure.
    QString SpokenText() const;

private:
    QString caption_;
};

}  // namespace expcalc
