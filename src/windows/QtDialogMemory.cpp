#include "QtDialogMemory.h"

#include <QFile>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

// Where Qt's file dialog keeps its memory.
const QString kOrganization = u"QtProject"_s;
const QString kGroup = u"FileDialog"_s;

// Removes the place of Qt's shared settings when nothing is left in it, as
// when nothing was there before Lendora's dialog.
void removeEmptyPlace(const QSettings &shared)
{
    if (!shared.allKeys().isEmpty())
        return;
#ifdef Q_OS_WIN
    // The registry key of the organisation, with its empty OrganizationDefaults.
    if (QSettings(u"HKEY_CURRENT_USER\\Software\\"_s + kOrganization, QSettings::NativeFormat)
            .allKeys()
            .isEmpty())
        QSettings(u"HKEY_CURRENT_USER\\Software"_s, QSettings::NativeFormat).remove(kOrganization);
#else
    QFile::remove(shared.fileName());
#endif
}

} // namespace

QtDialogMemoryKept::QtDialogMemoryKept()
{
    QSettings shared(QSettings::UserScope, kOrganization);
    m_existed = shared.childGroups().contains(kGroup);
    shared.beginGroup(kGroup);
    for (const QString &key : shared.allKeys())
        m_values.insert(key, shared.value(key));
}

QtDialogMemoryKept::~QtDialogMemoryKept()
{
    QSettings shared(QSettings::UserScope, kOrganization);
    shared.remove(kGroup);
    if (!m_existed) {
        shared.sync();
        removeEmptyPlace(shared);
        return;
    }
    shared.beginGroup(kGroup);
    for (auto value = m_values.cbegin(); value != m_values.cend(); ++value)
        shared.setValue(value.key(), value.value());
}
