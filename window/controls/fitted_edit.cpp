#include "controls/fitted_edit.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "controls/text_widths.h"

#include "controls/problem_colours.h"

namespace expcalc {

namespace {

// QLineEdit keeps 2 pixels between its contents rectangle and the text; the
// figures give 1 of them back on each side (negative text margins), which
// the edit honours in its own drawing, cursor and mouse mapping alike.
constexpr int kLineEditInnerMargin = 2;
constexpr int kMarginGivenBack = 1;
// QLineEdit keeps a pixel after the text for its cursor and scrolls the
// text when the two do not fit.
constexpr int kCursorWidth = 1;

QFont SmallerFace(QFont face, int step) {
    if (step == 0) {
        return face;
    }
    if (face.pixelSize() > 0) {
        face.setPixelSize(face.pixelSize() - step);
    } else {
        face.setPointSizeF(face.pointSizeF() - 0.75 * step);  // a pixel at 96 dpi
    }
    return face;
}

}  // namespace

TFittedEdit::TFittedEdit(QWidget* parent) : TFittedEdit(QString(), parent) {}

TFittedEdit::TFittedEdit(const QString& contents, QWidget* parent) : QLineEdit(contents, parent) {
    setTextMargins(-kMarginGivenBack, 0, -kMarginGivenBack, 0);
    shown_.setTextFormat(Qt::PlainText);
    connect(this, &QLineEdit::textChanged, this, &TFittedEdit::Fit);
    // A cut figure is copied whole: any selection in it takes all of it.
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (elided_ && hasSelectedText() && selectedText().size() != text().size()) {
            selectAll();
        }
    });
    if (!contents.isEmpty()) {
        // As for any new text: fitted now, or on the first show.
        Fit();
    }
}

QRect TFittedEdit::TextArea() const {
    if (textArea_.isValid() && textAreaFor_ == size()) {
        return textArea_;
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    textArea_ = contents.adjusted(kLineEditInnerMargin, 0, -kLineEditInnerMargin, 0);
    textAreaFor_ = size();
    return textArea_;
}

QString TFittedEdit::ShownText() const {
    return elided_ ? fontMetrics().elidedText(text(), Qt::ElideRight, TextArea().width()) : text();
}

int TFittedEdit::Slack() const {
    // While the user types, the edit draws itself, cursor and all.
    return isReadOnly() ? 0 : kCursorWidth;
}

void TFittedEdit::Fit() {
    if (adjusting_) {
        return;
    }
    // Figures change many times while the window is made; they are fitted
    // when it is first shown.
    if (!window()->isVisible()) {
        fitPending_ = true;
        return;
    }
    fitPending_ = false;
    const QFont inherited = parentWidget() != nullptr ? parentWidget()->font() : QApplication::font(this);
    const int room = TextArea().width();
    const QString figure = text();
    QFont face;
    int advance = 0;
    bool fits = false;
    for (int step = 0; step <= kSmallerFaces && !fits; ++step) {
        face = SmallerFace(inherited, step);
        advance = FigureWidths().Advance(face, figure);
        fits = advance + Slack() <= room;
    }
    if (face != font()) {
        adjusting_ = true;
        // The default face follows the window's again.
        setFont(face == inherited ? QFont() : face);
        adjusting_ = false;
    }
    // The edit draws a figure from its start as long as the figure leaves
    // room for its cursor; it would scroll a longer one.
    const bool tight = !fits || advance + kCursorWidth > room;
    if (elided_ != !fits || tight_ != tight) {
        elided_ = !fits;
        tight_ = tight;
        update();
    }
    ShowNotes();
}

void TFittedEdit::SetProblem(const QString& words) {
    if (problem_ != words) {
        problem_ = words;
        ApplyColours();
        ShowNotes();
    }
}

void TFittedEdit::SetAdvice(const QString& words) {
    if (advice_ != words) {
        advice_ = words;
        ShowNotes();
    }
}

void TFittedEdit::SetSummary(const QString& words) {
    if (summary_ != words) {
        summary_ = words;
        ShowNotes();
    }
}

QString TFittedEdit::Notes() const {
    if (problem_.isEmpty() || advice_.isEmpty()) {
        return problem_ + advice_;
    }
    return problem_ + QLatin1Char('\n') + advice_;
}

void TFittedEdit::ShowNotes() {
    const QString notes = Notes();
    QString tip = notes;
    if (elided_) {
        tip = notes.isEmpty() ? text() : text() + QLatin1Char('\n') + notes;
    }
    if (toolTip() != tip) {
        setToolTip(tip);
    }
    // Assistive tools read the tooltip where a widget has no description of
    // its own; the summary and a problem's words get one, which they are
    // told of at once.
    QString description = problem_.isEmpty() ? QString() : notes;
    if (!summary_.isEmpty()) {
        description = description.isEmpty() ? summary_ : summary_ + QLatin1Char('\n') + description;
    }
    if (accessibleDescription() != description) {
        setAccessibleDescription(description);
    }
}

void TFittedEdit::ApplyColours() {
    if (!isReadOnly() && problem_.isEmpty()) {
        // An editable figure keeps the palette of its surroundings.
        if (testAttribute(Qt::WA_SetPalette)) {
            adjusting_ = true;
            setPalette(QPalette());
            adjusting_ = false;
        }
        return;
    }
    // Built afresh from the surroundings, so that a new palette of the
    // desktop reaches the figure too.
    QPalette colours = parentWidget() != nullptr ? parentWidget()->palette() : QApplication::palette(this);
    // Read-only figures show the button face.
    QColor background = colours.color(isReadOnly() ? QPalette::Window : QPalette::Base);
    if (!problem_.isEmpty()) {
        background = ProblemBackground(background);
        const QColor text = ProblemText(background);
        colours.setColor(QPalette::Active, QPalette::Text, text);
        colours.setColor(QPalette::Inactive, QPalette::Text, text);
    }
    colours.setColor(QPalette::Base, background);
    adjusting_ = true;
    setPalette(colours);
    adjusting_ = false;
}

void TFittedEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (adjusting_) {
        return;
    }
    switch (event->type()) {
        case QEvent::PaletteChange: ApplyColours(); break;
        case QEvent::ReadOnlyChange:
            textArea_ = QRect();  // the style may frame read-only edits otherwise
            ApplyColours();
            Fit();
            break;
        case QEvent::StyleChange:
            textArea_ = QRect();
            Fit();
            break;
        case QEvent::FontChange: Fit(); break;
        default: break;
    }
}

void TFittedEdit::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    if (fitPending_) {
        Fit();
    }
}

void TFittedEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    Fit();
}

void TFittedEdit::paintEvent(QPaintEvent* event) {
    if (!DrawsText()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Drawn as the edit draws itself, with the text from its start.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect area = TextArea();
    painter.setClipRect(area.adjusted(-kLineEditInnerMargin, 0, kLineEditInnerMargin, 0));
    const QFontMetrics metrics = fontMetrics();
    const int top = area.y() + (area.height() - metrics.height() + 1) / 2;
    const QString shown = ShownText();
    if (shown_.text() != shown) {
        shown_.setText(shown);  // laid out once, drawn at every paint
    }
    // A right-aligned figure that fits ends at the right; a cut one starts
    // at the left, where its leading digits are.
    const bool right = (alignment() & Qt::AlignRight) != 0 && !elided_;
    const int left = right ? area.right() + 1 - FigureWidths().Advance(font(), shown) : area.left();
    const QPoint origin(left, top);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawStaticText(origin, shown_);

    if (hasFocus() && hasSelectedText()) {
        // A cut figure is selected whole.
        const int start = elided_ ? 0 : metrics.horizontalAdvance(text().left(selectionStart()));
        const int end = elided_ ? metrics.horizontalAdvance(shown)
                                : metrics.horizontalAdvance(text().left(selectionStart() + selectionLength()));
        const QRect selection(left + start, top, end - start, metrics.height());
        painter.fillRect(selection, palette().brush(QPalette::Highlight));
        painter.setClipRect(selection, Qt::IntersectClip);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawStaticText(origin, shown_);
    }
}

}  // namespace expcalc
