#pragma once

#include "framework/core/errortext.h"

#include <QString>
#include <exception>

// The framework's error hierarchy. Every error carries the text the user sees;
// handlers on the main thread that let one escape have it shown by Application.
//
// The text is kept as a sentence of the error catalogue (see TErrorText):
// Message() and what() give it in English, as logs and tests read it, and
// LocalMessage() in the interface's language, as the message box shows it.
// Whoever knows what the user can do about an error may add that as its
// advice, already in the interface's language, which the message box shows
// under the error.
class Exception : public std::exception {
public:
    // Plain text, the same in every language.
    explicit Exception(QString message) : Exception(TErrorText(std::move(message))) {}
    explicit Exception(TErrorText text)
        : m_text(std::move(text)), m_message(m_text.English()), m_utf8(m_message.toUtf8()) {}

    const QString& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }
    QString LocalMessage() const { return m_text.Translated(); }

    const QString& Advice() const noexcept { return m_advice; }
    void SetAdvice(QString advice) { m_advice = std::move(advice); }

private:
    TErrorText m_text;
    QString m_message;
    QByteArray m_utf8;
    QString m_advice;
};

// The silent error: it unwinds like any other but is never shown.
class EAbort : public Exception {
public:
    EAbort() : Exception(TErrorText(QT_TRANSLATE_NOOP("Errors", "Operation aborted"))) {}
};

// An error of a file, or of a stream. FileName() is the file it concerns,
// as the caller named it, or empty.
class EStreamError : public Exception {
public:
    explicit EStreamError(TErrorText text, QString fileName = QString())
        : Exception(std::move(text)), m_fileName(std::move(fileName)) {}
    explicit EStreamError(QString message) : Exception(std::move(message)) {}

    const QString& FileName() const noexcept { return m_fileName; }

private:
    QString m_fileName;
};

class EFOpenError : public EStreamError {
public:
    explicit EFOpenError(const QString& fileName)
        : EStreamError(TErrorText(QT_TRANSLATE_NOOP("Errors", "Cannot open file %1"), {fileName}),
                       fileName) {}
};

class EFCreateError : public EStreamError {
public:
    explicit EFCreateError(const QString& fileName)
        : EStreamError(TErrorText(QT_TRANSLATE_NOOP("Errors", "Cannot create file %1"), {fileName}),
                       fileName) {}
    // With the reason, where the file is refused for what it is.
    EFCreateError(const QString& fileName, TErrorText reason)
        : EStreamError(TErrorText(QT_TRANSLATE_NOOP("Errors", "Cannot create file %1: %2"),
                                  {fileName, std::move(reason)}),
                       fileName) {}
};

// A file too large for what reads it: refused before it fills the memory.
class EFTooLargeError : public EStreamError {
public:
    EFTooLargeError(const QString& fileName, qint64 limit)
        : EStreamError(
              TErrorText(QT_TRANSLATE_NOOP("Errors", "File %1 is too large: more than %2 MB"),
                         {fileName, QString::number(limit / (1024 * 1024))}),
              fileName) {}
};

class EWriteError : public EStreamError {
public:
    EWriteError() : EStreamError(TErrorText(QT_TRANSLATE_NOOP("Errors", "Stream write error"))) {}
    // Names the file and why its bytes could not be stored ("no space left
    // on device"), so that the user knows where to look.
    EWriteError(const QString& fileName, TErrorText reason)
        : EStreamError(TErrorText(QT_TRANSLATE_NOOP("Errors", "Stream write error: %1: %2"),
                                  {fileName, std::move(reason)}),
                       fileName) {}
};

// A file that cannot be given new contents whole, because its folder takes
// no new file beside it; the caller chose not to have it rewritten in place.
class EFolderDeniesNewFiles : public EFCreateError {
public:
    using EFCreateError::EFCreateError;
};

// A text of more lines than what reads it can hold.
class ETooManyLinesError : public EStreamError {
public:
    ETooManyLinesError(const QString& fileName, qsizetype limit)
        : EStreamError(
              TErrorText(QT_TRANSLATE_NOOP("Errors", "File %1 has too many lines: more than %2"),
                         {fileName, QString::number(limit)}),
              fileName) {}
};

class EReadError : public EStreamError {
public:
    EReadError() : EStreamError(TErrorText(QT_TRANSLATE_NOOP("Errors", "Stream read error"))) {}
    using EStreamError::EStreamError;
};

// A picture whose headers describe no image that can be held.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// No folder to keep the program's data under can be named: the user's home
// folder is unknown (on Windows, the Windows folder).
class EHomeFolderUnknown : public Exception {
public:
    EHomeFolderUnknown()
        : Exception(TErrorText(QT_TRANSLATE_NOOP(
              "Errors", "Cannot find the data folder: the home folder is unknown"))) {}
};

class EListError : public Exception {
public:
    explicit EListError(qsizetype index)
        : Exception(TErrorText(QT_TRANSLATE_NOOP("Errors", "List index out of bounds (%1)"),
                               {QString::number(index)})) {}
};

class EConvertError : public Exception {
    using Exception::Exception;
};

class EInvalidOperation : public Exception {
    using Exception::Exception;
};

class EOutOfResources : public Exception {
    using Exception::Exception;
};
