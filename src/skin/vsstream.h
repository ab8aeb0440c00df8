#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// Little-endian fields of the composer stream. Reads raise EReadError when the
// stream ends inside a field, writes EWriteError when the device refuses;
// runs of bytes go through the framework's ReadBytes and WriteExactly.
namespace vsstream {

qint32 readInt32(QIODevice& stream);
quint8 readByte(QIODevice& stream);

void writeInt32(QIODevice& stream, qint32 value);
void writeByte(QIODevice& stream, quint8 value);

} // namespace vsstream
