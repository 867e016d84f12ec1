#include "controls/list_popup.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

namespace expcalc {

namespace {

// The name of the style the application draws in, under any proxy of its
// own (a proxy has no name to make another from).
QString ApplicationStyleName() {
    const QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) {
        style = proxy->baseStyle();
    }
    return style->name();
}

class TDropDownStyle : public QProxyStyle {
public:
    TDropDownStyle() : QProxyStyle(QStyleFactory::create(ApplicationStyleName())) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

bool DropsDownAsPopup(const QComboBox& list) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    return list.style()->styleHint(QStyle::SH_ComboBox_Popup, &option, &list) != 0;
}

}  // namespace

void KeepDropDownShort(std::initializer_list<QComboBox*> lists, QObject* owner) {
    // One style for all that need one: each is a whole style of its own to
    // build and polish, and they would all answer alike.
    TDropDownStyle* style = nullptr;
    for (QComboBox* list : lists) {
        list->setProperty(kShortDropDownProperty, true);
        if (!DropsDownAsPopup(*list)) {
            continue;
        }
        if (style == nullptr) {
            style = new TDropDownStyle;
            style->setParent(owner);
        }
        list->setStyle(style);
    }
}

}  // namespace expcalc
