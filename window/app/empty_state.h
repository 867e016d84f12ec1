#pragma once
// What the window shows while no race and class data are loaded: the folder
// it looked in, and the ways to data, in place of a page of zeros.

#include <QWidget>

class QLabel;
class QPushButton;

namespace expcalc {

class TEmptyState : public QWidget {
    Q_OBJECT

public:
    // Covers `covered` (its parent) whole while shown.
    explicit TEmptyState(QWidget* covered);

    // The folder looked in, shown whole (wrapped, never elided); and the
    // folder of the sample data, or empty when there are none.
    void SetFolders(const QString& searched, const QString& sampleData);

    QString SampleDataFolder() const { return sampleData_; }

signals:
    void openDataFolder();
    void useSampleData();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* text_;
    QPushButton* useSample_;
    QString sampleData_;
};

}  // namespace expcalc
