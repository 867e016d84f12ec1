#pragma once
// What the window shows while no race and class data are loaded: the folder
// it looked in, the fault of a faulty data file, and the ways to data, in
// place of a page of zeros.

#include <QWidget>

class QLabel;
class QPushButton;

namespace expcalc {

class TEmptyState : public QWidget {
    Q_OBJECT

public:
    // Covers `covered` whole while shown, as its sibling: the covered widget
    // is disabled meanwhile, so neither the keyboard nor a screen reader
    // reaches the controls under it.
    explicit TEmptyState(QWidget* covered);

    // The folder looked in, shown whole (wrapped, never elided); the fault
    // of its data files as the loader words it (file, line, field), empty
    // when there are simply none; and the folder of the sample data, or
    // empty when there are none.
    void SetFolders(const QString& searched, const QString& fault, const QString& sampleData);

    QString SampleDataFolder() const { return sampleData_; }

    // Shows the state over the covered widget, focus on its first button,
    // or hides it and gives the covered widget back.
    void Cover(bool covering);

signals:
    void openDataFolder();
    void useSampleData();
    void reloadData();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowCovered();

    QWidget* covered_;
    QLabel* text_;
    QLabel* fault_;
    QPushButton* open_;
    QPushButton* useSample_;
    QPushButton* reload_;
    QString sampleData_;
};

}  // namespace expcalc
