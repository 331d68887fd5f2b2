#include "FileNotes.h"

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

} // namespace FileNotes
