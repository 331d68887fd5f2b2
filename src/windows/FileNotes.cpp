#include "FileNotes.h"

#include "RussianCount.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace FileNotes {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString folderOf(const QString &path)
{
    return shown(QFileInfo(path).absolutePath());
}

// Why neither the data file's folder nor the home folder takes a side file.
QString nowhereToKeep(const QString &path)
{
    const QString home = QDir::homePath();
    const QString homeState = QFileInfo(home).isDir()
                                  ? u"в домашнюю папку «%1» тоже нельзя"_s.arg(shown(home))
                                  : u"домашней папки «%1» нет"_s.arg(shown(home));
    return u"в папку «%1» нельзя записать новый файл, а %2"_s.arg(folderOf(path), homeState);
}

// "«A», «B», «C» и ещё 4": the first few, each cut to a readable length.
QString firstFew(const QStringList &values)
{
    constexpr qsizetype kShown = 5;
    constexpr qsizetype kLength = 60;
    QStringList shownValues;
    for (qsizetype i = 0; i < values.size() && i < kShown; ++i) {
        QString value = values[i];
        if (value.size() > kLength)
            value = value.left(kLength - 1) + u'…';
        shownValues << u"«"_s + value + u"»"_s;
    }
    QString text = shownValues.join(u", "_s);
    if (values.size() > kShown)
        text += u" и ещё %1"_s.arg(values.size() - kShown);
    return text;
}

// them: "его", "её" or "их", as the rows are named.
QString offerTail(const QString &putAwayFolder, QStringView them, QStringView where)
{
    return u"\n\nДобавить %1 в конец %2? Ничего не удаляется, а файл после этого будет "
           u"перенесён в папку «%3». Если ответить «Нет», всё останется как есть, и Lendora "
           u"спросит снова при следующем запуске."_s.arg(them, where, shown(putAwayFolder));
}

} // namespace

QString otherVersionKept(const QString &path, const QString &keptIn)
{
    return u"Файл «%1» изменила другая программа, пока работала Lendora. Та версия сохранена "
           u"в файле «%2», а в «%1» записана версия Lendora."_s.arg(shown(path), shown(keptIn));
}

QString catalogueUnreadable(const QString &path, const QString &failure, bool held,
                            const QStringList &heldBy)
{
    const QString onCancel =
        u"Если нажать «Отмена», Lendora откроется без каталога и не перезапишет его, а диски, "
        u"введённые в этом сеансе, при выходе сохранит в отдельном файле рядом с ним."_s;
    if (!held)
        return failure + u"\n\nИсправьте это и нажмите «Повторить». "_s + onCancel;
    if (heldBy.isEmpty())
        return u"Каталог «%1» занят другой программой, и Lendora не может его прочитать.\n\n"
               u"Закройте программу, в которой открыт этот файл, и нажмите «Повторить». "_s.arg(
                   shown(path)) +
               onCancel;
    const QString programs = u"«"_s + heldBy.join(u"», «"_s) + u"»"_s;
    return u"Каталог «%1» занят другой программой (%2), и Lendora не может его прочитать.\n\n"
           u"Закройте %2 и нажмите «Повторить». "_s.arg(shown(path), programs) +
           onCancel;
}

QString catalogueCannotBeSaved(const QString &path, const QString &reason, const QString &sidePlace)
{
    const QString what = u"Каталог «%1» не удастся сохранить. %2\n\n"_s.arg(shown(path), reason);
    if (!sidePlace.isEmpty())
        return what + u"Исправьте это сейчас, например разрешите запись в папку программы. "
                      u"Иначе при выходе диски этого сеанса будут сохранены в файле «%1»."_s.arg(
                          shown(sidePlace));
    return what + u"Диски этого сеанса тоже негде будет сохранить: %1. Разрешите запись в папку "
                  u"«%2» или перенесите папку программы туда, где можно писать, и запустите "
                  u"Lendora снова."_s.arg(nowhereToKeep(path), folderOf(path));
}

QString unreadCatalogueKept(const QString &path)
{
    return u"Каталог «%1» не удалось прочитать при запуске, поэтому он не перезаписан."_s.arg(
        shown(path));
}

QString runsDiscsKept(const QString &keptIn)
{
    return u"Диски этого сеанса сохранены в файле «%1»."_s.arg(shown(keptIn));
}

QString runsDiscsInJournal(const QString &journal, bool unread)
{
    const QString next = unread ? u"при следующем запуске Lendora сохранит его рядом с каталогом "
                                  u"и скажет где."_s
                                : u"при следующем запуске Lendora восстановит по нему каталог."_s;
    return u"Диски этого сеанса не удалось сохранить в отдельном файле. Все изменения этого "
           u"сеанса остались в файле изменений «%1»; %2"_s.arg(shown(journal), next);
}

QString runsDiscsNowhere(const QString &path)
{
    return u"Диски этого сеанса сохранить негде: %1; файл изменений тоже сделать не удалось. "
           u"Разрешите запись в папку «%2» и нажмите «Повторить». Если нажать «Отмена», диски "
           u"этого сеанса будут потеряны."_s.arg(nowhereToKeep(path), folderOf(path));
}

QString listKept(const QString &failure, const QString &keptIn)
{
    return failure + u"\n\nСписок сохранён в файле «%1». Пока файл списка не удаётся записать, "
                     u"все изменения списка в этом сеансе сохраняются туда."_s.arg(shown(keptIn));
}

QString listNotKept(const QString &failure, const QString &path, bool atExit)
{
    const QString mend =
        atExit ? u"Разрешите запись в папку «%1» и нажмите «Повторить». Если нажать «Отмена», "
                 u"изменения списка в этом сеансе будут потеряны."_s
               : u"Разрешите запись в папку «%1»; иначе изменения списка в этом сеансе будут "
                 u"потеряны."_s;
    return failure + u"\n\nСписок сохранить негде: %1. "_s.arg(nowhereToKeep(path)) +
           mend.arg(folderOf(path));
}

QString rescuedDiscs(const QString &sidePath, const QList<DiscEntry> &missing,
                     const QString &putAwayFolder)
{
    QStringList titles;
    for (const DiscEntry &disc : missing)
        titles << disc.name;
    const bool one = russianFormOf(missing.size()) == RussianForm::One;
    return u"Lendora сохранила диски в файле «%1», когда каталог не удалось записать или его "
           u"изменила другая программа. В этом файле %2, %3 нет в каталоге: %4."_s.arg(
               shown(sidePath), russianCount(missing.size(), u"диск", u"диска", u"дисков"),
               one ? u"которого"_s : u"которых"_s, firstFew(titles)) +
           offerTail(putAwayFolder, one ? u"его" : u"их", u"каталога");
}

QString rescuedEntries(ListKind kind, const QString &listPath, const QString &sidePath,
                       const QStringList &missing, const QString &putAwayFolder)
{
    static constexpr QStringView kLists[] = {u"список людей", u"список содержимого",
                                             u"список типов"}; // in the order of ListKind
    const bool one = russianFormOf(missing.size()) == RussianForm::One;
    return u"Lendora сохранила %1 в файле «%2», когда файл «%3» не удалось записать или его "
           u"изменила другая программа. В этом файле %4, %5 нет в списке: %6."_s.arg(
               kLists[size_t(kind)], shown(sidePath), shown(listPath),
               russianCount(missing.size(), u"запись", u"записи", u"записей"),
               one ? u"которой"_s : u"которых"_s, firstFew(missing)) +
           offerTail(putAwayFolder, one ? u"её" : u"их", u"списка");
}

QString rescuedCopyNotNeeded(const QString &sidePath, const QString &putAwayIn)
{
    return u"Всё, что есть в файле «%1», уже есть в каталоге или в списке. Этот файл, "
           u"сохранённый Lendora раньше, больше не нужен и перенесён в «%2»."_s.arg(
               shown(sidePath), shown(putAwayIn));
}

QString rescuedCopyStays(const QString &failure)
{
    return failure + u"\n\nФайл остался на месте; Lendora больше не будет спрашивать о нём."_s;
}

} // namespace FileNotes
