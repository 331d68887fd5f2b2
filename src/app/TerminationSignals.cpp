#include "TerminationSignals.h"

#include "Quit.h"

#include <QGuiApplication>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_wakeFds[2] = {-1, -1};

// Only async-signal-safe work here: the event loop does the rest.
void onSignal(int)
{
    noteQuitRequestFromSignal();
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_wakeFds[0], &byte, 1);
}

void handleSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_wakeFds) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_wakeFds[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte;
        [[maybe_unused]] const auto read = ::read(g_wakeFds[1], &byte, 1);
        requestQuit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace
#endif

void handleTerminationRequests()
{
    static bool handled = false;
    if (handled)
        return;
    handled = true;
#ifdef Q_OS_UNIX
    handleSignals();
#endif
    // Windows asks before the session ends; end the run the same way.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [] { requestQuit(); });
}
