#include "ComboLists.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

// Qt's own drop-down as a screen reader meets it, but named by its accessible
// name and not by the text it holds.
class SuggestionBoxAccessible : public QAccessibleWidget
{
public:
    explicit SuggestionBoxAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }
    QComboBox *box() const { return static_cast<QComboBox *>(object()); }

    int childCount() const override { return 2; } // the list and the text
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1)
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child->object() == box()->view())
            return 0;
        return child->object() == box()->lineEdit() ? 1 : -1;
    }
    // The box is the line edit's focus proxy: the text is what has the focus.
    QAccessibleInterface *focusChild() const override { return child(1); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
};

QAccessibleInterface *suggestionBoxAccessible(const QString &className, QObject *object)
{
    if (className == u"SuggestionBox"_s && object && object->isWidgetType())
        return new SuggestionBoxAccessible(static_cast<QComboBox *>(object));
    return nullptr;
}

} // namespace

void followText(QComboBox *box)
{
    const QString text = box->currentText();
    const int named = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (named == box->currentIndex())
        return;
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(named); // no entry empties the text
    box->setEditText(text);
}

SuggestionBox::SuggestionBox(QWidget *parent) : QComboBox(parent)
{
    QAccessible::installFactory(suggestionBoxAccessible); // kept once, however often installed
}

void SuggestionBox::showPopup()
{
    followText(this);
    QComboBox::showPopup();
}

void SuggestionBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        followText(this);
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void SuggestionBox::wheelEvent(QWheelEvent *event)
{
    followText(this);
    QComboBox::wheelEvent(event);
}

void replaceEntries(QComboBox *box, const QStringList &entries)
{
    const QString text = box->currentText();
    {
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(entries);
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
    followText(box);
}

void clearBox(QComboBox *box)
{
    box->clear();
    box->clearEditText();
}
