// Deals one verse from a library and a deck named on the command line, as the
// program does at start, and prints "reference|text" (UTF-8) on standard
// output or the error's message on standard error (exit status 1). Tests run
// it as another user or under resource limits that a test process itself
// cannot take on.
#include "app/versedeck.h"
#include "framework/core/exceptions.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char* argv[]) {
    // As in the program: a file-size limit becomes a write error.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: dealverse LIBRARY DECK\n", stderr);
        return 2;
    }
    TVerseDeck deck(args[1], args[2], [](const QString& reference, const QString& text) {
        std::fputs(qUtf8Printable(reference + u'|' + text + u'\n'), stdout);
        std::fflush(stdout);
    });
    try {
        deck.NextVerse();
    } catch (const Exception& e) {
        std::fputs(qUtf8Printable(e.Message() + u'\n'), stderr);
        return 1;
    }
    return 0;
}
