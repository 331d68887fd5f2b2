#include "TerminationRequests.h"

#include <QApplication>
#include <QDialog>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler's way to the event loop: a socket pair made once for
// the process, before any handler is installed, and never changed. A
// handler can reach nothing but what the process holds.
const std::array<int, 2> &wakePair()
{
    static const std::array<int, 2> pair = [] {
        std::array<int, 2> made{-1, -1};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, made.data()) == 0)
            ::fcntl(made[1], F_SETFL, ::fcntl(made[1], F_GETFL) | O_NONBLOCK);
        return made;
    }();
    return pair;
}

// Only async-signal-safe work here: the event loop does the rest.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakePair()[0], &byte, 1);
}

// Empties the wake socket; true when it held a signal's byte.
bool drainWakeSocket()
{
    bool any = false;
    char bytes[16];
    while (::read(wakePair()[1], bytes, sizeof bytes) > 0)
        any = true;
    return any;
}

} // namespace
#endif

TerminationRequests::TerminationRequests(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_UNIX
    if (wakePair()[1] >= 0) {
        auto *notifier = new QSocketNotifier(wakePair()[1], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            if (drainWakeSocket())
                tell();
        });
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    }
#endif
    // Windows asks before the session ends; end the run the same way.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, &TerminationRequests::tell);
}

TerminationRequests::~TerminationRequests()
{
#ifdef Q_OS_UNIX
    drainWakeSocket(); // what came for this run is not the next one's
#endif
}

bool TerminationRequests::takeUntold()
{
#ifdef Q_OS_UNIX
    return drainWakeSocket();
#else
    return false;
#endif
}

QMetaObject::Connection TerminationRequests::closeOpenBoxes()
{
    return connect(this, &TerminationRequests::requested, this, [] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            box->reject();
    });
}

void TerminationRequests::tell()
{
    Q_EMIT requested();
}
