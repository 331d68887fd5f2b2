#include "QtDialogMemory.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

// Where Qt's file dialog keeps its memory.
const QString kOrganization = u"QtProject"_s;
const QString kGroup = u"FileDialog"_s;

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
    if (!m_existed)
        return;
    shared.beginGroup(kGroup);
    for (auto value = m_values.cbegin(); value != m_values.cend(); ++value)
        shared.setValue(value.key(), value.value());
}
