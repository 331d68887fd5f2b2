#include "PictureSet.h"
#include "Skin.h"

#include <algorithm>

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// How dark a row of a picture is: 255 for each wholly black pixel.
int rowDarkness(const QImage &shot, int y)
{
    int dark = 0;
    for (int x = 0; x < shot.width(); ++x)
        dark += 255 - qGray(shot.pixel(x, y));
    return dark;
}

int darkness(const QImage &shot)
{
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        dark += rowDarkness(shot, y);
    return dark;
}

// A white picture of the given size, as a screen of the given scale shows it.
QImage blank(QSize size, qreal scale)
{
    QImage shot(size * scale, QImage::Format_RGB32);
    shot.setDevicePixelRatio(scale);
    shot.fill(Qt::white);
    return shot;
}

// The skin (and with it the bundled Tahoma) is applied once for the tests
// that draw text with the program's fonts.
void applySkinOnce()
{
    static const bool applied = [] {
        Skin::apply(*qApp);
        return true;
    }();
    Q_UNUSED(applied);
}

// The dark pixels of a text drawn in black on white, as a screen of the given
// scale shows it (Qt draws a scaled window's text the same way).
int ink(const QFont &font, const QString &text, qreal scale)
{
    const QRect box(QPoint(2, 2), QFontMetrics(font).size(0, text));
    QImage shot = blank(box.size() + QSize(4, 4), scale);
    QPainter painter(&shot);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    return darkness(shot);
}

// The same with room all round, so that nothing of the letters is cut off.
int wholeInk(const QFont &font, const QString &text, qreal scale)
{
    const QFontMetrics metrics(font);
    QImage shot = blank(QSize(metrics.horizontalAdvance(text), metrics.height()) * 3, scale);
    QPainter painter(&shot);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(metrics.horizontalAdvance(text), 2 * metrics.height()), text);
    painter.end();
    return darkness(shot);
}

// A label as high as it asks to be, as a layout makes it (a message box's
// text among them), drawn as a screen of the given scale shows it.
QImage labelShot(const QFont &font, const QString &text, qreal scale)
{
    QLabel label(text);
    label.setFont(font);
    label.setWordWrap(true);
    label.resize(label.sizeHint());
    QImage shot = blank(label.size(), scale);
    label.render(&shot, {}, {}, QWidget::DrawChildren);
    return shot;
}

// The rows of two pictures of one size that differ by more than a trace.
QList<int> rowsThatDiffer(const QImage &a, const QImage &b)
{
    QList<int> rows;
    for (int y = 0; y < a.height(); ++y)
        if (std::abs(rowDarkness(a, y) - rowDarkness(b, y)) > 64)
            rows << y;
    return rows;
}

QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// How far two pictures are apart, channel by channel, in premultiplied alpha.
struct Difference
{
    int largest = 0; // of one channel of one pixel, 0 to 255
    double mean = 0; // per channel, 0 to 255
};

Difference differenceOf(const QImage &a, const QImage &b)
{
    const QImage x = premultiplied(a), y = premultiplied(b);
    Difference difference;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            for (const int channel :
                 {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                  std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))}) {
                difference.largest = std::max(difference.largest, channel);
                sum += channel;
            }
        }
    difference.mean = sum / (4.0 * x.width() * x.height());
    return difference;
}

// The names of the files of every picture of the set asked for, in the order
// of its enum.
QStringList pictureNames(bool commands)
{
    QStringList names;
    auto add = [&names](const auto &files) {
        for (const auto &file : files)
            names << file.name.toString();
    };
    if (commands)
        add(kCommandPictureFiles);
    else
        add(kRowPictureFiles);
    return names;
}

QString pictureFile(bool commands, int index, bool large)
{
    return u":/look/icons/%1%2.png"_s.arg(pictureNames(commands).at(index),
                                          large ? u"@2x"_s : QString());
}

template <typename Picture> void checkEveryPicture(int count, bool commands)
{
    const PictureSet<Picture> set;
    QCOMPARE(set.count(), count);
    // Pictures shown nowhere (Floppy, AddPerson and DiscBox; every row picture
    // but Disc) are there too, each under its own name.
    const QStringList names = pictureNames(commands);
    for (int i = 0; i < count; ++i) {
        const QIcon icon = set.icon(Picture(i));
        const QPixmap picture = icon.pixmap(16, 16);
        QVERIFY2(!picture.isNull(), qPrintable(names.at(i)));
        QCOMPARE(picture.size(), QSize(16, 16));
        QVERIFY(picture.hasAlphaChannel());
        // The 32-pixel drawing for 200 %, shown there as it is.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
        const QImage large(pictureFile(commands, i, true));
        QVERIFY(large.hasAlphaChannel());
        const QImage shown = icon.pixmap(QSize(16, 16), 2.0).toImage();
        QCOMPARE(shown.size(), large.size());
        // Converting to premultiplied alpha rounds half-transparent pixels one
        // level either way depending on the processor's vector unit.
        QVERIFY2(differenceOf(shown, large).largest <= 1, qPrintable(names.at(i)));
    }
    QVERIFY(set.icon(Picture(count)).isNull());
    QVERIFY(set.icon(Picture(-1)).isNull());
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setsHoldEveryPicture_data();
    void setsHoldEveryPicture();
    void sharpAtEveryScale_data();
    void sharpAtEveryScale();
    void largePicturesShowTheSameThing_data();
    void largePicturesShowTheSameThing();
    void programIconForEveryScale();
    void iconFileHoldsEverySize();
    void menuIconsAreTheIconFilesPictures();
    void boldReadsAsBold_data();
    void boldReadsAsBold();
    void marksAboveCapitalsShow_data();
    void marksAboveCapitalsShow();
    void linesKeepApart_data();
    void linesKeepApart();
};

void TestLook::setsHoldEveryPicture_data()
{
    QTest::addColumn<bool>("commands");
    QTest::addColumn<int>("count");
    QTest::newRow("command icons") << true << 23;
    QTest::newRow("row icons") << false << 5;
}

void TestLook::setsHoldEveryPicture()
{
    QFETCH(bool, commands);
    QFETCH(int, count);

    if (commands)
        checkEveryPicture<CommandPicture>(count, commands);
    else
        checkEveryPicture<RowPicture>(count, commands);
}

void TestLook::sharpAtEveryScale_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("large");
    QTest::newRow("100 %") << 1.0 << false;
    QTest::newRow("125 %") << 1.25 << true;
    QTest::newRow("150 %") << 1.5 << true;
    QTest::newRow("200 %") << 2.0 << true;
}

// At 100 % the 16-pixel drawing is shown as it is; above it, the 32-pixel
// drawing, made smaller where the screen needs fewer pixels, never the small
// one enlarged. Told apart here by their colours.
void TestLook::sharpAtEveryScale()
{
    QFETCH(qreal, scale);
    QFETCH(bool, large);

    QTemporaryDir folder;
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QImage doubled(32, 32, QImage::Format_ARGB32);
    doubled.fill(Qt::blue);
    QVERIFY(small.save(folder.filePath(u"picture.png"_s)));
    QVERIFY(doubled.save(folder.filePath(u"picture@2x.png"_s)));

    const QPixmap shown = scalableIcon(folder.filePath(u"picture.png"_s)).pixmap({16, 16}, scale);
    const int pixels = qRound(16 * scale);
    QCOMPARE(shown.size(), QSize(pixels, pixels));
    const QImage image = shown.toImage();
    QCOMPARE(image.pixelColor(pixels / 2, pixels / 2), large ? QColor(Qt::blue) : QColor(Qt::red));
}

void TestLook::largePicturesShowTheSameThing_data()
{
    QTest::addColumn<bool>("commands");
    QTest::addColumn<int>("count");
    QTest::newRow("command icons") << true << int(kCommandPictureFiles.size());
    QTest::newRow("row icons") << false << int(kRowPictureFiles.size());
}

// Each 32-pixel drawing, made small, is nearer to the 16-pixel one of its
// name than to any other: no picture is swapped or missing. (Tango's own
// sizes are separate drawings, so nearness is all that can be asked.)
void TestLook::largePicturesShowTheSameThing()
{
    QFETCH(bool, commands);
    QFETCH(int, count);

    const QStringList names = pictureNames(commands);
    QList<QImage> small, large;
    for (int i = 0; i < count; ++i) {
        small << QImage(pictureFile(commands, i, false));
        large << QImage(pictureFile(commands, i, true))
                     .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    for (int i = 0; i < count; ++i) {
        const double own = differenceOf(large[i], small[i]).mean;
        for (int j = 0; j < count; ++j)
            if (j != i)
                QVERIFY2(differenceOf(large[i], small[j]).mean > own,
                         qPrintable(u"%1 looks like %2"_s.arg(names.at(i), names.at(j))));
    }
}

void TestLook::programIconForEveryScale()
{
    Skin::apply(*qApp);
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (const int side : {16, 32, 64})
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
}

// Windows takes the executable's icon from the .ico at 100 to 200 %: title
// bars 16 to 32 pixels, the task bar and Explorer 32 to 64 and 256.
void TestLook::iconFileHoldsEverySize()
{
    if (!QImageReader::supportedImageFormats().contains("ico"))
        QSKIP("Qt's .ico reader is not installed here; the Windows build checks its resources");
    QImageReader reader(QStringLiteral(LENDORA_ICON_FILE));
    QList<int> sides;
    QImage image;
    do {
        QVERIFY2(reader.read(&image), qPrintable(reader.errorString()));
        QCOMPARE(image.width(), image.height());
        QVERIFY(image.hasAlphaChannel());
        sides << image.width();
    } while (reader.jumpToNextImage());
    std::sort(sides.begin(), sides.end());
    QCOMPARE(sides, (QList<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

// The installed program's menu entry takes the program icon from these files,
// one for each size of the icon theme's folders: each is the .ico's picture.
void TestLook::menuIconsAreTheIconFilesPictures()
{
    if (!QImageReader::supportedImageFormats().contains("ico"))
        QSKIP("Qt's .ico reader is not installed here");
    QImageReader reader(QStringLiteral(LENDORA_ICON_FILE));
    QMap<int, QImage> pictures;
    QImage image;
    do {
        QVERIFY2(reader.read(&image), qPrintable(reader.errorString()));
        pictures.insert(image.width(), image);
    } while (reader.jumpToNextImage());
    const QMap<int, QString> files{{16, u"lendora-16.png"_s}, {24, u"lendora-24.png"_s},
                                   {32, u"lendora.png"_s},    {48, u"lendora-48.png"_s},
                                   {64, u"lendora@2x.png"_s}, {256, u"lendora-256.png"_s}};
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        const QImage png(QStringLiteral(LENDORA_ICONS_DIR "/") + file.value());
        QCOMPARE(png.size(), QSize(file.key(), file.key()));
        QVERIFY(png.hasAlphaChannel());
        QVERIFY(pictures.contains(file.key()));
        QVERIFY2(differenceOf(png, pictures.value(file.key())).largest <= 1,
                 qPrintable(file.value()));
    }
}

void TestLook::boldReadsAsBold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("scale");
    const QList<std::pair<const char *, QString>> texts{{"maker line", u"Lendora, 2026"_s},
                                                        {"version", u"1.0"_s},
                                                        {"default menu item", u"Редактировать..."_s}};
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
        for (const auto &[name, text] : texts)
            QTest::addRow("%s at %d %%", name, qRound(scale * 100)) << text << scale;
}

void TestLook::boldReadsAsBold()
{
    QFETCH(QString, text);
    QFETCH(qreal, scale);
#ifdef Q_OS_WIN
    QSKIP("Wine's offscreen platform has no Tahoma to draw with; Windows brings its own bold face");
#endif
    applySkinOnce();
    // Bold must carry clearly more ink than regular at every scale: a bold
    // face with strokes hardly thicker than the regular one's does not, nor
    // does a bold made from the regular face by thickening its strokes as
    // much at 200 % as at 100 %.
    const int regular = ink(Skin::font(11, false), text, scale);
    const int bold = ink(Skin::font(11, true), text, scale);
    QVERIFY2(bold * 10 >= regular * 14, qPrintable(u"%1 vs %2"_s.arg(bold).arg(regular)));
}

void TestLook::marksAboveCapitalsShow_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
        for (const bool bold : {false, true}) {
            const char *face = bold ? "bold" : "regular";
            const int percent = qRound(scale * 100);
            QTest::addRow("Ё, %s, %d %%", face, percent) << u"Ёлка"_s << u"Елка"_s << bold << scale;
            QTest::addRow("Й, %s, %d %%", face, percent)
                << u"Йошкар-Ола"_s << u"Иошкар-Ола"_s << bold << scale;
        }
}

// The dots of "Ё" and the breve of "Й" stand above the capitals: a label (a
// message box's question, say) as high as the font's line must show them
// whole, as the same letters drawn with room all round do.
void TestLook::marksAboveCapitalsShow()
{
    QFETCH(QString, marked);
    QFETCH(QString, plain);
    QFETCH(bool, bold);
    QFETCH(qreal, scale);
#ifdef Q_OS_WIN
    QSKIP("Wine's offscreen platform has no Tahoma to draw with; Windows brings its own");
#endif
    applySkinOnce();
    const QFont font = Skin::font(11, bold);
    const int whole = wholeInk(font, marked, scale) - wholeInk(font, plain, scale);
    QVERIFY2(whole > 0, "the marks carry no ink of their own");
    const int shown =
        darkness(labelShot(font, marked, scale)) - darkness(labelShot(font, plain, scale));
    QVERIFY2(shown * 10 >= whole * 9,
             qPrintable(u"the label shows %1 of the marks' ink %2"_s.arg(shown).arg(whole)));
}

void TestLook::linesKeepApart_data()
{
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
        QTest::addRow("%d %%", qRound(scale * 100)) << scale;
}

// In a text of two lines the breve of a "Й" on the second line stays below
// the tail of a "у" on the first.
void TestLook::linesKeepApart()
{
    QFETCH(qreal, scale);
#ifdef Q_OS_WIN
    QSKIP("Wine's offscreen platform has no Tahoma to draw with; Windows brings its own");
#endif
    applySkinOnce();
    const QFont font = Skin::font(11);
    // Each letter found by what it adds to the same two lines.
    const QList<int> tail = rowsThatDiffer(labelShot(font, u"у\nИ"_s, scale),
                                           labelShot(font, u"а\nИ"_s, scale));
    const QList<int> breve = rowsThatDiffer(labelShot(font, u"у\nЙ"_s, scale),
                                            labelShot(font, u"у\nИ"_s, scale));
    QVERIFY(!tail.isEmpty() && !breve.isEmpty());
    QVERIFY2(tail.last() < breve.first(), qPrintable(u"the tail reaches row %1, the breve row %2"_s
                                                         .arg(tail.last())
                                                         .arg(breve.first())));
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
