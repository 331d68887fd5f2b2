#include "FileNotes.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace FileNotes {

QString otherVersionKept(const QString &path, const QString &keptIn)
{
    return u"Файл «%1» изменила другая программа, пока работала Lendora. Та версия сохранена "
           u"в файле «%2», а в «%1» записана версия Lendora."_s.arg(
               QDir::toNativeSeparators(path), QDir::toNativeSeparators(keptIn));
}

} // namespace FileNotes
