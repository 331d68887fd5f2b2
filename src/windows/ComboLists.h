#pragma once

#include <QComboBox>
#include <QStringList>

// An editable drop-down of suggestions. Its entry is the one its text names
// (none for a text of its own), so Down goes on from the entry shown and the
// list opens at it, whoever set the text. A screen reader meets it by its
// accessible name, on Linux too, where Qt would name it by its text.
class SuggestionBox : public QComboBox
{
    Q_OBJECT

public:
    explicit SuggestionBox(QWidget *parent = nullptr);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

// Makes the box's entry the one its text names, the text unchanged.
void followText(QComboBox *box);

// Replaces a drop-down's entries and keeps the text in its edit part; the
// entry it names, if any, becomes the box's entry.
void replaceEntries(QComboBox *box, const QStringList &entries);

// Empties both the entries and the text.
void clearBox(QComboBox *box);
