// Stores settings one key at a time in a settings file named on the command
// line, as a program saving its settings does, so that tests can run several
// writers at once and kill them at any moment:
//   settingswriter FILE SECTION FIRST COUNT keep|reopen
// writes the keys K<FIRST> ... K<FIRST + COUNT - 1> of SECTION, each with its
// number as its value, and calls UpdateFile after each; "keep" uses one store
// for all of them, "reopen" a new store for each. The name of every key whose
// update returned goes to standard output at once, one a line; the first
// failure's message goes to standard error (exit status 1).
#include "framework/core/exceptions.h"
#include "skin/vsini.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool firstOk = false;
    bool countOk = false;
    const int first = args.value(3).toInt(&firstOk);
    const int count = args.value(4).toInt(&countOk);
    const QString mode = args.value(5);
    if (args.size() != 6 || !firstOk || !countOk || (mode != u"keep" && mode != u"reopen")) {
        std::fputs("usage: settingswriter FILE SECTION FIRST COUNT keep|reopen\n", stderr);
        return 2;
    }
    const QString& fileName = args[1];
    const QString& section = args[2];
    std::unique_ptr<TVsIni> store;
    try {
        for (int i = first; i < first + count; ++i) {
            if (!store || mode == u"reopen")
                store = std::make_unique<TVsIni>(fileName);
            const QString key = QStringLiteral("K%1").arg(i);
            store->WriteString(section, key, QString::number(i));
            store->UpdateFile();
            std::fputs(qUtf8Printable(key + u'\n'), stdout);
            std::fflush(stdout);
        }
    } catch (const Exception& e) {
        std::fputs(qUtf8Printable(e.Message() + u'\n'), stderr);
        return 1;
    }
    return 0;
}
