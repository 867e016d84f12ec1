/*
 * Gives Qt's accessibility framework interfaces for three of the window's own control classes. An
 * up-down becomes a spin box whose value, range, step and increase/decrease actions come from the
 * TUpDown. A fitted edit exposes a text interface that works on the QLineEdit's text, selection
 * and cursor. A figure label is named by its spoken text. CreateAccessible picks the interface by
 * exact class name, and InstallAccessibleControls registers it with Qt once.
 */
#include "controls/accessible_controls.h"

#include <QAccessibleWidget>

#include "controls/figure_label.h"
#include "controls/fitted_edit.h"
#include "controls/up_down.h"

namespace expcalc {

namespace {

// Announced as a spin box; each read goes to the TUpDown when asked, so nothing is cached here.
class TUpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TUpDownAccessible(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    // Without this cast, tools asking for the value interface would get only the base widget's
    // answer.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return QString::number(UpDown()->Position());
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return int{UpDown()->Position()}; }
    // As a value typed into the row: taken only within the range.
    void setCurrentValue(const QVariant& value) override { UpDown()->UserSetPosition(value.toInt()); }
    QVariant maximumValue() const override { return int{UpDown()->Max()}; }
    QVariant minimumValue() const override { return int{UpDown()->Min()}; }
    QVariant minimumStepSize() const override { return 1; }

    // The two actions come after the widget's own, which stay available.
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }

    // Steps go through UserStep, as a click on the arrows would; unknown names fall back to the
    // base widget.
    void doAction(const QString& name) override {
        if (name == increaseAction()) {
            UpDown()->UserStep(TUpDownDirection::updUp);
        } else if (name == decreaseAction()) {
            UpDown()->UserStep(TUpDownDirection::updDown);
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    // The widget is always the TUpDown given to the constructor, so the static cast holds.
    TUpDown* UpDown() const { return static_cast<TUpDown*>(widget()); }
};

// The text of a figure or a Current value, as Qt's own line edit gives it,
// but with its attributes as one run over the whole text: Qt 6.4 gives a run
// of no characters at each offset, and a screen reader that splits the text
// by those runs (to switch languages) reads "40" as "4".
class TFittedEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TFittedEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return Edit()->text();
        }
        return QAccessibleWidget::text(type);
    }

    // Editable and read-only both follow the edit's read-only flag, so exactly one of them is set.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Only selection 0 exists, and only while text is selected; otherwise both offsets are 0.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { Edit()->deselect(); }
    // QLineEdit takes a start and a length, so the end offset becomes a length: offsets 1 to 3
    // select two characters.
    void setSelection(int, int startOffset, int endOffset) override {
        Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    // Offsets are start and end, the length is their difference: "1,234" from 2 to 5 gives "234".
    QString text(int startOffset, int endOffset) const override {
        return Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    // The point comes in screen coordinates and is mapped into the edit before finding the cursor
    // position.
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // Whatever offset is asked, the run is 0 to the text's length with no attributes: 0 to 2 for
    // "40".
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
};

// The name is the label's spoken text, which may differ from what is shown; the value is the shown
// text.
class TFigureLabelAccessible : public QAccessibleWidget {
public:
    explicit TFigureLabelAccessible(TFigureLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text type) const override {
        const auto* label = static_cast<const TFigureLabel*>(widget());
        if (type == QAccessible::Name) {
            return label->SpokenText();
        }
        if (type == QAccessible::Value) {
            return label->text();
        }
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object) {
    // Asked once per class name up an object's hierarchy; only the exact
    // class is answered here.
    if (className == QLatin1String(TUpDown::staticMetaObject.className())) {
        // The class name alone is not trusted; qobject_cast confirms the object before an
        // interface is built.
        if (auto* upDown = qobject_cast<TUpDown*>(object)) {
            return new TUpDownAccessible(upDown);
        }
    }
    // A Current edit is asked for by its own class first and then as the
    // fitted edit it is.
    if (className == QLatin1String(TFittedEdit::staticMetaObject.className())) {
        if (auto* edit = qobject_cast<TFittedEdit*>(object)) {
            return new TFittedEditAccessible(edit);
        }
    }
    if (className == QLatin1String(TFigureLabel::staticMetaObject.className())) {
        if (auto* label = qobject_cast<TFigureLabel*>(object)) {
            return new TFigureLabelAccessible(label);
        }
    }
    // A null answer lets Qt go on to the next class name up the hierarchy or to its own
    // interfaces.
    return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
    // A function-local static is initialised once, even with concurrent callers, so the factory is
    // installed only on the first call.
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    // Only silences the unused-variable warning; the value itself is never read.
    static_cast<void>(installed);
}

}  // namespace expcalc
