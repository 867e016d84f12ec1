/*
 * A dock panel holding a plain-text editor for the plan's note and a label counting its length
 * against kPlanNoteMaxChars. shown_ mirrors the last accepted text. SetText writes it without
 * signalling, while Changed, fed by every edit, clips over-long text, updates the counter, emits
 * noteChanged and restarts a single-shot timer. That timer, or the editor losing focus first,
 * emits typingPaused to end one run of typing.
 */
#include "app/notes_panel.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "data/plan_file.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {

// Typing that stops this long ends one undo step.
constexpr int kPauseMilliseconds = 1000;

// Characters as the plan file counts them (UTF-16 units).
qsizetype Length(const QString& text) {
    // QString::size counts UTF-16 code units, so a character outside the Basic Multilingual Plane
    // counts as two.
    return text.size();
}

}  // namespace

TNotesPanel::TNotesPanel(QWidget* parent)
    : QDockWidget(QStringLiteral("Notes"), parent),
      edit_(new QPlainTextEdit),
      counter_(new QLabel),
      pause_(new QTimer(this)) {
    setObjectName(QStringLiteral("NotesPanel"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    auto* inside = new QWidget;
    auto* layout = new QVBoxLayout(inside);
    layout->setContentsMargins(4, 4, 4, 4);
    edit_->setObjectName(QStringLiteral("NoteEdit"));
    edit_->setAccessibleName(QStringLiteral("Plan note"));
    edit_->setTabChangesFocus(true);
    // The window keeps one undo history for plan and note alike.
    edit_->setUndoRedoEnabled(false);
    // The filter catches the editor's focus-out, so a pending pause is reported at once rather
    // than after the timer.
    edit_->installEventFilter(this);
    counter_->setObjectName(QStringLiteral("NoteCounter"));
    counter_->setAlignment(Qt::AlignRight);
    layout->addWidget(edit_);
    layout->addWidget(counter_);
    setWidget(inside);
    pause_->setSingleShot(true);
    pause_->setInterval(kPauseMilliseconds);
    connect(pause_, &QTimer::timeout, this, &TNotesPanel::typingPaused);
    connect(edit_, &QPlainTextEdit::textChanged, this, &TNotesPanel::Changed);
    ShowCounter();
}

QString TNotesPanel::Text() const {
    return shown_;
}

void TNotesPanel::SetText(const QString& text) {
    if (text == shown_) {
        return;
    }
    // setting_ makes Changed ignore the textChanged that setPlainText sends, so a note set from
    // outside is neither clipped nor reported.
    setting_ = true;
    shown_ = text;
    edit_->setPlainText(text);
    setting_ = false;
    ShowCounter();
}

QString TNotesPanel::CounterText() const {
    return QStringLiteral("%1 / %2 characters")
        .arg(GroupedText(Length(shown_)), GroupedText(static_cast<std::int64_t>(kPlanNoteMaxChars)));
}

void TNotesPanel::ShowCounter() {
    counter_->setText(CounterText());
}

void TNotesPanel::Changed() {
    if (setting_) {
        return;
    }
    QString text = edit_->toPlainText();
    if (Length(text) > static_cast<qsizetype>(kPlanNoteMaxChars)) {
        // Typing or pasting beyond the cap: what fits is kept, as a line
        // edit's maximum length does.
        QTextCursor cursor = edit_->textCursor();
        const int at = cursor.position();
        const qsizetype over = Length(text) - static_cast<qsizetype>(kPlanNoteMaxChars);
        // The excess is cut from just before the cursor, where the typing or paste landed. With a
        // cap of 10, a length of 13 and the cursor at 8, over is 3 and characters 5 to 7 go. With
        // the cursor at 2, only the 2 before it go, and truncate cuts the rest from the end.
        text.remove(std::max<qsizetype>(0, at - over), std::min<qsizetype>(over, at));
        text.truncate(static_cast<qsizetype>(kPlanNoteMaxChars));
        setting_ = true;
        edit_->setPlainText(text);
        cursor = edit_->textCursor();
        // The cursor returns to where the removed run began, clamped to the shortened text.
        cursor.setPosition(static_cast<int>(std::min<qsizetype>(std::max<qsizetype>(0, at - over), text.size())));
        edit_->setTextCursor(cursor);
        setting_ = false;
        QApplication::beep();
    }
    // Clipping may give back the text as it was before the keystroke. Then nothing is reported and
    // the timer is not restarted.
    if (text == shown_) {
        return;
    }
    shown_ = text;
    ShowCounter();
    emit noteChanged(text);
    pause_->start();
}

bool TNotesPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only while the timer runs: leaving the note after the pause already fired emits nothing
    // more.
    if (watched == edit_ && event->type() == QEvent::FocusOut && pause_->isActive()) {
        pause_->stop();
        emit typingPaused();
    }
    return QDockWidget::eventFilter(watched, event);
}

}  // namespace expcalc
