#include "ComboLists.h"

#include <QComboBox>
#include <QSignalBlocker>

void replaceEntries(QComboBox *box, const QStringList &entries)
{
    const QString text = box->currentText();
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void clearBox(QComboBox *box)
{
    box->clear();
    box->clearEditText();
}
