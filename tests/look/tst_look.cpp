#include "AlphaImageList.h"
#include "Skin.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The dark pixels of a text as the screen shows it.
int ink(const QFont &font, const QString &text)
{
    QLabel label(text);
    label.setFont(font);
    label.adjustSize();
    const QImage shot = label.grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += 255 - qGray(shot.pixel(x, y));
    return dark;
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setsHoldEveryPicture_data();
    void setsHoldEveryPicture();
    void boldReadsAsBold_data();
    void boldReadsAsBold();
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

    QObject owner;
    const AlphaImageList *set =
        commands ? AlphaImageList::commandIcons(&owner) : AlphaImageList::rowIcons(&owner);
    QCOMPARE(set->count(), count);
    // Pictures shown nowhere (commands 10, 14, 20; rows 1 to 4) are there too,
    // so the indices after them still name the right pictures.
    for (int i = 0; i < count; ++i) {
        const QPixmap picture = set->icon(i).pixmap(16, 16);
        QVERIFY2(!picture.isNull(), qPrintable(QString::number(i)));
        QCOMPARE(picture.size(), QSize(16, 16));
        QVERIFY(picture.hasAlphaChannel());
    }
    QVERIFY(set->icon(count).isNull());
    QVERIFY(set->icon(-1).isNull());
}

void TestLook::boldReadsAsBold_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("maker line") << u"Lendora, 2026"_s;
    QTest::newRow("version") << u"1.0"_s;
    QTest::newRow("default menu item") << u"Редактировать..."_s;
}

void TestLook::boldReadsAsBold()
{
    QFETCH(QString, text);
#ifdef Q_OS_WIN
    QSKIP("Wine's offscreen platform has no Tahoma to draw with; Windows brings its own bold face");
#endif
    static const bool skinned = [] {
        Skin::apply(*qApp);
        return true;
    }();
    QVERIFY(skinned);
    // Drawn at the design size, bold must carry clearly more ink than regular:
    // a bold face with 1-pixel strokes does not.
    const int regular = ink(Skin::font(11, false), text);
    const int bold = ink(Skin::font(11, true), text);
    QVERIFY2(bold * 10 >= regular * 13, qPrintable(u"%1 vs %2"_s.arg(bold).arg(regular)));
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
