#include "DataFiles.h"
#include "Wording.h"

#include <QDir>
#include <QtTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(FileProblem)
Q_DECLARE_METATYPE(ChangeSpan)

// What the data library reports, in the words the user reads: each cause of
// a failed file, and what reading the catalogue found.
class TestWording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void causesReadAsTheProgramSaysThem_data();
    void causesReadAsTheProgramSaysThem();
    void reasonsReadAsSentences_data();
    void reasonsReadAsSentences();
    void restoreCountsInRussian_data();
    void restoreCountsInRussian();
    void restoreSaysWhenSensibly_data();
    void restoreSaysWhenSensibly();
    void restoreMergedWithAnotherComputerSaysWhatCame();
    void mergeCountsInRussian_data();
    void mergeCountsInRussian();
};

namespace {

const QString kPath = u"C:/Мои диски/%1"_s.arg(DataFiles::kPeople);

FileProblem problemOf(FileProblem::Cause cause)
{
    return FileProblem::of(kPath, cause);
}

ChangeSpan spanOf(qsizetype count, const QString &first, const QString &last, bool setBack)
{
    ChangeSpan span;
    span.count = count;
    span.first = QDateTime::fromString(first, Qt::ISODateWithMs);
    span.last = QDateTime::fromString(last, Qt::ISODateWithMs);
    span.clockSetBack = setBack;
    return span;
}

QString restoredText(const ChangeSpan &span)
{
    CatalogueNote note;
    note.kind = CatalogueNote::Kind::ChangesRestored;
    note.changes = span;
    return Wording::catalogueNote(note);
}

} // namespace

void TestWording::causesReadAsTheProgramSaysThem_data()
{
    using Cause = FileProblem::Cause;
    QTest::addColumn<FileProblem>("problem");
    QTest::addColumn<QString>("said");
    QTest::newRow("full disk") << problemOf(Cause::NoSpace) << u"На диске не хватает места."_s;
    QTest::newRow("no rights") << problemOf(Cause::NoRights) << u"Нет прав на запись."_s;
    QTest::newRow("held") << problemOf(Cause::HeldByOther) << u"Файл занят другой программой."_s;
    FileProblem held = problemOf(Cause::HeldByOther);
    held.holders = QStringList{u"Excel"_s, u"Блокнот"_s};
    QTest::newRow("held by named programs")
        << held << u"Файл занят другой программой («Excel», «Блокнот»)."_s;
    QTest::newRow("write-protected")
        << problemOf(Cause::WriteProtected) << u"Диск защищён от записи."_s;
    QTest::newRow("read-only disk")
        << problemOf(Cause::ReadOnlyDisk) << u"Диск доступен только для чтения."_s;
    QTest::newRow("disk failure") << problemOf(Cause::DiskFailure)
                                  << u"Ошибка ввода-вывода на диске."_s;
    FileProblem folder = problemOf(Cause::NotRegularFile);
    folder.kind = FileProblem::Kind::Folder;
    QTest::newRow("a folder") << folder
                              << u"Это не обычный файл, а папка. Программа такой файл не читает "
                                 u"и не перезаписывает."_s;
    FileProblem link = problemOf(Cause::NotRegularFile);
    link.kind = FileProblem::Kind::Pipe;
    link.linkTarget = u"/tmp/pipe"_s;
    QTest::newRow("a link to a pipe")
        << link
        << u"Это не обычный файл, а именованный канал (ссылка на «%1»). Программа такой файл не "
           u"читает и не перезаписывает."_s.arg(QDir::toNativeSeparators(u"/tmp/pipe"_s));
    FileProblem copy = problemOf(Cause::NoPlaceForCopy);
    copy.inner = std::make_shared<const FileProblem>(problemOf(Cause::NoSpace));
    QTest::newRow("no place for the copy")
        << copy
        << u"Папка не принимает новых файлов, а копию прежнего содержимого негде сохранить. На "
           u"диске не хватает места."_s;
    QTest::newRow("not moved away")
        << problemOf(Cause::NotMovedAway) << u"Файл не удалось убрать с прежнего места."_s;
    QTest::newRow("not read, so kept")
        << problemOf(Cause::NotReadSoKept)
        << u"Файл не удалось прочитать, поэтому он не перезаписан."_s;
}

void TestWording::causesReadAsTheProgramSaysThem()
{
    QFETCH(FileProblem, problem);
    QFETCH(QString, said);
    QCOMPARE(Wording::reason(problem), said);
    QCOMPARE(Wording::fileError(problem), u"Не удалось прочитать или записать файл «%1».\n%2"_s.arg(
                                              QDir::toNativeSeparators(kPath), said));
}

void TestWording::reasonsReadAsSentences_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("shown");
    const QString native = QDir::toNativeSeparators(kPath);
    QTest::newRow("the system's words") << u"permission denied"_s << u"Permission denied."_s;
    QTest::newRow("a sentence already") << u"Нет прав на запись."_s << u"Нет прав на запись."_s;
    QTest::newRow("blanks and a line break")
        << u" Отказано в доступе\r\n"_s << u"Отказано в доступе."_s;
    // Qt names the file in its own form, with forward slashes.
    QTest::newRow("Qt's path") << u"Существующий файл «%1» защищён от записи"_s.arg(kPath)
                               << u"Существующий файл «%1» защищён от записи."_s.arg(native);
}

void TestWording::reasonsReadAsSentences()
{
    QFETCH(QString, reason);
    QFETCH(QString, shown);
    QCOMPARE(Wording::fileError(FileProblem::system(kPath, reason)),
             u"Не удалось прочитать или записать файл «%1».\n%2"_s.arg(
                 QDir::toNativeSeparators(kPath), shown));
}

void TestWording::restoreCountsInRussian_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("restored");
    QTest::newRow("1") << 1 << u"восстановлено 1 изменение каталога, сделанное "_s;
    QTest::newRow("2") << 2 << u"восстановлено 2 изменения каталога, сделанных "_s;
    QTest::newRow("3") << 3 << u"восстановлено 3 изменения"_s;
    QTest::newRow("5") << 5 << u"восстановлено 5 изменений каталога, сделанных "_s;
    QTest::newRow("9") << 9 << u"восстановлено 9 изменений"_s;
    QTest::newRow("11") << 11 << u"восстановлено 11 изменений"_s;
    QTest::newRow("21") << 21 << u"восстановлено 21 изменение каталога, сделанное "_s;
    QTest::newRow("22") << 22 << u"восстановлено 22 изменения"_s;
}

void TestWording::restoreCountsInRussian()
{
    QFETCH(int, count);
    QFETCH(QString, restored);
    const QString said = restoredText(
        spanOf(count, u"2026-12-13T11:00:00.000"_s, u"2026-12-13T12:00:00.000"_s, false));
    QVERIFY2(said.startsWith(u"Прошлый сеанс Lendora завершился не как обычно"_s),
             qPrintable(said));
    QVERIFY2(said.contains(restored), qPrintable(said));
}

void TestWording::restoreMergedWithAnotherComputerSaysWhatCame()
{
    CatalogueNote note;
    note.kind = CatalogueNote::Kind::ChangesRestored;
    note.changes = spanOf(2, u"2026-03-01T10:00:00.000"_s, u"2026-03-01T10:05:00.000"_s, false);
    const QString restored = Wording::catalogueNote(note);
    note.merged.added = 1;
    note.merged.conflicts << CatalogueMerge::Conflict{CatalogueMerge::ConflictKind::BothChanged,
                                                      u"Титаник"_s};
    QCOMPARE(Wording::catalogueNote(note),
             restored + u" С тех пор каталог изменили на другом компьютере, и изменения обоих "
                        u"сведены. Из версии другого компьютера добавлен 1 диск. Диск «Титаник» "
                        u"изменён на обоих компьютерах по-разному: в таблице оставлены обе "
                        u"версии, одна под другой; лишнюю удалите."_s);
}

void TestWording::restoreSaysWhenSensibly_data()
{
    QTest::addColumn<ChangeSpan>("span");
    QTest::addColumn<QString>("said");
    QTest::newRow("in order") << spanOf(2, u"2026-12-13T11:00:00.000"_s,
                                        u"2026-12-13T12:00:00.000"_s, false)
                              << u"сделанных 13.12.2026 с 11:00 по 12:00."_s;
    QTest::newRow("the clock set back")
        << spanOf(2, u"2026-12-13T11:00:00.000"_s, u"2026-12-13T12:00:00.000"_s, true)
        << u"сделанных 13.12.2026 с 11:00 по 12:00 (часы компьютера за это время "
           u"переводились назад)."_s;
    QTest::newRow("over two days")
        << spanOf(2, u"2026-12-13T23:50:00.000"_s, u"2026-12-14T00:10:00.000"_s, false)
        << u"сделанных с 13.12.2026 23:50 по 14.12.2026 00:10."_s;
    QTest::newRow("one time readable")
        << spanOf(2, u"2026-12-13T12:00:00.000"_s, u"2026-12-13T12:00:00.000"_s, false)
        << u"сделанных 13.12.2026 в 12:00."_s;
    QTest::newRow("no time readable") << spanOf(2, {}, {}, false) << u"время неизвестно."_s;
}

void TestWording::restoreSaysWhenSensibly()
{
    QFETCH(ChangeSpan, span);
    QFETCH(QString, said);
    const QString text = restoredText(span);
    QVERIFY2(text.endsWith(said), qPrintable(text));
}

void TestWording::mergeCountsInRussian_data()
{
    QTest::addColumn<QList<int>>("addedChangedRemoved");
    QTest::addColumn<int>("bothChanged");
    QTest::addColumn<QString>("said");
    QTest::newRow("one added") << QList<int>{1, 0, 0} << 0
                               << u"Каталог изменён на другом компьютере: добавлен 1 диск."_s;
    QTest::newRow("of each kind")
        << QList<int>{2, 3, 1} << 0
        << u"Каталог изменён на другом компьютере: добавлено 2 диска, изменено 3, удалён 1."_s;
    QTest::newRow("twenty-one removed")
        << QList<int>{0, 0, 21} << 0 << u"Каталог изменён на другом компьютере: удалён 21 диск."_s;
    QTest::newRow("both changed")
        << QList<int>{0, 5, 0} << 2
        << u"Каталог изменён на другом компьютере: изменено 5 дисков; 2 диска изменены на обоих: "
           u"оставлены обе версии."_s;
}

void TestWording::mergeCountsInRussian()
{
    QFETCH(QList<int>, addedChangedRemoved);
    QFETCH(int, bothChanged);
    QFETCH(QString, said);
    CatalogueMerge::Report report;
    report.added = addedChangedRemoved[0];
    report.changed = addedChangedRemoved[1];
    report.removed = addedChangedRemoved[2];
    for (int i = 0; i < bothChanged; ++i)
        report.conflicts.append({CatalogueMerge::ConflictKind::BothChanged, u"Диск %1"_s.arg(i)});
    QCOMPARE(Wording::mergedBriefly(report), said);
    const QString told = Wording::mergedFromElsewhere(report);
    for (int i = 0; i < bothChanged; ++i)
        QVERIFY2(told.contains(u"Диск «Диск %1» изменён на обоих компьютерах"_s.arg(i)),
                 qPrintable(told));
}

QTEST_GUILESS_MAIN(TestWording)
#include "tst_wording.moc"
