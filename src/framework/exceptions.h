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
