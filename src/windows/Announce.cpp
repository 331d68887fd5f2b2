#include "Announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A voice reads as a notification. Qt keeps each factory once, however often
// it is installed.
QAccessibleInterface *voiceInterface(const QString &className, QObject *object)
{
    return className == u"Voice"_s && object && object->isWidgetType()
               ? new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification)
               : nullptr;
}

// A window's voice: nothing to see, no focus; shown again for each news.
class Voice : public QWidget
{
    Q_OBJECT

public:
    explicit Voice(QWidget *window) : QWidget(window)
    {
        QAccessible::installFactory(voiceInterface);
        setObjectName(u"voice"_s);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
    }

    void say(const QString &text)
    {
        hide();
        setAccessibleName(text);
        show();
    }
};

// The news waiting for a window to be active (only the latest is said), kept
// by the topmost window.
class Herald : public QObject
{
    Q_OBJECT

public:
    explicit Herald(QWidget *topWindow) : QObject(topWindow)
    {
        // Said once the focus itself has been told to the reader (Qt tells
        // it after this signal): a reader with many events waiting drops a
        // notification that came before a focus, as when a dialog closes.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (!now || m_pending.isEmpty() || !now->window()->isActiveWindow())
                return;
            QWidget *window = now->window();
            QTimer::singleShot(0, window, [this, window] {
                if (!m_pending.isEmpty())
                    sayIn(window);
            });
        });
    }

    void queue(const QString &text)
    {
        m_pending = text;
        // After the command's own work: a dialog it closes is gone by then.
        QTimer::singleShot(0, this, &Herald::sayWhenActive);
    }

private:
    void sayWhenActive()
    {
        if (m_pending.isEmpty())
            return;
        // Otherwise the focus coming to a window says it.
        if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
            sayIn(active);
    }

    void sayIn(QWidget *window)
    {
        auto *voice = window->findChild<Voice *>(QString(), Qt::FindDirectChildrenOnly);
        if (!voice)
            voice = new Voice(window);
        voice->say(std::exchange(m_pending, QString()));
    }

    QString m_pending;
};

} // namespace

void announce(QWidget *from, const QString &text)
{
    if (text.isEmpty())
        return;
    QWidget *top = from->window();
    while (QWidget *up = top->parentWidget())
        top = up->window();
    auto *herald = top->findChild<Herald *>(QString(), Qt::FindDirectChildrenOnly);
    if (!herald)
        herald = new Herald(top);
    herald->queue(text);
}

#include "Announce.moc"
