// Draws the main window's skin: a parchment scroll between two rollers, its
// two button pictures, and the program's pictures and icons, all from code so
// that the artwork can be changed and drawn again.
//
//   makeartwork OUTPUT_FOLDER
//
// writes bible.bmp (425 x 296, 256 colours, pure red outside the outline),
// the button pictures with their words in each language of the interface
// (24 bits): aut.bmp (40 x 9, "notizie") and chiudi.bmp (32 x 9, "chiudi")
// in Italian, aut-en.bmp and chiudi-en.bmp ("about", "close"), aut-es.bmp
// and chiudi-es.bmp ("acerca de", "cerrar"), each also drawn at twice the
// size for screens of double density (bible@2x.bmp 850 x 592, aut@2x.bmp
// 80 x 18, chiudi-en@2x.bmp ...), program.bmp (60 x 47, 256 colours) and
// its twin program@2x.bmp (120 x 94), the icons icon-<size>.png and a
// preview, skin-preview.png.

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 425;
constexpr int kHeight = 296;
constexpr QRgb kMask = 0xFFFF0000; // the skin's mask colour, pure red

const QColor kInk(0x5a, 0x2a, 0x17);
// The darkest wood, the rollers' and knobs' outline: what an edge pixel that
// the drawing covers only in part blends into.
const QColor kRim(0x33, 0x1c, 0x0b);
const QColor kGold(0xa8, 0x78, 0x1f);
const QColor kPaperLight(0xf7, 0xee, 0xd6);
const QColor kPaperMid(0xee, 0xdf, 0xbb);
const QColor kPaperEdge(0xcf, 0xae, 0x76);

// The sheet's top and bottom edges ripple a little, like hand-made paper.
double ripple(double x, double phase) {
    return 1.4 * std::sin(x / 13.0 + phase) + 0.9 * std::sin(x / 5.3 + 2 * phase);
}

QPainterPath sheetPath() {
    const double left = 36, right = 389, top = 19, bottom = 277;
    QPainterPath path;
    path.moveTo(left, top + ripple(left, 0));
    for (double x = left; x <= right; x += 1)
        path.lineTo(x, top + ripple(x, 0));
    for (double x = right; x >= left; x -= 1)
        path.lineTo(x, bottom + ripple(x, 1.7));
    path.closeSubpath();
    return path;
}

struct Roller {
    QRectF body;
    QRectF topKnob;
    QRectF bottomKnob;
};

Roller roller(double centreX) {
    Roller r;
    r.body = QRectF(centreX - 16, 11, 32, 274);
    r.topKnob = QRectF(centreX - 7, 2, 14, 12);
    r.bottomKnob = QRectF(centreX - 7, 282, 14, 12);
    return r;
}

const std::array<Roller, 2> kRollers = {roller(29), roller(396)};

QPainterPath rollerPath(const Roller& r) {
    // The knobs overlap the body: with the winding rule the overlap stays
    // inside, where the default odd-even rule would cut it out.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(r.body, 7, 7);
    path.addRoundedRect(r.topKnob, 5, 5);
    path.addRoundedRect(r.bottomKnob, 5, 5);
    return path.simplified();
}

QPainterPath outlinePath() {
    QPainterPath path = sheetPath();
    for (const Roller& r : kRollers)
        path = path.united(rollerPath(r));
    return path.simplified();
}

void paintPaper(QPainter& p) {
    const QPainterPath sheet = sheetPath();
    p.save();
    p.setClipPath(sheet);

    QLinearGradient base(0, 19, 0, 277);
    base.setColorAt(0.0, kPaperLight);
    base.setColorAt(0.55, kPaperMid);
    base.setColorAt(1.0, QColor(0xe6, 0xd2, 0xa6));
    p.fillRect(QRect(0, 0, kWidth, kHeight), base);

    // Age: soft stains, then darker, burnt-looking edges.
    QRandomGenerator random(1927);
    for (int i = 0; i < 9; ++i) {
        const QPointF centre(60 + random.bounded(300), 35 + random.bounded(220));
        const double radius = 25 + random.bounded(50);
        QRadialGradient stain(centre, radius);
        stain.setColorAt(0, QColor(0xc8, 0xa4, 0x62, 26));
        stain.setColorAt(1, QColor(0xc8, 0xa4, 0x62, 0));
        p.fillRect(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), stain);
    }
    QRadialGradient vignette(QPointF(212, 148), 230);
    vignette.setColorAt(0.55, QColor(kPaperEdge.red(), kPaperEdge.green(), kPaperEdge.blue(), 0));
    vignette.setColorAt(0.9, QColor(kPaperEdge.red(), kPaperEdge.green(), kPaperEdge.blue(), 120));
    vignette.setColorAt(1.0, QColor(0xa8, 0x7c, 0x44, 200));
    p.fillRect(QRect(0, 0, kWidth, kHeight), vignette);

    // Fibres of the paper.
    for (int i = 0; i < 1400; ++i) {
        const double x = 36 + random.bounded(354.0);
        const double y = 18 + random.bounded(262.0);
        const int shade = random.bounded(2) ? 255 : 150;
        p.setPen(QPen(QColor(shade, shade * 0.85, shade * 0.6, 14 + random.bounded(14)), 1));
        p.drawLine(QPointF(x, y),
                   QPointF(x + random.bounded(4.0) - 2, y + random.bounded(2.0) - 1));
    }

    // The burnt rim along the rippled edges.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x9c, 0x6e, 0x38, 150), 2.5));
    p.drawPath(sheet);
    p.restore();
}

// A small curl at a corner of the frame, turned to point inward.
void paintCurl(QPainter& p, QPointF corner, double dx, double dy) {
    QPainterPath curl;
    curl.moveTo(corner + QPointF(dx * 16, 0));
    curl.cubicTo(corner + QPointF(dx * 6, 0), corner + QPointF(0, dy * 2),
                 corner + QPointF(dx * 4, dy * 6));
    curl.cubicTo(corner + QPointF(dx * 7, dy * 9), corner + QPointF(dx * 10, dy * 5),
                 corner + QPointF(dx * 7, dy * 3.5));
    curl.moveTo(corner + QPointF(0, dy * 16));
    curl.cubicTo(corner + QPointF(0, dy * 8), corner + QPointF(dx * 1, dy * 5),
                 corner + QPointF(dx * 4, dy * 6));
    p.drawPath(curl);
    p.drawEllipse(corner + QPointF(dx * 7, dy * 3.5), 1.1, 1.1);
}

// A diamond between two small leaves, for the middle of a rule.
void paintFleuron(QPainter& p, QPointF centre) {
    QPainterPath diamond;
    diamond.moveTo(centre + QPointF(0, -3.2));
    diamond.lineTo(centre + QPointF(3.2, 0));
    diamond.lineTo(centre + QPointF(0, 3.2));
    diamond.lineTo(centre + QPointF(-3.2, 0));
    diamond.closeSubpath();
    p.save();
    p.setBrush(kGold);
    p.setPen(QPen(kInk, 0.8));
    p.drawPath(diamond);
    p.setBrush(Qt::NoBrush);
    for (const double side : {-1.0, 1.0}) {
        QPainterPath leaf;
        leaf.moveTo(centre + QPointF(side * 5, 0));
        leaf.cubicTo(centre + QPointF(side * 8, -4), centre + QPointF(side * 13, -3),
                     centre + QPointF(side * 15, 0));
        leaf.cubicTo(centre + QPointF(side * 13, 3), centre + QPointF(side * 8, 4),
                     centre + QPointF(side * 5, 0));
        p.setBrush(QColor(kGold.red(), kGold.green(), kGold.blue(), 150));
        p.drawPath(leaf);
    }
    p.restore();
}

void paintFrame(QPainter& p) {
    p.save();
    // The frame's lines break where the top fleuron sits.
    p.setClipRegion(QRegion(0, 0, kWidth, kHeight) - QRegion(194, 20, 38, 12));
    p.setBrush(Qt::NoBrush);
    const QColor line(kInk.red(), kInk.green(), kInk.blue(), 190);
    p.setPen(QPen(line, 1.2));
    // The frame keeps clear of the verse, which may fill the whole width
    // from x 59 to 366 and the height from y 32 down to the buttons.
    const QRectF outer(50.5, 25.5, 324, 245);
    p.drawRect(outer);
    p.setPen(QPen(QColor(kGold.red(), kGold.green(), kGold.blue(), 170), 0.9));
    p.drawRect(outer.adjusted(3, 3, -3, -3));

    p.setPen(QPen(line, 1.1));
    paintCurl(p, outer.bottomLeft() + QPointF(6, -6), 1, -1);
    paintCurl(p, outer.bottomRight() + QPointF(-6, -6), -1, -1);

    p.setClipping(false);
    paintFleuron(p, QPointF(212.5, 25.5));

    // Bottom: a rule between the two buttons.
    p.setPen(QPen(QColor(kInk.red(), kInk.green(), kInk.blue(), 130), 0.9));
    p.drawLine(QPointF(112, 236.5), QPointF(193, 236.5));
    p.drawLine(QPointF(232, 236.5), QPointF(319, 236.5));
    paintFleuron(p, QPointF(212.5, 236.5));
    p.restore();
}

void paintRoller(QPainter& p, const Roller& r) {
    p.save();
    // Its shadow on the paper.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        const double side = r.body.center().x() < kWidth / 2 ? 1 : -1;
        QRectF shadow = r.body.adjusted(0, 10, 0, -10).translated(side * (i + 2), 0);
        p.setBrush(QColor(0x6b, 0x4a, 0x20, 18));
        p.drawRoundedRect(shadow, 7, 7);
    }

    // The knobs, turned wood, filling their part of the outline to its edge.
    for (const QRectF& knob : {r.topKnob, r.bottomKnob}) {
        QLinearGradient wood(knob.left(), 0, knob.right(), 0);
        wood.setColorAt(0.0, QColor(0x4a, 0x2a, 0x12));
        wood.setColorAt(0.35, QColor(0xb0, 0x7a, 0x40));
        wood.setColorAt(0.55, QColor(0x8a, 0x58, 0x2a));
        wood.setColorAt(1.0, QColor(0x3d, 0x22, 0x0e));
        p.setBrush(wood);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(knob, 5, 5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRim, 1));
        p.drawRoundedRect(knob.adjusted(0.5, 0.5, -0.5, -0.5), 4.5, 4.5);
    }

    // The rolled paper: shaded as a cylinder.
    QLinearGradient roll(r.body.left(), 0, r.body.right(), 0);
    roll.setColorAt(0.0, QColor(0xa8, 0x84, 0x50));
    roll.setColorAt(0.18, QColor(0xdc, 0xc3, 0x90));
    roll.setColorAt(0.38, QColor(0xfb, 0xf4, 0xe2));
    roll.setColorAt(0.6, QColor(0xe6, 0xd2, 0xa6));
    roll.setColorAt(0.85, QColor(0xc2, 0x9e, 0x66));
    roll.setColorAt(1.0, QColor(0x8c, 0x68, 0x38));
    p.setBrush(roll);
    p.setPen(QPen(QColor(0x7a, 0x55, 0x2a), 1));
    p.drawRoundedRect(r.body.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);

    // The paper's end, seen where it winds round.
    p.setPen(QPen(QColor(0x9c, 0x78, 0x46, 150), 0.8));
    for (const double y : {r.body.top() + 6.5, r.body.bottom() - 6.5}) {
        p.drawArc(QRectF(r.body.left() + 2, y - 3, r.body.width() - 4, 6), 0, 180 * 16);
        p.drawArc(QRectF(r.body.left() + 6, y - 1.5, r.body.width() - 12, 3), 0, 180 * 16);
    }
    p.restore();
}

// The skin at `scale` device pixels per pixel: the same drawing, each shape
// laid out at the finer grid, and an outline cut at that grid too.
QImage paintSkin(int scale) {
    const QSize size(kWidth * scale, kHeight * scale);
    QImage image(size, QImage::Format_RGB32);
    // Pixels the outline takes in but the drawing covers only in part turn
    // towards the rim's dark wood, never towards a light ground.
    image.fill(kRim);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    paintPaper(p);
    paintFrame(p);
    for (const Roller& r : kRollers)
        paintRoller(p, r);
    p.end();

    // Everything outside the outline becomes the mask colour; the edge is
    // hard, so no pinkish pixels blur it.
    QImage inside(size, QImage::Format_RGB32);
    inside.fill(Qt::black);
    QPainter mask(&inside);
    mask.setRenderHint(QPainter::Antialiasing, false);
    mask.scale(scale, scale);
    mask.fillPath(outlinePath(), Qt::white);
    mask.end();
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(inside.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (qRed(in[x]) == 0)
                line[x] = kMask;
        }
    }
    return image;
}

// Median cut: a palette of at most `size` colours for the given pixels.
QList<QRgb> medianCut(std::vector<QRgb> pixels, int size) {
    struct Box {
        std::vector<QRgb>::iterator begin, end;
    };
    std::vector<Box> boxes{{pixels.begin(), pixels.end()}};
    auto channel = [](QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); };
    auto widest = [&](const Box& b, int& range) {
        int best = 0;
        range = -1;
        for (int k = 0; k < 3; ++k) {
            int lo = 255, hi = 0;
            for (auto it = b.begin; it != b.end; ++it) {
                lo = std::min(lo, channel(*it, k));
                hi = std::max(hi, channel(*it, k));
            }
            if (hi - lo > range) {
                range = hi - lo;
                best = k;
            }
        }
        return best;
    };
    while (static_cast<int>(boxes.size()) < size) {
        int pick = -1, pickRange = 0, pickChannel = 0;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            int range = 0;
            const int k = widest(boxes[i], range);
            const auto count = boxes[i].end - boxes[i].begin;
            if (count > 1 && range * std::sqrt(double(count)) > pickRange * 1.0) {
                pick = i;
                pickRange = static_cast<int>(range * std::sqrt(double(count)));
                pickChannel = k;
            }
        }
        if (pick < 0 || pickRange == 0)
            break;
        Box box = boxes[pick];
        std::sort(box.begin, box.end, [&](QRgb a, QRgb b) {
            return channel(a, pickChannel) < channel(b, pickChannel);
        });
        const auto middle = box.begin + (box.end - box.begin) / 2;
        boxes[pick] = {box.begin, middle};
        boxes.push_back({middle, box.end});
    }
    QList<QRgb> palette;
    for (const Box& b : boxes) {
        double r = 0, g = 0, bl = 0;
        for (auto it = b.begin; it != b.end; ++it) {
            r += qRed(*it);
            g += qGreen(*it);
            bl += qBlue(*it);
        }
        const double n = double(b.end - b.begin);
        palette << qRgb(int(r / n + 0.5), int(g / n + 0.5), int(bl / n + 0.5));
    }
    return palette;
}

// 256 colours: the mask colour and 255 chosen from the picture, dithered.
QImage toIndexed(const QImage& image, QRgb maskColour) {
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xFF000000) != maskColour)
                pixels.push_back(line[x] | 0xFF000000);
        }
    }
    QList<QRgb> palette = medianCut(std::move(pixels), 255);
    for (QRgb& c : palette) {
        if (c == maskColour)
            c = qRgb(254, 0, 0);
    }
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, palette, Qt::DiffuseDither);
    const int maskIndex = static_cast<int>(palette.size());
    palette << maskColour;
    indexed.setColorTable(palette);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xFF000000) == maskColour)
                out[x] = static_cast<uchar>(maskIndex);
        }
    }
    return indexed;
}

QFont buttonFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The words of the two buttons in one language, and the suffix its
// pictures' names take ("" for Italian, the interface's own language).
struct ButtonWords {
    const char* suffix;
    const char* about;
    const char* close;
};

const std::array<ButtonWords, 3> kLanguages = {{
    {"", "notizie", "chiudi"},
    {"-en", "about", "close"},
    {"-es", "acerca de", "cerrar"},
}};

// The buttons' places on the skin at their narrowest: the about picture
// starts at the left end of the bottom strip and the close picture ends
// at its right, under the reference. A word too long for its place widens
// its picture, the about picture to the right, towards the rule that
// begins at 112, and the close picture to the left, keeping a margin of
// two pixels either side of the word.
const QRect kAboutPlace(58, 232, 40, 9);
const QRect kClosePlace(333, 232, 32, 9);
constexpr int kAboutRightmost = 110;

QRect buttonPlace(const QString& word, QRect narrowest, bool growLeft) {
    const int needed = int(std::ceil(QFontMetricsF(buttonFont()).horizontalAdvance(word))) + 4;
    if (needed <= narrowest.width())
        return narrowest;
    return growLeft ? narrowest.adjusted(narrowest.width() - needed, 0, 0, 0)
                    : narrowest.adjusted(0, 0, needed - narrowest.width(), 0);
}

// A button picture: the word in ink on the very piece of skin it covers,
// `area` given in pixels of the 1x skin and `skin` drawn at `scale`.
QImage paintButton(const QImage& skin, QRect area, const QString& word, int scale) {
    QImage image = skin.copy(QRect(area.topLeft() * scale, area.size() * scale))
                       .convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    p.setFont(buttonFont());
    p.setPen(kInk);
    p.drawText(QRect(0, -1, area.width(), area.height() + 1), Qt::AlignCenter, word);
    p.end();
    return image;
}

// The scroll seen whole, scaled to fit a square or a box, on transparency.
QImage paintIcon(const QImage& skin, QSize size) {
    QImage argb = skin.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if ((line[x] | 0xFF000000) == kMask)
                line[x] = 0;
        }
    }
    const QImage scaled = argb.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage icon(size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    return icon;
}

// The scroll for the smallest icons, drawn on the pixel grid rather than
// shrunk from the skin: two dark rollers with their knobs, a light sheet
// edged in dark ink and a few lines of writing, so that it still reads as a
// scroll at 16 pixels.
QImage paintSmallIcon(int size) {
    const auto part = [size](double fraction) {
        return std::max(1, int(std::lround(size * fraction)));
    };
    const int side = part(1.0 / 16);                 // free margin left and right
    const int rollerWidth = std::max(3, part(0.19)); // dark edge, wood, dark edge
    const int rollerTop = part(0.16);
    const int rollerBottom = size - rollerTop; // exclusive
    const int knob = part(1.0 / 16);
    const int inset = part(0.09); // the sheet's edge below the rollers' ends
    const QRect left(side, rollerTop, rollerWidth, rollerBottom - rollerTop);
    const QRect right(size - side - rollerWidth, rollerTop, rollerWidth, left.height());
    const QRect sheet(QPoint(left.center().x(), rollerTop + inset),
                      QPoint(right.center().x(), rollerBottom - 1 - inset));

    const QColor paper(0xf6, 0xe9, 0xc8);
    const QColor wood(0xc8, 0x93, 0x4e);
    const QColor woodLight(0xee, 0xc9, 0x8a);

    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(sheet, kRim);
    p.fillRect(sheet.adjusted(0, 1, 0, -1), paper);

    // Lines of writing, of uneven length, between the rollers.
    const int textLeft = left.right() + 2;
    const int textRight = right.left() - 2; // inclusive
    const int gap = size >= 24 ? 3 : 2;
    const std::array<double, 4> lengths = {1.0, 0.8, 1.0, 0.55};
    int line = 0;
    for (int y = sheet.top() + 1 + gap; y + gap <= sheet.bottom(); y += gap, ++line) {
        const int width = int(std::lround((textRight - textLeft + 1) * lengths[line % 4]));
        p.fillRect(QRect(textLeft, y, width, 1), kInk);
    }

    for (const QRect& roller : {left, right}) {
        const QRect knobs(roller.left() + 1, roller.top() - knob, roller.width() - 2,
                          roller.height() + 2 * knob);
        p.fillRect(knobs, kRim);
        p.fillRect(roller, kRim);
        const QRect body = roller.adjusted(1, 1, -1, -1);
        p.fillRect(body, wood);
        p.fillRect(QRect(body.left(), body.top(), std::max(1, body.width() / 2), body.height()),
                   woodLight);
    }
    p.end();
    return icon;
}

bool save(const QImage& image, const QString& name) {
    if (image.save(name))
        return true;
    std::fprintf(stderr, "makeartwork: cannot write %s\n", qPrintable(name));
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeartwork OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    bool ok = true;
    QImage shownSkin;
    QImage shownDenseSkin;
    for (const int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        const QImage indexedSkin = toIndexed(paintSkin(scale), kMask);
        // The button pictures cover the skin as the window shows it,
        // dithering included, so they sit on it without a seam.
        const QImage shown = indexedSkin.convertToFormat(QImage::Format_RGB32);
        ok &= save(indexedSkin, out.filePath(QStringLiteral("bible%1.bmp").arg(suffix)));
        for (const ButtonWords& words : kLanguages) {
            const QString about = QString::fromUtf8(words.about);
            const QString close = QString::fromUtf8(words.close);
            const QRect aboutPlace = buttonPlace(about, kAboutPlace, false);
            if (aboutPlace.right() > kAboutRightmost) {
                std::fprintf(stderr, "makeartwork: \"%s\" is too long\n", words.about);
                return 1;
            }
            const QString language = QString::fromLatin1(words.suffix);
            ok &= save(paintButton(shown, aboutPlace, about, scale),
                       out.filePath(QStringLiteral("aut%1%2.bmp").arg(language, suffix)));
            ok &= save(paintButton(shown, buttonPlace(close, kClosePlace, true), close, scale),
                       out.filePath(QStringLiteral("chiudi%1%2.bmp").arg(language, suffix)));
        }
        (scale == 1 ? shownSkin : shownDenseSkin) = shown;
    }

    QImage preview = paintIcon(shownSkin, shownSkin.size());
    QPainter p(&preview);
    p.drawImage(kAboutPlace.topLeft(),
                paintButton(shownSkin, kAboutPlace, QStringLiteral("notizie"), 1));
    p.drawImage(kClosePlace.topLeft(),
                paintButton(shownSkin, kClosePlace, QStringLiteral("chiudi"), 1));
    p.end();
    ok &= save(preview, out.filePath("skin-preview.png"));

    // The about box's picture, and its twin for dense screens, each shrunk
    // from the skin of its own density.
    for (const int scale : {1, 2}) {
        QImage program(60 * scale, 47 * scale, QImage::Format_RGB32);
        program.fill(QColor(0xd4, 0xd0, 0xc8));
        QPainter pp(&program);
        pp.drawImage(0, 0, paintIcon(scale == 1 ? shownSkin : shownDenseSkin, program.size()));
        pp.end();
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        ok &= save(toIndexed(program, kMask),
                   out.filePath(QStringLiteral("program%1.bmp").arg(suffix)));
    }
    // Up to 32 pixels the whole skin shrinks to a beige blob: those sizes get
    // the simpler drawing.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon =
            size <= 32 ? paintSmallIcon(size) : paintIcon(shownSkin, QSize(size, size));
        ok &= save(icon, out.filePath(QStringLiteral("icon-%1.png").arg(size)));
    }
    return ok ? 0 : 1;
}
