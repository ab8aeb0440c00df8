#include "common/testregistry.h"

#include <QApplication>
#include <QTest>

#include <csignal>

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    int failures = 0;
    for (const auto& make : testing_registry::factories()) {
        const auto test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
