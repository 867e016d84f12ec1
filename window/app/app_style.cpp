#include "app/app_style.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include "app/deferred_icon.h"
#include "controls/list_popup.h"

namespace expcalc {

namespace {

class TApplicationStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        // Asked for by every menu bar and tool bar as it is made, without an
        // option; shown only when they run out of room. The clear button's
        // icon is asked for as a filter field is made (its option gives only
        // the field's state, which the icon does not follow); it is shown
        // once there is text to clear.
        if ((option == nullptr &&
             (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)) ||
            which == SP_LineEditClearButton) {
            const QPointer<QStyle> base = baseStyle();
            const QPointer<const QWidget> asker = widget;
            return DeferredIcon([base, asker, which] {
                return base.isNull() ? QIcon() : base->standardIcon(which, nullptr, asker.data());
            });
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup && widget != nullptr && widget->property(kShortDropDownProperty).toBool()) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void InstallApplicationStyle() {
    if (dynamic_cast<TApplicationStyle*>(QApplication::style()) != nullptr) {
        return;
    }
    QApplication::setStyle(new TApplicationStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace expcalc
