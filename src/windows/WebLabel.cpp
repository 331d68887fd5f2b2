#include "WebLabel.h"

#include "Skin.h"
#include "Wording.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {

// What a screen reader meets: a link, named and opened like one.
class WebLabelAccessible : public QAccessibleWidget
{
public:
    explicit WebLabelAccessible(QWidget *label) : QAccessibleWidget(label, QAccessible::Link) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<WebLabel *>(widget())->activate();
    }
};

QAccessibleInterface *webLabelAccessible(const QString &className, QObject *object)
{
    if (className == u"WebLabel"_s && object && object->isWidgetType())
        return new WebLabelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

WebLabel::WebLabel(const QString &text, const QUrl &target, const QString &name,
                   QWidget *parent)
    : QLabel(text, parent), m_target(target)
{
    QAccessible::installFactory(webLabelAccessible); // kept once, however often installed
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(name);
    setAccessibleDescription(Wording::linkDescription(target));
    Skin::tag(this, "WEBLABEL");
    setAlignment(Qt::AlignCenter);
}

void WebLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate();
        event->accept(); // closes no dialog
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void WebLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        activate();
    QLabel::mousePressEvent(event);
}

void WebLabel::enterEvent(QEnterEvent *event)
{
    setHover(true);
    QLabel::enterEvent(event);
}

void WebLabel::leaveEvent(QEvent *event)
{
    setHover(false);
    QLabel::leaveEvent(event);
}

void WebLabel::setHover(bool hover)
{
    QFont f = font();
    f.setUnderline(hover);
    setFont(f);
}
