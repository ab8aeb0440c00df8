/*
 * Tests the bitmap class against BMP bytes built by hand with the bmpbuilder helper, and against
 * its own output. Each data function adds rows of files or QImages, and the matching slot loads
 * them through a seekable buffer, a counting buffer, a sequential device or a file. The slot then
 * compares the size, depth and pixels and the position where the reader stopped. Refusals are
 * checked by exception type and message, and by whether the bitmap kept its previous picture or
 * stayed empty. Written files are also read back by Qt's own BMP reader and by Pillow and
 * ImageMagick, which run as child processes.
 */
#include "common/bmpbuilder.h"
#include "common/testregistry.h"
#include "framework/bitmap/bitmap.h"
#include "framework/core/exceptions.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <limits>

using bmpbuilder::Bmp;
using Pixels = QList<QRgb>;

namespace {

// Pure colours used as palette entries and expected pixels; all are fully opaque, so they compare
// equal to what an opaque BMP decodes to.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// A buffer that counts the bytes read from it.
class CountingBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;
    // Running total of bytes handed out through readData. The buffer-loading test uses it to prove
    // that checking Width, Height or Empty reads nothing more, and that the pixel rows were never
    // read at load.
    qint64 bytesRead = 0;

protected:
    // Every QBuffer read passes through here. A failed read returns -1, and max clamps it to 0 so
    // the count never goes down.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 got = QBuffer::readData(data, maxSize);
        bytesRead += std::max<qint64>(got, 0);
        return got;
    }
};

// Flattens an image row by row, top row first, into QRgb values, so whole pictures compare with
// one QCOMPARE. For indexed images, pixel() returns the colour-table entry rather than the index.
Pixels pixelsOf(const QImage& image) {
    Pixels out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            out.append(image.pixel(x, y));
        }
    }
    return out;
}

using bmpbuilder::saved;

// Reads a little-endian 32-bit field of a BMP file. The callers pass offset 2 (bfSize) and offset
// 10 (bfOffBits) of the 14-byte file header.
quint32 field32(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// Sets only the size and depth; every other Bmp field keeps whatever the builder starts with, so
// callers add the palette, masks, compression and pixels that each case needs.
Bmp headerOnly(qint32 width, qint32 height, quint16 bits) {
    Bmp b;
    b.width = width;
    b.height = height;
    b.bitCount = bits;
    return b;
}

// Builds a table of distinct colours. Red climbs from 0 to 255 across the table, and for count up
// to 256 each step is at least 1, so no two entries are equal. max(count - 1, 1) keeps a one-entry
// table from dividing by zero. For example, with count 16, entry 15 has red 15 * 255 / 15 = 255,
// green 15 * 37 & 0xFF = 43 and blue 240.
QList<QRgb> ramp(int count) {
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i) {
        colours.append(qRgb(i * 255 / std::max(count - 1, 1), (i * 37) & 0xFF, 255 - i));
    }
    return colours;
}

// The pixels as straight (not premultiplied) ARGB, whatever the format.
Pixels argbOf(const QImage& image) {
    // Indexed, 16-bit, 24-bit and RGB32 images all convert to ARGB32 with alpha 255, so an opaque
    // original and a reader's RGBA output can be compared channel by channel.
    return pixelsOf(image.convertToFormat(QImage::Format_ARGB32));
}

// Gives external programs and LoadFromFile a real path. Any failure to open or to write every byte
// aborts the whole run through qFatal, because the rest of the test would have nothing to read.
QString writtenFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("written.bmp"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

// Runs the action and turns a framework Exception into its message, so a test can check "no error"
// as an empty string. Exceptions of other types are not caught here and propagate into the test.
QString messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

// One picture of every depth the writer produces, each with all of its
// colours in use, for each reader; the alpha picture has opaque, clear and
// half-clear pixels. Tolerance is how far a channel may be off: 5 and 6 bits
// are widened by shifting in Qt's reader, spread over 0-255 rounding down in
// Pillow's, and spread with rounding as ours does in ImageMagick's.
void addEveryDepthForEachReader() {
    // The columns match those of otherReadersReadWhatWeWrite. fourBit asks the writer to store an
    // Indexed8 image at 4 bits, and tolerance is the largest channel difference allowed.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("fourBit");
    QTest::addColumn<int>("bitCount");
    QTest::addColumn<int>("tolerance");

    // At 9 pixels wide, each row spills one pixel into a second byte, which tests bit order across
    // a byte boundary and the padding of a 2-byte row to 4.
    QImage mono(9, 2, QImage::Format_Mono);
    mono.setColorTable({kRed, kBlue});
    mono.fill(0);
    mono.setPixel(8, 0, 1);
    mono.setPixel(3, 1, 1);

    QImage nibbles(5, 3, QImage::Format_Indexed8);
    nibbles.setColorTable(ramp(16));
    for (int i = 0; i < 15; ++i) {
        nibbles.setPixel(i % 5, i / 5, uint(i));
    }

    QImage indexed(7, 3, QImage::Format_Indexed8);
    indexed.setColorTable(ramp(207));
    for (int i = 0; i < 21; ++i) {
        indexed.setPixel(i % 7, i / 7, uint(i * 9));
    }

    // Alpha runs from i * 255 / 14. Pixel 0 gets 0 (clear), pixel 14 gets 255 (opaque) and pixel 7
    // gets 127 (half-clear), so one picture covers the three cases.
    QImage alpha(5, 3, QImage::Format_ARGB32);
    for (int i = 0; i < 15; ++i) {
        alpha.setPixel(i % 5, i / 5, qRgba(i * 17, 255 - i * 13, (i * 71) & 0xFF, i * 255 / 14));
    }
    // The same colours with alpha dropped; the 16-, 24- and plain 32-bit rows are derived from it,
    // so they differ from the alpha row only in their alpha.
    const QImage opaque = alpha.convertToFormat(QImage::Format_RGB32);

    // widening is used only as the tolerance of the two 16-bit rows. Every other depth must match
    // exactly for all three readers, because those depths need no widening of channels.
    for (const auto& [reader, widening] : {std::pair{"Qt", 7}, {"Pillow", 1}, {"ImageMagick", 0}}) {
        QTest::addRow("%s, 1 bpp", reader) << reader << mono << false << 1 << 0;
        QTest::addRow("%s, 4 bpp", reader) << reader << nibbles << true << 4 << 0;
        QTest::addRow("%s, 8 bpp", reader) << reader << indexed << false << 8 << 0;
        QTest::addRow("%s, 16 bpp 5-5-5", reader)
            << reader << opaque.convertToFormat(QImage::Format_RGB555) << false << 16 << widening;
        QTest::addRow("%s, 16 bpp 5-6-5", reader)
            << reader << opaque.convertToFormat(QImage::Format_RGB16) << false << 16 << widening;
        QTest::addRow("%s, 24 bpp", reader)
            << reader << opaque.convertToFormat(QImage::Format_BGR888) << false << 24 << 0;
        QTest::addRow("%s, 32 bpp", reader) << reader << opaque << false << 32 << 0;
        QTest::addRow("%s, 32 bpp with alpha", reader) << reader << alpha << false << 32 << 0;
    }
}

// The pixels another program reads from a BMP file, as RGBA bytes.
QByteArray rgbaFrom(const QString& program, const QStringList& arguments) {
    // The program is started directly with an argument list, with no shell involved. If it fails
    // to finish within 60 seconds or exits with a non-zero code, its stderr is logged and the
    // empty result tells the caller that nothing was read.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

// Qt Test runs each private slot once per row that its _data slot adds, and QFETCH takes the row's
// columns by name and type.
class TestBitmap : public QObject {
    Q_OBJECT
private slots:
    // Every kind of BMP image the reader takes, with the pixels it must give
    // (top row first) and the extent it must consume: for an uncompressed
    // image exactly its own bytes, whatever follows; a compressed one takes
    // the rest of the stream.
    void readsEveryKind_data() {
        // compressed chooses the expected stopping point. bitCount is the depth the bitmap
        // reports, which need not be the file's depth, as the 4-4-4 row shows.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bitCount");
        QTest::addColumn<Pixels>("pixels");

        // The one builder is reassigned from headerOnly for each case, so no field set for one row
        // carries over into the next.
        Bmp b;
        b = headerOnly(3, 2, 1);
        b.palette = {kBlack, kWhite};
        b.pixels = QByteArray::fromHex("a0000000"
                                       "40000000");
        // The rows are stored bottom-up and padded to 4 bytes. The first stored row, 0xa0, has
        // bits 1 0 1 and gives the bottom row white, black, white. The second, 0x40, has bits 0 1
        // 0 and gives the top row black, white, black.
        QTest::newRow("1 bpp, odd width") << b.build() << false << 3 << 2 << 1
                                          << Pixels{kBlack, kWhite, kBlack, kWhite, kBlack, kWhite};

        b = headerOnly(3, 2, 4);
        // With clrUsed 3, the table holds three 4-byte entries instead of 16. The bottom row's
        // nibbles 0, 1, 2 give red, green, blue, and the top row's 2, 2, 0 give blue, blue, red.
        b.clrUsed = 3;
        b.palette = {kRed, kGreen, kBlue};
        b.pixels = QByteArray::fromHex("01200000"
                                       "22000000");
        QTest::newRow("4 bpp, 3 colours used")
            << b.build() << false << 3 << 2 << 4 << Pixels{kBlue, kBlue, kRed, kRed, kGreen, kBlue};

        b = headerOnly(3, 2, 8);
        b.clrUsed = 2;
        b.palette = {kRed, kWhite};
        b.pixels = QByteArray::fromHex("00010000"
                                       "01010100");
        QTest::newRow("8 bpp, 2 colours used")
            << b.build() << false << 3 << 2 << 8
            << Pixels{kWhite, kWhite, kWhite, kRed, kWhite, kRed};

        b = headerOnly(3, 2, 8);
        b.clrUsed = 2;
        b.palette = {kRed, kWhite};
        b.pixels = QByteArray::fromHex("00050000"
                                       "01010100");
        // Index 5 in the bottom row points past the two-entry table, and the expected pixels
        // require it to decode as black rather than fail.
        QTest::newRow("8 bpp, index beyond the table reads black")
            << b.build() << false << 3 << 2 << 8
            << Pixels{kWhite, kWhite, kWhite, kRed, kBlack, kRed};

        b = headerOnly(2, 1, 4);
        // A 12-byte core header is followed by 3-byte table entries, so the 16-colour table here
        // takes 48 bytes instead of 64.
        b.headerSize = 12;
        b.palette = ramp(16);
        b.pixels = QByteArray::fromHex("0f000000");
        QTest::newRow("4 bpp, core header")
            << b.build() << false << 2 << 1 << 4 << Pixels{ramp(16)[0], ramp(16)[15]};

        b = headerOnly(2, 1, 16);
        // Little-endian 0xFC00 sets the unused top bit and all five red bits, so the top bit must
        // be masked off for the pixel to read as pure red. 0x03E0 is pure green.
        b.pixels = QByteArray::fromHex("00fce003");
        QTest::newRow("16 bpp 5-5-5, top bit ignored")
            << b.build() << false << 2 << 1 << 16 << Pixels{kRed, kGreen};

        b = headerOnly(2, 1, 16);
        b.compression = 3;
        b.masks = {0xF800, 0x07E0, 0x001F};
        b.pixels = QByteArray::fromHex("00f8e007");
        QTest::newRow("16 bpp 5-6-5 bit fields")
            << b.build() << false << 2 << 1 << 16 << Pixels{kRed, kGreen};

        b = headerOnly(2, 1, 16);
        b.compression = 3;
        b.masks = {0x0F00, 0x00F0, 0x000F};
        // In 4-4-4, green 0x0080 holds 8 out of a 4-bit maximum of 15, which widens to 8 * 255 /
        // 15 = 136. The reader stores such masks at 32 bits, so BitCount reports 32.
        b.pixels = QByteArray::fromHex("000f8000");
        QTest::newRow("16 bpp 4-4-4 bit fields widen to 32")
            << b.build() << false << 2 << 1 << 32 << Pixels{kRed, qRgb(0, 136, 0)};

        b = headerOnly(2, 2, 24);
        // Each 6-byte row is padded to 8. The first stored row is the bottom one, so top-first
        // order puts the second row's blue and white first.
        b.pixels = QByteArray::fromHex("0000ff00ff000000"
                                       "ff0000ffffff0000");
        QTest::newRow("24 bpp bottom-up")
            << b.build() << false << 2 << 2 << 24 << Pixels{kBlue, kWhite, kRed, kGreen};
        // A negative height keeps the same bytes but makes the first stored row the top one, so
        // the same data gives red, green above blue, white.
        b.height = -2;
        QTest::newRow("24 bpp top-down")
            << b.build() << false << 2 << 2 << 24 << Pixels{kRed, kGreen, kBlue, kWhite};

        b = headerOnly(2, 1, 24);
        // biSizeImage of 12 is larger than the 8 bytes of rows, and the expected stopping point
        // for an uncompressed image is the file's end. So the four 0xee bytes are consumed but
        // never decoded.
        b.sizeImage = 12;
        b.pixels = QByteArray::fromHex("0000ff00ff000000"
                                       "eeeeeeee");
        QTest::newRow("24 bpp, biSizeImage beyond the rows")
            << b.build() << false << 2 << 1 << 24 << Pixels{kRed, kGreen};

        b = headerOnly(2, 1, 32);
        // The fourth byte, 0x7f, would be alpha if it were used. The expected pixels are opaque,
        // so a 32-bit image without bit fields has no alpha.
        b.pixels = QByteArray::fromHex("0000ff7f00ff0000");
        QTest::newRow("32 bpp, reserved byte ignored")
            << b.build() << false << 2 << 1 << 32 << Pixels{kRed, kGreen};

        b = headerOnly(1, 1, 32);
        b.headerSize = 56;
        b.compression = 3;
        b.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        // The three masks are written again right after the 56-byte header, which already holds
        // all four. The expected alpha of 0x80 shows that the alpha mask from the header is what
        // applies.
        b.gap = bmpbuilder::le32(0x00FF0000) + bmpbuilder::le32(0x0000FF00) +
                bmpbuilder::le32(0x000000FF);
        b.pixels = QByteArray::fromHex("0000ff80");
        QTest::newRow("32 bpp with alpha mask in the header")
            << b.build() << false << 1 << 1 << 32 << Pixels{qRgba(255, 0, 0, 0x80)};

        b = headerOnly(1, 2, 32);
        b.headerSize = 108;
        b.compression = 3;
        b.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        b.gap = bmpbuilder::le32(0x00FF0000) + bmpbuilder::le32(0x0000FF00) +
                bmpbuilder::le32(0x000000FF);
        b.sizeImage = 8;
        b.pixels = QByteArray::fromHex("00ff0040"
                                       "0000ff80");
        QTest::newRow("32 bpp with alpha, version 4 header, the masks again behind it")
            << b.build() << false << 1 << 2 << 32
            << Pixels{qRgba(255, 0, 0, 0x80), qRgba(0, 255, 0, 0x40)};

        b = headerOnly(1, 1, 32);
        b.headerSize = 124;
        b.compression = 3;
        // With red in the low byte, the stored bytes ff 00 00 00 read as 0x000000FF, which the
        // mask takes as full red.
        b.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
        b.gap = bmpbuilder::le32(0x000000FF) + bmpbuilder::le32(0x0000FF00) +
                bmpbuilder::le32(0x00FF0000);
        b.pixels = QByteArray::fromHex("ff000000");
        QTest::newRow("32 bpp, version 5 header, red in the low byte")
            << b.build() << false << 1 << 1 << 32 << Pixels{kRed};

        b = headerOnly(4, 2, 8);
        b.compression = 1;
        b.clrUsed = 3;
        b.palette = {kBlack, kRed, kGreen};
        // "03 01" is a run of three index-1 pixels (red), and "00 00" ends the line. "00 03"
        // starts an absolute run of indices 2, 0, 1, padded to an even count, and "00 01" ends the
        // bitmap. The bottom row is red, red, red, and its fourth pixel, which no code reaches,
        // reads black. The top row is green, black, red, black.
        b.pixels = QByteArray::fromHex("03010000"
                                       "0003020001000001");
        QTest::newRow("RLE8: run, end of line, absolute run")
            << b.build() << true << 4 << 2 << 8
            << Pixels{kGreen, kBlack, kRed, kBlack, kRed, kRed, kRed, kBlack};

        b = headerOnly(3, 2, 8);
        b.compression = 1;
        b.clrUsed = 3;
        b.palette = {kBlack, kRed, kGreen};
        // "00 02 01 01" is a delta that moves one pixel right and one row up. "01 02" then paints
        // one green pixel there, in the top row's middle, and every pixel that no code reaches
        // stays black.
        b.pixels = QByteArray::fromHex("00020101"
                                       "0102"
                                       "0001");
        QTest::newRow("RLE8: delta") << b.build() << true << 3 << 2 << 8
                                     << Pixels{kBlack, kGreen, kBlack, kBlack, kBlack, kBlack};

        b = headerOnly(2, 1, 8);
        b.compression = 1;
        b.clrUsed = 2;
        b.palette = {kBlack, kRed};
        // The run promises 255 red pixels, but only the row's two are kept. A run must not write
        // past the row's end.
        b.pixels = QByteArray::fromHex("ff01"
                                       "0001");
        QTest::newRow("RLE8: run longer than the row is clipped")
            << b.build() << true << 2 << 1 << 8 << Pixels{kRed, kRed};

        b = headerOnly(5, 1, 4);
        b.compression = 2;
        b.clrUsed = 3;
        b.palette = {kBlack, kRed, kGreen};
        b.pixels = QByteArray::fromHex("0312"
                                       "0002"
                                       "0001");
        QTest::newRow("RLE4: alternating run")
            << b.build() << true << 5 << 1 << 4 << Pixels{kRed, kGreen, kRed, kBlack, kBlack};

        b = headerOnly(4, 1, 4);
        b.compression = 2;
        b.clrUsed = 3;
        b.palette = {kBlack, kRed, kGreen};
        // "00 03" is an absolute run of three 4-bit pixels whose nibbles 2, 1, 0 give green, red,
        // black, padded to a whole word. The fourth pixel is never written and reads black.
        b.pixels = QByteArray::fromHex("0003"
                                       "2100"
                                       "0001");
        QTest::newRow("RLE4: absolute run")
            << b.build() << true << 4 << 1 << 4 << Pixels{kGreen, kRed, kBlack, kBlack};
    }
    void readsEveryKind() {
        QFETCH(QByteArray, file);
        QFETCH(bool, compressed);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bitCount);
        QFETCH(Pixels, pixels);

        // The four extra bytes show whether the reader stops at the image's end. An uncompressed
        // image must leave "TAIL" unread, while a compressed one consumes it.
        QByteArray stream = file + "TAIL";
        {
            QBuffer buffer(&stream);
            buffer.open(QIODevice::ReadOnly);
            TBitmap bitmap;
            bitmap.LoadFromStream(buffer);

            QCOMPARE(buffer.pos(), compressed ? stream.size() : file.size());
            QCOMPARE(bitmap.Width(), width);
            QCOMPARE(bitmap.Height(), height);
            QCOMPARE(bitmap.BitCount(), bitCount);
            QCOMPARE(pixelsOf(bitmap.Image()), pixels);
        }
        // From a buffer, the same extent and picture; an uncompressed
        // image's rows are not read when it is loaded, nor from the buffer
        // when it is decoded, and outlive the buffer.
        TBitmap bitmap;
        // Holds the byte count from just after LoadFromBuffer, so later calls can be checked to
        // read nothing further.
        qint64 readAtLoad = 0;
        {
            CountingBuffer buffer(&stream);
            buffer.open(QIODevice::ReadOnly);
            // The bitmap outlives this buffer: it is checked again after the block ends, once the
            // CountingBuffer has been destroyed.
            bitmap.LoadFromBuffer(buffer);
            QCOMPARE(buffer.pos(), compressed ? stream.size() : file.size());
            readAtLoad = buffer.bytesRead;
            QCOMPARE(bitmap.Width(), width);
            QCOMPARE(bitmap.Height(), height);
            QVERIFY(!bitmap.Empty());
            QCOMPARE(buffer.bytesRead, readAtLoad);
            if (!compressed) {
                // At least a bit per pixel left unread.
                const qint64 rowBytes = (qint64(width) + 7) / 8;
                // For the 3 × 2 one-bit case, rowBytes is (3 + 7) / 8 = 1, so at least 2 bytes of
                // the file must still be unread after loading. That proves the rows were not read
                // at load time.
                QVERIFY2(
                    file.size() - readAtLoad >= rowBytes * height,
                    qPrintable(
                        QStringLiteral("%1 of %2 bytes read").arg(readAtLoad).arg(file.size())));
            }
        }
        QCOMPARE(pixelsOf(bitmap.Image()), pixels);
        QCOMPARE(bitmap.BitCount(), bitCount);
    }

    // Headers that describe no image, or promise more than the stream holds,
    // give the framework's errors; the bitmap keeps its picture; and the
    // promised sizes are never allocated (fuzzing checks that under a malloc
    // limit). Each case runs on a seekable and on a sequential device.
    void refusesHostileInput_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");

        const QString readError = QStringLiteral("Stream read error");
        // A valid 1 × 1 24-bit image: three colour bytes plus one byte of padding. Each hostile
        // case changes a single field of it.
        auto tiny = [] {
            Bmp b = headerOnly(1, 1, 24);
            b.pixels = QByteArray(4, '\0');
            return b;
        };
        QByteArray bytes;
        Bmp b;

        // readError is compared exactly for EReadError. The other strings only need to be part of
        // an "Invalid bitmap: " message.
        QTest::newRow("empty stream") << QByteArray() << readError;
        QTest::newRow("file header cut short") << QByteArray("BM\x10\0\0", 5) << readError;
        b = tiny();
        b.signature = "MB";
        QTest::newRow("wrong signature") << b.build() << "does not start with \"BM\"";
        for (const int size : {0, 4, 13, 39}) {
            bytes = tiny().build();
            // Offset 14 is the info header's size field, right after the 14-byte file header.
            // Overwriting it leaves the rest of the bytes as the builder made them.
            bytes.replace(14, 4, bmpbuilder::le32(quint32(size)));
            QTest::addRow("header size %d", size) << bytes << "info header size";
        }
        bytes = tiny().build();
        bytes.replace(14, 4, bmpbuilder::le32(0x7FFFFFF0));
        // The two huge header sizes are expected to fail in different ways: 0x7FFFFFF0 as a read
        // past the stream's end, and 0xFFFFFFF0 as a bad header size.
        QTest::newRow("header size 2 GB") << bytes << readError;
        bytes = tiny().build();
        bytes.replace(14, 4, bmpbuilder::le32(0xFFFFFFF0));
        QTest::newRow("header size 4 GB") << bytes << "info header size";

        for (const auto& [w, h] : {std::pair{0, 1}, {-5, 1}, {1, 0}}) {
            b = tiny();
            b.width = w;
            b.height = h;
            QTest::addRow("size %d x %d", w, h) << b.build() << "size";
        }
        b = tiny();
        // INT_MIN has no positive counterpart in qint32, so this row checks that a negated
        // top-down height is refused instead of being used.
        b.height = std::numeric_limits<qint32>::min();
        QTest::newRow("height INT_MIN") << b.build() << "height";
        for (const int bits : {0, 2, 3, 64}) {
            b = tiny();
            b.bitCount = quint16(bits);
            QTest::addRow("%d bits per pixel", bits) << b.build() << "bits per pixel";
        }
        b = tiny();
        b.headerSize = 12;
        b.bitCount = 16;
        QTest::newRow("core header with 16 bits") << b.build() << "16 bits per pixel";
        b = tiny();
        b.compression = 7;
        QTest::newRow("unknown compression") << b.build() << "unsupported compression 7";
        b = tiny();
        b.compression = 1;
        QTest::newRow("RLE8 at 24 bits") << b.build() << "run-length compression";
        // Top-down is given by the negative height, and the data are just an end-of-line code. The
        // refusal must come from the header, not from decoding.
        b = headerOnly(2, -2, 8);
        b.compression = 1;
        b.pixels = QByteArray::fromHex("0001");
        QTest::newRow("top-down RLE") << b.build() << "can't be top-down";
        b = headerOnly(2, 2, 8);
        b.compression = 3;
        QTest::newRow("bit fields at 8 bits") << b.build() << "bit fields with 8 bits";

        b = headerOnly(1, 1, 8);
        // 0x40000000 entries of 4 bytes promise a 4 GiB table. The expected outcome is a read
        // error from running out of stream, not an attempt to hold the table.
        b.clrUsed = 0x40000000;
        b.palette = {kRed};
        QTest::newRow("a billion colours") << b.build() << readError;
        b = headerOnly(1, 1, 24);
        b.clrUsed = 0xFFFFFFFF;
        QTest::newRow("colour table on a 24-bit image beyond the stream") << b.build() << readError;
        b = headerOnly(2, 1, 8);
        b.palette = {kRed, kWhite};
        QTest::newRow("colour table cut short") << b.build() << readError;

        // 65535 × 65535 × 4 bytes is 17,179,344,900 bytes of rows against an empty pixel section,
        // so the read must fail before anything that large is set aside.
        b = headerOnly(65535, 65535, 32);
        QTest::newRow("16 GB of pixels promised") << b.build() << readError;
        b = headerOnly(std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::max(), 32);
        QTest::newRow("pixel bytes beyond 64 bits") << b.build() << "too large";
        b = headerOnly(2, 2, 24);
        b.sizeImage = 0x7FFFFFFF;
        b.pixels = QByteArray(16, '\0');
        QTest::newRow("biSizeImage 2 GB") << b.build() << readError;
        b = headerOnly(2, 2, 24);
        // Two rows of 6 bytes, each padded to 8, need 16 bytes. A biSizeImage of 8 is less than
        // that and names its own byte count in the message.
        b.sizeImage = 8;
        b.pixels = QByteArray(8, '\0');
        QTest::newRow("biSizeImage shorter than the rows") << b.build() << "8 bytes of pixel data";
        b = headerOnly(2, 2, 24);
        b.pixels = QByteArray(12, '\0');
        QTest::newRow("pixel rows cut short") << b.build() << readError;

        // A one-colour RLE8 image with no data yet. Each case below sets the size and the few
        // bytes of codes to test.
        auto rle = [](qint32 w, qint32 h) {
            Bmp r = headerOnly(w, h, 8);
            r.compression = 1;
            r.clrUsed = 1;
            r.palette = {kRed};
            return r;
        };
        b = rle(100000, 100000);
        b.pixels = QByteArray::fromHex("0001");
        // 100000 × 100000 is 10^10 pixels, far above the limit for two bytes of data, so it fails
        // with the "compressed data" message checked in runLengthSizeIsBounded.
        QTest::newRow("RLE: huge picture from two bytes") << b.build() << "compressed data";
        b = rle(4, 1);
        // "00 04" promises four literal bytes, but only one follows.
        b.pixels = QByteArray::fromHex("000401");
        QTest::newRow("RLE: absolute run cut short") << b.build() << readError;
        b = rle(4, 1);
        b.pixels = QByteArray::fromHex("000201");
        QTest::newRow("RLE: delta cut short") << b.build() << readError;
    }
    void refusesHostileInput() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);

        QBuffer seekable(&file);
        seekable.open(QIODevice::ReadOnly);
        // Built from the same bytes as the QBuffer, so both devices see one input and must give
        // the same error.
        bmpbuilder::SequentialDevice sequential(file);
        for (QIODevice* device :
             {static_cast<QIODevice*>(&seekable), static_cast<QIODevice*>(&sequential)}) {
            // Each device gets a fresh bitmap holding a 2 × 2 picture, so that an error which
            // clears or partly overwrites the picture shows up as a mismatch.
            TBitmap bitmap(QImage(2, 2, QImage::Format_RGB32));
            const QImage before = bitmap.Image();
            try {
                bitmap.LoadFromStream(*device);
                // Reached only if LoadFromStream returns normally. An exception of any other type
                // escapes both handlers and fails the test as well.
                QFAIL("the reader accepted it");
            } catch (const EReadError& e) {
                QCOMPARE(e.Message(), message);
            } catch (const EInvalidGraphic& e) {
                QVERIFY2(e.Message().startsWith(QStringLiteral("Invalid bitmap: ")),
                         qPrintable(e.Message()));
                QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
            }
            QVERIFY(bitmap.Image() == before);
        }
        // Read from a buffer, the same error when it is loaded, not later.
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        TBitmap bitmap(QImage(2, 2, QImage::Format_RGB32));
        const QImage before = bitmap.Image();
        try {
            bitmap.LoadFromBuffer(buffer);
            QFAIL("the reader accepted it from a buffer");
        } catch (const EReadError& e) {
            QCOMPARE(e.Message(), message);
        } catch (const EInvalidGraphic& e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
        QVERIFY(bitmap.Image() == before);
    }

    // Writing keeps the kind of image: a read of what was written gives the
    // same size, bit depth, colour table and pixels, and bfSize and bfOffBits
    // describe the image's own extent.
    void writeThenReadKeepsTheImage_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<bool>("fourBit");
        QTest::addColumn<int>("bitCount");
        QTest::addColumn<int>("headerAndTable");

        // Indices (x * 41 + y * 7) % 207 spread over the 207-entry table without a pattern that
        // could hide a misplaced row.
        QImage indexed(5, 3, QImage::Format_Indexed8);
        indexed.setColorTable(ramp(207));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                indexed.setPixel(x, y, uint((x * 41 + y * 7) % 207));
            }
        }
        // 14 + 40 + 207 * 4 = 882: the file header, the info header and a table of only the
        // colours used, which is the bfOffBits the writer must give.
        QTest::newRow("8 bpp, 207 colours") << indexed << false << 8 << 14 + 40 + 207 * 4;

        QImage nibbles(5, 2, QImage::Format_Indexed8);
        nibbles.setColorTable(ramp(16));
        for (int i = 0; i < 10; ++i) {
            // Indices 5 to 14 fit in a nibble. With fourBit true, an Indexed8 image is written at
            // 4 bits with a 16-entry table.
            nibbles.setPixel(i % 5, i / 5, uint(i + 5));
        }
        QTest::newRow("4 bpp") << nibbles << true << 4 << 14 + 40 + 16 * 4;

        QImage mono(9, 2, QImage::Format_Mono);
        mono.setColorTable({kRed, kBlue});
        mono.fill(0);
        mono.setPixel(8, 0, 1);
        mono.setPixel(3, 1, 1);
        QTest::newRow("1 bpp") << mono << false << 1 << 14 + 40 + 2 * 4;

        QImage rgb(3, 2, QImage::Format_BGR888);
        rgb.setPixel(0, 0, kRed);
        rgb.setPixel(1, 0, qRgb(1, 2, 3));
        rgb.setPixel(2, 0, kWhite);
        rgb.setPixel(0, 1, qRgb(200, 100, 50));
        rgb.setPixel(1, 1, kBlack);
        rgb.setPixel(2, 1, kGreen);
        QTest::newRow("24 bpp") << rgb << false << 24 << 14 + 40;
        QTest::newRow("RGB888 is written as 24 bpp")
            << rgb.convertToFormat(QImage::Format_RGB888) << false << 24 << 14 + 40;
        QTest::newRow("16 bpp 5-5-5")
            << rgb.convertToFormat(QImage::Format_RGB555) << false << 16 << 14 + 40;
        // The extra 12 bytes are the three masks that 5-6-5 needs after the 40-byte header, while
        // 5-5-5 is the default layout and needs none.
        QTest::newRow("16 bpp 5-6-5")
            << rgb.convertToFormat(QImage::Format_RGB16) << false << 16 << 14 + 40 + 12;
        QTest::newRow("32 bpp") << rgb.convertToFormat(QImage::Format_RGB32) << false << 32
                                << 14 + 40;
        QImage alpha = rgb.convertToFormat(QImage::Format_ARGB32);
        alpha.setPixel(1, 1, qRgba(10, 20, 30, 40));
        // 14 + 108 + 12: alpha is written with a 108-byte version 4 header and three masks after
        // it. One pixel has alpha 40 so that straight alpha is checked.
        QTest::newRow("32 bpp with alpha") << alpha << false << 32 << 14 + 108 + 12;
        QTest::newRow("greyscale is written as 32 bpp")
            << rgb.convertToFormat(QImage::Format_Grayscale8) << false << 32 << 14 + 40;
    }
    void writeThenReadKeepsTheImage() {
        QFETCH(QImage, image);
        QFETCH(bool, fourBit);
        QFETCH(int, bitCount);
        QFETCH(int, headerAndTable);

        TBitmap bitmap;
        // Sets the picture and, with fourBit, asks for 4-bit storage. BitCount reports the depth
        // that will be written before any write takes place.
        bitmap.SetImage(image, fourBit);
        QCOMPARE(bitmap.BitCount(), bitCount);
        QByteArray bytes = saved(bitmap);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(field32(bytes, 2), quint32(bytes.size()));
        QCOMPARE(field32(bytes, 10), quint32(headerAndTable));
        // The builder's rule for where an image ends, from its headers alone, must agree with the
        // file's full length, so a stream reader would stop exactly here.
        QCOMPARE(bmpbuilder::extentByRule(bytes), bytes.size());

        QByteArray stream = bytes + "NEXT";
        QBuffer buffer(&stream);
        buffer.open(QIODevice::ReadOnly);
        TBitmap back;
        back.LoadFromStream(buffer);
        QCOMPARE(buffer.pos(), bytes.size());
        QCOMPARE(back.BitCount(), bitCount);
        QCOMPARE(back.Image().size(), image.size());
        // Only images of 8 bits or fewer carry a colour table. Direct-colour images read back with
        // an empty one.
        QCOMPARE(back.Image().colorTable(), bitCount <= 8 ? image.colorTable() : QList<QRgb>());
        QCOMPARE(pixelsOf(back.Image()), pixelsOf(image));
        // Writing the image that was read back must give identical bytes, so a second round
        // changes nothing.
        QCOMPARE(saved(back), bytes);
    }

    // Qt's own BMP reader (built into QtGui; Orvalia installs no image format
    // plugin), Pillow and ImageMagick (scripts/setup installs both; skipped
    // where missing) read every depth we write to the same pixels, alpha
    // included.
    void otherReadersReadWhatWeWrite_data() { addEveryDepthForEachReader(); }
    void otherReadersReadWhatWeWrite() {
        QFETCH(QString, reader);
        QFETCH(QImage, image);
        QFETCH(bool, fourBit);
        QFETCH(int, bitCount);
        QFETCH(int, tolerance);

        TBitmap bitmap;
        bitmap.SetImage(image, fourBit);
        QCOMPARE(bitmap.BitCount(), bitCount);
        const QByteArray bytes = saved(bitmap);
        QCOMPARE(field32(bytes, 2), quint32(bytes.size()));
        QCOMPARE(bmpbuilder::extentByRule(bytes), bytes.size());

        Pixels got;
        if (reader == QLatin1String("Qt")) {
            // Qt's reader comes from the QtGui installation. If BMP is missing from the supported
            // formats, the test fails instead of comparing nothing.
            QVERIFY(QImageReader::supportedImageFormats().contains("bmp"));
            const QImage qt = QImage::fromData(bytes, "BMP");
            QVERIFY2(!qt.isNull(), "Qt's reader refused the file");
            QCOMPARE(qt.size(), image.size());
            // Qt must notice alpha exactly when the written image had it. An opaque file that
            // turns up with alpha, or the reverse, fails here.
            QCOMPARE(qt.hasAlphaChannel(), image.hasAlphaChannel());
            got = argbOf(qt);
        } else {
            QTemporaryDir dir;
            const QString path = writtenFile(dir, bytes);
            QByteArray rgba;
            if (reader == QLatin1String("Pillow")) {
                const QString python = QStringLiteral("/usr/bin/python3");
                // A one-line import probe: if its output is empty, Pillow could not be imported
                // and the test fails with a hint instead of a confusing pixel mismatch.
                if (rgbaFrom(python, {"-c", "import PIL; print('yes')"}).isEmpty()) {
                    QFAIL("Pillow is not installed (scripts/setup installs python3-pil)");
                }
                // The script takes the file's path as its first argument and writes the raw RGBA
                // bytes, top row first, to stdout.
                rgba = rgbaFrom(python, {"-c",
                                         "import sys\n"
                                         "from PIL import Image\n"
                                         "image = Image.open(sys.argv[1]).convert('RGBA')\n"
                                         "sys.stdout.buffer.write(image.tobytes())",
                                         path});
            } else {
                const QString convert = QStandardPaths::findExecutable("convert");
                if (convert.isEmpty()) {
                    QFAIL("ImageMagick is not installed (scripts/setup installs it)");
                }
                // Writes the picture to stdout as raw RGBA with 8 bits per channel, the same
                // layout that the Pillow branch produces.
                rgba = rgbaFrom(convert, {path, "-depth", "8", "rgba:-"});
            }
            // Four bytes for each pixel. A short or empty result, such as one from a failed child
            // process, stops the test before the loop.
            QCOMPARE(rgba.size(), qsizetype(image.width()) * image.height() * 4);
            for (qsizetype i = 0; i < rgba.size(); i += 4) {
                const auto* p = reinterpret_cast<const uchar*>(rgba.constData() + i);
                got.append(qRgba(p[0], p[1], p[2], p[3]));
            }
        }
        const Pixels expected = argbOf(image);
        QCOMPARE(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            const QRgb g = got[i];
            const QRgb e = expected[i];
            // The largest difference over the four channels of this pixel. For example, a 5-bit
            // channel widened by shifting can be up to 7 below the exact value, which is the Qt
            // tolerance.
            const int off =
                std::max({std::abs(qRed(g) - qRed(e)), std::abs(qGreen(g) - qGreen(e)),
                          std::abs(qBlue(g) - qBlue(e)), std::abs(qAlpha(g) - qAlpha(e))});
            QVERIFY2(off <= tolerance, qPrintable(QStringLiteral("pixel %1: %2 read, %3 written")
                                                      .arg(i)
                                                      .arg(g, 8, 16, QLatin1Char('0'))
                                                      .arg(e, 8, 16, QLatin1Char('0'))));
        }
    }

    // Stand-alone files with mistakes that common writers make, and that
    // other readers open: read from a file they give the intended picture.
    // Inside a stream the headers alone decide where the next data begins:
    // a biSizeImage or colour table that disagrees with the rows is refused
    // there, and bfOffBits plays no part, so an offset a file can't have is
    // refused only in a file. A file that is wrong beyond doubt is refused
    // either way.
    void standAloneFilesForgiveCommonMistakes_data() {
        QTest::addColumn<QByteArray>("file");
        // Expected pixels for both file and stream reading unless streamPixels overrides them.
        // When fileError is set, no pixels are expected at all.
        QTest::addColumn<Pixels>("pixels");       // 2 wide, top row first
        QTest::addColumn<QString>("fileError");   // empty: reads the pixels
        QTest::addColumn<QString>("streamError"); // empty: reads the pixels
        QTest::addColumn<Pixels>("streamPixels"); // empty: the same pixels

        const QString readError = QStringLiteral("Stream read error");
        Bmp b;
        QByteArray bytes;

        b = headerOnly(2, 2, 24);
        // 12 counts two 6-byte rows without padding, but the rows take 16 bytes. A file read
        // forgives it, while a stream read cannot tell where the next data begin and refuses it.
        b.sizeImage = 12; // 2 rows of 6 bytes, without their padding to 8
        b.pixels = QByteArray::fromHex("0000ff00ff000000"
                                       "ff0000ffffff0000");
        QTest::newRow("biSizeImage without row padding")
            << b.build() << Pixels{kBlue, kWhite, kRed, kGreen} << ""
            << "12 bytes of pixel data" << Pixels{};

        b = headerOnly(2, 1, 24);
        b.pixels = QByteArray::fromHex("0000ff00ff000000");
        bytes = b.build();
        // Offset 34 is biSizeImage (14 + 20). Setting it to the whole file's size promises more
        // bytes than follow the header.
        bytes.replace(34, 4, bmpbuilder::le32(quint32(bytes.size())));
        QTest::newRow("biSizeImage is the file's size")
            << bytes << Pixels{kRed, kGreen} << "" << readError << Pixels{};

        b = headerOnly(2, 1, 8);
        b.clrUsed = 2;
        b.palette = {kRed, kWhite};
        // With bfOffBits 0, a file read has to find the pixels from the headers and table size
        // alone, just as a stream read always does.
        b.offBits = 0;
        b.pixels = QByteArray::fromHex("01000000");
        QTest::newRow("bfOffBits 0, 8 bpp") << b.build() << Pixels{kWhite, kRed} << ""
                                            << "" << Pixels{};

        b = headerOnly(2, 1, 4);
        b.palette = ramp(16);
        b.offBits = 0;
        b.pixels = QByteArray::fromHex("3c000000");
        QTest::newRow("bfOffBits 0, 16 colours implied")
            << b.build() << Pixels{ramp(16)[3], ramp(16)[12]} << ""
            << "" << Pixels{};

        b = headerOnly(2, 1, 24);
        b.offBits = 0;
        b.pixels = QByteArray::fromHex("0000ff00ff000000");
        QTest::newRow("bfOffBits 0, no colour table") << b.build() << Pixels{kRed, kGreen} << ""
                                                      << "" << Pixels{};

        b = headerOnly(2, 1, 8);
        b.headerSize = 12;
        // Core tables use 3-byte entries. Five colours here are less than the 256 that 8 bits
        // implies when no count is given, so a stream read runs short.
        b.palette = {kRed, kGreen, kBlue, kWhite, kBlack};
        b.pixels = QByteArray::fromHex("04020000");
        QTest::newRow("OS/2 core header, 8 bpp, 5 colours")
            << b.build() << Pixels{kBlack, kBlue} << "" << readError << Pixels{};

        b = headerOnly(2, 1, 8);
        b.palette = {kRed, kGreen, kBlue};
        b.pixels = QByteArray::fromHex("01020000");
        QTest::newRow("info header, 8 bpp, 3 colours, biClrUsed 0")
            << b.build() << Pixels{kGreen, kBlue} << "" << readError << Pixels{};

        b = headerOnly(2, 1, 24);
        // 20 points into the 40-byte info header itself, which a file can't have. Only the file
        // read refuses it, since a stream read ignores bfOffBits.
        b.offBits = 20;
        b.pixels = QByteArray::fromHex("0000ff00ff000000");
        QTest::newRow("bfOffBits inside the info header")
            << b.build() << Pixels{kRed, kGreen} << "offset 20"
            << "" << Pixels{};

        b = headerOnly(2, 1, 24);
        b.offBits = 0x7FFFFFFF;
        b.pixels = QByteArray::fromHex("0000ff00ff000000");
        QTest::newRow("bfOffBits beyond the end")
            << b.build() << Pixels{kRed, kGreen} << readError << "" << Pixels{};

        b = headerOnly(2, 1, 24);
        // Three bytes between the header and the rows. A stream read takes "g", "a", "p" as the
        // first pixel's blue, green and red, and the first three row bytes as the second pixel,
        // red.
        b.gap = "gap";
        b.pixels = QByteArray::fromHex("0000ff00ff000000");
        bytes = b.build();
        // Read from a stream, the gap is the start of the rows.
        QTest::newRow("bfOffBits leaves a gap") << bytes << Pixels{kRed, kGreen} << ""
                                                << "" << Pixels{qRgb('p', 'a', 'g'), kRed};

        // Alpha pictures as earlier versions of Orvalia wrote them: bit
        // fields in a 56-byte header, and no masks behind it.
        b = headerOnly(2, 1, 32);
        // Four masks inside a 56-byte header and nothing after it. A stream read expects masks
        // there and runs out of data.
        b.headerSize = 56;
        b.compression = 3;
        b.sizeImage = 8;
        b.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        b.pixels = QByteArray::fromHex("0000ff8000ff0040");
        QTest::newRow("56-byte alpha header, no masks behind it")
            << b.build() << Pixels{qRgba(255, 0, 0, 0x80), qRgba(0, 255, 0, 0x40)} << ""
            << readError << Pixels{};

        b = headerOnly(2, 2, 24);
        // Two padded rows need 16 bytes and only 8 are present. Both file and stream reads fail
        // whatever biSizeImage says.
        b.sizeImage = 16;
        b.pixels = QByteArray::fromHex("0000ff00ff000000");
        QTest::newRow("rows cut short, whatever biSizeImage says")
            << b.build() << Pixels{} << readError << readError << Pixels{};
    }
    void standAloneFilesForgiveCommonMistakes() {
        QFETCH(QByteArray, file);
        QFETCH(Pixels, pixels);
        QFETCH(QString, fileError);
        QFETCH(QString, streamError);
        QFETCH(Pixels, streamPixels);

        QTemporaryDir dir;
        const QString path = writtenFile(dir, file);
        TBitmap fromFile;
        // The lambda captures fromFile by reference, so the test can inspect what survives after
        // the load succeeds or throws.
        const QString fileMessage = messageOf([&] { fromFile.LoadFromFile(path); });
        if (fileError.isEmpty()) {
            QCOMPARE(fileMessage, QString());
            QCOMPARE(fromFile.Width(), 2);
            QCOMPARE(pixelsOf(fromFile.Image()), pixels);
        } else {
            QVERIFY2(fileMessage.contains(fileError), qPrintable(fileMessage));
            QVERIFY(fromFile.Empty());
        }

        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        TBitmap fromStream;
        const QString streamMessage = messageOf([&] { fromStream.LoadFromStream(buffer); });
        if (streamError.isEmpty()) {
            QCOMPARE(streamMessage, QString());
            QCOMPARE(pixelsOf(fromStream.Image()), streamPixels.isEmpty() ? pixels : streamPixels);
            // A successful stream read must stop at the extent that the headers alone define, not
            // at bfSize or bfOffBits.
            QCOMPARE(buffer.pos(), bmpbuilder::extentByRule(file));
        } else {
            QVERIFY2(streamMessage.contains(streamError), qPrintable(streamMessage));
            QVERIFY(fromStream.Empty());
        }
    }

    // A run-length image is allocated only when its data could plausibly
    // hold it: any picture of up to 2^20 pixels, a larger one only with a
    // byte of data for every 128 pixels. The data here are end-of-line codes.
    void runLengthSizeIsBounded_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dataBytes");
        QTest::addColumn<bool>("accepted");

        // The limit is max(2^20, bytes * 128). 2 bytes allow 1,048,576 pixels, exactly 1024 ×
        // 1024, while 1024 × 1025 = 1,049,600 goes past it.
        QTest::newRow("2^20 pixels from 2 bytes") << 1024 << 1024 << 2 << true;
        QTest::newRow("one row more from 2 bytes") << 1024 << 1025 << 2 << false;
        // 2^17 bytes × 128 = 16,777,216 = 8192 × 2048, so this is exactly at the limit. Two bytes
        // fewer allow only 16,776,960 pixels.
        QTest::newRow("2^24 pixels from 2^17 bytes") << 8192 << 2048 << (1 << 17) << true;
        QTest::newRow("2^24 pixels from 2 bytes less") << 8192 << 2048 << (1 << 17) - 2 << false;
        // 257 × 1024 × 128 = 33,685,504 pixels, far below the 1,073,741,824 that 32768 squared
        // needs.
        QTest::newRow("1 GiB from 257 KB") << 32768 << 32768 << 257 * 1024 << false;
    }
    void runLengthSizeIsBounded() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, dataBytes);
        QFETCH(bool, accepted);

        Bmp b = headerOnly(width, height, 8);
        b.compression = 1;
        b.clrUsed = 2;
        b.palette = {kBlack, kRed};
        // Zero bytes read in pairs as "00 00" end-of-line codes, so the data are valid and only
        // their amount decides whether the image is accepted.
        b.pixels = QByteArray(dataBytes, '\0');
        QByteArray file = b.build();
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        TBitmap bitmap;
        const QString message = messageOf([&] { bitmap.LoadFromStream(buffer); });
        if (accepted) {
            QCOMPARE(message, QString());
            QCOMPARE(bitmap.Image().size(), QSize(width, height));
        } else {
            // The expected message is built with the same bound as the rows above. The "×" sign
            // and the wording must match exactly.
            QCOMPARE(message, QStringLiteral("Invalid bitmap: %1 × %2 pixels can't come from %3 "
                                             "bytes of compressed data (at most %4 pixels)")
                                  .arg(width)
                                  .arg(height)
                                  .arg(dataBytes)
                                  .arg(std::max(1 << 20, dataBytes * 128)));
            QVERIFY(bitmap.Empty());
        }
    }

    // The colour left out when the bitmap is drawn transparent: a fixed one
    // once set, else the bottom-left pixel's, white for a 1-bit bitmap.
    void transparentColor_data() {
        QTest::addColumn<QImage>("image");
        // clDefault doubles as "no fixed colour" here and as the result expected for an empty
        // image.
        QTest::addColumn<TColor>("fixed"); // clDefault: none set
        QTest::addColumn<bool>("thenAuto");
        QTest::addColumn<int>("mode");
        QTest::addColumn<TColor>("expected");
        QImage corner(3, 2, QImage::Format_RGB32);
        corner.fill(kBlue);
        // The bottom-left pixel is the first pixel of the last row, (0, 1), so only its colour
        // differs from the blue fill.
        corner.setPixel(0, 1, qRgb(10, 20, 30));
        QImage mono(3, 2, QImage::Format_Mono);
        // All pixels use index 0, but the automatic colour of a 1-bit bitmap is white whatever the
        // pixels are.
        mono.fill(0);
        QTest::newRow("bottom-left pixel")
            << corner << clDefault << false << int(tmAuto) << RGBColor(10, 20, 30);
        QTest::newRow("1-bit is white") << mono << clDefault << false << int(tmAuto) << clWhite;
        QTest::newRow("empty") << QImage() << clDefault << false << int(tmAuto) << clDefault;
        QTest::newRow("fixed") << corner << clRed << false << int(tmFixed) << clRed;
        QTest::newRow("fixed system colour")
            << corner << clBtnFace << false << int(tmFixed) << clBtnFace;
        QTest::newRow("fixed on 1-bit") << mono << clBlack << false << int(tmFixed) << clBlack;
        // Setting a fixed colour switches the mode to fixed, and going back to automatic must
        // again take the bottom-left pixel instead of the stored red.
        QTest::newRow("fixed, then automatic again")
            << corner << clRed << true << int(tmAuto) << RGBColor(10, 20, 30);
    }
    void transparentColor() {
        QFETCH(QImage, image);
        QFETCH(TColor, fixed);
        QFETCH(bool, thenAuto);
        QFETCH(int, mode);
        QFETCH(TColor, expected);
        TBitmap bitmap(image);
        if (fixed != clDefault)
            bitmap.SetTransparentColor(fixed);
        if (thenAuto)
            bitmap.SetTransparentMode(tmAuto);
        QCOMPARE(int(bitmap.TransparentMode()), mode);
        QCOMPARE(bitmap.TransparentColor(), expected);
        // A copy keeps it.
        TBitmap copy;
        // Assign must copy both the mode and the colour, and the fixed-colour rows check that a
        // copied fixed colour is not recomputed from the pixels.
        copy.Assign(bitmap);
        QCOMPARE(copy.TransparentColor(), expected);
        QCOMPARE(int(copy.TransparentMode()), mode);
    }

    void emptyBitmapWritesNothing() {
        TBitmap empty;
        QVERIFY(empty.Empty());
        QCOMPARE(empty.BitCount(), 0);
        // An empty bitmap writes zero bytes: no header describing a 0 × 0 image.
        QCOMPARE(saved(empty), QByteArray());
    }

    void filesRoundTripAndReportTheirName() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pic.bmp"));
        // The image is created without being filled, so the comparison is between whatever bytes
        // it holds and the bytes read back.
        TBitmap bitmap(QImage(4, 3, QImage::Format_BGR888));
        bitmap.SaveToFile(path);
        TBitmap back;
        back.LoadFromFile(path);
        QCOMPARE(back.Image(), bitmap.Image());

        const QString missing = dir.filePath(QStringLiteral("missing.bmp"));
        try {
            back.LoadFromFile(missing);
            QFAIL("opened a missing file");
        } catch (const EFOpenError& e) {
            // The message names the full path that could not be opened.
            QCOMPARE(e.Message(), QStringLiteral("Cannot open file %1").arg(missing));
        }
        // The folder "no" does not exist inside the temporary directory, so the file cannot be
        // created.
        QVERIFY_THROWS_EXCEPTION(EFCreateError, bitmap.SaveToFile(dir.filePath("no/such/dir.bmp")));
    }
};

ORVALIA_REGISTER_TEST(TestBitmap)
#include "tst_bitmap.moc"
