#include "Skin.h"

#include "LookResources.h"
#include "PictureSet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString kFamily = u"Tahoma"_s;

void loadBundledTahoma()
{
    if (QFontDatabase::families().contains(kFamily))
        return;
    // A portable program brings its fonts beside itself, an installed one in
    // its data folder. Both faces are Wine's Tahoma with Windows' line height
    // (Wine's own cuts off the marks above "Ё" and "Й"), the bold one with
    // thicker stems, so bold reads as bold at every scale (see CMakeLists).
    QDir folder(QCoreApplication::applicationDirPath());
#ifdef LENDORA_FONT_FOLDER
    folder.setPath(folder.filePath(QStringLiteral(LENDORA_FONT_FOLDER)));
#endif
    if (!folder.exists(u"lendora-tahoma.ttf"_s))
        return; // a bold Tahoma beside another regular face would not match it
    QFontDatabase::addApplicationFont(folder.filePath(u"lendora-tahoma.ttf"_s));
    QFontDatabase::addApplicationFont(folder.filePath(u"lendora-tahoma-bold.ttf"_s));
}

// Fusion, with message box pictures drawn for 100 % and for 200 % screens
// (Fusion's own are 32-pixel pictures, enlarged at 200 %).
class SkinStyle : public QProxyStyle
{
public:
    SkinStyle() : QProxyStyle(u"Fusion"_s) {}

    QIcon standardIcon(StandardPixmap picture, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        switch (picture) {
        case SP_MessageBoxInformation:
            return scalableIcon(u":/look/icons/message-information.png"_s);
        case SP_MessageBoxQuestion:
            return scalableIcon(u":/look/icons/message-question.png"_s);
        case SP_MessageBoxWarning:
            return scalableIcon(u":/look/icons/message-warning.png"_s);
        case SP_MessageBoxCritical:
            return scalableIcon(u":/look/icons/message-error.png"_s);
        default:
            return QProxyStyle::standardIcon(picture, option, widget);
        }
    }
};

} // namespace

namespace Skin {

QFont font(int pixelSize, bool bold)
{
    QFont f(kFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void apply(QApplication &app)
{
    initLookResources();
    loadBundledTahoma();
    app.setStyle(new SkinStyle);
    app.setFont(font());
    QFile sheet(u":/look/skin.qss"_s);
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QIcon program = scalableIcon(u":/look/icons/lendora.png"_s);
    program.addPixmap(QPixmap(u":/look/icons/lendora-16.png"_s)); // drawn for title bars
    app.setWindowIcon(program);
}

QIcon dropDownArrow()
{
    // Drawn for 100 % and for 200 %, as the other pictures are.
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap arrow(16 * scale, 16 * scale);
        arrow.fill(Qt::transparent);
        QPainter p(&arrow);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4a, 0x55, 0x61));
        p.drawPolygon(QPolygonF({QPointF(4, 6), QPointF(12, 6), QPointF(8, 10.5)}));
        p.end();
        icon.addPixmap(arrow);
    }
    return icon;
}

void tag(QWidget *widget, const char *section)
{
    widget->setProperty("skinSection", QString::fromLatin1(section));
}

} // namespace Skin
