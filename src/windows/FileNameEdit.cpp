#include "FileNameEdit.h"

#include "ButtonKeys.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

QString chooseWithSystemDialog(QWidget *parent, const QString &folder, const QString &fileName)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
#ifdef Q_OS_WIN
    dialog.setNameFilter(u"Все файлы (*.*)"_s);
#else
    dialog.setNameFilter(u"Все файлы (*)"_s); // "*.*" would hide names without a dot here
#endif
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

FileChooser &chooser()
{
    static FileChooser current = chooseWithSystemDialog;
    return current;
}

} // namespace

void setFileChooser(FileChooser replacement)
{
    chooser() = replacement ? std::move(replacement) : FileChooser(chooseWithSystemDialog);
}

FileNameEdit::FileNameEdit(QWidget *parent) : QLineEdit(parent)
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
    const QString chosen = chooser()(this, folder, current.fileName());
    // The chooser gone, its window has the keyboard again: the window
    // manager may have given it to no window, with a screen reader running.
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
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
