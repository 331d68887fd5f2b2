#include "Announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A window's voice: nothing to see, no focus; shown again for each news.
class Voice : public QWidget
{
    Q_OBJECT

public:
    explicit Voice(QWidget *window) : QWidget(window)
    {
        static const bool factoryInstalled = [] {
            QAccessible::installFactory([](const QString &className, QObject *object) {
                return className == u"Voice"_s && object && object->isWidgetType()
                           ? new QAccessibleWidget(static_cast<QWidget *>(object),
                                                   QAccessible::Notification)
                           : static_cast<QAccessibleInterface *>(nullptr);
            });
            return true;
        }();
        Q_UNUSED(factoryInstalled)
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

QString &pending()
{
    static QString text;
    return text;
}

void sayIn(QWidget *window)
{
    auto *voice = window->findChild<Voice *>(QString(), Qt::FindDirectChildrenOnly);
    if (!voice)
        voice = new Voice(window);
    voice->say(std::exchange(pending(), QString()));
}

void sayWhenActive()
{
    if (pending().isEmpty())
        return;
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible()) {
        sayIn(active);
        return;
    }
    static const bool waiting = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
            if (now && !pending().isEmpty() && now->window()->isActiveWindow())
                sayIn(now->window());
        });
        return true;
    }();
    Q_UNUSED(waiting)
}

} // namespace

void announce(const QString &text)
{
    if (text.isEmpty())
        return;
    // After the command's own work: a dialog it closes is gone by then.
    pending() = text;
    QTimer::singleShot(0, qApp, sayWhenActive);
}

#include "Announce.moc"
