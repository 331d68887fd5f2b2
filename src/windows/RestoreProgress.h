#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class Catalogue;
class QProgressDialog;
class QWidget;

// While it lives (the catalogue being read), shows how far the catalogue
// catalogue is with restoring the changes of a run that did not end regularly,
// once reading and restoring take longer than a moment: a window with a bar
// and no button, since a restore is not left half done.
class RestoreProgress : public QObject
{
    Q_OBJECT

public:
    // How long a restore goes unseen.
    static constexpr int kMomentMs = 300;

    // The window goes over parent.
    RestoreProgress(Catalogue *catalogue, QWidget *parent, int momentMs = kMomentMs);
    ~RestoreProgress() override;

private:
    void show(qsizetype applied, qsizetype changes);

    QWidget *m_parent;
    int m_momentMs;
    QElapsedTimer m_started;
    QPointer<QProgressDialog> m_window;
};
