#pragma once

#include "app/versedeck.h"
#include "framework/exceptions.h"
#include "framework/replacefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The temporary files a writer left beside a file.
inline QStringList replacementsBeside(const QString& name) {
    QStringList left;
    const QFileInfo file(name);
    const QStringList entries =
        file.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (IsReplacementFileName(entry, name))
            left << entry;
    return left;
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
