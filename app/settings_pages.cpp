// The pages of the settings window and their controls, with their English captions and tool tips.
#include "app/settings_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

#include "app/angle_daylight_block.h"
#include "app/click_label.h"
#include "app/zone_box.h"
#include "app/control_factory.h"
#include "app/named_control.h"
#include "app/program_icon.h"
#include "app/program_text.h"
#include "data/help.h"
#include "data/settings_record.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

// This shared width is given to the alarm bar and to AngleDaylightBlock for its bars.
constexpr int kBarWidth = 140;


// The tool tip is set only when tip is not null, so buttons made without one, such as the Help
// buttons, have none.
QPushButton* NewButton(QWidget* parent, const char* name, const char* caption, const char* tip = nullptr) {
    auto button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
    if (tip) button->setToolTip(QString::fromUtf8(tip));
    return button;
}

// font() returns a copy, so the underlined font is set back on the label. Word wrap lets long link
// texts break inside their column.
ClickLabel* NewLink(QWidget* parent, const char* name, const char* caption) {
    auto label = Named(new ClickLabel(QString::fromUtf8(caption), parent), name);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

// The fixed size matches the 48-pixel pixmap, so the layout can neither stretch nor squeeze the
// picture.
ClickLabel* NewPicture(QWidget* parent, const char* name) {
    auto picture = Named(new ClickLabel(QString(), parent), name);
    picture->setPixmap(ProgramPixmap(48));
    picture->setFixedSize(48, 48);
    return picture;
}


}  // namespace

// The page is made without a parent and handed to the caller. Every widget is parented to the
// page, and the nested layouts become children of the page's layout when added.
QWidget* TavorinMainForm::BuildPrayerTimePage() {
    auto page = new QWidget;
    lblCityName = Named(new QLabel(page), "lblCityName");
    // The heading's font is copied, made bold and set back, because font() returns a copy.
    QFont heading = lblCityName->font();
    heading.setBold(true);
    lblCityName->setFont(heading);
    lblCityName->setWordWrap(true);

    auto names = new QGridLayout;
    // Six rows hold the six prayers, indexes 0 to 5. Column 0 has the names set by ShowPrayerName;
    // column 1 has the names start-up fills from PrayerNamesLatin.
    for (int i = 0; i < 6; ++i) {
        lblDunelName[i] = Named(new QLabel(page), "lblDunelName", i);
        lblDunelNameArabic[i] = Named(new QLabel(page), "lblDunelNameArabic", i);
        names->addWidget(lblDunelName[i], i, 0);
        names->addWidget(lblDunelNameArabic[i], i, 1);
    }
    // The empty third column takes all spare width, so the two name columns stay packed to the
    // leading side.
    names->setColumnStretch(2, 1);

    TavorinMainQiblaLabel = Named(new QLabel(QStringLiteral("Qibla:"), page), "TavorinMainQiblaLabel");
    // The placeholder bearing lasts until Qibla_Form_Load copies lblQibla's computed text into
    // this label.
    TavorinMainQiblaDirectionLabel = Named(new QLabel(QStringLiteral("180 Degrees 00 Minutes East From North"), page),
                                           "TavorinMainQiblaDirectionLabel");
    // The direction's own text begins with the word Qibla: the caption in front would say it twice.
    TavorinMainQiblaLabel->setVisible(false);
    auto qibla = new QHBoxLayout;
    qibla->addWidget(TavorinMainQiblaLabel);
    // The direction label takes the rest of the row. Its caption is hidden anyway.
    qibla->addWidget(TavorinMainQiblaDirectionLabel, 1);

    Image5 = NewPicture(page, "Image5");
    emailUsLabel = NewLink(page, "emailUsLabel", "E-mail us");
    auto mail = new QHBoxLayout;
    mail->addWidget(Image5);
    mail->addWidget(emailUsLabel, 1);

    // Only cmdAthan and cmdSettings get tool tips here. cmdQibla's also comes from NewButton, and
    // start-up enables or disables cmdAthan and cmdQibla from the applied settings.
    cmdAthan = NewButton(page, "cmdAthan", "Athan", "Listen to Athan");
    cmdSettings = NewButton(page, "cmdSettings", "Settings", "Change program settings");
    cmdQibla = NewButton(page, "cmdQibla", "Qibla", "See Qibla Direction");
    auto buttons = new QHBoxLayout;
    // The stretch before the buttons pushes them to the trailing edge.
    buttons->addStretch();
    buttons->addWidget(cmdAthan);
    buttons->addWidget(cmdSettings);
    buttons->addWidget(cmdQibla);

    auto layout = new QVBoxLayout(page);
    layout->addWidget(lblCityName);
    layout->addLayout(names);
    layout->addLayout(qibla);
    // The stretch sits between the content and the mail row, so the mail link and the buttons stay
    // at the bottom of the page.
    layout->addStretch();
    layout->addLayout(mail);
    layout->addLayout(buttons);
    return page;
}

// The caption and tip arrays have four entries so that they index like optAthanType, whose options
// run from 1 to 3. Entry 0 is empty and never used.
QWidget* TavorinMainForm::BuildAthanPage() {
    auto page = new QWidget;
    frmAthanType = Named(new QGroupBox(QStringLiteral("Athan Type"), page), "frmAthanType");
    const char* captions[4] = {"", "Mute", "Buzzard", "Sound"};
    const char* tips[4] = {"", "Mute Athan for prayers", "Buzzard sound for prayer times", "Athan sound for prayers time"};
    auto athan = new QHBoxLayout(frmAthanType);
    // Only options 1 to 3 are created, so optAthanType[0] gets no button here. Option 3, Sound, is
    // the one EnableAthanCommands switches.
    for (int i = 1; i <= 3; ++i) {
        optAthanType[i] = Named(new QRadioButton(QString::fromLatin1(captions[i]), frmAthanType), "optAthanType", i);
        optAthanType[i]->setToolTip(QString::fromLatin1(tips[i]));
        athan->addWidget(optAthanType[i]);
    }

    frmAlarm = Named(new QGroupBox(QStringLiteral("Alarm"), page), "frmAlarm");
    chkAlarm = Named(new QCheckBox(QStringLiteral("Activate / Deactivate"), frmAlarm), "chkAlarm");
    lblAlarmActive = Named(new SkinLabel(QStringLiteral("Alarm Active"), frmAlarm), "lblAlarmActive");
    lblAlarmAt = Named(new SkinLabel(QStringLiteral("Alarm Time"), frmAlarm), "lblAlarmAt");
    // The range 0 to kAlarmSteps - 1 gives the bar kAlarmSteps positions.
    hsAlarm = NewBar(frmAlarm, "hsAlarm", 0, kAlarmSteps - 1, 12, kBarWidth);
    lblAlarm = Named(new SkinLabel(frmAlarm), "lblAlarm");
    // lblAlarm starts without text. The minimum width of 90 keeps its column open before any alarm
    // time is shown.
    lblAlarm->setMinimumWidth(90);
    // The box starts unticked: the controls it switches start disabled.
    for (QWidget* control : std::initializer_list<QWidget*>{hsAlarm, lblAlarmAt, lblAlarm}) control->setEnabled(false);
    // Row 0 holds the tick box, with the active label spanning columns 1 and 2. Row 1 holds the
    // caption, the bar and its value. Column 1 stretches, so only the bar widens with the window.
    auto alarm = new QGridLayout(frmAlarm);
    alarm->addWidget(chkAlarm, 0, 0);
    alarm->addWidget(lblAlarmActive, 0, 1, 1, 2);
    alarm->addWidget(lblAlarmAt, 1, 0);
    alarm->addWidget(hsAlarm, 1, 1);
    alarm->addWidget(lblAlarm, 1, 2);
    alarm->setColumnStretch(1, 1);

    // Help has no tool tip, and the stretch before it keeps it at the trailing edge.
    AthanSettingHelp = NewButton(page, "AthanSettingHelp", "Help");
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AthanSettingHelp);

    auto layout = new QVBoxLayout(page);
    layout->addWidget(frmAthanType);
    layout->addWidget(frmAlarm);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

// The compass picture is fixed at 200 by 200. Qibla_Form_Paint sizes its pixmap from this widget
// times the device pixel ratio, so this size is also the drawing size.
QWidget* TavorinMainForm::BuildQiblaPage() {
    auto page = new QWidget;
    QiblaPicture = Named(new QLabel(page), "QiblaPicture");
    QiblaPicture->setFixedSize(200, 200);
    lblNorth = Named(new QLabel(QStringLiteral("North"), page), "lblNorth");
    lblEast = Named(new QLabel(QStringLiteral("East"), page), "lblEast");
    lblSouth = Named(new QLabel(QStringLiteral("South"), page), "lblSouth");
    lblWest = Named(new QLabel(QStringLiteral("West"), page), "lblWest");
    // The placeholder bearing is replaced by Qibla_Form_Load with the text from the last
    // computation.
    lblQibla = Named(new QLabel(QStringLiteral("180 Degrees 00 Minutes East From North"), page), "lblQibla");
    lblQibla->setAlignment(Qt::AlignCenter);
    lblQibla->setWordWrap(true);
    QiblaHelpButton = NewButton(page, "QiblaHelpButton", "Help");
    QiblaForm = NewButton(page, "QiblaForm", "Qibla Full View");

    // A compass keeps east on the right whatever the direction of the writing.
    auto compass = new QWidget(page);
    compass->setLayoutDirection(Qt::LeftToRight);
    auto grid = new QGridLayout(compass);
    // The picture sits in the centre cell of a 3 by 3 grid. Each direction label is aligned
    // towards the picture, so the labels hug its edges.
    grid->addWidget(lblNorth, 0, 1, Qt::AlignHCenter | Qt::AlignBottom);
    grid->addWidget(lblWest, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(QiblaPicture, 1, 1);
    grid->addWidget(lblEast, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(lblSouth, 2, 1, Qt::AlignHCenter | Qt::AlignTop);

    // Stretches on both sides centre the compass, which keeps its size instead of spreading across
    // the page.
    auto centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(compass);
    centred->addStretch();
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(QiblaHelpButton);
    buttons->addWidget(QiblaForm);

    auto layout = new QVBoxLayout(page);
    layout->addLayout(centred);
    layout->addWidget(lblQibla);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

// angleBlock is created before the page, because the daylight layout, the angle frames and
// frmFajrDepr and Frame3 used below all come from it. Its parent is the window, not the page.
QWidget* TavorinMainForm::BuildSettingsPage() {
    angleBlock = new AngleDaylightBlock(this, kBarWidth, false);
    auto page = new QWidget;
    // F1 on any control of this page opens the settings topic.
    page->setProperty("HelpContextID", kSettingsHelpContext);

    frmCity = Named(new QGroupBox(QStringLiteral("City Information"), page), "frmCity");
    // The city label is bold and wraps, so long place names stay inside the group box.
    lblCity = Named(new SkinLabel(frmCity), "lblCity");
    lblCity->setWordWrap(true);
    QFont bold = lblCity->font();
    bold.setBold(true);
    lblCity->setFont(bold);
    lblLocationLat = Named(new SkinLabel(frmCity), "lblLocationLat");
    lblLocationLon = Named(new SkinLabel(frmCity), "lblLocationLon");
    lblTimeZone = Named(new SkinLabel(frmCity), "lblTimeZone");
    // NewZoneBox gives the caption and the zone box together, and they share one row with the
    // Change City button.
    const ZoneBoxControls zoneBox = NewZoneBox(frmCity);
    lblGMT = zoneBox.caption;
    txtTimeZone = zoneBox.box;
    // This text shows only until something writes the box, for example through ShowZoneText.
    txtTimeZone->setText(QStringLiteral("-11.33"));
    cmdChangeCity = NewButton(frmCity, "cmdChangeCity", "Change City");
    auto zone = new QHBoxLayout;
    zone->addWidget(lblGMT);
    zone->addWidget(txtTimeZone);
    zone->addStretch();
    zone->addWidget(cmdChangeCity);
    auto city = new QVBoxLayout(frmCity);
    city->addWidget(lblCity);
    city->addWidget(lblLocationLat);
    city->addWidget(lblLocationLon);
    city->addWidget(lblTimeZone);
    city->addLayout(zone);

    frmDayLT = Named(new QGroupBox(QStringLiteral("Daylight Savings"), page), "frmDayLT");
    // The daylight controls and their layout come from angleBlock, built with frmDayLT as the
    // parent.
    frmDayLT->setLayout(angleBlock->BuildDaylightSaving(frmDayLT));

    frmAsrRatio = Named(new QGroupBox(QStringLiteral("Asr Ratio"), page), "frmAsrRatio");
    auto asr = new QVBoxLayout(frmAsrRatio);
    // Entry 0 of asrTips is empty, so that the tips index like optAsrRatio's options 1 and 2.
    // Those options are captioned with their own numbers.
    const char* asrTips[3] = {"", "Shafaii Asr Ratio", "Hanafi Asr Ratio"};
    for (int i = 1; i <= 2; ++i) {
        optAsrRatio[i] = Named(new QRadioButton(QString::number(i), frmAsrRatio), "optAsrRatio", i);
        optAsrRatio[i]->setToolTip(QString::fromLatin1(asrTips[i]));
        asr->addWidget(optAsrRatio[i]);
    }


    // This call comes before the right column adds angleBlock->frmFajrDepr and angleBlock->Frame3.
    angleBlock->BuildAngleFrames(page);

    frmQiblaMethod = Named(new QGroupBox(QStringLiteral("Qibla"), page), "frmQiblaMethod");
    auto method = new QVBoxLayout(frmQiblaMethod);
    // Only options 1 and 2 of optQiblaMethod are created, matching the Asr options.
    for (int i = 1; i <= 2; ++i) {
        optQiblaMethod[i] =
            Named(new QRadioButton(QStringLiteral("Qibla Method %1").arg(i), frmQiblaMethod), "optQiblaMethod", i);
        method->addWidget(optQiblaMethod[i]);
    }

    lstLanguage = Named(new QListWidget(page), "lstLanguage");
    // Rows follow the order of kTextTableLanguages, so a row number passed to SelectLanguageRow is
    // an index into that table.
    for (const char* language : kTextTableLanguages) lstLanguage->addItem(QString::fromLatin1(language));
    lstLanguage->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is tall enough for five rows plus its top and bottom frame. For example, rows of 16
    // pixels and a frame of 1 give 16 × 5 + 2 = 82 pixels.
    lstLanguage->setFixedHeight(lstLanguage->sizeHintForRow(0) * 5 + 2 * lstLanguage->frameWidth());

    Frame2 = Named(new QGroupBox(page), "Frame2");
    chkAddToStartup = Named(new QCheckBox(QStringLiteral("Add Tavorin to Startup"), Frame2), "chkAddToStartup");
    auto startup = new QVBoxLayout(Frame2);
    startup->addWidget(chkAddToStartup);

    SettingsHelp = NewButton(page, "SettingsHelp", "Help");
    cmdDefault = NewButton(page, "cmdDefault", "Default");
    SettingsSet = NewButton(page, "SettingsSet", "Set");
    // Setting Set as the default button makes Enter on this page press Set.
    SettingsSet->setDefault(true);

    // The Asr and Qibla groups share a row. Both columns get stretch factor 1, so they split the
    // width evenly.
    auto methods = new QHBoxLayout;
    methods->addWidget(frmAsrRatio);
    methods->addWidget(frmQiblaMethod);
    auto left = new QVBoxLayout;
    left->addWidget(frmCity);
    left->addWidget(frmDayLT);
    left->addStretch();
    auto right = new QVBoxLayout;
    right->addWidget(angleBlock->frmFajrDepr);
    right->addWidget(angleBlock->Frame3);
    right->addLayout(methods);
    auto languageAndStartup = new QHBoxLayout;
    languageAndStartup->addWidget(lstLanguage);
    // Frame2 takes the width left beside the fixed-height list, aligned to its top.
    languageAndStartup->addWidget(Frame2, 1, Qt::AlignTop);
    right->addLayout(languageAndStartup);
    right->addStretch();
    auto columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    // Help stays at the leading edge, and Default and Set are pushed to the trailing edge.
    auto buttons = new QHBoxLayout;
    buttons->addWidget(SettingsHelp);
    buttons->addStretch();
    buttons->addWidget(cmdDefault);
    buttons->addWidget(SettingsSet);

    auto layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    return page;
}

// The About page builds a picture with three link labels beside it, above the author's message
// group.
QWidget* TavorinMainForm::BuildAboutPage() {
    auto page = new QWidget;
    Image6 = NewPicture(page, "Image6");
    AboutHttpLabel = NewLink(page, "AboutHttpLabel", "Dunel on the web");
    AboutEmailLabel = NewLink(page, "AboutEmailLabel", "Write to the makers of Dunel");
    AboutByLabel = NewLink(page, "AboutByLabel", "Made by the Dunel developers");

    Frame1 = Named(new QGroupBox(QStringLiteral("Message from the Author"), page), "Frame1", 2);
    Label3 = NewLink(Frame1, "Label3",
                     "We would be glad to hear your comments and suggestions. You will find news of Dunel on our "
                     "web site.");
    // The ampersand makes A the mnemonic key of the button.
    AboutUpdateButton = NewButton(Frame1, "AboutUpdateButton", "&About Update");
    VisitWebSiteLabel = NewLink(Frame1, "VisitWebSiteLabel", "Check for a newer version of Dunel");
    // The update check's steps show here only while it runs.
    lblInternetConnect = Named(new QLabel(Frame1), "lblInternetConnect");
    lblInternetConnect->setWordWrap(true);
    lblInternetConnect->setVisible(false);
    ProgressBar1 = Named(new QProgressBar(Frame1), "ProgressBar1");
    // The bar's range runs from 0 to 10. Its text is hidden, and like lblInternetConnect it starts
    // out of sight.
    ProgressBar1->setRange(0, 10);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setVisible(false);
    // The window is the connection's context, so the lambda is dropped when the window is
    // destroyed.
    connect(VisitWebSiteLabel, &ClickLabel::clicked, this, [this] { VisitWebSiteLabel_Click(); });
    auto message = new QVBoxLayout(Frame1);
    message->addWidget(Label3);
    auto update = new QHBoxLayout;
    update->addWidget(VisitWebSiteLabel, 1);
    update->addWidget(AboutUpdateButton);
    message->addLayout(update);
    message->addWidget(lblInternetConnect);
    message->addWidget(ProgressBar1);

    auto links = new QVBoxLayout;
    links->addWidget(AboutHttpLabel);
    links->addWidget(AboutEmailLabel);
    links->addWidget(AboutByLabel);
    auto top = new QHBoxLayout;
    // The picture is aligned to the top, and the links column takes the remaining width.
    top->addWidget(Image6, 0, Qt::AlignTop);
    top->addLayout(links, 1);

    auto layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(Frame1);
    layout->addStretch();
    return page;
}

// The Contact page uses the same picture-beside-texts row as the About page, with a stretch
// keeping it at the top.
QWidget* TavorinMainForm::BuildContactPage() {
    auto page = new QWidget;
    Image2 = NewPicture(page, "Image2");
    ContactUsText = Named(new QLabel(QStringLiteral("Questions, suggestions and reports of wrong prayer times are "
                                                    "welcome."),
                                     page),
                          "ContactUsText");
    // Word wrap lets the long contact text break within the column beside the picture.
    ContactUsText->setWordWrap(true);
    // No telephone number is published: the label stays out of sight.
    ContactUsPhone = Named(new QLabel(page), "ContactUsPhone");
    ContactUsPhone->setVisible(false);
    // The e-mail link is the last of the texts beside the picture.
    ContactUsEmail = NewLink(page, "ContactUsEmail", "Write to us by e-mail");

    auto texts = new QVBoxLayout;
    texts->addWidget(ContactUsText);
    texts->addWidget(ContactUsPhone);
    texts->addWidget(ContactUsEmail);
    auto top = new QHBoxLayout;
    top->addWidget(Image2, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addStretch();
    return page;
}

}  // namespace dunel
