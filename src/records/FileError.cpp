#include "FileError.h"

#include "WriteFailure.h"

#include <QDir>

using namespace Qt::StringLiterals;

FileError::FileError(const QString &path, const QString &reason)
    : m_reason(reason),
      m_message(u"Не удалось прочитать или записать файл «%1».\n%2"_s.arg(
          QDir::toNativeSeparators(path), WriteFailure::asSentence(reason, path))),
      m_utf8(m_message.toUtf8())
{
}
