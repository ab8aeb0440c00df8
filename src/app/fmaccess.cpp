// What the main window offers besides the mouse: names for assistive
// technology, the two pictures reachable with Tab and pressed with Space or
// Enter, Esc to close as the close picture does, and Ctrl+C to copy the verse.
#include "app/fm.h"
#include "framework/controls/frameworkaccessible.h"
#include "framework/core/application.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>

namespace {

// The window's description is the verse, then its reference, as they stand
// on the scroll. A screen reader announces a window that comes up by its
// title and its description, so the verse is what it reads first, while the
// keyboard focus stays on the window itself, where no picture shows a focus
// frame.
class TfmAccessible : public QAccessibleWidget {
public:
    explicit TfmAccessible(Tfm* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        const QString given = GivenAccessibleText(widget(), t);
        if (!given.isEmpty())
            return given;
        if (t == QAccessible::Description)
            return shownVerse();
        return QAccessibleWidget::text(t);
    }

private:
    QString shownVerse() const {
        const auto* form = static_cast<const Tfm*>(widget());
        QStringList parts;
        for (const TVsLabel* label : {form->Label1, form->Label2}) {
            if (label && !label->Caption().isEmpty())
                parts << label->Caption();
        }
        return parts.join(u'\n');
    }
};

QAccessibleInterface* fmAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("Tfm")) {
        if (auto* form = qobject_cast<Tfm*>(object))
            return new TfmAccessible(form);
    }
    return nullptr;
}

} // namespace

void Tfm::buildAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(fmAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);

    SetFormAccessibleText(Label1, QAccessible::Description, tr("Versetto"));
    SetFormAccessibleText(Label2, QAccessible::Description, tr("Riferimento"));
    SetFormAccessibleText(VsImage1, QAccessible::Name, tr("Notizie"));
    SetFormAccessibleText(VsImage2, QAccessible::Name, tr("Chiudi"));

    // Only the keyboard focuses the pictures: a click shows no focus frame.
    // The frame is inked in the verse's colour.
    for (TVsImage* picture : {VsImage1, VsImage2}) {
        picture->setFocusPolicy(Qt::TabFocus);
        TFont font = picture->Font();
        font.SetColor(Label1->Font().Color());
        picture->SetFont(font);
    }

    // The window keeps the focus until Tab moves it: otherwise the first
    // picture would take it on activation and show its frame from the start.
    setFocus(Qt::OtherFocusReason);

    // Esc presses the close picture.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, [this] {
        Application::Guarded(VsImage2, [this] {
            if (VsImage2->OnClick)
                VsImage2->OnClick(VsImage2);
        });
    });
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this] { copyVerse(); });
}

void Tfm::copyVerse() {
    QStringList parts;
    for (const TVsLabel* label : {Label2, Label1}) {
        if (!label->Caption().isEmpty())
            parts << label->Caption();
    }
    if (!parts.isEmpty())
        QGuiApplication::clipboard()->setText(parts.join(QStringLiteral(" \u2014 ")));
}
