#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

// A real, tiny file system (tmpfs) of a few kilobytes or a few files, to fill
// to the brim. Mounting needs root: where it cannot be mounted, usable() is
// false and the test says why it is skipped.
class SmallFileSystem
{
public:
    // sizeKiB of room; files, when given, is how many files and folders it
    // can hold in all, its own root folder included.
    explicit SmallFileSystem(int sizeKiB, int files = 0)
    {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0 || !m_place.isValid())
            return;
        QString options = QStringLiteral("size=%1k").arg(sizeKiB);
        if (files > 0)
            options += QStringLiteral(",nr_inodes=%1").arg(files);
        m_mounted =
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               options, QStringLiteral("tmpfs"), m_place.path()}) == 0;
#else
        Q_UNUSED(sizeKiB);
        Q_UNUSED(files);
#endif
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_place.path()});
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    static const char *whyUnusable()
    {
        return "mounting a small file system needs root (and a system that allows it)";
    }
    bool usable() const
    {
        return m_mounted;
    }
    QString path(QStringView name) const
    {
        return m_place.filePath(name.toString());
    }
    QString folder() const
    {
        return m_place.path() + u'/';
    }

    // Fills every byte left with a file named filler (as far as a file can be made).
    void fill() const
    {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(1024, 'f');
        while (filler.write(block) == block.size()) {
        }
        filler.write(block.left(1));
    }

private:
    QTemporaryDir m_place;
    bool m_mounted = false;
};
