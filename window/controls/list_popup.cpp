#include "controls/list_popup.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleFactory>

namespace expcalc {

namespace {

class TDropDownStyle : public QProxyStyle {
public:
    TDropDownStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void KeepDropDownShort(std::initializer_list<QComboBox*> lists, QObject* owner) {
    // One style for all: each is a whole style of its own to build and
    // polish, and they would all answer alike.
    auto* style = new TDropDownStyle;
    style->setParent(owner);
    for (QComboBox* list : lists) {
        list->setStyle(style);
    }
}

}  // namespace expcalc
