#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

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

} // namespace ProgramProcess
