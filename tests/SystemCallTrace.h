#pragma once

#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The system calls a run makes that decide what a power cut leaves on the
// disk, recorded by strace, and what the disk may hold after a cut at any of
// them: a file's bytes are there once it was synced after they were written,
// a name made, changed or removed in a folder (a folder made, a file made or
// renamed, a file removed) once that folder was synced after it. Until then
// either may or may not be there.
class SystemCallTrace
{
public:
    struct Call
    {
        enum Kind
        {
            MakeFolder, // path
            MakeFile,   // path: a new name (O_CREAT with O_EXCL)
            Write,      // path: the file written
            Sync,       // path: the file or folder synced
            Rename,     // path -> target
            Remove,     // path
        };
        Kind kind;
        QString path;
        QString target;
    };

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty(); }

    // Records the system calls of process pid (every thread) from now on; the
    // test's own process when pid is 0.
    bool attach(qint64 pid = 0)
    {
        if (pid == 0)
            pid = QCoreApplication::applicationPid();
        m_strace.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_strace.start(QStandardPaths::findExecutable(QStringLiteral("strace")),
                       {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"), QStringLiteral("-o"), m_dir.filePath(QStringLiteral("trace")),
                        QStringLiteral("-e"), kCalls, QStringLiteral("-p"), QString::number(pid)});
        if (!m_strace.waitForStarted())
            return false;
        // Attached once the process names its tracer.
        return QTest::qWaitFor(
            [pid] {
                const QByteArray status =
                    TestSupport::readFile(QStringLiteral("/proc/%1/status").arg(pid));
                const qsizetype at = status.indexOf("TracerPid:");
                return at >= 0 && status.mid(at + 10).trimmed().split('\n')[0].toInt() != 0;
            },
            30000);
    }

    // Ends the recording (the process goes on untraced) and reads it.
    QList<Call> detach()
    {
        ::kill(pid_t(m_strace.processId()), SIGINT);
        m_strace.waitForFinished(30000);
        return parse(TestSupport::readFile(m_dir.filePath(QStringLiteral("trace"))));
    }

    // The calls of a trace that strace wrote with -y (and perhaps -f).
    static QList<Call> parse(const QByteArray &trace)
    {
        static const QRegularExpression pidPrefix(QStringLiteral("^\\d+ +"));
        // A path in quotes, after the folder descriptor of an ...at call.
        static const QString quoted = QStringLiteral("(?:[^,]*, )?\"([^\"]+)\"");
        static const QRegularExpression makeFolder(QStringLiteral("^mkdir(?:at)?\\(") + quoted + QStringLiteral(".*= 0$"));
        static const QRegularExpression open(QStringLiteral("^open(?:at)?\\(") + quoted +
                                             QStringLiteral(", ([A-Z_|]+).*= \\d+"));
        static const QRegularExpression sync(
            QStringLiteral("^f(?:data)?sync\\(\\d+<([^>]+?)(?:\\(deleted\\))?>\\) += 0$"));
        static const QRegularExpression rename(QStringLiteral("^rename(?:at2?)?\\(") + quoted + QStringLiteral(", ") +
                                               quoted + QStringLiteral(".*= 0$"));
        static const QRegularExpression remove(QStringLiteral("^unlink(?:at)?\\(") + quoted + QStringLiteral(".*= 0$"));
        static const QRegularExpression write(
            QStringLiteral("^(?:write|pwrite64|ftruncate)\\(\\d+<([^>]+)>.*= \\d+$"));
        QList<Call> calls;
        for (const QByteArray &bytes : trace.split('\n')) {
            const QString line = QString::fromUtf8(bytes).remove(pidPrefix);
            if (const auto m = makeFolder.match(line); m.hasMatch())
                calls << Call{Call::MakeFolder, m.captured(1), {}};
            else if (const auto o = open.match(line);
                     o.hasMatch() && o.captured(2).contains(QStringLiteral("O_CREAT")) &&
                     o.captured(2).contains(QStringLiteral("O_EXCL")))
                calls << Call{Call::MakeFile, o.captured(1), {}};
            else if (const auto s = sync.match(line); s.hasMatch())
                calls << Call{Call::Sync, s.captured(1), {}};
            else if (const auto r = rename.match(line); r.hasMatch())
                calls << Call{Call::Rename, r.captured(1), r.captured(2)};
            else if (const auto u = remove.match(line); u.hasMatch())
                calls << Call{Call::Remove, u.captured(1), {}};
            else if (const auto w = write.match(line); w.hasMatch())
                calls << Call{Call::Write, w.captured(1), {}};
        }
        return calls;
    }

    // The names made, renamed or removed among calls[0, end) whose folder was
    // not synced since: a power cut at end may undo any of them.
    static QStringList unsyncedNames(const QList<Call> &calls, qsizetype end)
    {
        QStringList names;
        for (qsizetype i = 0; i < end; ++i) {
            const Call &call = calls[i];
            switch (call.kind) {
            case Call::MakeFolder:
            case Call::MakeFile:
            case Call::Remove:
                names << call.path;
                break;
            case Call::Rename:
                names << call.path << call.target;
                break;
            case Call::Sync:
                names.removeIf(
                    [&](const QString &name) { return QFileInfo(name).path() == call.path; });
                break;
            case Call::Write:
                break;
            }
        }
        return names;
    }

    // Whether the bytes written to path among calls[0, end) are all synced.
    static bool synced(const QList<Call> &calls, qsizetype end, const QString &path)
    {
        bool synced = true;
        for (qsizetype i = 0; i < end; ++i) {
            if (calls[i].path != path)
                continue;
            if (calls[i].kind == Call::Write)
                synced = false;
            else if (calls[i].kind == Call::Sync)
                synced = true;
        }
        return synced;
    }

    // strace's -e argument for the calls above.
    static inline const QString kCalls =
        QStringLiteral("trace=mkdir,mkdirat,open,openat,fsync,fdatasync,rename,renameat,"
                       "renameat2,unlink,unlinkat,write,pwrite64,ftruncate");

private:
    QTemporaryDir m_dir;
    QProcess m_strace;
};
