#include "RestoreProgress.h"

#include "Catalogue.h"
#include "ControlNames.h"
#include "Wording.h"

#include <QApplication>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

RestoreProgress::RestoreProgress(Catalogue *catalogue, QWidget *parent, int momentMs)
    : m_parent(parent), m_momentMs(momentMs)
{
    // From the start of the reading: a restore that follows a long one is
    // shown at its first step, before it writes the catalogue.
    m_started.start();
    connect(catalogue, &Catalogue::restoreProgress, this, &RestoreProgress::show);
}

RestoreProgress::~RestoreProgress()
{
    delete m_window;
}

void RestoreProgress::show(qsizetype applied, qsizetype changes)
{
    if (!m_window && m_started.elapsed() < m_momentMs)
        return;
    if (!m_window) {
        m_window = new QProgressDialog(m_parent, Qt::Dialog | Qt::WindowTitleHint);
        m_window->setObjectName(Names::restoreProgress.text());
        m_window->setWindowTitle(u"Lendora"_s);
        m_window->setCancelButton(nullptr);
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->setMinimumDuration(0);
        m_window->setAutoClose(false);
        m_window->setAutoReset(false);
        m_window->setMinimumWidth(420);
    }
    // The bar's steps are ints: a journal may hold more changes.
    const int steps = int(std::min<qsizetype>(changes, 100000));
    m_window->setMaximum(std::max(steps, 1));
    m_window->setValue(changes > 0 ? int(applied * steps / changes) : 1);
    m_window->setLabelText(Wording::restoreProgress(applied, changes));
    m_window->show();
    // Drawn now: the restore goes on without an event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
