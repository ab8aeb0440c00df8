#include "app/aboutbox.h"
#include "app/fm.h"
#include "framework/hints.h"
#include "labels/prourllabel.h"

#include <QApplication>

#include <csignal>
#include <memory>

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
    // A file-size limit must turn into a write error the deck can report,
    // not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    RegisterCursors();
    ApplyHintTiming();

    // The application owns both forms for the whole run.
    const std::unique_ptr<Tfm> mainForm(fm = new Tfm);
    const std::unique_ptr<TAboutBox> aboutBox(AboutBox = new TAboutBox);

    fm->show();
    return QApplication::exec();
}
