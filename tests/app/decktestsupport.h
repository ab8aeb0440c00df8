#pragma once

#include "app/versedeck.h"
#include "common/replacements.h"
#include "framework/core/exceptions.h"
#include "framework/io/replacefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// Marks a file that is not there, in the tables of the deck tests.
inline const QByteArray kMissing = "<missing>";

inline QByteArray readFile(const QString& name) {
    if (!QFileInfo(name).isFile())
        return kMissing;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

inline void writeFile(const QString& name, const QByteArray& bytes) {
    if (bytes == kMissing)
        return;
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A data folder with a library and a deck, and a record of what one deal did.
struct Deal {
    QTemporaryDir dir;
    QString library = dir.filePath("VRDAT.VLN");
    QString deck = dir.filePath("VCURR.IX");
    QStringList delivered;
    int calls = 0;
    QString error;

    void run() {
        TVerseDeck verseDeck(library, deck, [this](const QString& ref, const QString& text) {
            ++calls;
            delivered = {ref, text};
        });
        error.clear();
        try {
            verseDeck.NextVerse();
        } catch (const Exception& e) {
            error = e.Message();
        }
    }
};

// The dealing program where "nobody" may run it: the build folder may lie
// under one that only its owner can enter.
inline QString dealerForNobody() {
    static QTemporaryDir dir;
    const QString copy = dir.filePath("dealverse");
    if (!QFileInfo::exists(copy)) {
        QFile::copy(DEALVERSE, copy);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::ExeOther);
    }
    return copy;
}

// How a deal's process is run: as the unprivileged user "nobody", under a
// limit on the size of the files it may write, with more in its environment,
// or under a program that runs it (strace, to kill it at an exact call).
struct DealOptions {
    bool asNobody = false;
    qint64 fileSizeLimit = 0;
    QStringList environment;
    QStringList wrapper;

    DealOptions& nobody() {
        asNobody = true;
        return *this;
    }
    DealOptions& limit(qint64 bytes) {
        fileSizeLimit = bytes;
        return *this;
    }
    DealOptions& with(const QStringList& settings) {
        environment = settings;
        return *this;
    }
    DealOptions& under(const QStringList& command) {
        wrapper = command;
        return *this;
    }
};

// One deal in a process of its own, as the program makes it at start.
struct DealProcess {
    QString output;
    QString error;
    int status = -1; // -1: killed, or not ended in time

    DealProcess(const QString& library, const QString& deck,
                const DealOptions& options = DealOptions()) {
        QStringList args = options.wrapper;
        if (options.fileSizeLimit > 0)
            args << "prlimit" << QStringLiteral("--fsize=%1:%1").arg(options.fileSizeLimit);
        if (options.asNobody)
            args << "setpriv"
                 << "--reuid=65534"
                 << "--regid=65534"
                 << "--clear-groups";
        args << (options.asNobody ? dealerForNobody() : QStringLiteral(DEALVERSE)) << library
             << deck;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& setting : options.environment)
            environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        process.setProcessEnvironment(environment);
        process.start(args.takeFirst(), args);
        if (!process.waitForFinished(20000))
            return;
        output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        error = QString::fromUtf8(process.readAllStandardError()).trimmed();
        status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
};
