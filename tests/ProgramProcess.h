#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <csignal>
#endif

// The built program run as its own process, as a user runs it: offscreen, its
// error output forwarded. For the tests that need the real executable (signals,
// killing it mid-write, odd folder names); LENDORA_EXE names the build's one.
namespace ProgramProcess {

inline void start(QProcess &process, const QString &program, const QStringList &arguments = {},
                  const QString &workingFolder = {})
{
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
}

#ifdef LENDORA_EXE
// A copy of the built executable in folder, as a user's program folder holds
// it; returns its path, empty when it could not be copied. The environment's
// LENDORA_EXE names another copy where the build's is out of reach (the
// unprivileged run).
inline QString copyInto(const QString &folder)
{
    const QString exe = folder + QStringLiteral("/lendora");
    const QString built = qEnvironmentVariable("LENDORA_EXE", QStringLiteral(LENDORA_EXE));
    return QFile::copy(built, exe) ? exe : QString();
}
#endif

#ifdef Q_OS_LINUX
// Whether the process catches SIGTERM: from then on the signal ends its run
// the regular way.
inline bool catchesTermination(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

// Whether the process's main thread waits in an event loop with every event
// handled: its window shown and painted, or a box shown and waiting for its
// answer. Where the program has got to, not how long it took to get there.
inline bool waitsForEvents(qint64 pid)
{
    QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!call.open(QIODevice::ReadOnly))
        return false;
    const QByteArray number = call.readAll().split(' ').value(0);
    return number == "7" || number == "271"; // poll or ppoll, on x86-64
}
#endif

} // namespace ProgramProcess
