#pragma once

#include <QString>
#include <exception>

// The framework's error hierarchy. Every error carries the text the user sees;
// handlers on the main thread that let one escape have it shown by Application.
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The silent error: it unwinds like any other but is never shown.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

class EStreamError : public Exception {
    using Exception::Exception;
};

class EFOpenError : public EStreamError {
public:
    explicit EFOpenError(const QString& fileName)
        : EStreamError(QStringLiteral("Cannot open file %1").arg(fileName)) {}
};

class EFCreateError : public EStreamError {
public:
    explicit EFCreateError(const QString& fileName)
        : EStreamError(QStringLiteral("Cannot create file %1").arg(fileName)) {}
    // With the reason, where the file is refused for what it is.
    EFCreateError(const QString& fileName, const QString& reason)
        : EStreamError(QStringLiteral("Cannot create file %1: %2").arg(fileName, reason)) {}
};

// A file too large for what reads it: refused before it fills the memory.
class EFTooLargeError : public EStreamError {
public:
    EFTooLargeError(const QString& fileName, qint64 limit)
        : EStreamError(QStringLiteral("File %1 is too large: more than %2 MB")
                           .arg(fileName)
                           .arg(limit / (1024 * 1024))) {}
};

class EWriteError : public EStreamError {
public:
    EWriteError() : EStreamError(QStringLiteral("Stream write error")) {}
    // Names the file and why its bytes could not be stored ("no space left
    // on device"), so that the user knows where to look.
    EWriteError(const QString& fileName, const QString& reason)
        : EStreamError(QStringLiteral("Stream write error: %1: %2").arg(fileName, reason)) {}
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
              QStringLiteral("File %1 has too many lines: more than %2").arg(fileName).arg(limit)) {
    }
};

class EReadError : public EStreamError {
public:
    EReadError() : EStreamError(QStringLiteral("Stream read error")) {}
    using EStreamError::EStreamError;
};

// A picture whose headers describe no image that can be held.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

class EListError : public Exception {
public:
    explicit EListError(qsizetype index)
        : Exception(QStringLiteral("List index out of bounds (%1)").arg(index)) {}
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
