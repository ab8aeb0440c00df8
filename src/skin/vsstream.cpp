#include "skin/vsstream.h"

#include "framework/exceptions.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>

namespace vsstream {
namespace {

constexpr qint64 kReadSlice = 1 << 16;

void readExactly(QIODevice& stream, char* data, qint64 count) {
    while (count > 0) {
        const qint64 got = stream.read(data, count);
        if (got <= 0) {
            throw EReadError();
        }
        data += got;
        count -= got;
    }
}

void writeExactly(QIODevice& stream, const char* data, qint64 count) {
    if (stream.write(data, count) != count) {
        throw EWriteError();
    }
}

} // namespace

qint32 readInt32(QIODevice& stream) {
    char bytes[4];
    readExactly(stream, bytes, 4);
    return qFromLittleEndian<qint32>(bytes);
}

quint8 readByte(QIODevice& stream) {
    char byte = 0;
    readExactly(stream, &byte, 1);
    return quint8(byte);
}

QByteArray readBytes(QIODevice& stream, qint64 count) {
    if (!stream.isSequential() && stream.size() - stream.pos() < count) {
        throw EReadError();
    }
    QByteArray bytes;
    while (bytes.size() < count) {
        const qsizetype had = bytes.size();
        const qint64 slice = std::min(count - had, kReadSlice);
        bytes.resize(had + slice);
        readExactly(stream, bytes.data() + had, slice);
    }
    return bytes;
}

void writeInt32(QIODevice& stream, qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    writeExactly(stream, bytes, 4);
}

void writeByte(QIODevice& stream, quint8 value) {
    const char byte = char(value);
    writeExactly(stream, &byte, 1);
}

void writeBytes(QIODevice& stream, const QByteArray& bytes) {
    writeExactly(stream, bytes.constData(), bytes.size());
}

} // namespace vsstream
