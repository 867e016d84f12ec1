#include "controls/current_edit.h"

#include "controls/accessible_controls.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <algorithm>

namespace expcalc {

namespace {

// QLineEdit's paste slot as its standard context menu links it.
QMetaMethod LineEditPasteSlot() {
    const QMetaObject& type = QLineEdit::staticMetaObject;
    return type.method(type.indexOfSlot("paste()"));
}

}  // namespace

TCurrentEdit::TCurrentEdit(QWidget* parent) : TCurrentEdit(QString(), parent) {}

TCurrentEdit::TCurrentEdit(const QString& text, QWidget* parent) : TFittedEdit(text, parent) {
    // Every way in goes through the length check below: drops and input
    // methods would bypass it.
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // In the column of Base, Max and Used, lined up by place as they are.
    setAlignment(Qt::AlignRight);
    InstallAccessibleControls();
}

int TCurrentEdit::RoomForInput() const {
    return kMaxInputLength - (static_cast<int>(text().size()) - static_cast<int>(selectedText().size()));
}

void TCurrentEdit::PasteText(const QString& text) {
    if (isReadOnly()) {
        return;
    }
    const int room = std::max(0, RoomForInput());
    if (room == 0 && !hasSelectedText()) {
        return;
    }
    insert(text.left(room));
}

void TCurrentEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint(); }) &&
        static_cast<int>(typed.size()) > RoomForInput()) {
        event->accept();  // no room: the character is dropped
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCurrentEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's own Paste is rerouted through the length check.
    for (QAction* action : menu->actions()) {
        // The item is found by its link to QLineEdit's paste slot: a link by
        // the slot's meta method (as Qt 6.4 makes it) or by its pointer.
        if (disconnect(action, QMetaMethod::fromSignal(&QAction::triggered), this, LineEditPasteSlot()) ||
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
            connect(action, &QAction::triggered, this, [this] { PasteText(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->popup(event->globalPos());
    event->accept();
}

void TCurrentEdit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        PasteText(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

}  // namespace expcalc
