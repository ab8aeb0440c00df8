#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

class QIODevice;

// Exact reads and writes on a device, for the binary formats (BMP pictures,
// the composer stream). A read that meets the end of the device first raises
// EReadError; a write the device does not take whole raises EWriteError.
//
// Reads of a given length come in slices, and on a device of known size a
// length beyond what is left is refused before anything is read, so a length
// field promising gigabytes costs no more memory than the device delivers.

void ReadExactly(QIODevice& Device, char* Data, qint64 Count);
QByteArray ReadBytes(QIODevice& Device, qint64 Count);
void SkipBytes(QIODevice& Device, qint64 Count);

void WriteExactly(QIODevice& Device, QByteArrayView Bytes);
