#pragma once

#include "ModalDialog.h"

class AlphaImageList;
class QFrame;
class QGroupBox;
class QLabel;
class SpeedButton;
class WebLabel;

// The About box: the program's name and version and the maker's lines.
class TAboutF : public ModalDialog
{
    Q_OBJECT

public:
    TAboutF(const AlphaImageList *icons, QWidget *parent);

public Q_SLOTS:
    void sSpeedButton1Click();

private:
    // The controls, named as the layout names them (tests find them by name).
    QFrame *sPanel1;
    QLabel *sLabelFX1; // "Lendora", with a shadow
    QLabel *sLabel1;   // the version, "1.0"
    QGroupBox *sGroupBox1;
    QLabel *sLabel2; // author
    QLabel *sLabel4; // messenger
    QLabel *sLabel5; // e-mail
    WebLabel *sWebLabel1;
    QLabel *sLabel3;            // maker
    SpeedButton *sSpeedButton1; // "OK"

    void buildTitlePanel();
    void buildLines();
    void buildLayout(const AlphaImageList *icons);
    void connectHandlers();
    void nameEveryControl();
};
