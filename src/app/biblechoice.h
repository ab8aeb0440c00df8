#pragma once

#include "app/datafiles.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <optional>

// A Bible the reader can choose the verses from: the Riveduta that comes
// with the program, or one installed as a SWORD module.
struct TBibleSource {
    QString Module; // the module's name; empty for the Riveduta of the program
    QString Language;
    QString Title;
    bool Locked = false; // enciphered, with no working key
};

// The hand-picked verses, or the whole Bible.
enum TBibleScope { bsSelection, bsWhole };

struct TBibleChoiceMade {
    QString Module;
    TBibleScope Scope = bsSelection;
    bool operator==(const TBibleChoiceMade&) const = default;
};

// Choosing the Bible the verses come from. The choice becomes an ordinary
// verse library in the data folder, whose first line, a heading the deck
// passes over, says where it came from; the deck then starts a new round of
// it at the next deal, as for any library that changed. Bibles installed as
// SWORD modules are listed and written by the Bible helper, a program of its
// own (libsword is linked by nothing else); the Riveduta is copied from the
// program's own files. A library of the reader's own is kept beside the new
// one as VRDAT.VLN.bak.
class TBibleChoice : public QObject {
    Q_OBJECT
public:
    explicit TBibleChoice(TDataFiles Files, QObject* parent = nullptr);

    // The Riveduta first, then the installed Bibles as the helper lists them
    // (none when there is no helper).
    static QList<TBibleSource> Sources();
    // Where the library in the data folder came from, when it is one the
    // program wrote or the one it comes with.
    std::optional<TBibleChoiceMade> Current() const;

    // Writes the library from the source, the Riveduta at once and a module
    // through the helper in the background; Finished reports the outcome
    // (an empty text for success). One choice at a time.
    void Choose(const TBibleSource& Source, TBibleScope Scope);
    bool Busy() const { return m_helper != nullptr; }

    // The heading that names a library's source, as its first line.
    static QByteArray Heading(const TBibleChoiceMade& Choice);
    // The Bible helper beside the program; empty when there is none. Tests
    // put another program in its place.
    static QString HelperProgram();
    static void SetHelperProgram(const QString& Program);

signals:
    void Finished(const QString& Error);

private:
    void install(const TBibleChoiceMade& choice, const QByteArray& verses);
    void helperEnded(const TBibleSource& source, TBibleScope scope, int exitCode);

    TDataFiles m_files;
    QString m_exported;
    QPointer<QProcess> m_helper;
};
