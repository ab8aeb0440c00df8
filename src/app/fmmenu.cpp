// The scroll's context menu: a right click, the Menu key or Shift+F10 open
// it. It copies the verse, starts the program at every login, chooses the
// Bible the verses come from, opens the about box and closes the program.
#include "app/advice.h"
#include "app/autostart.h"
#include "app/biblechoice.h"
#include "app/datafiles.h"
#include "app/fm.h"
#include "framework/controls/cursorguard.h"
#include "framework/core/application.h"
#include "framework/core/exceptions.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

void Tfm::buildContextMenu() {
    // The Menu key and Shift+F10, whichever way the platform delivers them.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this,
                [this] { showContextMenu(Label1->mapToGlobal(Label1->rect().center())); });
    }
}

QMenu* Tfm::ContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ContextMenu"));
    menu->setToolTipsVisible(true);

    QAction* copy = menu->addAction(tr("&Copia il versetto"), this, [this] { copyVerse(); });
    copy->setObjectName(QStringLiteral("CopyAction"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(!Label1->Caption().isEmpty() || !Label2->Caption().isEmpty());

    QAction* autostart = menu->addAction(tr("&Mostra a ogni accesso"));
    autostart->setObjectName(QStringLiteral("AutostartAction"));
    autostart->setCheckable(true);
    autostart->setChecked(TAutostart::Enabled());
    const QString launcher = TAutostart::Launcher();
    if (launcher.isEmpty()) {
        // Only an installed program has a launcher for the login to start.
        autostart->setEnabled(false);
        autostart->setToolTip(tr("Disponibile solo per il programma installato"));
    } else {
        autostart->setToolTip(tr("Mostra un versetto a ogni accesso al computer"));
    }
    connect(autostart, &QAction::toggled, this, [this, launcher](bool on) {
        Application::Guarded(this, [&] {
            try {
                TAutostart::SetEnabled(on, launcher);
            } catch (Exception& error) {
                error.SetAdvice(TAdvice::ForAutostart(error));
                throw;
            }
        });
    });

    QMenu* bibles = menu->addMenu(tr("&Bibbia"));
    bibles->setObjectName(QStringLiteral("BibleMenu"));
    bibles->setToolTipsVisible(true);
    // The installed Bibles are asked for only when the reader looks.
    connect(bibles, &QMenu::aboutToShow, this, [this, bibles] { fillBibleMenu(bibles); });

    menu->addSeparator();
    // The about box and the end of the program come once the menu has
    // closed and its own event loop has returned.
    QAction* about = menu->addAction(tr("&Informazioni sul programma…"), this, [this] {
        QTimer::singleShot(0, this, [this] {
            Application::Guarded(VsImage1, [this] { VsImage1Click(VsImage1); });
        });
    });
    about->setObjectName(QStringLiteral("AboutAction"));
    QAction* close = menu->addAction(tr("C&hiudi"), this, [this] {
        QTimer::singleShot(0, this, [this] {
            Application::Guarded(VsImage2, [this] { VsImage2Click(VsImage2); });
        });
    });
    close->setObjectName(QStringLiteral("CloseAction"));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    return menu;
}

TBibleChoice* Tfm::bibleChoice() {
    if (!m_bibleChoice) {
        m_bibleChoice = new TBibleChoice(DataFiles, this);
        connect(m_bibleChoice, &TBibleChoice::Finished, this, [this](const QString& error) {
            m_busy.reset();
            if (!error.isEmpty()) {
                Application::ShowException(EStreamError(error));
                return;
            }
            // The library changed: the deck starts a new round of it, and
            // its first verse shows at once.
            Application::Guarded(this, [this] { FormShow(this); });
        });
    }
    return m_bibleChoice;
}

void Tfm::fillBibleMenu(QMenu* menu) {
    menu->clear();
    TBibleChoice* choice = bibleChoice();
    const std::optional<TBibleChoiceMade> current = choice->Current();
    auto* group = new QActionGroup(menu);
    for (const TBibleSource& source : TBibleChoice::Sources()) {
        for (const TBibleScope scope : {bsSelection, bsWhole}) {
            const QString title = scope == bsSelection
                                      ? tr("%1: versetti scelti").arg(source.Title)
                                      : tr("%1: tutta la Bibbia").arg(source.Title);
            QAction* action = menu->addAction(title);
            action->setCheckable(true);
            action->setActionGroup(group);
            action->setChecked(current == TBibleChoiceMade{source.Module, scope});
            // A Bible becomes the library of the data folder: none without one.
            action->setEnabled(!source.Locked && !choice->Busy() && !DataFiles.Folder.isEmpty());
            if (source.Locked)
                action->setToolTip(tr("Protetta da una chiave che manca"));
            connect(action, &QAction::triggered, this, [this, source, scope] {
                m_busy = std::make_unique<CursorGuard>(Qt::BusyCursor);
                bibleChoice()->Choose(source, scope);
            });
        }
        if (source.Module.isEmpty())
            menu->addSeparator();
    }
}

void Tfm::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu opens on the verse, not wherever the
    // pointer happens to be.
    const QPoint position = event->reason() == QContextMenuEvent::Mouse
                                ? event->globalPos()
                                : Label1->mapToGlobal(Label1->rect().center());
    showContextMenu(position);
    event->accept();
}

void Tfm::showContextMenu(const QPoint& globalPosition) {
    QMenu* menu = ContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}
