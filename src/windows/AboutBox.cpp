#include "AboutBox.h"

#include "AlphaImageList.h"
#include "ButtonKeys.h"
#include "ControlNames.h"
#include "LendoraConfig.h"
#include "Skin.h"
#include "SpeedButton.h"
#include "WebLabel.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TAboutF::TAboutF(const AlphaImageList *icons, QWidget *parent) : ModalDialog(parent)
{
    setWindowTitle(u"О программе..."_s);
    buildTitlePanel();
    buildLines();
    buildLayout(icons);
    connectHandlers();
    nameEveryControl();
}

void TAboutF::buildTitlePanel()
{
    sPanel1 = new QFrame(this);
    sPanel1->setFixedHeight(33);
    Skin::tag(sPanel1, "TOOLBAR");
    sLabelFX1 = new QLabel(u"Lendora"_s, sPanel1);
    sLabelFX1->setFont(Skin::font(16));
    auto *shadow = new QGraphicsDropShadowEffect(sLabelFX1);
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(0, 0, 0, 110));
    sLabelFX1->setGraphicsEffect(shadow);
    sLabel1 = new QLabel(QStringLiteral(LENDORA_SHORT_VERSION), sPanel1);
    sLabel1->setFont(Skin::font(11, true));
    sLabel1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto *top = new QHBoxLayout(sPanel1);
    top->setContentsMargins(8, 3, 7, 3);
    top->addWidget(sLabelFX1, 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(sLabel1, 0, Qt::AlignTop);
}

void TAboutF::buildLines()
{
    sGroupBox1 = new QGroupBox(this);
    Skin::tag(sGroupBox1, "GROUPBOX");
    auto centred = [this](const QString &text) {
        auto *label = new QLabel(text, sGroupBox1);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    sLabel2 = centred(QStringLiteral(LENDORA_ABOUT_AUTHOR));
    sLabel4 = centred(QStringLiteral(LENDORA_ABOUT_MESSENGER));
    sLabel5 = centred(QStringLiteral(LENDORA_ABOUT_EMAIL));
    sWebLabel1 = new WebLabel(sGroupBox1);
    sLabel3 = centred(QStringLiteral(LENDORA_ABOUT_MAKER));
    sLabel3->setFont(Skin::font(11, true));
    auto *lines = new QVBoxLayout(sGroupBox1);
    lines->setContentsMargins(8, 8, 8, 8);
    lines->setSpacing(3);
    lines->addWidget(sLabel2);
    lines->addWidget(sLabel4);
    lines->addWidget(sLabel5);
    lines->addSpacing(12);
    lines->addWidget(sWebLabel1);
    lines->addSpacing(4);
    lines->addWidget(sLabel3);
}

void TAboutF::buildLayout(const AlphaImageList *icons)
{
    sSpeedButton1 = new SpeedButton(u"OK"_s, icons, 5, {73, 22}, this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(sSpeedButton1);
    bottom->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 7);
    layout->setSpacing(7);
    layout->addWidget(sPanel1);
    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(8, 0, 6, 0);
    middle->addWidget(sGroupBox1, 1);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    setFixedSize(designSizeOrMore({311, 195}));
}

void TAboutF::connectHandlers()
{
    connect(sSpeedButton1, &QToolButton::clicked, this, &TAboutF::sSpeedButton1Click);
    // "OK" does what the close box does.
    nameKeys(sSpeedButton1, keyName(QKeySequence(Qt::ALT | Qt::Key_F4)));
    // A screen reader reads the whole box as the window opens.
    QStringList lines;
    for (const QLabel *line : {sLabelFX1, sLabel1, sLabel2, sLabel4, sLabel5,
                               static_cast<QLabel *>(sWebLabel1), sLabel3})
        lines << line->text();
    setAccessibleDescription(lines.join(u". "_s));
}

void TAboutF::nameEveryControl()
{
    nameControls({{this, "AboutF"},
                  {sPanel1, "sPanel1"},
                  {sLabelFX1, "sLabelFX1"},
                  {sLabel1, "sLabel1"},
                  {sGroupBox1, "sGroupBox1"},
                  {sLabel2, "sLabel2"},
                  {sLabel4, "sLabel4"},
                  {sLabel5, "sLabel5"},
                  {sWebLabel1, "sWebLabel1"},
                  {sLabel3, "sLabel3"},
                  {sSpeedButton1, "sSpeedButton1"}});
}

void TAboutF::sSpeedButton1Click()
{
    closeByButton();
}
