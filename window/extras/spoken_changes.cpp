#include "extras/spoken_changes.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>

#include "form/plan_view.h"

namespace expcalc {

namespace {

// How long the notification stays in the accessibility tree: long enough
// for a screen reader to read its text after the event.
constexpr int kShownMs = 3000;

class TNotificationAccessible : public QAccessibleWidget {
public:
    explicit TNotificationAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TSpokenChanges::staticMetaObject.className())) {
        if (auto* label = qobject_cast<TSpokenChanges*>(object)) {
            return new TNotificationAccessible(label);
        }
    }
    return nullptr;
}

// The value with the focus, when it is one of the form's editable values.
const QLineEdit* FocusedValue(const QWidget* form) {
    const auto* edit = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
    return edit != nullptr && !edit->isReadOnly() && form->isAncestorOf(edit) ? edit : nullptr;
}

}  // namespace

TSpokenChanges::TSpokenChanges(QWidget* form, TPlanView& view) : QLabel(form), form_(form) {
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    static_cast<void>(installed);
    setObjectName(QStringLiteral("SpokenChanges"));
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
    hideLater_.setSingleShot(true);
    hideLater_.setInterval(kShownMs);
    connect(&hideLater_, &QTimer::timeout, this, &QWidget::hide);
    connect(&view, &TPlanView::planChanged, this, &TSpokenChanges::Speak);
}

void TSpokenChanges::paintEvent(QPaintEvent*) {
    // Nothing to see: the words are for assistive tools.
}

void TSpokenChanges::Speak() {
    const QLineEdit* value = FocusedValue(form_);
    if (value == nullptr) {
        return;
    }
    QString words = value->text();
    const QString description = value->accessibleDescription().simplified();
    if (!description.isEmpty()) {
        words += QStringLiteral(", ") + description;
    }
    if (words == said_) {
        return;
    }
    said_ = words;
    setText(words);
    // A notification is spoken as it appears.
    hide();
    show();
    hideLater_.start();
}

}  // namespace expcalc
