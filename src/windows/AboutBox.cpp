/*
 * Builds a fixed-size modal About box: a skinned title strip with the program name and build
 * version, a group of centred contact lines with two link labels, and a centred OK button. The
 * constructor runs the build steps in a set order. The title panel and the lines group must exist
 * before buildLayout places them, and connectHandlers and nameEveryControl read every member
 * pointer, so those two come last. Both links are passed on through openRequested rather than
 * opened here, and all the box's texts are joined into one accessible description.
 */
#include "AboutBox.h"

#include "ButtonKeys.h"
#include "ControlNames.h"
#include "Credits.h"
#include "DeveloperSite.h"
#include "LendoraConfig.h"
#include "PictureSet.h"
#include "Skin.h"
#include "SpeedButton.h"
#include "WebLabel.h"
#include "Wording.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AboutBox::AboutBox(const CommandPictures &pictures, QWidget *parent) : ModalDialog(parent)
{
    setWindowTitle(u"О программе..."_s);
    buildTitlePanel();
    buildLines();
    buildLayout(pictures);
    connectHandlers();
    nameEveryControl();
}

void AboutBox::buildTitlePanel()
{
    m_titlePanel = new QFrame(this);
    // With the 3-pixel top and bottom margins set below, 27 of the 33 pixels are left for the name
    // and the version.
    m_titlePanel->setFixedHeight(33);
    Skin::tag(m_titlePanel, "TOOLBAR");
    m_nameLabel = new QLabel(u"Lendora"_s, m_titlePanel);
    m_nameLabel->setFont(Skin::font(16));
    auto *shadow = new QGraphicsDropShadowEffect(m_nameLabel);
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(0, 0, 0, 110));
    m_nameLabel->setGraphicsEffect(shadow);
    m_versionLabel = new QLabel(QStringLiteral(LENDORA_SHORT_VERSION), m_titlePanel);
    m_versionLabel->setFont(Skin::font(11, true));
    m_versionLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The stretch between the two labels pushes the version to the right edge, where it sits at
    // the top while the name stays vertically centred.
    auto *top = new QHBoxLayout(m_titlePanel);
    top->setContentsMargins(8, 3, 7, 3);
    top->addWidget(m_nameLabel, 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(m_versionLabel, 0, Qt::AlignTop);
}

void AboutBox::buildLines()
{
    m_linesGroup = new QGroupBox(this);
    Skin::tag(m_linesGroup, "GROUPBOX");
    // Each line is parented to the group, so this lambda only works once m_linesGroup exists.
    auto centred = [this](const QString &text) {
        auto *label = new QLabel(text, m_linesGroup);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    m_authorLabel = centred(QStringLiteral(LENDORA_ABOUT_AUTHOR));
    m_messengerLabel = centred(QStringLiteral(LENDORA_ABOUT_MESSENGER));
    m_emailLabel = centred(QStringLiteral(LENDORA_ABOUT_EMAIL));
    // The site link shows its own address as its text and targets that same URL; the credits link
    // below shows its wording and targets the credits file as a local file URL.
    m_siteLabel = new WebLabel(developerSiteUrl().toString(), developerSiteUrl(),
                               u"Сайт разработчика"_s, m_linesGroup);
    m_creditsLabel = new WebLabel(Wording::creditsLink(), QUrl::fromLocalFile(creditsFile()),
                                  Wording::creditsLink(), m_linesGroup);
    m_makerLabel = centred(QStringLiteral(LENDORA_ABOUT_MAKER));
    m_makerLabel->setFont(Skin::font(11, true));
    auto *lines = new QVBoxLayout(m_linesGroup);
    lines->setContentsMargins(8, 8, 8, 8);
    lines->setSpacing(3);
    lines->addWidget(m_authorLabel);
    lines->addWidget(m_messengerLabel);
    lines->addWidget(m_emailLabel);
    // This wider gap separates the contact lines from the link and maker lines.
    lines->addSpacing(12);
    lines->addWidget(m_siteLabel);
    lines->addSpacing(4);
    lines->addWidget(m_makerLabel);
    lines->addSpacing(4);
    lines->addWidget(m_creditsLabel);
}

void AboutBox::buildLayout(const CommandPictures &pictures)
{
    m_okButton = new SpeedButton(u"OK"_s, pictures, CommandPicture::Power, {73, 22}, this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_okButton);
    bottom->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    // With no side or top margin, the title panel spans the full width from the window's top edge.
    layout->setContentsMargins(0, 0, 0, 7);
    layout->setSpacing(7);
    layout->addWidget(m_titlePanel);
    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(8, 0, 6, 0);
    middle->addWidget(m_linesGroup, 1);
    layout->addLayout(middle, 1);
    // The size requested below is 311 by 212, that is 195 plus 17.
    layout->addLayout(bottom);
    // The design's height and the credits link's line.
    setFixedSize(designSizeOrMore({311, 195 + 17}));
}

void AboutBox::connectHandlers()
{
    connect(m_okButton, &QToolButton::clicked, this, &AboutBox::closeByButton);
    // Both links are passed on as openRequested, so the box itself never opens a target.
    for (WebLabel *link : {m_siteLabel, m_creditsLabel})
        connect(link, &WebLabel::activated, this, &AboutBox::openRequested);
    // "OK" does what the close box does.
    nameKeys(m_okButton, keyName(QKeySequence(Qt::ALT | Qt::Key_F4)));
    // A screen reader reads the whole box as the window opens.
    QStringList lines;
    // The link labels are cast to QLabel so that the initializer list has a single element type;
    // the order follows the layout from top to bottom.
    for (const QLabel *line : {m_nameLabel, m_versionLabel, m_authorLabel, m_messengerLabel,
                               m_emailLabel, static_cast<QLabel *>(m_siteLabel), m_makerLabel,
                               static_cast<QLabel *>(m_creditsLabel)})
        lines << line->text();
    // The texts are joined with ". " and closed with one more, so lines "A" and "B" give "A. B. "
    // followed by the box's own wording.
    setAccessibleDescription(lines.join(u". "_s) + u". "_s + Wording::aboutBoxSays());
}

void AboutBox::nameEveryControl()
{
    nameControls({{this, Names::aboutBox},
                  {m_titlePanel, Names::titlePanel},
                  {m_nameLabel, Names::nameLabel},
                  {m_versionLabel, Names::versionLabel},
                  {m_linesGroup, Names::linesGroup},
                  {m_authorLabel, Names::authorLabel},
                  {m_messengerLabel, Names::messengerLabel},
                  {m_emailLabel, Names::emailLabel},
                  {m_siteLabel, Names::siteLabel},
                  {m_makerLabel, Names::makerLabel},
                  {m_creditsLabel, Names::creditsLabel},
                  {m_okButton, Names::okButton}});
}
