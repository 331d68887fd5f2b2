#pragma once

#include <QObject>

// What asks the run to end from outside the windows: SIGTERM, SIGINT and
// SIGHUP, and the end of the desktop session. One for the whole process:
// the signal handlers it installs stay.
class TerminationRequests : public QObject
{
    Q_OBJECT

public:
    explicit TerminationRequests(QObject *parent = nullptr);
    ~TerminationRequests() override;

    // Whether a signal came that requested() has not told of yet: none is
    // told while no event loop runs (the catalogue being read at start).
    // Takes it, so it is told once.
    bool takeUntold();

    // Before a run holds anything (a box that refuses to start, say), a
    // request closes the box that is open, until the connection returned is
    // broken.
    QMetaObject::Connection closeOpenBoxes();

Q_SIGNALS:
    void requested();

private:
    void tell();
};
