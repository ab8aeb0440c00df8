#include "common/testregistry.h"
#include "framework/bitmap/bitmap.h"
#include "framework/controls/cursorguard.h"
#include "skin/maskregion.h"
#include "skin/rgndata.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>
#include <stdexcept>

namespace {

const QRgb kMask = qRgb(255, 0, 0);

// 'R' is the mask colour (red), 'W' white, 'B' black, 'b' blue.
QRgb colourOf(QChar c) {
    switch (c.toLatin1()) {
    case 'R':
        return kMask;
    case 'B':
        return qRgb(0, 0, 0);
    case 'b':
        return qRgb(0, 0, 255);
    default:
        return qRgb(255, 255, 255);
    }
}

QImage picture(const QStringList& rows, QImage::Format format) {
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, colourOf(rows[y][x]));
        }
    }
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
        const QList<QRgb> colours =
            format == QImage::Format_Mono
                ? QList<QRgb>{qRgb(255, 255, 255), kMask}
                : QList<QRgb>{qRgb(0, 0, 255), qRgb(255, 255, 255), qRgb(0, 0, 0), kMask};
        return image.convertToFormat(format, colours);
    }
    return image.convertToFormat(format);
}

QRegion regionOf(const QStringList& inside, QPoint offset = {}) {
    QRegion region;
    for (int y = 0; y < inside.size(); ++y) {
        for (int x = 0; x < inside[y].size(); ++x) {
            if (inside[y][x] == '#') {
                region += QRect(offset.x() + x, offset.y() + y, 1, 1);
            }
        }
    }
    return region;
}

bool sameArea(const QRegion& a, const QRegion& b) {
    return (a ^ b).isEmpty();
}

// The scan exactly as the outline is defined, one pixel query at a time, for
// comparison with the row-reading builder.
QRegion referenceScan(const QImage& image, QRgb mask, QPoint offset) {
    const int w = image.width();
    auto pixelIs = [&](int x, int y) {
        return x <= w - 1 && (image.pixel(x, y) & 0xFFFFFF) == (mask & 0xFFFFFF);
    };
    QRegion region;
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        do {
            while (pixelIs(x, y) && x <= w - 1) {
                ++x;
            }
            const int x1 = x;
            ++x;
            while (!pixelIs(x, y) && x <= w - 1) {
                ++x;
            }
            const int x2 = x;
            if (x1 < w - 1) {
                region += QRect(QPoint(offset.x() + x1, offset.y() + y),
                                QPoint(offset.x() + x2 - 1, offset.y() + y));
            }
        } while (x < w - 1);
    }
    return region;
}

TRgnData sentinel() {
    TRgnData data;
    data.SetSize(5);
    std::memcpy(data.Data(), "keep!", 5);
    return data;
}

qint32 field(const TRgnData& data, int index) {
    return qFromLittleEndian<qint32>(data.Data() + 4 * index);
}

const QList<QImage::Format> kFormats{QImage::Format_Indexed8, QImage::Format_BGR888,
                                     QImage::Format_RGB32, QImage::Format_Mono};

} // namespace

class TestMaskRegion : public QObject {
    Q_OBJECT
private slots:
    void outline_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QStringList>("inside");

        const QList<std::tuple<const char*, QStringList, QStringList>> cases{
            {"no mask pixel: the whole picture", {"WWW", "WWW"}, {"###", "###"}},
            {"all mask: no outline", {"RRR", "RRR"}, {}},
            {"only the last column inside: nothing", {"RRRW", "WWWW"}, {"....", "####"}},
            {"run from column 3 to the edge", {"RRRWWWW"}, {"...####"}},
            {"two runs, the mask between stays out", {"WWRWW"}, {"##.##"}},
            {"mask in the last column", {"WWR", "RWR"}, {"##.", ".#."}},
            {"one pixel wide: nothing", {"W", "W", "W"}, {}},
            {"equal rows and a gap",
             {"RWWR", "RWWR", "RRRR", "RWWR"},
             {".##.", ".##.", "....", ".##."}},
        };
        for (const QImage::Format format : kFormats) {
            for (const auto& [name, rows, inside] : cases) {
                QTest::addRow("%s, %d-bit", name, QImage(1, 1, format).depth())
                    << rows << format << inside;
            }
        }
    }
    void outline() {
        QFETCH(QStringList, rows);
        QFETCH(QImage::Format, format);
        QFETCH(QStringList, inside);

        const TBitmap bitmap(picture(rows, format));
        QVERIFY(sameArea(MaskRegion(0, 0, bitmap, clRed), regionOf(inside)));
        TRgnData data = sentinel();
        BuildMaskRegion(0, 0, bitmap, clRed, data);
        if (inside.isEmpty()) {
            QCOMPARE(QByteArray(data.Data(), data.Size()), QByteArray("keep!"));
            return;
        }
        QVERIFY(sameArea(data.CreateRegion(), regionOf(inside)));
    }

    void offsetsShiftTheOutline() {
        const TBitmap bitmap(picture({"RWWR", "WWWW", "RRRR"}, QImage::Format_RGB32));
        TRgnData data;
        BuildMaskRegion(10, 20, bitmap, clRed, data);
        const QRegion region = data.CreateRegion();
        QCOMPARE(region.boundingRect(), QRect(10, 20, 4, 2));
        QVERIFY(sameArea(region, regionOf({".##.", "####"}, {10, 20})));
    }

    // The bytes are RGNDATA: a 32-byte header, then the rectangles, equal
    // adjacent rows sharing one band.
    void dataLayout() {
        const TBitmap bitmap(picture({"RWWR", "RWWR", "WRWW"}, QImage::Format_Indexed8));
        TRgnData data;
        BuildMaskRegion(-1, 5, bitmap, clRed, data);
        QCOMPARE(data.Size(), 32 + 3 * 16);
        QCOMPARE(field(data, 0), 32);
        QCOMPARE(field(data, 1), 1);
        QCOMPARE(field(data, 2), 3);
        QCOMPARE(field(data, 3), 3 * 16);
        const QList<qint32> bounds{-1, 5, 3, 8};
        const QList<qint32> rects{0, 5, 2, 7, -1, 7, 0, 8, 1, 7, 3, 8};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(field(data, 4 + i), bounds[i]);
        }
        for (int i = 0; i < rects.size(); ++i) {
            QCOMPARE(field(data, 8 + i), rects[i]);
        }
    }

    // Random pictures in every pixel format, compared with the pixel-by-pixel
    // scan.
    void matchesThePixelByPixelScan_data() {
        QTest::addColumn<QImage::Format>("format");
        for (const QImage::Format format :
             {QImage::Format_Indexed8, QImage::Format_Mono, QImage::Format_MonoLSB,
              QImage::Format_BGR888, QImage::Format_RGB888, QImage::Format_RGB32,
              QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB555,
              QImage::Format_RGB16}) {
            QTest::addRow("format %d", int(format)) << format;
        }
    }
    void matchesThePixelByPixelScan() {
        QFETCH(QImage::Format, format);
        QRandomGenerator random(quint32(format) + 1);
        for (int round = 0; round < 20; ++round) {
            const int w = 1 + random.bounded(40);
            const int h = 1 + random.bounded(12);
            QStringList rows;
            for (int y = 0; y < h; ++y) {
                QString row;
                for (int x = 0; x < w; ++x) {
                    row += random.bounded(2)
                               ? 'R'
                               : (format == QImage::Format_Mono || format == QImage::Format_MonoLSB
                                      ? 'W'
                                      : "WBb"[random.bounded(3)]);
                }
                rows.append(y > 0 && random.bounded(3) == 0 ? rows.last() : row);
            }
            const QImage image = picture(rows, format);
            TRgnData data;
            BuildMaskRegion(3, -2, TBitmap(image), clRed, data);
            QVERIFY2(sameArea(data.CreateRegion(), referenceScan(image, kMask, {3, -2})),
                     qPrintable(rows.join('/')));
        }
    }

    // Only a plain RGB colour can match; other colour values give whole rows.
    void maskColourThatNeverMatches_data() {
        QTest::addColumn<TColor>("mask");
        QTest::newRow("clNone") << clNone;
        QTest::newRow("system colour") << clBtnFace;
        QTest::newRow("high byte set") << TColor(0x020000FF);
    }
    void maskColourThatNeverMatches() {
        QFETCH(TColor, mask);
        const TBitmap bitmap(picture({"RRR", "RWR"}, QImage::Format_Indexed8));
        TRgnData data;
        BuildMaskRegion(0, 0, bitmap, mask, data);
        QVERIFY(sameArea(data.CreateRegion(), QRegion(0, 0, 3, 2)));
    }

    void emptyBitmapLeavesTheData() {
        TRgnData data = sentinel();
        BuildMaskRegion(0, 0, TBitmap(), clRed, data);
        QCOMPARE(QByteArray(data.Data(), data.Size()), QByteArray("keep!"));
    }

    void cursorIsRestored_data() {
        QTest::addColumn<bool>("cursorBefore");
        QTest::newRow("no override cursor") << false;
        QTest::newRow("an override cursor") << true;
    }
    void cursorIsRestored() {
        QFETCH(bool, cursorBefore);
        if (cursorBefore) {
            QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        }
        const QCursor* before = QGuiApplication::overrideCursor();
        const Qt::CursorShape shape = before ? before->shape() : Qt::ArrowCursor;

        TRgnData data;
        BuildMaskRegion(0, 0, TBitmap(picture({"RWWR"}, QImage::Format_RGB32)), clRed, data);
        try {
            const CursorGuard hourglass(Qt::WaitCursor);
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            throw std::runtime_error("scan failed");
        } catch (const std::runtime_error&) {
        }

        const QCursor* after = QGuiApplication::overrideCursor();
        QCOMPARE(after != nullptr, cursorBefore);
        if (after) {
            QCOMPARE(after->shape(), shape);
            QGuiApplication::restoreOverrideCursor();
        }
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void setSizeKeepsTheFirstBytes() {
        TRgnData data;
        QCOMPARE(data.Data(), nullptr);
        data.SetSize(4);
        std::memcpy(data.Data(), "abcd", 4);
        data.SetSize(8);
        QCOMPARE(QByteArray(data.Data(), 4), QByteArray("abcd"));
        data.SetSize(2);
        QCOMPARE(QByteArray(data.Data(), data.Size()), QByteArray("ab"));
        data.SetSize(0);
        QCOMPARE(data.Size(), 0);
        QCOMPARE(data.Data(), nullptr);
    }

    // Region data made from any region (the builder's are banded already)
    // describes its rectangles and bounds and gives the same area back; an
    // empty region makes no data.
    void dataFromARegion_data() {
        QTest::addColumn<QRegion>("region");
        QTest::newRow("empty") << QRegion();
        QTest::newRow("one rectangle") << QRegion(-3, 4, 5, 2);
        QTest::newRow("united, overlapping")
            << (QRegion(0, 0, 4, 4) | QRegion(2, 2, 6, 3) | QRegion(10, -5, 1, 1));
        QTest::newRow("with a hole") << (QRegion(0, 0, 9, 9) - QRegion(3, 3, 3, 3));
    }
    void dataFromARegion() {
        QFETCH(QRegion, region);
        TRgnData data = sentinel();
        data.SetRegion(region);
        if (region.isEmpty()) {
            QCOMPARE(data.Size(), 0);
            return;
        }
        const int count = region.rectCount();
        QCOMPARE(data.Size(), 32 + 16 * count);
        const QRect bounds = region.boundingRect();
        const QList<qint32> header{32,
                                   1,
                                   count,
                                   16 * count,
                                   bounds.left(),
                                   bounds.top(),
                                   bounds.right() + 1,
                                   bounds.bottom() + 1};
        for (int i = 0; i < header.size(); ++i) {
            QCOMPARE(field(data, i), header[i]);
        }
        QVERIFY(sameArea(data.CreateRegion(), region));
    }

    // Data that isn't a valid rectangle list makes an empty region; a valid
    // list that isn't banded still gives its area.
    void createRegionFromForeignData_data() {
        QTest::addColumn<QList<qint32>>("fields");
        QTest::addColumn<QRegion>("region");
        const QRegion none;
        QTest::newRow("too short") << QList<qint32>{32, 1, 0} << none;
        QTest::newRow("wrong header size") << QList<qint32>{40, 1, 0, 0, 0, 0, 0, 0} << none;
        QTest::newRow("wrong type") << QList<qint32>{32, 2, 0, 0, 0, 0, 0, 0} << none;
        QTest::newRow("count beyond the buffer")
            << QList<qint32>{32, 1, 2, 32, 0, 0, 9, 9, 0, 0, 1, 1} << none;
        QTest::newRow("huge count") << QList<qint32>{32, 1, -1, 0, 0, 0, 0, 0} << none;
        QTest::newRow("overlapping, unsorted, empty rectangles")
            << QList<qint32>{32, 1, 3, 48, 0, 0, 0, 0, 2, 2, 5, 5, 0, 0, 3, 3, 7, 7, 7, 9}
            << (QRegion(2, 2, 3, 3) | QRegion(0, 0, 3, 3));
    }
    void createRegionFromForeignData() {
        QFETCH(QList<qint32>, fields);
        QFETCH(QRegion, region);
        TRgnData data;
        data.SetSize(int(fields.size() * 4));
        for (int i = 0; i < fields.size(); ++i) {
            qToLittleEndian(fields[i], data.Data() + 4 * i);
        }
        QVERIFY(sameArea(data.CreateRegion(), region));
    }
};

ORVALIA_REGISTER_TEST(TestMaskRegion)
#include "tst_maskregion.moc"
