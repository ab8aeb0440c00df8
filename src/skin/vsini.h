#pragma once

#include "framework/core/exceptions.h"
#include "framework/text/profiletext.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// Another writer of the settings file held it for longer than any update
// takes.
class ESettingsBusyError : public EStreamError {
public:
    explicit ESettingsBusyError(const QString& fileName)
        : EStreamError(
              TErrorText(
                  QT_TRANSLATE_NOOP("Errors", "Cannot lock file %1: another program is writing it"),
                  {fileName}),
              fileName) {}
};

// A settings store of named string values in sections, kept in an
// initialisation file that is read and edited as Windows programs' own
// private-profile calls do (see TProfileText): a file written by hand, by
// another editor or by a Windows program reads as it does there, and keeps
// every byte the store does not change.
//
// Values are held in memory; changes reach the file by UpdateFile or when
// the store is destroyed. The file is then read again, so that what another
// program changed meanwhile stays, the store's own changes are made on it
// in their order, and the file is replaced whole or not at all (see
// ReplaceFile). Nothing is written when the changes leave the file as it is.
// Writers of one file take turns: each holds the file's lock (see TFileLock)
// from reading it again until it is replaced, so that no writer replaces
// the file with a text read before another writer's update, and an update
// that returned is never lost to another writer's.
//
// Main thread only.
class TVsIni {
public:
    explicit TVsIni(const QString& FileName);
    // Writes what is still pending. A file that cannot be written then keeps
    // its old contents, and the error goes to the application's standard
    // handling (Application::HandleException: its exception event, or the
    // message box), as a destructor can't raise it; not when UpdateFile has
    // already raised it and nothing changed since. Nothing is logged.
    ~TVsIni();
    TVsIni(const TVsIni&) = delete;
    TVsIni& operator=(const TVsIni&) = delete;

    QString FileName() const { return m_fileName; }

    bool ValueExists(const QString& Section, const QString& Ident) const;
    // The stored text, or Default when the key is absent.
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    // Raises EInvalidOperation for a name the file cannot hold (see
    // TProfileText); the store is then unchanged.
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    // The stored text read as a whole number, non-zero being True; an absent
    // key or text that is not a number gives Default.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    // Writes "1" or "0".
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    void DeleteKey(const QString& Section, const QString& Ident);

    // Writes pending changes to the file. Raises EFOpenError when the file is
    // there but cannot be read (a file the user may not read, a named pipe),
    // since replacing it would lose what it holds, and EFTooLargeError for a
    // file far larger than any settings; ESettingsBusyError when another
    // writer holds the file for more than ten seconds; EFCreateError when it
    // cannot be written, or when its new text would be larger than the store
    // reads (16 MB), and EWriteError when its bytes cannot be stored whole.
    // The file is then as it was, and the changes stay pending. A file that
    // was missing stays missing unless the changes are written.
    void UpdateFile();

private:
    struct Change {
        QString Section;
        QString Ident;
        // No value: the key is deleted.
        std::optional<QString> Value;
    };

    static void apply(TProfileText& Text, const Change& Change);
    void change(Change Change);

    QString m_fileName;
    // The file's bytes when it was last read or written.
    QByteArray m_fileBytes;
    TProfileText m_text;
    // Made since the file was last read or written, in order.
    std::vector<Change> m_changes;
    // How many of them an UpdateFile that raised has already reported.
    std::size_t m_refusedChanges = 0;
};
