#include "framework/controls/hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace {

class HintStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return HintPause;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void ApplyHintTiming() {
    QApplication::setStyle(new HintStyle);
}

bool ShowHint(QWidget* control, const QHelpEvent& request, const QString& hint) {
    if (hint.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(request.globalPos(), hint, control, control->rect(), HintHidePause);
    return true;
}
