/*
 * Runs each registered test class through QTest::qExec, or only the one named by the first
 * argument, and exits with 1 when any class failed.
 */
#include "common/testregistry.h"

#include <QApplication>
#include <QTest>

#include <csignal>
#include <cstring>

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    // A class named first runs alone; QtTest's own options follow it.
    const char* only = nullptr;
    for (const auto& entry : testing_registry::entries()) {
        if (argc > 1 && std::strcmp(argv[1], entry.name) == 0)
            only = entry.name;
    }
    if (only) {
        // Puts the program name in the class name's place and steps argv past it, so QtTest sees
        // only its own options.
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    int failures = 0;
    for (const auto& entry : testing_registry::entries()) {
        if (only && std::strcmp(entry.name, only) != 0)
            continue;
        const auto test = entry.make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
