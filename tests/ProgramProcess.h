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
// it; returns its path, empty when it could not be copied.
inline QString copyInto(const QString &folder)
{
    const QString exe = folder + QStringLiteral("/lendora");
    return QFile::copy(QStringLiteral(LENDORA_EXE), exe) ? exe : QString();
}
#endif

} // namespace ProgramProcess
