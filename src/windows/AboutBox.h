#pragma once

#include "ModalDialog.h"
#include "PictureSet.h"

#include <QUrl>

class QFrame;
class QGroupBox;
class QLabel;
class SpeedButton;
class WebLabel;

// The About box: the program's name and version, the maker's lines, and a
// link to the notices of what others made in the program.
class AboutBox : public ModalDialog
{
    Q_OBJECT

public:
    AboutBox(const CommandPictures &pictures, QWidget *parent);

Q_SIGNALS:
    // A link was activated (the site, the notices of what others made): the
    // run asks the system to open its target.
    void openRequested(const QUrl &target);

private:
    // The controls; each is named so, without "m_", as an object too (its
    // name declared in ControlNames.h, where tests find it).
    QFrame *m_titlePanel;
    QLabel *m_nameLabel;    // "Lendora", with a shadow
    QLabel *m_versionLabel; // the version, "1.0"
    QGroupBox *m_linesGroup;
    QLabel *m_authorLabel;
    QLabel *m_messengerLabel;
    QLabel *m_emailLabel;
    WebLabel *m_siteLabel;
    QLabel *m_makerLabel;
    WebLabel *m_creditsLabel; // opens Credits.txt, what others made and their licences
    SpeedButton *m_okButton; // "OK"

    void buildTitlePanel();
    void buildLines();
    void buildLayout(const CommandPictures &pictures);
    void connectHandlers();
    void nameEveryControl();
};
