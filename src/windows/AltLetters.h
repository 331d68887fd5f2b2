#pragma once

#include <QObject>

// Captions carry no access keys, so Alt with a letter is no command; as on
// Windows it types nothing either (without this an edit box takes the
// letter). AltGr, which Windows reports as Ctrl+Alt, still types.
class AltLetters : public QObject
{
    Q_OBJECT

public:
    // Watches every window of the application, for as long as parent lives.
    explicit AltLetters(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
