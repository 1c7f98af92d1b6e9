// The settings window's operations for the other windows: the wizard, the picker, the display refresh,
// the athan-file check and the tool windows change this window only through these.
#include "app/settings_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include "app/angle_daylight_block.h"
#include "app/main_window.h"
#include "app/registry_number.h"
#include "data/cregister.h"
#include "data/data_state.h"
#include "platform/skin_label.h"

namespace dunel {

// The name written here is what PlaceNameText reads back, because both go through lblCity.
void TavorinMainForm::ShowPlaceName(const QString& name) { lblCity->SetText(name); }

// ZoneText reads back what this writes, so the zone box holds the one zone text the other windows
// exchange.
void TavorinMainForm::ShowZoneText(const QString& text) { txtTimeZone->setText(text); }

void TavorinMainForm::FocusZoneBox() { txtTimeZone->setFocus(); }

// Each string goes to its own label, so the order of the parameters does not matter.
void TavorinMainForm::ShowPlaceTexts(const QString& latitude, const QString& longitude, const QString& zones) {
    lblTimeZone->SetText(zones);
    lblLocationLat->SetText(latitude);
    lblLocationLon->SetText(longitude);
}

// Only the first depression bar of angleBlock changes. SetIshaDegrees drives the second bar,
// hsDepr2.
void TavorinMainForm::SetFajrDegrees(int degrees) { angleBlock->hsDepr->setValue(degrees); }

void TavorinMainForm::SetIshaDegrees(int degrees) { angleBlock->hsDepr2->setValue(degrees); }

void TavorinMainForm::TakeAnglesAndPeriodFrom(const AngleDaylightBlock& from) { angleBlock->TakeAllFrom(from); }

void TavorinMainForm::ApplyEgyptPreset() { angleBlock->ApplyEgyptPreset(); }

// The Sound choice is option 3 of optAthanType. It is switched together with both athan menu
// entries, so the sound cannot be chosen when none is playable.
void TavorinMainForm::EnableAthanCommands(bool playable) {
    mnuAthan->setEnabled(playable);
    mainMnuAthan->setEnabled(playable);
    optAthanType[3]->setEnabled(playable);
}

// The blocker silences lstLanguage's signals until it leaves scope. Selecting a row from here
// therefore runs none of the handlers a user's pick would run.
void TavorinMainForm::SelectLanguageRow(int row) {
    const QSignalBlocker quiet(lstLanguage);
    lstLanguage->setCurrentRow(row);
}

// prayer indexes lblDunelName directly, so it must be 0 to 5, the six labels the prayer page
// creates.
void TavorinMainForm::ShowPrayerName(int prayer, const QString& name) { lblDunelName[prayer]->setText(name); }

void TavorinMainForm::ShowCityHeading(const QString& heading) { lblCityName->setText(heading); }

// The update timer is found by object name. When none exists, findChild gives null and only Timer1
// stops.
void TavorinMainForm::StopTimers() {
    Timer1->stop();
    if (auto update = findChild<QTimer*>(QStringLiteral("UpdateCheckTimer"))) update->stop();
}

void TavorinMainForm::ShowCaption(const QString& caption) { setWindowTitle(caption); }

void TavorinMainForm::EnableQiblaCommand(bool enabled) { cmdQibla->setEnabled(enabled); }

void TavorinMainForm::EnableAthanButton(bool enabled) { cmdAthan->setEnabled(enabled); }

// The window is enabled first: isEnabled would otherwise report false and activation would be
// skipped.
void TavorinMainForm::ReturnFromTool() {
    setEnabled(true);
    if (isVisible() && isEnabled()) activateWindow();
}

// Settings_Form_Load runs first, then the main window's place name and the Qibla page are
// refreshed. The Isha angle read from the registry falls back to "-1" when the value is absent.
void TavorinMainForm::ShowAppliedSettings() {
    Settings_Form_Load();
    // A place picked and not set no longer shows on the main window either.
    if (frmMain* main = Forms::Loaded<frmMain>())
        main->ShowPlaceName(QString::fromStdString(dataState().AppliedPlaceName));
    Qibla_Form_Load();
    // The stored Isha angle is the applied one: only a commit that computed writes it.
    const std::string isha = CRegister().REGGetSetting(HKEY_LOCAL_MACHINE, SettingsSection(), "Isha Dep Angle", "-1");
    dataState().IshaAngle = RegistryNumber(isha);
    sub0651();
}

QString TavorinMainForm::PlaceNameText() const { return lblCity->Text(); }

QString TavorinMainForm::ZoneText() const { return txtTimeZone->text(); }

namespace {

// For any language other than Arabic, compared case-insensitively, the shown text is already
// English. For Arabic the English caption comes from the tag property, or from the label's own
// text when the tag is empty.
QString EnglishCaption(const QLabel* label) {
    if (QString::fromStdString(dataState().LanguageName).toLower() != QLatin1String("arabic")) return label->text();
    const QString tag = label->property(kTagProperty).toString();
    return tag.isEmpty() ? label->text() : tag;
}

}  // namespace

QString TavorinMainForm::EnglishLatitudeCaption() const { return EnglishCaption(lblLocationLat); }

QString TavorinMainForm::EnglishLongitudeCaption() const { return EnglishCaption(lblLocationLon); }

}  // namespace dunel
