#include "Wording.h"

#include "DiscList.h"
#include "RussianCount.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace Wording {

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

// The kind of file that stands where a data file should be.
QString kindName(FileProblem::Kind kind)
{
    switch (kind) {
    case FileProblem::Kind::Folder:
        return u"папка"_s;
    case FileProblem::Kind::Pipe:
        return u"именованный канал"_s;
    case FileProblem::Kind::Device:
        return u"устройство"_s;
    case FileProblem::Kind::Socket:
        return u"сокет"_s;
    case FileProblem::Kind::ForeignLink:
        return u"ссылка, которую создал другой пользователь"_s;
    case FileProblem::Kind::Special:
        break;
    }
    return u"особый файл системы"_s;
}

// When the changes were made, after the participle that names them.
QString whenMade(const ChangeSpan &span, QStringView made)
{
    const QDateTime &first = span.first;
    const QDateTime &last = span.last;
    if (!first.isValid() || !last.isValid())
        return u"время неизвестно"_s;
    const auto date = [](const QDateTime &time) { return time.toString(u"dd.MM.yyyy"_s); };
    const auto clock = [](const QDateTime &time) { return time.toString(u"HH:mm"_s); };
    QString text;
    if (first.date() != last.date())
        text =
            u"%1 с %2 %3 по %4 %5"_s.arg(made, date(first), clock(first), date(last), clock(last));
    else if (clock(first) == clock(last))
        text = u"%1 %2 в %3"_s.arg(made, date(first), clock(first));
    else
        text = u"%1 %2 с %3 по %4"_s.arg(made, date(first), clock(first), clock(last));
    if (span.clockSetBack)
        text += u" (часы компьютера за это время переводились назад)"_s;
    return text;
}

// "3 изменения каталога, сделанных 13.12.2026 с 11:00 по 12:00".
QString counted(const ChangeSpan &span)
{
    const bool one = russianFormOf(span.count) == RussianForm::One;
    return u"%1 каталога, %2"_s.arg(
        russianCount(span.count, u"изменение", u"изменения", u"изменений"),
        whenMade(span, one ? u"сделанное" : u"сделанных"));
}

// A cut in-place write of the catalogue at path, over which another program
// wrote since: what it had was kept in keptIn.
QString otherVersionAfterCutWrite(const QString &path, const QStringList &keptIn)
{
    const QString cut =
        u"Запись каталога «%1» при прошлом выходе из программы была прервана, а "
        u"после этого файл изменила другая программа. Он оставлен как есть. "_s.arg(shown(path));
    if (keptIn.size() == 2)
        return cut +
               u"Что было в нём до прерванной записи, сохранено в файле «%1», а что "
               u"записывала Lendora, — в файле «%2»."_s.arg(shown(keptIn[0]), shown(keptIn[1]));
    return cut + u"Копия, сделанная при прерванной записи, сохранена в файле «%1»."_s.arg(
                     shown(keptIn.value(0)));
}

} // namespace

QString asSentence(QString text, const QString &path)
{
    text = text.trimmed();
    if (!path.isEmpty())
        text.replace(QDir::fromNativeSeparators(path), QDir::toNativeSeparators(path));
    if (text.isEmpty())
        return text;
    text[0] = text[0].toUpper();
    if (!u".!?…"_s.contains(text.back()))
        text += u'.';
    return text;
}

QString reason(const FileProblem &problem)
{
    using Cause = FileProblem::Cause;
    switch (problem.cause) {
    case Cause::NoSpace:
        return u"На диске не хватает места."_s;
    case Cause::NoRights:
        return u"Нет прав на запись."_s;
    case Cause::HeldByOther:
        if (problem.holders.isEmpty())
            return u"Файл занят другой программой."_s;
        return u"Файл занят другой программой («%1»)."_s.arg(problem.holders.join(u"», «"_s));
    case Cause::WriteProtected:
        return u"Диск защищён от записи."_s;
    case Cause::ReadOnlyDisk:
        return u"Диск доступен только для чтения."_s;
    case Cause::DiskFailure:
        return u"Ошибка ввода-вывода на диске."_s;
    case Cause::NotRegularFile: {
        QString what = kindName(problem.kind);
        if (problem.kind == FileProblem::Kind::ForeignLink && !problem.linkTarget.isEmpty())
            what = u"ссылка на «%1», которую создал другой пользователь"_s.arg(
                shown(problem.linkTarget));
        else if (!problem.linkTarget.isEmpty())
            what += u" (ссылка на «%1»)"_s.arg(shown(problem.linkTarget));
        return u"Это не обычный файл, а %1. Программа такой файл не читает и не "
               u"перезаписывает."_s.arg(what);
    }
    case Cause::NoPlaceForCopy:
        return u"Папка не принимает новых файлов, а копию прежнего содержимого негде "
               u"сохранить. %1"_s.arg(problem.inner ? reason(*problem.inner) : QString());
    case Cause::NotMovedAway:
        return u"Файл не удалось убрать с прежнего места."_s;
    case Cause::NotReadSoKept:
        return u"Файл не удалось прочитать, поэтому он не перезаписан."_s;
    case Cause::System:
        break;
    }
    return asSentence(problem.systemText, problem.path);
}

QString fileError(const FileProblem &problem)
{
    return u"Не удалось прочитать или записать файл «%1».\n%2"_s.arg(
        shown(problem.path), asSentence(reason(problem), problem.path));
}

namespace {

QString discsCount(qint64 n)
{
    return russianCount(n, u"диск", u"диска", u"дисков");
}

QString conflictSentence(const CatalogueMerge::Conflict &conflict)
{
    switch (conflict.kind) {
    case CatalogueMerge::ConflictKind::BothChanged:
        return u"Диск «%1» изменён на обоих компьютерах по-разному: в таблице оставлены обе "
               u"версии, одна под другой; лишнюю удалите."_s.arg(conflict.title);
    case CatalogueMerge::ConflictKind::RemovedHereChangedThere:
        return u"Диск «%1» удалён здесь, но изменён на другом компьютере: он оставлен в "
               u"каталоге."_s.arg(conflict.title);
    case CatalogueMerge::ConflictKind::ChangedHereRemovedThere:
        break;
    }
    return u"Диск «%1» изменён здесь, но удалён на другом компьютере: он оставлен в каталоге."_s
        .arg(conflict.title);
}

// "добавлено 2 диска, изменён 1, удалено 3"; empty when nothing.
QString mergeCounts(const CatalogueMerge::Report &report)
{
    QStringList parts;
    const auto form = [](qint64 n, QStringView one, QStringView many) {
        return (russianFormOf(n) == RussianForm::One ? one : many).toString();
    };
    if (report.added > 0)
        parts << form(report.added, u"добавлен", u"добавлено") + u' ' + discsCount(report.added);
    if (report.changed > 0)
        parts << form(report.changed, u"изменён", u"изменено") + u' ' +
                     (parts.isEmpty() ? discsCount(report.changed)
                                      : QString::number(report.changed));
    if (report.removed > 0)
        parts << form(report.removed, u"удалён", u"удалено") + u' ' +
                     (parts.isEmpty() ? discsCount(report.removed)
                                      : QString::number(report.removed));
    return parts.join(u", "_s);
}

QString entriesCount(qint64 n)
{
    return russianCount(n, u"запись", u"записи", u"записей");
}

} // namespace

QString openOnAnotherComputer(const QString &computer)
{
    return u"Каталог открыт и на компьютере «%1»; изменения обоих будут сведены"_s.arg(computer);
}

QString mergedFromElsewhere(const CatalogueMerge::Report &report)
{
    QStringList sentences;
    const QString counts = mergeCounts(report);
    if (!counts.isEmpty())
        sentences << u"Из версии другого компьютера "_s + counts + u'.';
    for (const CatalogueMerge::Conflict &conflict : report.conflicts)
        sentences << conflictSentence(conflict);
    return sentences.join(u' ');
}

QString mergedBriefly(const CatalogueMerge::Report &report)
{
    const QString counts = mergeCounts(report);
    QString text = u"Каталог изменён на другом компьютере"_s;
    if (!counts.isEmpty())
        text += u": "_s + counts;
    if (!report.conflicts.isEmpty())
        text += u"; "_s +
                russianCount(report.conflicts.size(), u"диск изменён", u"диска изменены",
                             u"дисков изменены") +
                u" на обоих: оставлены обе версии"_s;
    return text + u'.';
}

QString catalogueNote(const CatalogueNote &note)
{
    using Kind = CatalogueNote::Kind;
    const QString kept = shown(note.keptIn.value(0));
    switch (note.kind) {
    case Kind::MovedCopyFound:
        return u"В папке данных программы найдена копия, сделанная при записи каталога «%1», "
               u"которая была прервана. Каталог «%2» совпадает с ней по содержимому: видимо, "
               u"папку каталога перенесли."_s.arg(shown(note.file), shown(note.catalogue));
    case Kind::CutWriteUndone:
        return u"Запись каталога «%1» при прошлом выходе из программы была прервана. Каталог "
               u"восстановлен в том виде, каким был до неё."_s.arg(shown(note.catalogue));
    case Kind::CutWriteOtherVersion:
        return otherVersionAfterCutWrite(note.catalogue, note.keptIn);
    case Kind::MovedJournalFound:
        return u"В папке данных программы найден файл изменений каталога «%1», которого там "
               u"больше нет. Каталог «%2» совпадает с тем, для которого этот файл сделан: "
               u"видимо, папку каталога перенесли."_s.arg(shown(note.file), shown(note.catalogue));
    case Kind::MovedJournalHeldNothing:
        return u"Все изменения из него уже есть в каталоге."_s;
    case Kind::NotAJournal:
        return u"Файл «%1» не похож на файл изменений Lendora. Он не применён и сохранён как "
               u"«%2»."_s.arg(shown(note.file), kept);
    case Kind::JournalDamagedAtStart:
        return u"Файл изменений прошлого сеанса «%1» повреждён с первого же изменения, поэтому "
               u"ничего не восстановлено. Файл сохранён как «%2»."_s.arg(shown(note.file), kept);
    case Kind::JournalDamagedButSaved:
        return u"Файл изменений прошлого сеанса «%1» повреждён; все изменения до повреждения "
               u"уже есть в каталоге. Файл сохранён как «%2»."_s.arg(shown(note.file), kept);
    case Kind::CatalogueChangedSince:
        return u"Изменения из прошлого сеанса (%1) не применены: с тех пор каталог «%2» "
               u"изменила другая программа. Они сохранены в файле «%3»."_s.arg(
                   counted(note.changes), shown(note.catalogue), kept);
    case Kind::ChangesRestored: {
        QString text =
            note.unwrittenAtEnd
                ? u"При выходе из прошлого сеанса Lendora не смогла записать каталог; теперь в "
                  u"него внесено %1."_s.arg(counted(note.changes))
                : u"Прошлый сеанс Lendora завершился не как обычно (сбой, принудительное "
                  u"закрытие или отключение питания): восстановлено %1."_s.arg(
                      counted(note.changes));
        if (!note.merged.isEmpty())
            text += u" С тех пор каталог изменили на другом компьютере, и изменения обоих "
                    u"сведены. "_s +
                    mergedFromElsewhere(note.merged);
        return text;
    }
    case Kind::JournalDamagedPartly:
        return u"Файл изменений прошлого сеанса повреждён: восстановлены изменения до "
               u"повреждения. Сам файл сохранён как «%1»."_s.arg(kept);
    case Kind::RestoredNotWritten:
        return fileError(note.problem.value_or(FileProblem())) +
               u"\n\nВосстановленные изменения показаны в таблице, но в каталог пока не "
               u"записаны: это будет сделано при выходе из программы, а до тех пор они хранятся "
               u"в файле изменений, как и новые."_s;
    case Kind::ConflictCopyMerged:
        return conflictCopyMerged(note);
    case Kind::JournalUnreadable:
        break;
    }
    return fileError(note.problem.value_or(FileProblem()));
}

QString closingNote(const Catalogue::ClosingNote &note)
{
    using Kind = Catalogue::ClosingNote::Kind;
    using RunsDiscs = Catalogue::ClosingNote::RunsDiscs;
    const FileProblem problem = note.problem.value_or(FileProblem());
    switch (note.kind) {
    case Kind::OtherVersionKept:
        return otherVersionKept(note.file, note.keptIn);
    case Kind::OtherVersionMerged:
        return u"Пока работала Lendora, каталог «%1» изменили на другом компьютере; изменения "
               u"обоих сведены и записаны. "_s.arg(shown(note.file)) +
               mergedFromElsewhere(note.merged);
    case Kind::ListKept:
        return listKept(problem, note.keptIn);
    case Kind::ListNotKept:
        return listNotKept(problem, note.file, true);
    case Kind::CatalogueNotWritten:
        break;
    }
    QString text = (note.unread ? unreadCatalogueKept(note.file) : fileError(problem)) + u"\n\n"_s;
    switch (note.runsDiscs) {
    case RunsDiscs::NoneToKeep:
        return text + u"Каталог остался в прежнем виде."_s;
    case RunsDiscs::SideFile:
        return text + runsDiscsKept(note.keptIn);
    case RunsDiscs::Journal:
        return text + runsDiscsInJournal(note.keptIn, note.unread);
    case RunsDiscs::Nowhere:
        break;
    }
    return text + runsDiscsNowhere(note.file);
}

QString recordingStopped(const FileProblem &problem)
{
    return fileError(problem) + u"\n\nИзменения каталога больше не записываются сразу; они "
                                u"будут сохранены при выходе из программы."_s;
}

QString conflictCopyMerged(const CatalogueNote &note)
{
    QString text = (note.ofList ? u"Программа синхронизации оставила копию списка «%1» — «%2»: "
                                  u"список изменяли на двух компьютерах, пока они не были "
                                  u"связаны. "_s
                                : u"Программа синхронизации оставила копию каталога «%1» — «%2»: "
                                  u"каталог изменяли на двух компьютерах, пока они не были "
                                  u"связаны. "_s)
                       .arg(shown(note.catalogue), shown(note.file));
    QString came;
    if (note.ofList) {
        QStringList parts;
        if (note.merged.added > 0)
            parts << u"добавлено: "_s + entriesCount(note.merged.added);
        if (note.merged.removed > 0)
            parts << u"удалено: "_s + entriesCount(note.merged.removed);
        came = parts.isEmpty() ? QString() : u"Из неё "_s + parts.join(u", "_s) + u'.';
    } else {
        came = mergeCounts(note.merged);
        came = came.isEmpty() ? QString() : u"Из неё "_s + came + u'.';
        for (const CatalogueMerge::Conflict &conflict : note.merged.conflicts)
            came += u' ' + conflictSentence(conflict);
    }
    if (came.isEmpty())
        came = u"Нового в ней ничего не было."_s;
    text += came.trimmed();
    if (note.problem)
        return text + u"\n\n"_s + fileError(*note.problem) +
               u"\n\nКопия осталась на месте и будет сведена снова при следующем запуске."_s;
    return text + u"\n\nСама копия перенесена в «%1»."_s.arg(shown(note.keptIn.value(0)));
}

QString otherVersionKept(const QString &path, const QString &keptIn)
{
    return u"Файл «%1» изменила другая программа, пока работала Lendora. Та версия сохранена "
           u"в файле «%2», а в «%1» записана версия Lendora."_s.arg(shown(path), shown(keptIn));
}

QString catalogueUnreadable(const QString &path, const FileProblem &failure, bool held,
                            const QStringList &heldBy)
{
    const QString onCancel =
        u"Если нажать «Отмена», Lendora откроется без каталога и не перезапишет его, а диски, "
        u"введённые в этом сеансе, при выходе сохранит в отдельном файле рядом с ним."_s;
    if (!held)
        return fileError(failure) + u"\n\nИсправьте это и нажмите «Повторить». "_s + onCancel;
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

QString catalogueCannotBeSaved(const QString &path, const FileProblem &problem,
                               const QString &journal)
{
    const QString what =
        u"Каталог «%1» не удастся сохранить. %2\n\n"_s.arg(shown(path), reason(problem));
    if (!journal.isEmpty())
        return what + u"Исправьте это сейчас, например разрешите запись в папку программы. "
                      u"Иначе изменения этого сеанса останутся в файле изменений «%1», и Lendora "
                      u"внесёт их в каталог при следующем запуске, когда его можно будет "
                      u"записать."_s.arg(shown(journal));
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
    if (unread)
        return u"Диски этого сеанса не удалось сохранить в отдельном файле. Все изменения этого "
               u"сеанса остались в файле изменений «%1»; при следующем запуске Lendora сохранит "
               u"его рядом с каталогом и скажет где."_s.arg(shown(journal));
    return u"Все изменения этого сеанса сохранены в файле изменений «%1». При следующем запуске "
           u"Lendora внесёт их в каталог, даже если его тем временем изменили на другом "
           u"компьютере."_s.arg(shown(journal));
}

QString runsDiscsNowhere(const QString &path)
{
    return u"Диски этого сеанса сохранить негде: %1; файл изменений тоже сделать не удалось. "
           u"Разрешите запись в папку «%2» и нажмите «Повторить». Если нажать «Отмена», диски "
           u"этого сеанса будут потеряны."_s.arg(nowhereToKeep(path), folderOf(path));
}

QString listKept(const FileProblem &failure, const QString &keptIn)
{
    return fileError(failure) +
           u"\n\nСписок сохранён в файле «%1». Пока файл списка не удаётся записать, "
           u"все изменения списка в этом сеансе сохраняются туда."_s.arg(shown(keptIn));
}

QString listNotKept(const FileProblem &failure, const QString &path, bool atExit)
{
    const QString mend =
        atExit ? u"Разрешите запись в папку «%1» и нажмите «Повторить». Если нажать «Отмена», "
                 u"изменения списка в этом сеансе будут потеряны."_s
               : u"Разрешите запись в папку «%1»; иначе изменения списка в этом сеансе будут "
                 u"потеряны."_s;
    return fileError(failure) + u"\n\nСписок сохранить негде: %1. "_s.arg(nowhereToKeep(path)) +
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

QString rescuedCopyStays(const FileProblem &failure)
{
    return fileError(failure) +
           u"\n\nФайл остался на месте; Lendora больше не будет спрашивать о нём."_s;
}

QString confirmationCaption()
{
    return u"Подтверждение"_s;
}

QString deleteQuestion(const QString &title)
{
    return u"Вы действительно хотите удалить \"%1\"?"_s.arg(title);
}

QString clearQuestion()
{
    return u"Вы действительно хотите очистить все данные?"_s;
}

QString missingValue(int column)
{
    switch (column) {
    case DiscList::NameColumn:
        return u"Укажите название диска"_s;
    case DiscList::TypeColumn:
        return u"Укажите тип диска"_s;
    case DiscList::ContentColumn:
        return u"Укажите содержимое диска"_s;
    default:
        return u"Укажите кому Вы отдали диск"_s;
    }
}

QString valueRefused(const QString &field)
{
    return u"Поле «%1» содержит символ «|» или перевод строки. "
           u"Их нельзя сохранить в каталоге: удалите их."_s.arg(field);
}

QString entryNotInserted()
{
    return u"Не удаётся вставить строку."_s;
}

QString allFilesFilter()
{
#ifdef Q_OS_WIN
    return u"Все файлы (*.*)"_s;
#else
    return u"Все файлы (*)"_s; // "*.*" would hide names without a dot here
#endif
}

QString restoreProgress(qsizetype applied, qsizetype changes)
{
    if (applied < changes)
        return u"Восстанавливаются изменения каталога, сделанные в прошлом сеансе: %1 из %2."_s
            .arg(applied)
            .arg(changes);
    return u"Изменения прошлого сеанса восстановлены, каталог записывается на диск."_s;
}

QString startedFromArchive(const QString &archiveFolder)
{
    return u"Lendora запущена прямо из архива: программа распакована во временную папку "
           u"«%1», которая будет удалена вместе со всем, что в ней сохранено.\n\n"
           u"Распакуйте архив целиком в постоянную папку (например, в «Документы») и "
           u"запустите Lendora оттуда. Это окно закроется, ничего не изменив."_s.arg(
               shown(archiveFolder));
}

QString catalogueOpenElsewhere(const QString &dataFolder)
{
    return u"Каталог из папки «%1» уже открыт в другом окне Lendora.\n\n"
           u"Работайте с ним там: это окно закроется, ничего не изменив."_s.arg(
               shown(dataFolder));
}

QString noDataFolder(const DataFolderProblem &problem)
{
    using Cause = DataFolderProblem::Cause;
    const QString nothingChanged =
        u"Каталог хранится в этой папке, поэтому программа закрывается, ничего не изменив."_s;
    QString why;
    switch (problem.cause) {
    case Cause::NoHome:
        return u"Не удалось найти домашнюю папку пользователя. "_s + nothingChanged;
    case Cause::ProgramFolderUnknown:
        return u"Не удалось определить папку, в которой находится программа. "_s + nothingChanged;
    case Cause::FileInPlace:
        why = u"На месте папки «%1» находится файл."_s.arg(shown(problem.folder));
        break;
    case Cause::Unreachable:
        why = u"Папка «%1» недоступна."_s.arg(shown(problem.folder));
        break;
    case Cause::NotMade:
        why = problem.problem ? reason(*problem.problem) : QString();
        break;
    }
    return u"Не удалось создать папку «%1».\n%2\n"_s.arg(shown(problem.dataFolder), why) +
           nothingChanged;
}

QString creditsLink()
{
    return u"Сторонние компоненты и лицензии"_s;
}

QString linkDescription(const QUrl &target)
{
    const QString shownTarget =
        target.isLocalFile() ? shown(target.toLocalFile()) : target.toString();
    return u"%1. Клавиши: Enter или Пробел открывают его"_s.arg(shownTarget);
}

// What a screen reader hears.

namespace {

QString key(QKeySequence keys)
{
    return keys.toString(QKeySequence::NativeText);
}

QString twoKeys(QKeySequence first, QKeySequence second)
{
    return u"%1 и %2"_s.arg(key(first), key(second));
}

const QString &closeKey()
{
    static const QString alt = key(QKeySequence(Qt::ALT | Qt::Key_F4));
    return alt;
}

QString listSwitchKeys()
{
    return u"%1, %2, %3"_s.arg(key(QKeySequence(Qt::CTRL | Qt::Key_1)),
                               key(QKeySequence(Qt::CTRL | Qt::Key_2)),
                               key(QKeySequence(Qt::CTRL | Qt::Key_3)));
}

QString quoted(const QString &text)
{
    return u"«"_s + text + u"»"_s;
}

} // namespace

QString keysHelp(const QList<KeyUse> &uses)
{
    QStringList parts;
    for (const KeyUse &use : uses)
        parts << use.keys + u" — "_s + use.does;
    return u"Клавиши: "_s + parts.join(u", "_s) + u'.';
}

QString enterAndEscCloseNothing()
{
    return u"Enter и Esc окно не закрывают."_s;
}

QString titleEditSays(const QString &field)
{
    return field + u". "_s +
           keysHelp({{u"Enter"_s, u"сохранить"_s}, {key(QKeySequence(Qt::Key_Escape)), u"отменить"_s}});
}

QString mainWindowSays()
{
    return u"Каталог дисков. "_s +
           keysHelp({
               {key(QKeySequence(Qt::Key_Insert)), u"добавить диск"_s},
               {key(QKeySequence(Qt::CTRL | Qt::Key_E)), u"редактировать выбранный диск"_s},
               {key(QKeySequence(Qt::Key_Delete)), u"удалить его"_s},
               {twoKeys(QKeySequence(Qt::CTRL | Qt::Key_Up), QKeySequence(Qt::CTRL | Qt::Key_Down)),
                u"переместить его"_s},
               {key(QKeySequence(Qt::Key_F2)), u"изменить название на месте"_s},
               {twoKeys(QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_Right)),
                u"значения строки по одному"_s},
               {key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)), u"очистить каталог"_s},
               {key(QKeySequence(Qt::Key_F5)), u"обновить"_s},
               {u"Menu или "_s + key(QKeySequence(Qt::SHIFT | Qt::Key_F10)), u"меню таблицы"_s},
               {key(QKeySequence(Qt::Key_F10)), u"меню «Сервис»"_s},
               {key(QKeySequence(Qt::Key_F1)), u"о программе"_s},
               {closeKey(), u"выйти"_s},
           });
}

QString discDialogSays(bool adding)
{
    const QString confirm = adding ? u"добавить диск"_s : u"сохранить изменения"_s;
    return keysHelp({{key(QKeySequence(Qt::CTRL | Qt::Key_Return)), confirm},
                     {key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)),
                      u"очистить все поля"_s},
                     {closeKey(), u"закрыть окно без изменений"_s}}) +
           u' ' + enterAndEscCloseNothing();
}

QString discFieldSays(bool adding, const QString &listField, const QString &dateFormat)
{
    QList<KeyUse> uses{{key(QKeySequence(Qt::CTRL | Qt::Key_Return)),
                        adding ? u"добавить диск"_s : u"сохранить изменения"_s}};
    if (!listField.isEmpty())
        uses << KeyUse{key(QKeySequence(Qt::CTRL | Qt::Key_L)),
                       u"изменить список поля %1"_s.arg(quoted(listField))};
    if (!dateFormat.isEmpty())
        uses << KeyUse{key(QKeySequence(Qt::ALT | Qt::Key_Down)), u"календарь"_s};
    uses << KeyUse{key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)),
                   u"очистить все поля"_s}
         << KeyUse{closeKey(), u"закрыть окно без изменений"_s};
    const QString format =
        dateFormat.isEmpty() ? QString() : u"Формат %1. "_s.arg(Wording::dateFormat(dateFormat));
    return format + keysHelp(uses) + u' ' + enterAndEscCloseNothing();
}

QString listEditorSays(ListKind kind, const QString &mode)
{
    return u"Список %1, режим %2. "_s.arg(quoted(listName(kind)), quoted(mode)) +
           keysHelp({{key(QKeySequence(Qt::Key_Return)), u"применить (в поле ввода)"_s},
                     {key(QKeySequence(Qt::Key_Insert)), u"новая запись"_s},
                     {key(QKeySequence(Qt::Key_F2)), u"изменить выбранную"_s},
                     {key(QKeySequence(Qt::Key_Delete)), u"удалить выбранную (в списке)"_s},
                     {key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)),
                      u"очистить список"_s},
                     {listSwitchKeys(), u"списки «Люди», «Содержимое диска», «Тип диска»"_s},
                     {closeKey(), u"закрыть окно"_s}}) +
           u' ' + enterAndEscCloseNothing();
}

QString notificationSettingsSays()
{
    return u"Настройки действуют, пока программа работает. "_s +
           keysHelp({{key(QKeySequence(Qt::Key_Space)), u"включить или выключить"_s},
                     {key(QKeySequence(Qt::ALT | Qt::Key_Down)), u"выбрать звуковой файл"_s},
                     {closeKey(), u"закрыть окно"_s}}) +
           u' ' + enterAndEscCloseNothing();
}

QString aboutBoxSays()
{
    return keysHelp({{u"Enter или "_s + key(QKeySequence(Qt::Key_Space)), u"открыть сайт"_s},
                     {closeKey(), u"закрыть окно"_s}});
}

QString listName(ListKind kind)
{
    static const QString names[] = {u"Люди"_s, u"Содержимое диска"_s, u"Тип диска"_s};
    return names[size_t(kind)]; // in the order of ListKind
}

QString listEditorTitle(ListKind kind)
{
    return u"Редактирование списка: "_s + listName(kind);
}

QString cellText(const QString &header, const QString &value)
{
    // An untyped date is its separators among blanks.
    QString rest = value;
    rest.remove(u' ');
    const bool untypedDate = value.contains(u' ') && rest.size() == 2 && !rest[0].isLetterOrNumber() &&
                             rest[0] == rest[1];
    return value.trimmed().isEmpty() || untypedDate ? u"%1: не указано"_s.arg(header)
                                                    : u"%1: %2"_s.arg(header, value);
}

QString rowPosition(int row, int count)
{
    return u"диск %1 из %2"_s.arg(row + 1).arg(count);
}

QString dateFormat(const QString &localeFormat)
{
    QString shown;
    for (const QChar c : localeFormat)
        shown += c == u'd' ? u'Д' : c == u'M' ? u'М' : c == u'y' ? u'Г' : c;
    return shown;
}

QString calendarKeys()
{
    return keysHelp({{u"стрелки"_s, u"день"_s},
                     {twoKeys(QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_PageDown)),
                      u"месяц"_s},
                     {twoKeys(QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                              QKeySequence(Qt::CTRL | Qt::Key_PageDown)),
                      u"год"_s},
                     {u"Enter или "_s + key(QKeySequence(Qt::Key_Space)), u"выбрать день"_s},
                     {key(QKeySequence(Qt::Key_Escape)), u"закрыть без выбора"_s}});
}

QString calendarDay(QDate date)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    return u"%1 года, %2"_s.arg(russian.toString(date, u"d MMMM yyyy"_s),
                                russian.dayName(date.dayOfWeek()));
}

QString discAdded(const QString &title, int count)
{
    return u"Диск %1 добавлен, дисков: %2."_s.arg(quoted(title)).arg(count);
}

QString discEdited(const QString &title)
{
    return u"Диск %1 изменён."_s.arg(quoted(title));
}

QString discDeleted(const QString &title, int count)
{
    return u"Диск %1 удалён, дисков: %2."_s.arg(quoted(title)).arg(count);
}

QString discMoved(const QString &title, bool up, int row, int count)
{
    return u"Диск %1 перемещён %2: %3."_s.arg(quoted(title), up ? u"вверх"_s : u"вниз"_s,
                                               rowPosition(row, count));
}

QString discNotMoved(bool up)
{
    return up ? u"Диск уже первый."_s : u"Диск уже последний."_s;
}

QString catalogueCleared()
{
    return u"Каталог очищен, дисков: 0."_s;
}

QString viewRefreshed(int count)
{
    return u"Таблица обновлена, дисков: %1."_s.arg(count);
}

QString discValuesCleared()
{
    return u"Все поля очищены."_s;
}

QString listShown(ListKind kind, int count)
{
    return u"Список %1, %2."_s.arg(quoted(listName(kind)),
                                   russianCount(count, u"запись", u"записи", u"записей"));
}

QString entryMode(const QString &mode, const QString &entry)
{
    if (entry.isEmpty())
        return u"Режим %1."_s.arg(quoted(mode));
    return u"Режим %1: %2."_s.arg(quoted(mode), quoted(entry));
}

QString entryApplied(const QString &entry, bool added)
{
    return (added ? u"Запись %1 добавлена."_s : u"Запись %1 изменена."_s).arg(quoted(entry));
}

QString entryDeleted(const QString &entry, int count)
{
    return u"Запись %1 удалена, осталось: %2."_s.arg(quoted(entry)).arg(count);
}

QString listCleared(ListKind kind)
{
    return u"Список %1 очищен."_s.arg(quoted(listName(kind)));
}

QString listClearQuestion(ListKind kind, int count)
{
    return u"Вы действительно хотите очистить список %1 (%2)?"_s.arg(
        quoted(listName(kind)), russianCount(count, u"запись", u"записи", u"записей"));
}

} // namespace Wording
