#pragma once
// File > Open Plan Code: a line to paste a code into, which says what is
// wrong with it while it is typed, and opens only a code that reads.

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace expcalc {

class TPlanCodeDialog : public QDialog {
    Q_OBJECT

public:
    explicit TPlanCodeDialog(QWidget* parent = nullptr);

    QString Code() const;
    QLineEdit& Edit() const { return *edit_; }
    // What the code holds, or what is wrong with it.
    QString Verdict() const;
    bool CodeReads() const { return reads_; }

private:
    void Check();

    QLineEdit* edit_;
    QLabel* verdict_;
    QDialogButtonBox* buttons_;
    bool reads_ = false;
};

}  // namespace expcalc
