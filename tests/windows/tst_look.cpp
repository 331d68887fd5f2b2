/*
 * Checks the two picture sets: each index from zero up to the set's count gives a 16 by 16 pixmap
 * with an alpha channel.
 */
#include "AlphaImageList.h"

#include <QtTest>

class TestLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setsHoldEveryPicture_data();
    void setsHoldEveryPicture();
};

void TestLook::setsHoldEveryPicture_data()
{
    QTest::addColumn<bool>("commands");
    QTest::addColumn<int>("count");
    QTest::newRow("command icons") << true << 23;
    // The command set must hold 23 pictures and the row set 5.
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
    // Index count and index -1 both lie just outside the range, and each must give a null icon.
    QVERIFY(set->icon(count).isNull());
    QVERIFY(set->icon(-1).isNull());
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
