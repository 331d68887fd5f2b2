#pragma once

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

namespace TestSupport {

// The program keeps a few files in the user's application data folder, and
// side files in the home folder where the data folder takes none; a test
// keeps them in Qt's test folder and in a home of its own, not in the real
// ones. (Windows takes the home folder from the profile, not from HOME.)
inline void isolateUserFolders()
{
    static QTemporaryDir home;
    static const bool moved = home.isValid() && qputenv("HOME", QFile::encodeName(home.path()));
    Q_UNUSED(moved);
    QStandardPaths::setTestModeEnabled(true);
}

inline void useRussianLocale()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Windows-1251 bytes of text, as the program writes its ANSI files: written
// out here for ASCII, Russian letters and a few marks, so the tests do not
// depend on a codec by name (Qt for Windows has none).
inline QByteArray cp1251(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            bytes += char(u);
        else if (u >= 0x0410 && u <= 0x044F) // А..я
            bytes += char(0xC0 + (u - 0x0410));
        else if (u == 0x0401) // Ё
            bytes += char(0xA8);
        else if (u == 0x0451) // ё
            bytes += char(0xB8);
        else if (u == 0x00AB || u == 0x00BB) // « »
            bytes += char(u);
        else if (u == 0x2116) // №
            bytes += char(0xB9);
        else if (u == 0x2014) // —
            bytes += char(0x97);
        else
            qFatal("cp1251: no byte for U+%04X in the tests' table", unsigned(u));
    }
    return bytes;
}

} // namespace TestSupport
