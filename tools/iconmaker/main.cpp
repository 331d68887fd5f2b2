// Makes the program's pictures from Debian's famfamfam-silk and
// tango-icon-theme packages. Run by tools/make-icons; the results are committed.
#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include "Pictures.h"
#include "PixelScale.h"

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kSilk = u"/usr/share/icons/silk/16x16/"_s;
const QString kTango = u"/usr/share/icons/Tango/"_s;
QString g_out;

QImage blank(int size = 16)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage load(const QString &path)
{
    QImage image(path);
    if (image.isNull()) {
        std::fprintf(stderr, "missing %s\n", qPrintable(path));
        std::exit(1);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage rendered(const QString &svgPath, int size)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        std::exit(1);
    QImage image = blank(size);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

// Silk is drawn at 16 pixels only: its 32-pixel picture is the same drawing
// doubled with smooth edges.
QImage silk(const char *name, int scale = 1)
{
    const QImage image = load(kSilk + QString::fromLatin1(name) + u".png"_s);
    return scale == 2 ? doubledPixelArt(image) : image;
}

// Tango draws each size itself.
QImage tango(const QString &name, int scale)
{
    return load(kTango + u"%1x%1/"_s.arg(16 * scale) + name + u".png"_s);
}

// Keeps lightness and alpha, replaces hue and saturation.
QImage recolour(const QImage &source, int hue, double saturationScale = 1.0,
                double lightnessScale = 1.0)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(line[x]);
            if (c.alpha() == 0)
                continue;
            const int s = std::min(255, int(c.hslSaturation() * saturationScale));
            const int l = std::min(255, int(c.lightness() * lightnessScale));
            const QColor out = QColor::fromHsl(hue, s, l, c.alpha());
            line[x] = out.rgba();
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Layers placed on the 16-pixel grid; at scale 2 every place is doubled and
// each layer is the layer's own 32-pixel picture.
QImage compose(int scale, std::initializer_list<std::pair<QImage, QRect>> layers)
{
    QImage image = blank(16 * scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto &[layer, rect] : layers)
        p.drawImage(QRect(rect.topLeft() * scale, rect.size() * scale), layer);
    return image;
}

// Our own pictures are drawn on the 16-pixel grid and scaled as vectors.
QImage drawn(int scale, const std::function<void(QPainter &)> &draw)
{
    QImage image = blank(16 * scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    return image;
}

QImage powerSymbol(int scale)
{
    return drawn(scale, [](QPainter &p) {
        QPen pen(QColor(0x1f, 0x5f, 0xbf), 2.2, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawArc(QRectF(2.5, 3.5, 11, 11), 60 * 16, -300 * 16);
        p.drawLine(QPointF(8, 1.5), QPointF(8, 8));
    });
}

QImage threeBars(int scale)
{
    return drawn(scale, [](QPainter &p) {
        const QColor colours[] = {QColor(0xd9, 0x35, 0x2c), QColor(0x2f, 0x6f, 0xd0),
                                  QColor(0x3a, 0xa6, 0x3a)};
        for (int i = 0; i < 3; ++i) {
            const QRectF bar(1.5, 2.5 + i * 4.5, 13, 3);
            p.setPen(colours[i].darker(140));
            p.setBrush(colours[i]);
            p.drawRoundedRect(bar, 1, 1);
        }
    });
}

void save(const QImage &image, const QString &name)
{
    const QString path = g_out + u'/' + name;
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// One icon image as a 32-bit bitmap with alpha: the header, the colour rows
// bottom-up in BGRA and the 1-bit mask rows, as every Windows version reads it.
QByteArray bitmapEntry(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quint32(40) << qint32(size) << qint32(size * 2) << quint16(1) << quint16(32)
           << quint32(0) << quint32(size * size * 4 + size * maskStride) << qint32(0) << qint32(0)
           << quint32(0) << quint32(0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x)
            stream << quint32(image.pixel(x, y)); // 0xAARRGGBB: B, G, R, A in the file
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, 0);
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        stream.writeRawData(row.constData(), int(row.size()));
    }
    return out;
}

// An .ico whose small images are 32-bit bitmaps, which every Windows reads;
// a 256-pixel image is PNG data, which Windows Vista and later read.
void saveIco(const QList<QImage> &images, const QString &name)
{
    QList<QByteArray> entries;
    for (const QImage &image : images) {
        QByteArray data;
        if (image.width() >= 256) {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        } else {
            data = bitmapEntry(image);
        }
        entries << data;
    }
    QByteArray ico;
    auto put16 = [&ico](int v) { ico.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    auto put32 = [&](int v) {
        put16(v & 0xffff);
        put16((v >> 16) & 0xffff);
    };
    put16(0);
    put16(1);
    put16(int(images.size()));
    int offset = 6 + 16 * int(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        ico.append(char(size >= 256 ? 0 : size)).append(char(size >= 256 ? 0 : size));
        ico.append(char(0)).append(char(0));
        put16(1);
        put16(32);
        put32(int(entries[i].size()));
        put32(offset);
        offset += int(entries[i].size());
    }
    for (const QByteArray &entry : entries)
        ico += entry;
    QFile file(g_out + u'/' + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size())
        std::exit(1);
}

// Each picture at one size: 16 pixels at scale 1, 32 at scale 2.
QImage commandPicture(CommandPicture picture, int scale)
{
    const int blue = 215;
    const QRect full(0, 0, 16, 16);
    switch (picture) {
    case CommandPicture::Plus:
        return silk("add", scale);
    case CommandPicture::Refresh:
        return tango(u"actions/view-refresh"_s, scale);
    case CommandPicture::ArrowUp:
        return recolour(silk("arrow_up", scale), blue);
    case CommandPicture::ArrowDown:
        return recolour(silk("arrow_down", scale), blue);
    case CommandPicture::ClearPage:
        return compose(scale, {{silk("page_white", scale), full},
                               {recolour(silk("arrow_refresh_small", scale), blue, 1.2),
                                QRect(6, 6, 10, 10)}});
    case CommandPicture::Power:
        return powerSymbol(scale);
    case CommandPicture::Cross:
        return silk("cross", scale);
    case CommandPicture::DeleteDisc:
        return silk("cd_delete", scale);
    case CommandPicture::EditDisc:
        return silk("cd_edit", scale);
    case CommandPicture::AddDisc:
        return silk("cd_add", scale);
    case CommandPicture::Floppy:
        return silk("disk", scale);
    case CommandPicture::Information:
        return silk("information", scale);
    case CommandPicture::Door:
        return silk("door", scale);
    case CommandPicture::Pencil:
        return silk("pencil", scale);
    case CommandPicture::AddPerson:
        return silk("user_add", scale);
    case CommandPicture::Tools:
        return tango(u"categories/preferences-system"_s, scale);
    case CommandPicture::Tick:
        return silk("tick", scale);
    case CommandPicture::Bell:
        return silk("bell", scale);
    case CommandPicture::Box:
        return recolour(silk("package", scale), 178, 1.3);
    case CommandPicture::ThreeBars:
        return threeBars(scale);
    case CommandPicture::DiscBox:
        return compose(scale, {{recolour(silk("package", scale), 205, 0.6, 1.15), full},
                               {silk("lightning", scale), QRect(5, -2, 10, 10)},
                               {silk("cd", scale), QRect(0, 7, 9, 9)}});
    case CommandPicture::People:
        return compose(
            scale, {{recolour(silk("status_offline", scale), 0, 0.0, 0.55), QRect(4, 0, 12, 12)},
                    {recolour(silk("status_online", scale), blue), QRect(0, 3, 13, 13)}});
    case CommandPicture::World:
        return silk("world", scale);
    }
    std::exit(1);
}

QImage rowPicture(RowPicture picture, int scale)
{
    const QRect full(0, 0, 16, 16);
    const QImage cd = silk("cd", scale);
    const QImage twoDiscs = compose(scale, {{cd, QRect(4, 0, 12, 12)}, {cd, QRect(0, 4, 12, 12)}});
    switch (picture) {
    case RowPicture::Disc:
        return cd;
    case RowPicture::EditedDisc:
        return silk("cd_edit", scale);
    case RowPicture::TwoDiscs:
        return twoDiscs;
    case RowPicture::EditedDiscs:
        return compose(scale, {{twoDiscs, full}, {silk("pencil", scale), QRect(7, 0, 9, 9)}});
    case RowPicture::SmallDisc:
        return compose(scale, {{cd, QRect(2, 2, 12, 12)}});
    }
    std::exit(1);
}

// Each picture as NAME.png and, for 200 % screens, NAME@2x.png.
template <typename Picture> void saveBothSizes(QImage (*draw)(Picture, int))
{
    for (const PictureFile<Picture> &file : pictureFiles<Picture>()) {
        const QString name = file.name.toString();
        save(draw(file.picture, 1), name + u".png"_s);
        save(draw(file.picture, 2), name + u"@2x.png"_s);
    }
}

// The message boxes' pictures, drawn by Tango at 32 pixels and rendered from
// its vector drawings at 64 for 200 % screens.
void saveMessagePictures()
{
    const std::pair<const char *, QString> pictures[] = {
        {"information", u"status/dialog-information"_s},
        {"question", u"apps/help-browser"_s},
        {"warning", u"status/dialog-warning"_s},
        {"error", u"status/dialog-error"_s},
    };
    for (const auto &[name, tangoName] : pictures) {
        const QString file = u"message-"_s + QString::fromLatin1(name);
        save(load(kTango + u"32x32/"_s + tangoName + u".png"_s), file + u".png"_s);
        save(rendered(kTango + u"scalable/"_s + tangoName + u".svg"_s, 64), file + u"@2x.png"_s);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: iconmaker OUTPUT-FOLDER\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);

    saveBothSizes(commandPicture);
    saveBothSizes(rowPicture);
    saveMessagePictures();

    // The program's disc: Tango's own drawings where it has the size, its
    // vector drawing elsewhere.
    const QString svg = kTango + u"scalable/devices/media-optical.svg"_s;
    const QImage small = load(kTango + u"16x16/devices/media-optical.png"_s);
    const QImage program = load(kTango + u"32x32/devices/media-optical.png"_s);
    save(small, u"lendora-16.png"_s);
    save(program, u"lendora.png"_s);
    save(rendered(svg, 64), u"lendora@2x.png"_s);
    const QImage tango24 = load(kTango + u"24x24/devices/media-optical.png"_s);
    saveIco({small, rendered(svg, 20), tango24, program, rendered(svg, 40), rendered(svg, 48),
             rendered(svg, 64), rendered(svg, 256)},
            u"lendora.ico"_s);
    // The sizes of the icon theme's folders that the pictures above lack, for
    // the installed program's menu entry.
    save(tango24, u"lendora-24.png"_s);
    save(rendered(svg, 48), u"lendora-48.png"_s);
    save(rendered(svg, 256), u"lendora-256.png"_s);
    return 0;
}
