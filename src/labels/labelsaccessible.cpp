#include "labels/labelsaccessible.h"

#include "framework/controls/frameworkaccessible.h"
#include "framework/core/application.h"
#include "framework/paint/drawtext.h"
#include "labels/prourllabel.h"
#include "labels/rxlabel.h"

#include <QAccessibleWidget>

// A label is read out by the caption it shows, so an accelerator's "&" is
// not spoken; a name set on the widget or given by its form, if any, takes
// precedence as it does for Qt's own widgets.
class TLabelAccessible : public QAccessibleWidget {
public:
    TLabelAccessible(QWidget* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}

    QString text(QAccessible::Text t) const override {
        const QString given = GivenAccessibleText(widget(), t);
        if (!given.isEmpty())
            return given;
        if (t == QAccessible::Name)
            return shownText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = role() == QAccessible::StaticText;
        return s;
    }

protected:
    virtual QString shownText() const = 0;
};

class TRxLabelAccessible : public TLabelAccessible {
public:
    explicit TRxLabelAccessible(TRxCustomLabel* label)
        : TLabelAccessible(label, QAccessible::StaticText) {}

protected:
    QString shownText() const override {
        const auto* label = static_cast<const TRxCustomLabel*>(widget());
        const QString text = label->LabelText();
        return label->ShowAccelChar() ? TextWithoutPrefixes(text) : text;
    }
};

class TProLabelAccessible : public TLabelAccessible {
public:
    explicit TProLabelAccessible(TProCustomLabel* label,
                                 QAccessible::Role role = QAccessible::StaticText)
        : TLabelAccessible(label, role) {}

protected:
    // A turned caption is drawn as written, "&" included.
    QString shownText() const override {
        const auto* label = static_cast<const TProCustomLabel*>(widget());
        const QString text = label->Caption();
        return label->ShowAccelChar() && label->Angle() == 0 ? TextWithoutPrefixes(text) : text;
    }
};

// The link's value is its target. A link whose caption is not its address
// also says where it leads in its description, unless one is set.
class TProUrlLabelAccessible : public TProLabelAccessible {
public:
    explicit TProUrlLabelAccessible(TProUrlLabel* label)
        : TProLabelAccessible(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return link()->Target();
        const QString own = TProLabelAccessible::text(t);
        if (t == QAccessible::Description && own.isEmpty() &&
            link()->Target() != text(QAccessible::Name))
            return link()->Target();
        return own;
    }

    QAccessible::State state() const override {
        QAccessible::State s = TProLabelAccessible::state();
        s.linked = true;
        s.traversed = link()->Visited();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + TProLabelAccessible::actionNames();
    }

    // Followed from the event loop, as a click is: opening the target, or
    // the message box of a failure, must not hold up the assistive
    // technology's call.
    void doAction(const QString& actionName) override {
        if (actionName != pressAction()) {
            TProLabelAccessible::doAction(actionName);
            return;
        }
        TProUrlLabel* pressed = link();
        QMetaObject::invokeMethod(
            pressed,
            [pressed] { Application::Guarded(pressed, [pressed] { pressed->Activate(); }); },
            Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override {
        if (actionName == pressAction() && link()->focusPolicy() & Qt::TabFocus)
            return {QStringLiteral("Space")};
        return TProLabelAccessible::keyBindingsForAction(actionName);
    }

private:
    TProUrlLabel* link() const { return static_cast<TProUrlLabel*>(widget()); }
};

namespace {

// Asked for each class from the most derived up, so a hyperlink label is
// answered as a link before its angled-label base is reached.
QAccessibleInterface* labelsAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TProUrlLabel")) {
        if (auto* link = qobject_cast<TProUrlLabel*>(object))
            return new TProUrlLabelAccessible(link);
    } else if (className == QLatin1String("TProCustomLabel")) {
        if (auto* label = qobject_cast<TProCustomLabel*>(object))
            return new TProLabelAccessible(label);
    } else if (className == QLatin1String("TRxCustomLabel")) {
        if (auto* label = qobject_cast<TRxCustomLabel*>(object))
            return new TRxLabelAccessible(label);
    }
    return nullptr;
}

} // namespace

void InstallLabelsAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(labelsAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
