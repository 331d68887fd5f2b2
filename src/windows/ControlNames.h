#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>
#include <utility>

// The object name of a window or control: its member's name without "m_",
// which tests, accessibility tools and Qt's own debug output find it by.
// Each is declared once, in Names below, and the windows and the tests both
// take it from there: a name spelt wrong anywhere does not compile, as a
// plain string passed for one does not.
class ControlName
{
public:
    constexpr ControlName() = default;
    constexpr explicit ControlName(const char *latin1) : m_latin1(latin1) {}

    constexpr const char *latin1() const { return m_latin1; }
    QString text() const { return QString::fromLatin1(m_latin1); }

private:
    const char *m_latin1 = "";
};

namespace Names {

// Declares a name whose text is its identifier.
#define LENDORA_NAME(name) inline constexpr ControlName name{#name};

// Shared: a control of the same job in several windows.
LENDORA_NAME(addButton)
LENDORA_NAME(deleteButton)
LENDORA_NAME(clearButton)
LENDORA_NAME(typesListButton)
LENDORA_NAME(contentListButton)
LENDORA_NAME(peopleListButton)
LENDORA_NAME(closeButton)

// The main window.
LENDORA_NAME(mainWindow)
LENDORA_NAME(commandPanel)
LENDORA_NAME(editButton)
LENDORA_NAME(serviceButton)
LENDORA_NAME(exitButton)
LENDORA_NAME(discTable)
LENDORA_NAME(toolBar)
LENDORA_NAME(moveUpButton)
LENDORA_NAME(moveDownButton)
LENDORA_NAME(toolBarSeparatorBeforeClear)
LENDORA_NAME(toolBarSeparatorBeforeRefresh)
LENDORA_NAME(refreshButton)
LENDORA_NAME(statusBar)
LENDORA_NAME(countLabel)
LENDORA_NAME(fileStateLabel)
LENDORA_NAME(tableMenu)
LENDORA_NAME(addAction)
LENDORA_NAME(editAction)
LENDORA_NAME(deleteAction)
LENDORA_NAME(tableMenuSeparatorBeforeMoves)
LENDORA_NAME(moveUpAction)
LENDORA_NAME(moveDownAction)
LENDORA_NAME(tableMenuSeparatorBeforeRefresh)
LENDORA_NAME(refreshAction)
LENDORA_NAME(serviceMenu)
LENDORA_NAME(peopleListAction)
LENDORA_NAME(contentListAction)
LENDORA_NAME(typesListAction)
LENDORA_NAME(notificationsAction)
LENDORA_NAME(serviceMenuSeparatorBeforeSite)
LENDORA_NAME(developerSiteAction)
LENDORA_NAME(aboutAction)

// The disc dialog.
LENDORA_NAME(discDialog)
LENDORA_NAME(titleLabel)
LENDORA_NAME(typeLabel)
LENDORA_NAME(contentLabel)
LENDORA_NAME(personLabel)
LENDORA_NAME(dateLabel)
LENDORA_NAME(titleEdit)
LENDORA_NAME(typeBox)
LENDORA_NAME(contentBox)
LENDORA_NAME(personBox)
LENDORA_NAME(dateEdit)
LENDORA_NAME(closeWindowCheck)
LENDORA_NAME(autoClearCheck)
LENDORA_NAME(separatorLine)
LENDORA_NAME(confirmButton)
LENDORA_NAME(cancelButton)

// The list editor.
LENDORA_NAME(listEditor)
LENDORA_NAME(entryGroup)
LENDORA_NAME(entryEdit)
LENDORA_NAME(applyButton)
LENDORA_NAME(existingGroup)
LENDORA_NAME(entriesView)
LENDORA_NAME(changeButton)

// Notification settings.
LENDORA_NAME(notificationSettings)
LENDORA_NAME(notificationsGroup)
LENDORA_NAME(enabledCheck)
LENDORA_NAME(soundFileEdit)
LENDORA_NAME(soundCheck)

// About.
LENDORA_NAME(aboutBox)
LENDORA_NAME(titlePanel)
LENDORA_NAME(nameLabel)
LENDORA_NAME(versionLabel)
LENDORA_NAME(linesGroup)
LENDORA_NAME(authorLabel)
LENDORA_NAME(messengerLabel)
LENDORA_NAME(emailLabel)
LENDORA_NAME(siteLabel)
LENDORA_NAME(makerLabel)
LENDORA_NAME(creditsLabel)
LENDORA_NAME(okButton)

#undef LENDORA_NAME

// The restore's progress window, named so since it was made.
inline constexpr ControlName restoreProgress{"RestoreProgress"};

} // namespace Names

// Gives each window and control its name.
inline void nameControls(std::initializer_list<std::pair<QObject *, ControlName>> controls)
{
    for (const auto &[control, name] : controls)
        control->setObjectName(name.text());
}
