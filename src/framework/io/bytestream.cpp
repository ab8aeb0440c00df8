#include "framework/io/bytestream.h"

#include "framework/core/exceptions.h"

#include <QIODevice>
#include <algorithm>

namespace {

constexpr qint64 kReadSlice = 1 << 20;

void ensureAvailable(QIODevice& device, qint64 count) {
    if (count < 0 || (!device.isSequential() && device.size() - device.pos() < count))
        throw EReadError();
}

} // namespace

void ReadExactly(QIODevice& Device, char* Data, qint64 Count) {
    while (Count > 0) {
        const qint64 got = Device.read(Data, Count);
        if (got <= 0)
            throw EReadError();
        Data += got;
        Count -= got;
    }
}

QByteArray ReadBytes(QIODevice& Device, qint64 Count) {
    ensureAvailable(Device, Count);
    QByteArray bytes;
    while (bytes.size() < Count) {
        const qsizetype had = bytes.size();
        const qint64 slice = std::min(Count - had, kReadSlice);
        bytes.resize(had + slice);
        ReadExactly(Device, bytes.data() + had, slice);
    }
    return bytes;
}

void SkipBytes(QIODevice& Device, qint64 Count) {
    ensureAvailable(Device, Count);
    char sink[4096];
    while (Count > 0) {
        const qint64 slice = std::min<qint64>(Count, sizeof sink);
        ReadExactly(Device, sink, slice);
        Count -= slice;
    }
}

void WriteExactly(QIODevice& Device, QByteArrayView Bytes) {
    if (Device.write(Bytes.data(), Bytes.size()) != Bytes.size())
        throw EWriteError();
}
