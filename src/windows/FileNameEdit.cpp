#include "FileNameEdit.h"

#include "ButtonKeys.h"
#include "SystemServices.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

using namespace Qt::StringLiterals;

FileNameEdit::FileNameEdit(SystemServices &system, QWidget *parent)
    : QLineEdit(parent), m_system(system)
{
    QAction *browseAction =
        addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    connect(browseAction, &QAction::triggered, this, &FileNameEdit::browse);
    nameLineEditButton(this, browseAction, u"Выбрать файл"_s,
                       keyName(QKeySequence(Qt::ALT | Qt::Key_Down)));
}

void FileNameEdit::browse()
{
    const QFileInfo current(text());
    QString folder = m_lastFolder;
    if (text().contains(u'/') || text().contains(u'\\')) {
        const QString named = current.absolutePath();
        if (QFileInfo(named).isDir())
            folder = named;
    }
    const QString chosen = m_system.chooseFile(this, {folder, current.fileName()});
    if (chosen.isEmpty())
        return;
    setText(chosen);
    m_lastFolder = QFileInfo(chosen).absolutePath();
}

void FileNameEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        browse();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
