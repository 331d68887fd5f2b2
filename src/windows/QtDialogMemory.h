#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// Qt's file dialog writes what it remembers (its last folder, its history)
// into the settings that every Qt program of the user shares: on Windows the
// registry key HKCU\Software\QtProject\OrganizationDefaults\FileDialog. While
// one of these lives, that memory is kept, and it is put back as it was when
// this goes: Lendora leaves nothing of its own there (the browse button
// remembers its folder itself, and the key or file made for the dialog goes
// too when nothing else is in it), and another program's memory stays its own.
class QtDialogMemoryKept
{
public:
    QtDialogMemoryKept();
    ~QtDialogMemoryKept();
    QtDialogMemoryKept(const QtDialogMemoryKept &) = delete;
    QtDialogMemoryKept &operator=(const QtDialogMemoryKept &) = delete;

private:
    bool m_existed = false;
    QMap<QString, QVariant> m_values;
};
