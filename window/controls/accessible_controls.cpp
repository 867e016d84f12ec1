#include "controls/accessible_controls.h"

#include <QAccessibleWidget>

#include "controls/figure_label.h"
#include "controls/up_down.h"

namespace expcalc {

namespace {

class TUpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TUpDownAccessible(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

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

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }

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
    TUpDown* UpDown() const { return static_cast<TUpDown*>(widget()); }
};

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
        if (auto* upDown = qobject_cast<TUpDown*>(object)) {
            return new TUpDownAccessible(upDown);
        }
    }
    if (className == QLatin1String(TFigureLabel::staticMetaObject.className())) {
        if (auto* label = qobject_cast<TFigureLabel*>(object)) {
            return new TFigureLabelAccessible(label);
        }
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace expcalc
