#include "TextBoxAccessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace {

class TextBox : public QAccessibleWidget,
                public QAccessibleTextInterface,
                public QAccessibleEditableTextInterface
{
public:
    explicit TextBox(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText)
    {
        addControllingSignal(u"textChanged(const QString&)"_s);
        addControllingSignal(u"returnPressed()"_s);
    }

    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
    // What a reader may hear of the text: nothing of a password's.
    bool shown() const { return edit()->echoMode() == QLineEdit::Normal; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        QString value;
        if (kind == QAccessible::Value) {
            if (shown())
                value = edit()->text();
            else if (edit()->echoMode() != QLineEdit::NoEcho)
                value = QString(edit()->text().size(), u'*');
        }
        if (value.isEmpty())
            value = QAccessibleWidget::text(kind);
        if (value.isEmpty() && kind == QAccessible::Description)
            value = edit()->placeholderText();
        return value;
    }

    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        QString candidate = text;
        int position = 0;
        if (const QValidator *validator = edit()->validator();
            validator && validator->validate(candidate, position) != QValidator::Acceptable)
            return;
        edit()->setText(candidate);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = edit()->isReadOnly();
        state.passwordEdit = !shown();
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int index, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + int(edit()->selectedText().size());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (!shown() || startOffset > endOffset)
            return {};
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        if (!shown())
            return noText(startOffset, endOffset);
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundary,
                                                          startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        if (!shown())
            return noText(startOffset, endOffset);
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundary, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        if (!shown())
            return noText(startOffset, endOffset);
        return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundary, startOffset,
                                                      endOffset);
    }

    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        // The box lays its text out itself (scrolled, aligned): the middle of
        // a character is where the box first puts the cursor after it.
        const int y = edit()->height() / 2;
        int low = 0;
        int high = edit()->width();
        while (low < high) {
            const int x = (low + high) / 2;
            if (edit()->cursorPositionAt(QPoint(x, y)) > offset)
                high = x;
            else
                low = x + 1;
        }
        const QFontMetrics metrics(edit()->font());
        const int width = metrics.horizontalAdvance(character);
        QRect rect(low - width / 2, (edit()->height() - metrics.height()) / 2, width,
                   metrics.height());
        rect.moveTo(edit()->mapToGlobal(rect.topLeft()));
        return rect;
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    // No attributes, over the whole text: one run, as long as the text.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override
    {
        edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        edit()->setText(edit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    static QString noText(int *startOffset, int *endOffset)
    {
        *startOffset = *endOffset = -1;
        return {};
    }
};

QAccessibleInterface *textBoxAccessible(const QString &className, QObject *object)
{
    // A spin box's own box is read through the spin box.
    if (className != u"QLineEdit"_s || !object || !object->isWidgetType() ||
        object->objectName() == u"qt_spinbox_lineedit"_s)
        return nullptr;
    return new TextBox(static_cast<QLineEdit *>(object));
}

} // namespace

namespace TextBoxAccessible {

void install()
{
    QAccessible::installFactory(textBoxAccessible); // kept once, however often installed
}

} // namespace TextBoxAccessible
