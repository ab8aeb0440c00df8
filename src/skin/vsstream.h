#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// Little-endian fields of the composer stream. Reads raise EReadError when the
// stream ends inside a field, writes EWriteError when the device refuses.
namespace vsstream {

qint32 readInt32(QIODevice& stream);
quint8 readByte(QIODevice& stream);
// Reads in slices, so a length field promising more than the stream holds
// fails without allocating what it promised.
QByteArray readBytes(QIODevice& stream, qint64 count);

void writeInt32(QIODevice& stream, qint32 value);
void writeByte(QIODevice& stream, quint8 value);
void writeBytes(QIODevice& stream, const QByteArray& bytes);

} // namespace vsstream
