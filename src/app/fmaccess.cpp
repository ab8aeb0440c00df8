// What the main window offers besides the mouse: names for assistive
// technology, the two pictures reachable with Tab and pressed with Space or
// Enter, Esc to close as the close picture does, and Ctrl+C to copy the verse.
#include "app/fm.h"
#include "framework/application.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>

void Tfm::buildAccessibility() {
    Label1->setAccessibleDescription(QStringLiteral("Versetto"));
    Label2->setAccessibleDescription(QStringLiteral("Riferimento"));
    VsImage1->setAccessibleName(QStringLiteral("Notizie"));
    VsImage2->setAccessibleName(QStringLiteral("Chiudi"));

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
