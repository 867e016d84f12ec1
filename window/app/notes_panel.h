#pragma once
// The plan's note, in a panel beside the form: plain text, held to the
// length a plan file keeps, with a counter that says how much is left.

#include <QDockWidget>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace expcalc {

class TNotesPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit TNotesPanel(QWidget* parent = nullptr);

    QString Text() const;
    // Shows a note without reporting it as changed.
    void SetText(const QString& text);
    QPlainTextEdit& Editor() const { return *edit_; }
    // "12 / 10,000 characters".
    QString CounterText() const;

signals:
    // The user changed the note; `text` is within the cap.
    void noteChanged(const QString& text);
    // The typing paused (a second without a key) or the focus left the note.
    void typingPaused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Changed();
    void ShowCounter();

    QPlainTextEdit* edit_;
    QLabel* counter_;
    QTimer* pause_;
    QString shown_;  // the last text within the cap
    bool setting_ = false;
};

}  // namespace expcalc
