/*
 * Reads and writes 32-bit integers and single bytes on a QIODevice, with integers in little-endian
 * order whatever the host's byte order.
 */
#include "skin/vsstream.h"

#include "framework/io/bytestream.h"

#include <QtEndian>

namespace vsstream {

qint32 readInt32(QIODevice& stream) {
    char bytes[4];
    ReadExactly(stream, bytes, 4);
    return qFromLittleEndian<qint32>(bytes);
}

quint8 readByte(QIODevice& stream) {
    char byte = 0;
    ReadExactly(stream, &byte, 1);
    // Going through quint8 turns a signed char such as -1 into 255.
    return quint8(byte);
}

void writeInt32(QIODevice& stream, qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    WriteExactly(stream, QByteArrayView(bytes, 4));
}

void writeByte(QIODevice& stream, quint8 value) {
    const char byte = char(value);
    WriteExactly(stream, QByteArrayView(&byte, 1));
}

} // namespace vsstream
