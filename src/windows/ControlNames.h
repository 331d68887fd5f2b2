#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>
#include <utility>

// Gives each window and control its name (its member's, without "m_") as its
// object name, so it can be found by that name (tests, accessibility tools,
// Qt's own debug output).
inline void nameControls(std::initializer_list<std::pair<QObject *, const char *>> controls)
{
    for (const auto &[control, name] : controls)
        control->setObjectName(QString::fromLatin1(name));
}
