#pragma once
// A figure in a small edit, shown whole. A plain edit scrolls to its cursor
// at the end of the text and so hides the leading digits and the sign; this
// one draws its figure from the start, a step or two smaller when it does
// not fit, and cut with "…" only when even that fails. A cut figure has its
// whole text in its tooltip; what a screen reader reads and every copy take
// the whole text anyway. A figure can be marked as a problem: a warning
// colour, and the words of what is wrong in its tooltip and accessible
// description.

#include <QLineEdit>
#include <QStaticText>

namespace expcalc {

class TFittedEdit : public QLineEdit {
    Q_OBJECT

public:
    // Faces tried below the inherited one, one pixel smaller each.
    static constexpr int kSmallerFaces = 2;

    explicit TFittedEdit(QWidget* parent = nullptr);
    // Made with its first text, which the edit lays out once rather than
    // twice, as setting it afterwards does.
    explicit TFittedEdit(const QString& text, QWidget* parent = nullptr);

    // Where the text is drawn, as the edit lays it out: inside the style's
    // frame and the edit's inner margins.
    QRect TextArea() const;
    // The text as drawn: the whole text, or its start followed by "…".
    QString ShownText() const;
    bool IsElided() const { return elided_; }

    // Words on what is wrong with the figure; empty when nothing is.
    void SetProblem(const QString& words);
    const QString& Problem() const { return problem_; }
    // Further words on the figure, after the problem.
    void SetAdvice(const QString& words);
    // Words on what the figure brings about, read by assistive tools before
    // the problem (the figure's accessible description).
    void SetSummary(const QString& words);
    // The problem, then the advice, a line each: the tooltip (after the
    // whole text of a cut figure), which assistive tools read as the
    // figure's description.
    QString Notes() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Picks the face and whether the text must be cut.
    void Fit();
    void ApplyColours();
    void ShowNotes();
    // Room the edit's own drawing needs besides the text.
    int Slack() const;
    // This class draws a figure that the edit would scroll or that is cut,
    // unless the user is typing in it.
    bool DrawsText() const { return tight_ && (isReadOnly() || !hasFocus()); }

    // TextArea() as last worked out, for the size it was worked out at.
    mutable QRect textArea_;
    mutable QSize textAreaFor_;
    QStaticText shown_;  // ShownText() as last drawn
    QString problem_;
    QString advice_;
    QString summary_;
    bool elided_ = false;
    bool tight_ = false;       // the edit itself would not show the figure from its start
    bool adjusting_ = false;   // our own font and palette changes
    bool fitPending_ = false;  // the text changed before the window was shown
};

}  // namespace expcalc
