/*
 * Writes the verse library from the chosen Bible and tells which Bible the library holds. The
 * Riveduta is read from the program's files and installed at once. A SWORD module is exported by
 * the helper process into a file beside the library; helperEnded turns the helper's exit code into
 * an error text, then installs. install keeps a copy of a library whose source Current cannot
 * name, puts the heading line first and replaces the library. Current reads that heading back, or
 * else compares the library with the program's own files.
 */
#include "app/biblechoice.h"

#include "app/programfiles.h"
#include "framework/core/exceptions.h"
#include "framework/io/filestream.h"
#include "framework/io/replacefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The Riveduta's files, by scope, among those that come with the program.
QString rivedutaFile(TBibleScope scope) {
    return ProgramDataFile(scope == bsWhole ? QStringLiteral("bible/riveduta1927.vln")
                                            : QStringLiteral("VRDAT.VLN"));
}

// The size limit passed to every ReadRegularFile call here, 256 MiB.
constexpr qint64 kLargestLibrary = 256 * 1024 * 1024;
// The trailing space separates the prefix from the module name; Current wants exactly two words
// after it.
constexpr QByteArrayView kHeadingStart = "#orvalia-bible ";

// Empty when the path is not a regular file or cannot be opened, so Current goes on to compare
// bytes.
QByteArray firstLine(const QString& fileName) {
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    // At most 255 bytes, so a library without a heading is not read whole just to look at its
    // start.
    QByteArray line = file.readLine(256);
    // A UTF-8 library starts with its mark.
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    // Trimming drops the "\r\n" that install writes after the heading.
    return line.trimmed();
}

// Whether two files hold the same bytes; sizes first, so that most
// differences cost no reading.
bool sameBytes(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    // Files that are not both regular never count as equal, not even two missing ones.
    if (!first.isFile() || !second.isFile() || first.size() != second.size())
        return false;
    try {
        return ReadRegularFile(a, kLargestLibrary) == ReadRegularFile(b, kLargestLibrary);
    } catch (const EStreamError&) {
        // A file that cannot be read counts as different.
        return false;
    }
}

} // namespace

TBibleChoice::TBibleChoice(TDataFiles Files, QObject* parent)
    : QObject(parent), m_files(std::move(Files)) {}

namespace {

// Shared by the static methods; empty means no program was put in the helper's place.
QString& helperInPlace() {
    static QString program;
    return program;
}

} // namespace

void TBibleChoice::SetHelperProgram(const QString& Program) {
    helperInPlace() = Program;
}

QString TBibleChoice::HelperProgram() {
    if (!helperInPlace().isEmpty())
        return helperInPlace();
    // Otherwise orvalia-bible beside the running program, but only as an executable regular file.
    const QFileInfo helper(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvalia-bible")));
    return helper.isFile() && helper.isExecutable() ? helper.absoluteFilePath() : QString();
}

QList<TBibleSource> TBibleChoice::Sources() {
    // The Riveduta is listed even when there is no helper or the helper fails.
    QList<TBibleSource> sources{{QString(), QStringLiteral("it"),
                                 QStringLiteral("La Sacra Bibbia, Riveduta (1927)"), false}};
    const QString helper = HelperProgram();
    if (helper.isEmpty())
        return sources;
    QProcess list;
    // libsword looks for Bibles in the working folder first.
    list.setWorkingDirectory(QDir::rootPath());
    list.start(helper, {QStringLiteral("list")});
    // A timeout after 10 s, a crash or a non-zero exit leaves just the Riveduta.
    if (!list.waitForFinished(10000) || list.exitStatus() != QProcess::NormalExit ||
        list.exitCode() != 0)
        return sources;
    for (const QByteArray& line : list.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // Fields are module, language, locked flag, title. This skips short lines and the empty
        // piece after the final newline.
        if (fields.size() < 4 || fields[0].isEmpty())
            continue;
        // The title is rejoined from field 3 on, so a tab inside it survives; only "1" marks a
        // Bible as locked.
        sources.append({QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]),
                        QString::fromUtf8(fields.mid(3).join('\t')), fields[2] == "1"});
    }
    return sources;
}

QByteArray TBibleChoice::Heading(const TBibleChoiceMade& Choice) {
    // For example, module KJV in whole scope gives "#orvalia-bible KJV whole", and the Riveduta's
    // selection gives "#orvalia-bible riveduta1927 selection".
    return kHeadingStart.toByteArray() +
           (Choice.Module.isEmpty() ? QByteArray("riveduta1927") : Choice.Module.toUtf8()) +
           (Choice.Scope == bsWhole ? " whole" : " selection");
}

std::optional<TBibleChoiceMade> TBibleChoice::Current() const {
    const QByteArray heading = firstLine(m_files.Library);
    if (heading.startsWith(kHeadingStart)) {
        const QList<QByteArray> words = heading.sliced(kHeadingStart.size()).split(' ');
        if (words.size() == 2) {
            const QString module =
                words[0] == "riveduta1927" ? QString() : QString::fromUtf8(words[0]);
            // Any second word other than "whole" reads as the selection.
            return TBibleChoiceMade{module, words[1] == "whole" ? bsWhole : bsSelection};
        }
    }
    // The library the program comes with, as the launcher copies it.
    for (const TBibleScope scope : {bsSelection, bsWhole})
        if (sameBytes(m_files.Library, rivedutaFile(scope)))
            return TBibleChoiceMade{QString(), scope};
    // Nothing here means a library of the reader's own, which install backs up.
    return std::nullopt;
}

void TBibleChoice::Choose(const TBibleSource& Source, TBibleScope Scope) {
    // While an export runs, the call is ignored and emits no Finished.
    if (Busy())
        return;
    const TBibleChoiceMade choice{Source.Module, Scope};
    if (Source.Module.isEmpty()) {
        QString error;
        try {
            install(choice, ReadRegularFile(rivedutaFile(Scope), kLargestLibrary));
        } catch (const Exception& e) {
            error = e.Message();
        }
        emit Finished(error);
        return;
    }
    QStringList arguments{QStringLiteral("export")};
    if (Scope == bsSelection)
        arguments << QStringLiteral("--selection")
                  << ProgramDataFile(QStringLiteral("selection.txt"));
    // The helper exports into this file in the data folder. helperEnded removes it, whatever the
    // outcome.
    m_exported = m_files.Folder + QStringLiteral(".VRDAT.VLN.bible");
    arguments << Source.Module << m_exported;
    m_helper = new QProcess(this);
    m_helper->setWorkingDirectory(QDir::rootPath());
    // A crash is mapped to -1, which falls into the default message.
    connect(m_helper, &QProcess::finished, this,
            [this, Source, Scope](int exitCode, QProcess::ExitStatus status) {
                helperEnded(Source, Scope, status == QProcess::NormalExit ? exitCode : -1);
            });
    connect(m_helper, &QProcess::errorOccurred, this,
            [this, Source, Scope](QProcess::ProcessError) {
                // A failed start emits errorOccurred but no finished, so it must end the choice
                // too; the null check in helperEnded makes a second notification do nothing.
                if (m_helper && m_helper->state() == QProcess::NotRunning)
                    helperEnded(Source, Scope, -1);
            });
    m_helper->start(HelperProgram(), arguments);
}

void TBibleChoice::helperEnded(const TBibleSource& source, TBibleScope scope, int exitCode) {
    if (!m_helper)
        return;
    const QString said = QString::fromUtf8(m_helper->readAllStandardError()).trimmed();
    // Deleted later, because this runs inside the process's own signal.
    m_helper->deleteLater();
    m_helper = nullptr;
    QString error;
    // Exit 0 means exported, 2 a locked module, 3 no verses, 4 an unwritable folder; any other
    // value, including -1, uses the helper's stderr text.
    switch (exitCode) {
    case 0:
        try {
            install({source.Module, scope}, ReadRegularFile(m_exported, kLargestLibrary));
        } catch (const Exception& e) {
            error = e.Message();
        }
        break;
    case 2:
        error = tr("La Bibbia \u00ab%1\u00bb \u00e8 protetta da una chiave che manca o non vale: "
                   "la si sblocca con il programma che l'ha installata.")
                    .arg(source.Title);
        break;
    case 3:
        error = tr("La Bibbia \u00ab%1\u00bb non d\u00e0 nessun versetto: il modulo \u00e8 "
                   "incompleto o guasto. Installarlo di nuovo pu\u00f2 rimediare.")
                    .arg(source.Title);
        break;
    case 4:
        error = tr("Non si pu\u00f2 scrivere la raccolta di versetti in %1.").arg(m_files.Folder);
        break;
    default:
        error = tr("La Bibbia \u00ab%1\u00bb non si \u00e8 potuta leggere: %2")
                    .arg(source.Title, said.isEmpty() ? tr("il programma delle Bibbie si \u00e8 "
                                                           "fermato")
                                                      : said);
        break;
    }
    QFile::remove(m_exported);
    emit Finished(error);
}

void TBibleChoice::install(const TBibleChoiceMade& choice, const QByteArray& verses) {
    // A library of the reader's own is kept, not replaced.
    if (QFileInfo(m_files.Library).isFile() && !Current()) {
        const QString backup = m_files.Library + QStringLiteral(".bak");
        QFile::remove(backup);
        if (!QFile::copy(m_files.Library, backup))
            throw EFCreateError(backup);
    }
    // The heading is a line of its own, in the library's encoding: plain
    // ASCII, it reads the same in all of them but UTF-16, which the helper
    // never writes and the Riveduta is not in.
    QByteArray text = verses;
    // The UTF-8 mark stays first, and the heading goes right after it, where firstLine looks for
    // it once the mark is stripped.
    const bool marked = text.startsWith("\xEF\xBB\xBF");
    text.insert(marked ? 3 : 0, Heading(choice) + "\r\n");
    ReplaceFile(m_files.Library, text);
}
