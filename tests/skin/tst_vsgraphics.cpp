/*
 * Checks the graphics collection and its binary stream. The stream is an eight-byte header of
 * magic value and entry count. Each entry follows as a little-endian name length, the name bytes,
 * a one-byte flag and, when the flag is 0, a BMP picture whose own headers decide where it ends.
 * The helpers build such streams and pictures by hand, and the tests round-trip real pictures,
 * feed damaged or unusual streams, and look names up without regard to case. Further tests count
 * the change notifications each operation gives, close failed update brackets, check list-index
 * errors, and confirm that Add and Assign copy their source.
 */
#include "common/bmpbuilder.h"
#include "common/testregistry.h"
#include "framework/core/exceptions.h"
#include "framework/text/convert.h"
#include "skin/vsgraphics.h"

#include <QBuffer>
#include <QCollator>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using bmpbuilder::le32;

namespace {

// Magic and count, each as four little-endian bytes; a negative count is written as its
// two's-complement bit pattern.
QByteArray streamHeader(qint32 count) {
    return le32(VsGraphicsMagic) + le32(quint32(count));
}

// One entry as the reader expects it: name length, name, flag byte, then the picture bytes, if
// any, unchanged.
QByteArray entry(const QByteArray& name, char flag, const QByteArray& image = {}) {
    return le32(quint32(name.size())) + name + QByteArray(1, flag) + image;
}

// A 1 by 1 uncompressed BMP; the pixel is stored blue, green, red, and a zero byte pads the row to
// four bytes.
QByteArray smallBmp(QRgb colour) {
    bmpbuilder::Bmp b;
    b.width = 1;
    b.height = 1;
    b.pixels =
        QByteArray(1, char(qBlue(colour))) + char(qGreen(colour)) + char(qRed(colour)) + '\0';
    return b.build();
}

// The pictures of the program's own main window: a palette skin and two
// small true-colour buttons.
QImage skinPicture() {
    // 425 by 296 at 8 bits with 207 colours. Index 0 is red and is used outside a border and past
    // the diagonal x + y > 650; indices 1 to 206 fill the rest in a pattern.
    QImage image(425, 296, QImage::Format_Indexed8);
    QList<QRgb> colours{qRgb(255, 0, 0)};
    for (int i = 1; i < 207; ++i) {
        colours.append(qRgb(i, 255 - i, (i * 5) & 0xFF));
    }
    image.setColorTable(colours);
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const bool outside = x < 10 || y < 8 || x + y > 650;
            row[x] = outside ? 0 : uchar(1 + (x * 3 + y) % 206);
        }
    }
    image.setDotsPerMeterX(2834);
    image.setDotsPerMeterY(2834);
    return image;
}

// A 24-bit picture whose pixels vary with x, y and seed, so the two buttons differ.
QImage buttonPicture(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb((x * seed) & 0xFF, (y * 31 + seed) & 0xFF, (x ^ y) & 0xFF));
        }
    }
    return image;
}

// Add copies the graphic, so a local graphic may be passed.
void addGraphic(TVsGraphics& graphics, const QString& name, const QImage& image = {}) {
    TVsGraphic graphic;
    graphic.SetName(name);
    graphic.Bitmap().SetImage(image);
    graphics.Add(&graphic);
}

// Serialises the collection into memory and returns the bytes.
QByteArray saved(const TVsGraphics& graphics) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    graphics.SaveToStream(buffer);
    return buffer.data();
}

using bmpbuilder::written;

// A 5 by 3 picture with 15 different colours and alpha values, converted to the requested format,
// so each conversion below carries varied pixels.
QImage colourful(QImage::Format format) {
    QImage image(5, 3, QImage::Format_ARGB32);
    for (int i = 0; i < 15; ++i) {
        image.setPixel(i % 5, i / 5, qRgba(i * 17, 255 - i * 13, (i * 71) & 0xFF, 40 + i * 10));
    }
    return image.convertToFormat(format);
}

// A 7 by 3 indexed picture using the given number of palette colours; its 21 pixels cycle through
// the indices. colours is at least 2 in every call here, which the division by colours - 1 needs.
QImage indexed(int colours) {
    QImage image(7, 3, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i) {
        table.append(qRgb(i * 255 / (colours - 1), 255 - i, (i * 5) & 0xFF));
    }
    image.setColorTable(table);
    for (int i = 0; i < 21; ++i) {
        image.setPixel(i % 7, i / 7, uint(i % colours));
    }
    return image;
}

// Item names in order, for comparing whole collections.
QStringList namesOf(const TVsGraphics& graphics) {
    QStringList names;
    for (int i = 0; i < graphics.Count(); ++i) {
        names.append(graphics.Items(i)->Name());
    }
    return names;
}

// Whether each item's bitmap is empty, in order; an entry with a nonzero flag loads as empty.
QList<bool> emptiesOf(const TVsGraphics& graphics) {
    QList<bool> empties;
    for (int i = 0; i < graphics.Count(); ++i) {
        empties.append(graphics.Items(i)->Bitmap().Empty());
    }
    return empties;
}

} // namespace

class TestVsGraphics : public QObject {
    Q_OBJECT
private slots:
    // The main window's stream: three pictures, 8-bit with a 207-colour
    // table and two 24-bit ones, written and read back entry by entry; each
    // entry ends exactly where the next begins.
    void mainWindowStreamRoundTrip() {
        TVsGraphics graphics;
        addGraphic(graphics, "bible.bmp", skinPicture());
        addGraphic(graphics, "aut.bmp", buttonPicture(40, 9, 3));
        addGraphic(graphics, "chiudi.bmp", buttonPicture(32, 9, 7));

        const QByteArray bytes = saved(graphics);
        // Total 129671 bytes: 8 header bytes, then each entry's 4-byte length, name, flag and BMP.
        // bible.bmp's rows pad 425 bytes to 428, so its BMP is 882 + 428 * 296 = 127570 bytes;
        // aut.bmp is 54 + 120 * 9 = 1134 and chiudi.bmp is 54 + 96 * 9 = 918.
        QCOMPARE(bytes.size(), 129671);
        QCOMPARE(bytes.left(8), QByteArray::fromHex("b6fdb20403000000"));
        // The first BMP starts at offset 22, which is 8 + 4 + 9 for the name + 1 flag byte. bfSize
        // sits 2 bytes in and bfOffBits 10 bytes in; bfOffBits covers the file header, the info
        // header and the 207-entry palette.
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 22 + 2), 127570u);
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 22 + 10), 14u + 40 + 207 * 4);

        // Trailing bytes show the reader stops at each picture's end rather than reading to the
        // end of the stream.
        QByteArray stream = bytes + "after";
        QBuffer buffer(&stream);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(8);
        TVsGraphic scratch;
        // 127592 = 22 + 127570; 128738 adds 4 + 7 + 1 + 1134; 129671 adds 4 + 10 + 1 + 918.
        const QList<qint64> ends{127592, 128738, 129671};
        for (const qint64 end : ends) {
            // ReadEntry starts after the stream header, hence the seek to 8, and each call must
            // leave the position at the next entry.
            scratch.ReadEntry(buffer);
            QCOMPARE(buffer.pos(), end);
        }

        buffer.seek(0);
        TVsGraphics back;
        back.LoadFromStream(buffer);
        // LoadFromStream reads exactly count entries and leaves the trailing bytes unread.
        QCOMPARE(buffer.pos(), bytes.size());
        QCOMPARE(namesOf(back), namesOf(graphics));
        for (int i = 0; i < back.Count(); ++i) {
            const TBitmap& got = back.Items(i)->Bitmap();
            const TBitmap& want = graphics.Items(i)->Bitmap();
            QCOMPARE(got.BitCount(), want.BitCount());
            QCOMPARE(got.Image(), want.Image());
        }
        QCOMPARE(back.Items(0)->Bitmap().BitCount(), 8);
        QCOMPARE(back.Items(0)->Bitmap().Image().colorCount(), 207);
        QCOMPARE(back.Items(1)->Bitmap().BitCount(), 24);
        // Saving what was loaded gives back the same bytes, so bit depth and palette size survive
        // the round trip.
        QCOMPARE(saved(back), bytes);
    }

    void readsEdgeCases_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<bool>>("empties");
        QTest::addColumn<QString>("error");

        // A valid picture for entries that should load.
        const QByteArray red = smallBmp(qRgb(255, 0, 0));
        QTest::newRow("wrong magic") << QByteArray::fromHex("b6fdb20500000000") << QStringList()
                                     << QList<bool>() << "Invalid file format.";
        QTest::newRow("magic cut short")
            << QByteArray::fromHex("b6fd") << QStringList() << QList<bool>() << "Stream read error";
        // A count of 0 or below loads nothing and is not an error.
        QTest::newRow("count 0") << streamHeader(0) << QStringList() << QList<bool>() << "";
        QTest::newRow("negative count") << streamHeader(-4) << QStringList() << QList<bool>() << "";
        QTest::newRow("empty name after a named entry")
            << streamHeader(2) + entry("a", 0, red) + entry("", 0, red) << QStringList{"a", ""}
            << QList<bool>{false, false} << "";
        // A length of -3 reads no name bytes; flag 1 then marks the entry's picture as empty.
        QTest::newRow("negative name length reads as empty")
            << streamHeader(1) + le32(quint32(-3)) + char(1) << QStringList{""} << QList<bool>{true}
            << "";
        // With a nonzero flag no picture bytes follow, so the next entry's length comes right
        // after the flag.
        QTest::newRow("empty flag: the next entry follows at once")
            << streamHeader(2) + entry("a", 1) + entry("b", 0, red) << QStringList{"a", "b"}
            << QList<bool>{true, false} << "";
        QTest::newRow("any flag but 0 is empty")
            << streamHeader(2) + entry("a", 7) + entry("b", char(0xFF)) << QStringList{"a", "b"}
            << QList<bool>{true, true} << "";
        QTest::newRow("names are Windows-1252")
            << streamHeader(1) + entry("caf\xe9\x80", 1) << QStringList{QStringLiteral("café€")}
            << QList<bool>{true} << "";
        QTest::newRow("stream ends inside the count")
            << streamHeader(0).left(6) << QStringList() << QList<bool>() << "Stream read error";
        QTest::newRow("stream ends before an entry")
            << streamHeader(2) + entry("a", 1) << QStringList{"a"} << QList<bool>{true}
            << "Stream read error";
        // Only three bytes follow the huge length, so reading fails and no entry is added.
        QTest::newRow("name length beyond the stream")
            << streamHeader(1) + le32(0x7FFFFFFF) + "abc" << QStringList() << QList<bool>()
            << "Stream read error";
        // Only the picture's first two bytes are changed, so the failure comes from the BM check;
        // entry a, read before it, stays.
        QTest::newRow("picture not starting with BM keeps earlier entries")
            << streamHeader(2) + entry("a", 0, red) + entry("b", 0, "XM" + red.mid(2))
            << QStringList{"a"} << QList<bool>{false}
            << "Invalid bitmap: the image does not start with \"BM\"";
        // The second picture is cut after 30 bytes, inside its 54 header bytes.
        QTest::newRow("stream ends inside a picture")
            << streamHeader(2) + entry("a", 0, red) + entry("b", 0, red.left(30))
            << QStringList{"a"} << QList<bool>{false} << "Stream read error";
    }
    void readsEdgeCases() {
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, names);
        QFETCH(QList<bool>, empties);
        QFETCH(QString, error);

        TVsGraphics graphics;
        // A leftover entry shows that loading replaces the collection: it is gone in every row,
        // even those that fail at the magic.
        addGraphic(graphics, "left over");
        QBuffer buffer(&stream);
        buffer.open(QIODevice::ReadOnly);
        QString raised;
        try {
            // Errors reach the caller as Exception; its message is compared, and an empty string
            // means none was raised.
            graphics.LoadFromStream(buffer);
        } catch (const Exception& e) {
            raised = e.Message();
        }
        QCOMPARE(raised, error);
        // On failure, entries read before the bad one stay loaded, as the rows with a broken
        // picture show.
        QCOMPARE(namesOf(graphics), names);
        QCOMPARE(emptiesOf(graphics), empties);
        if (error.isEmpty()) {
            // Only a clean load must consume the whole stream.
            QCOMPARE(buffer.pos(), stream.size());
        }
    }

    // IndexOf ignores case, accented letters included, but treats an accented letter and its plain
    // form as different; it returns the first match, or -1.
    void indexOf_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<int>("index");

        const QStringList skin{"bible.bmp", "aut.bmp", "chiudi.bmp"};
        QTest::newRow("exact") << skin << "aut.bmp" << 1;
        QTest::newRow("capitals") << skin << "BIBLE.BMP" << 0;
        QTest::newRow("mixed case") << skin << "Chiudi.Bmp" << 2;
        QTest::newRow("accented capitals") << QStringList{"x", "perché.bmp"} << "PERCHÉ.BMP" << 1;
        // Both dup and DUP match; the earlier index, 1, wins.
        QTest::newRow("first of two equal names") << QStringList{"a", "dup", "DUP"} << "Dup" << 1;
        QTest::newRow("accents differ") << QStringList{"perche.bmp"} << "PERCHÉ.BMP" << -1;
        QTest::newRow("missing") << skin << "bible" << -1;
        // An empty name is found like any other.
        QTest::newRow("empty name") << QStringList{"a", ""} << "" << 1;
        QTest::newRow("empty collection") << QStringList() << "a" << -1;
    }
    void indexOf() {
        QFETCH(QStringList, names);
        QFETCH(QString, wanted);
        QFETCH(int, index);

        TVsGraphics graphics;
        for (const QString& name : names) {
            addGraphic(graphics, name);
        }
        QCOMPARE(graphics.IndexOf(wanted), index);
    }

    // Names of printable ASCII are compared without the collation; the
    // answer is the collation's, for every pair of such characters and
    // around them.
    void asciiNamesCompareAsTheCollationDoes() {
        // Case-insensitive collation is the reference; AnsiSameText must agree with it for all 95
        // * 95 pairs of printable ASCII characters placed between x and .bmp.
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        for (char16_t a = 0x20; a < 0x7f; ++a) {
            for (char16_t b = 0x20; b < 0x7f; ++b) {
                const QString left = QStringLiteral("x") + QChar(a) + QStringLiteral(".bmp");
                const QString right = QStringLiteral("X") + QChar(b) + QStringLiteral(".BMP");
                QVERIFY2(AnsiSameText(left, right) == (collator.compare(left, right) == 0),
                         qPrintable(left + u' ' + right));
            }
        }
    }

    // How many change notifications each operation gives: one per change,
    // one per closed update bracket, none while a bracket is open.
    void notifications_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("changes");

        // Clear reports even when nothing is removed.
        QTest::newRow("clear on an empty collection") << "clear" << 1;
        QTest::newRow("add") << "add" << 1;
        QTest::newRow("two adds inside an update") << "add twice in update" << 1;
        QTest::newRow("nested updates report at the outer end") << "nested" << 1;
        QTest::newRow("delete") << "delete" << 1;
        // source holds two entries, so the load clears once and adds twice: 3 reports.
        QTest::newRow("stream load: clear, then one per entry") << "load stream" << 3;
        // File loading and property reading and writing each report once, however many entries
        // they touch.
        QTest::newRow("file load reports once") << "load file" << 1;
        QTest::newRow("property reader reports once") << "read property" << 1;
        QTest::newRow("property writer reports once") << "write property" << 1;
        // Saving changes nothing and reports nothing.
        QTest::newRow("save to stream") << "save stream" << 0;
        QTest::newRow("assign reports once") << "assign" << 1;
        // Assigning from a single graphic rather than a collection reports nothing.
        QTest::newRow("assign from another class") << "assign other" << 0;
        // A stray EndUpdate still reports, and leaves UpdateCount at 0 rather than below it.
        QTest::newRow("end update without begin") << "end update" << 1;
    }
    void notifications() {
        QFETCH(QString, operation);
        QFETCH(int, changes);

        TVsGraphics source;
        addGraphic(source, "a", QImage(2, 2, QImage::Format_RGB32));
        addGraphic(source, "b");
        const QByteArray stream = saved(source);
        QTemporaryDir dir;
        const QString file = dir.filePath("graphics.bin");
        // The same two entries are also written to a file for the file load.
        source.SaveToFile(file);

        TVsGraphics graphics;
        // Delete needs an item at index 0.
        if (operation == "delete") {
            addGraphic(graphics, "x");
        }
        int seen = 0;
        QObject* sender = nullptr;
        graphics.OnChange = [&](QObject* s) {
            ++seen;
            sender = s;
        };
        QByteArray bytes = stream;
        QBuffer buffer(&bytes);
        // ReadWrite lets one buffer serve both the reading and the writing operations; reads start
        // at its beginning.
        buffer.open(QIODevice::ReadWrite);
        TVsGraphic graphic;
        // Each row names one of these; at() makes an unknown name throw instead of silently doing
        // nothing.
        const std::map<QString, std::function<void()>> operations{
            {"clear", [&] { graphics.Clear(); }},
            {"add", [&] { graphics.Add(&graphic); }},
            {"add twice in update",
             [&] {
                 graphics.BeginUpdate();
                 graphics.Add(&graphic);
                 graphics.Add(&graphic);
                 // Nothing is reported while the bracket is open.
                 QCOMPARE(seen, 0);
                 graphics.EndUpdate();
             }},
            {"nested",
             [&] {
                 graphics.BeginUpdate();
                 graphics.BeginUpdate();
                 graphics.Add(&graphic);
                 graphics.EndUpdate();
                 // Closing the inner bracket reports nothing; only the outer EndUpdate does.
                 QCOMPARE(seen, 0);
                 graphics.EndUpdate();
             }},
            {"delete", [&] { graphics.Delete(0); }},
            {"load stream", [&] { graphics.LoadFromStream(buffer); }},
            {"load file", [&] { graphics.LoadFromFile(file); }},
            {"read property", [&] { graphics.ReadGraphicsData(buffer); }},
            {"write property", [&] { graphics.WriteGraphicsData(buffer); }},
            {"save stream", [&] { graphics.SaveToStream(buffer); }},
            {"assign", [&] { graphics.Assign(&source); }},
            {"assign other", [&] { graphics.Assign(&graphic); }},
            {"end update", [&] { graphics.EndUpdate(); }},
        };
        operations.at(operation)();
        QCOMPARE(seen, changes);
        // Every operation leaves the update count at zero, and any report names the collection as
        // sender.
        QCOMPARE(graphics.UpdateCount(), 0);
        if (changes > 0) {
            QCOMPARE(sender, &graphics);
        }
    }

    // Destroying a non-empty collection calls no OnChange.
    void teardownReportsNothing() {
        int seen = 0;
        {
            TVsGraphics graphics;
            addGraphic(graphics, "a");
            graphics.OnChange = [&](QObject*) { ++seen; };
        }
        QCOMPARE(seen, 0);
    }

    // An update that fails half-way is still closed and reported once, and
    // the failure reaches the caller.
    void failedUpdateEndsAndReports_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("load file") << "load file";
        QTest::newRow("read property") << "read property";
        QTest::newRow("write property") << "write property";
    }
    void failedUpdateEndsAndReports() {
        QFETCH(QString, operation);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.bin");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These bytes do not start with the magic, so reading them fails with EReadError.
        file.write("not a composer stream");
        file.close();
        QByteArray bytes("not a composer stream");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);

        TVsGraphics graphics;
        addGraphic(graphics, "a");
        int seen = 0;
        graphics.OnChange = [&](QObject*) { ++seen; };
        if (operation == "load file") {
            QVERIFY_THROWS_EXCEPTION(EReadError, graphics.LoadFromFile(path));
        } else if (operation == "read property") {
            QVERIFY_THROWS_EXCEPTION(EReadError, graphics.ReadGraphicsData(buffer));
        } else {
            // The buffer is read-only, so the write fails; Qt's warning is declared as expected so
            // it does not fail the test.
            QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
            QVERIFY_THROWS_EXCEPTION(EWriteError, graphics.WriteGraphicsData(buffer));
        }
        // The bracket is closed despite the exception, and exactly one report is given.
        QCOMPARE(graphics.UpdateCount(), 0);
        QCOMPARE(seen, 1);
    }

    void missingFileIsNamed() {
        QTemporaryDir dir;
        TVsGraphics graphics;
        try {
            graphics.LoadFromFile(dir.filePath("missing.bin"));
            QFAIL("opened a missing file");
        } catch (const EFOpenError& e) {
            // The message carries the full path of the file that could not be opened.
            QCOMPARE(e.Message(), "Cannot open file " + dir.filePath("missing.bin"));
        }
    }

    void itemsOutOfRange_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        QTest::newRow("count") << 2;
    }
    void itemsOutOfRange() {
        QFETCH(int, index);
        TVsGraphics graphics;
        addGraphic(graphics, "a");
        addGraphic(graphics, "b");
        // Items and Delete both throw EListError with the bad index in the message, for -1 and for
        // Count(); the collection keeps both items.
        for (const auto& call : {std::function<void()>([&] { graphics.Items(index); }),
                                 std::function<void()>([&] { graphics.Delete(index); })}) {
            try {
                call();
                QFAIL("no list-index error");
            } catch (const EListError& e) {
                QCOMPARE(e.Message(), QStringLiteral("List index out of bounds (%1)").arg(index));
            }
        }
        QCOMPARE(graphics.Count(), 2);
    }

    // A picture of every kind the writer produces stands between two other
    // entries; each entry ends where the stream's extent rule (see
    // bmpbuilder::extentByRule) says, and that is bfSize. A 56-byte alpha
    // header with the masks behind it, as the rule has them, reads too.
    void entriesEndByTheExtentRule_data() {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QImage>("picture");

        // The 1 bpp picture is made by converting the colourful picture through RGB32.
        const QImage mono = colourful(QImage::Format_RGB32).convertToFormat(QImage::Format_Mono);
        QTest::newRow("1 bpp") << written(mono) << mono;
        QTest::newRow("4 bpp") << written(indexed(16), true) << indexed(16);
        QTest::newRow("8 bpp") << written(indexed(207)) << indexed(207);
        for (const auto format :
             {QImage::Format_RGB555, QImage::Format_RGB16, QImage::Format_BGR888,
              QImage::Format_RGB32, QImage::Format_ARGB32}) {
            const QImage picture = colourful(format);
            QTest::addRow("%d bits, format %d", picture.depth(), int(format))
                << written(picture) << picture;
        }

        // A 32-bit picture with a 56-byte info header and bit-field compression (3); the three
        // colour masks also follow the header in gap, where the extent rule expects them.
        bmpbuilder::Bmp alpha56;
        alpha56.width = 2;
        alpha56.height = 1;
        alpha56.bitCount = 32;
        alpha56.headerSize = 56;
        alpha56.compression = 3;
        alpha56.sizeImage = 8;
        alpha56.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        alpha56.gap = le32(0x00FF0000) + le32(0x0000FF00) + le32(0x000000FF);
        // Pixels are stored B, G, R, A: red with alpha 0x80, then green with alpha 0x40.
        alpha56.pixels = QByteArray::fromHex("0000ff8000ff0040");
        QImage alphaPicture(2, 1, QImage::Format_ARGB32);
        alphaPicture.setPixel(0, 0, qRgba(255, 0, 0, 0x80));
        alphaPicture.setPixel(1, 0, qRgba(0, 255, 0, 0x40));
        QTest::newRow("alpha with a 56-byte header, the masks behind it")
            << alpha56.build() << alphaPicture;
    }
    void entriesEndByTheExtentRule() {
        QFETCH(QByteArray, image);
        QFETCH(QImage, picture);

        // bfSize, the four little-endian bytes after the BM signature, must equal both the
        // picture's length and the extent the rule computes.
        const qint64 bfSize = qFromLittleEndian<quint32>(image.constData() + 2);
        QCOMPARE(bfSize, image.size());
        QCOMPARE(bmpbuilder::extentByRule(image), image.size());
        const QByteArray before = smallBmp(qRgb(1, 2, 3));
        const QByteArray after = smallBmp(qRgb(4, 5, 6));
        // The picture stands between two 1 by 1 pictures, so a wrong end would misread the next
        // entry.
        QByteArray stream = streamHeader(3) + entry("before", 0, before) + entry("pic", 0, image) +
                            entry("after", 0, after);
        QBuffer buffer(&stream);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(8);
        TVsGraphic scratch;
        qint64 end = 8;
        for (const auto& [name, bmp] :
             {std::pair{QByteArray("before"), before}, std::pair{QByteArray("pic"), image},
              std::pair{QByteArray("after"), after}}) {
            scratch.ReadEntry(buffer);
            // Each entry spans 4 length bytes, the name, 1 flag byte and the picture.
            end += 4 + name.size() + 1 + bmp.size();
            QCOMPARE(buffer.pos(), end);
        }
        QCOMPARE(buffer.pos(), stream.size());

        buffer.seek(0);
        TVsGraphics graphics;
        graphics.LoadFromStream(buffer);
        QCOMPARE(namesOf(graphics), (QStringList{"before", "pic", "after"}));
        const QImage got = graphics.Items(1)->Bitmap().Image();
        QCOMPARE(got.size(), picture.size());
        // Compared in ARGB32 because the loaded format may differ from the one written.
        QCOMPARE(got.convertToFormat(QImage::Format_ARGB32),
                 picture.convertToFormat(QImage::Format_ARGB32));
        // The last entry still reads its own pixel, so the middle one ended in the right place.
        QCOMPARE(graphics.Items(2)->Bitmap().Image().pixel(0, 0), qRgb(4, 5, 6));
    }

    // An entry's picture ends where its own headers say, whatever its
    // bfOffBits claims: the next entry is read from right behind its pixel
    // rows. Each row puts one picture between two others; the columns give
    // the pixels read from it (top row first) and the length of its extent.
    void entriesIgnoreThePixelOffset_data() {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QList<QRgb>>("pixels");
        QTest::addColumn<int>("extent");

        const QRgb red = qRgb(255, 0, 0);
        const QRgb green = qRgb(0, 255, 0);
        // A 2 by 1 picture whose 8 pixel bytes hold red, then green, each stored blue, green, red,
        // plus 2 bytes of padding. With 14 + 40 header bytes its extent is 62.
        const auto trueColour = [](qint64 offBits) {
            bmpbuilder::Bmp b;
            b.width = 2;
            b.height = 1;
            b.pixels = QByteArray::fromHex("0000ff00ff000000");
            b.offBits = offBits;
            return b;
        };
        QTest::newRow("bfOffBits right behind the headers")
            << trueColour(-1).build() << QList<QRgb>{red, green} << 62;
        QTest::newRow("bfOffBits 0") << trueColour(0).build() << QList<QRgb>{red, green} << 62;
        QTest::newRow("bfOffBits 58, no gap")
            << trueColour(58).build() << QList<QRgb>{red, green} << 62;
        QTest::newRow("bfOffBits inside the headers")
            << trueColour(20).build() << QList<QRgb>{red, green} << 62;
        QTest::newRow("bfOffBits beyond the stream")
            << trueColour(0x7FFFFFFF).build() << QList<QRgb>{red, green} << 62;

        bmpbuilder::Bmp gap = trueColour(-1);
        gap.gap = QByteArray::fromHex("010203");
        // The first 62 bytes take in the 3 gap bytes, which are read as the first pixel: bytes 01
        // 02 03 give qRgb(3, 2, 1), the second pixel is red, and the rest of the row is cut off.
        QTest::newRow("a gap bfOffBits skips is read as the rows")
            << gap.build().left(62) << QList<QRgb>{qRgb(3, 2, 1), red} << 62;

        bmpbuilder::Bmp palette;
        palette.width = 2;
        palette.height = 1;
        palette.bitCount = 8;
        palette.clrUsed = 2;
        palette.palette = {red, green};
        palette.pixels = QByteArray::fromHex("01000000");
        palette.offBits = 0;
        // 66 = 14 + 40 + 2 palette entries of 4 bytes + one 4-byte row; indices 1 and 0 give
        // green, then red.
        QTest::newRow("8 bpp, bfOffBits 0") << palette.build() << QList<QRgb>{green, red} << 66;

        bmpbuilder::Bmp fields;
        fields.width = 2;
        fields.height = 1;
        fields.bitCount = 16;
        fields.compression = 3;
        fields.masks = {0xF800, 0x07E0, 0x001F};
        fields.pixels = QByteArray::fromHex("00f8e007");
        fields.offBits = 54;
        // 70 = 14 + 40 + 12 bytes of masks + 4 bytes of pixels. bfOffBits 54 points before the
        // masks, yet the pixels are read after them. Under these 5-6-5 masks, 0xF800 is pure red
        // and 0x07E0 pure green.
        QTest::newRow("bit fields, bfOffBits short of the masks")
            << fields.build() << QList<QRgb>{red, green} << 70;

        bmpbuilder::Bmp v4 = fields;
        v4.bitCount = 32;
        v4.headerSize = 108;
        v4.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        v4.gap = le32(0x00FF0000) + le32(0x0000FF00) + le32(0x000000FF);
        v4.pixels = QByteArray::fromHex("0000ffff00ff00ff");
        v4.offBits = 14 + 108;
        // 142 = 14 + 108 + 12 gap bytes + 8 pixel bytes; bfOffBits 122 ends at the header, before
        // the masks behind it.
        QTest::newRow("version 4 header, bfOffBits short of the masks behind it")
            << v4.build() << QList<QRgb>{red, green} << 142;
    }
    void entriesIgnoreThePixelOffset() {
        QFETCH(QByteArray, image);
        QFETCH(QList<QRgb>, pixels);
        QFETCH(int, extent);

        // The rule's extent is checked first; the picture is then cut to that length, so no bytes
        // after it can hide a wrong end.
        QCOMPARE(bmpbuilder::extentByRule(image), extent);
        const QByteArray before = smallBmp(qRgb(1, 2, 3));
        const QByteArray after = smallBmp(qRgb(4, 5, 6));
        QByteArray stream = streamHeader(3) + entry("before", 0, before) +
                            entry("pic", 0, image.left(extent)) + entry("after", 0, after);
        QBuffer buffer(&stream);
        buffer.open(QIODevice::ReadOnly);
        TVsGraphics graphics;
        try {
            graphics.LoadFromStream(buffer);
        } catch (const Exception& error) {
            QFAIL(qPrintable(error.Message()));
        }
        // The whole stream is consumed, so every entry ended where the extent rule says.
        QCOMPARE(buffer.pos(), stream.size());
        QCOMPARE(namesOf(graphics), (QStringList{"before", "pic", "after"}));
        const QImage got = graphics.Items(1)->Bitmap().Image();
        // Pixels are compared top row first, left to right.
        QCOMPARE(got.width() * got.height(), pixels.size());
        for (int i = 0; i < pixels.size(); ++i) {
            QCOMPARE(got.pixel(i % got.width(), i / got.width()), pixels[i]);
        }
        QCOMPARE(graphics.Items(2)->Bitmap().Image().pixel(0, 0), qRgb(4, 5, 6));
    }

    void addCopiesTheSource() {
        TVsGraphics graphics;
        TVsGraphic source;
        source.SetName("pic");
        source.Bitmap().SetImage(QImage(3, 1, QImage::Format_RGB32));
        // Add returns the new item's index and stores a copy: a different object with the same
        // name and image, unaffected by later changes to the source.
        QCOMPARE(graphics.Add(&source), 0);
        QVERIFY(graphics.Items(0) != &source);
        QCOMPARE(graphics.Items(0)->Name(), "pic");
        QCOMPARE(graphics.Items(0)->Bitmap().Image(), source.Bitmap().Image());

        source.SetName("changed");
        QCOMPARE(graphics.Items(0)->Name(), "pic");

        TVsGraphics other;
        // Assigning a collection to a single graphic leaves its name as it was.
        graphics.Items(0)->Assign(&other);
        QCOMPARE(graphics.Items(0)->Name(), "pic");
        // Self-assignment keeps the one item; Assign(nullptr) empties the collection.
        graphics.Assign(&graphics);
        QCOMPARE(graphics.Count(), 1);
        graphics.Assign(nullptr);
        QCOMPARE(graphics.Count(), 0);
    }
};

// Registers the test class with the shared test runner.
ORVALIA_REGISTER_TEST(TestVsGraphics)
#include "tst_vsgraphics.moc"
