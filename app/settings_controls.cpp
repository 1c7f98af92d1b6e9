// The settings controls of the settings window: the reset from the applied state, the working copy shown
// in the controls, their captions and labels, and the handlers that write the working record.
#include "app/settings_window.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <cmath>

#include "app/angle_daylight_block.h"
#include "app/app_state.h"
#include "app/language_choice.h"
#include "app/main_window.h"
#include "app/place_picker.h"
#include "app/program_text.h"
#include "app/stored_file_faults.h"
#include "app/zone_box.h"
#include "data/angle_bands.h"
#include "data/coordinate_text.h"
#include "data/data_state.h"
#include "data/help.h"
#include "data/place_database.h"
#include "data/settings_files.h"
#include "data/time_zones.h"
#include "engine/angles.h"
#include "engine/engine_state.h"
#include "engine/year_table.h"
#include "platform/clock_service.h"
#include "platform/formats.h"
#include "platform/message_service.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

int16_t WorkingLanguage() { return dataState().WorkingSettings.Language; }

QString Text(int id, int16_t language) { return ProgramQText(id, language); }

// A number that may come from a damaged file, as a whole number the controls can take.
int WholeOrZero(double value) { return std::isfinite(value) && std::fabs(value) < 1e6 ? RoundHalfEven(value) : 0; }

// Selects option `index` of a control array (which runs its click handler); an index that names no
// option selects nothing.
template <std::size_t N>
void SelectOption(const std::array<QRadioButton*, N>& options, int index) {
    if (index >= 1 && index < static_cast<int>(N) && options[static_cast<std::size_t>(index)])
        options[static_cast<std::size_t>(index)]->setChecked(true);
}

// A record that was never set up names no language, athan type, Qibla method or Asr ratio: those take
// the choices of Default, so that what the user commits later computes and is announced.
void TakeDefaultsForUnsetChoices(SettingsRecord& record) {
    if (record.Language < 1 || record.Language > 6) record.Language = 1;
    if (record.AthanType < kMuteAthan || record.AthanType > kSoundAthan) record.AthanType = kSoundAthan;
    if (record.QiblaMethod < 1 || record.QiblaMethod > 2) record.QiblaMethod = 1;
    const int asr = WholeOrZero(record.AsrShadowFactor);
    if (asr < 1 || asr > 2) record.AsrShadowFactor = 1;
}

constexpr int16_t kArabicLanguage = 4;  // of the text table

// Numbers with their signs and brackets inside a right-to-left sentence keep their order and shapes,
// "( -5, -4, ...)": a left-to-right mark beside every character leaves the bidi rules nothing to turn.
QString LeftToRightRun(const QString& text) {
    constexpr QChar kMark(0x200e);
    QString run(kMark);
    for (const QChar c : text)
        if (c != kMark) run += QString(c) + kMark;
    return run;
}

}  // namespace

// The reset from the applied state, at start-up and whenever the window is closed: the edits are
// thrown away and the controls show the applied record.
void TavorinMainForm::Settings_Form_Load() {
    DataState& data = dataState();
    EngineState& engine = engineState();
    appState().CancelRequested = 0;
    engine.CalcYear = static_cast<int16_t>(Clock().Today().year());
    SetLeapFlag(engine);
    data.WorkingSettings = data.AppliedSettings;
    data.WorkingPlace = data.AppliedPlace;
    data.WorkingPlaceName = data.AppliedPlaceName;
    lblCity->SetText(QString::fromStdString(data.AppliedPlaceName));
    txtTimeZone->setText(FormatSignedHundredths(data.WorkingSettings.TimeZone));
    ShowPlaceOnSettings(data.AppliedPlace);
    LoadAnglesForLatitude(data.AppliedPlace.City.Latitude100);
    data.WorkingSettings.FajrAngle = data.AppliedSettings.FajrAngle;
    LoadWorkingSettings();
}

void TavorinMainForm::LoadWorkingSettings() {
    DataState& data = dataState();
    const double fajr = data.WorkingSettings.FajrAngle;
    const double isha = data.IshaAngle;
    const SettingsRecord before = data.WorkingSettings;
    if (const SettingsRead read = ReadWorkingSettings(); !read)
        ShowMessage("The stored settings could not be read; the window shows the applied ones.\r\n" + read.error,
                    MessageIcon::Exclamation);
    else
        RejectDamagedSettings(kWorkingSettingsFile, read, data.WorkingSettings, before,
                              "The settings window shows the applied settings instead.");
    SettingsRecord& working = data.WorkingSettings;
    TakeDefaultsForUnsetChoices(working);

    SelectOption(optAsrRatio, WholeOrZero(working.AsrShadowFactor));
    SelectOption(optAthanType, working.AthanType);
    SelectOption(optQiblaMethod, working.QiblaMethod);
    angleBlock->ShowAngles(fajr, isha);
    working.FajrAngle = fajr;
    data.IshaAngle = isha;

    angleBlock->chkDayLT->setChecked(working.DstOn == 1);
    SetDstControls();
    chkAlarm->setChecked(working.AlarmOn == 1);
    hsAlarm->setValue(working.AlarmTime);
    txtTimeZone->setEnabled(true);
    // A control that already held its value ran no handler: its label is written here.
    sub06FB();
    angleBlock->ShowIshaAngleText();
    sub06C6();
    sub071C();
    sub0690();
}

void TavorinMainForm::sub0651() {
    DataState& data = dataState();
    SettingsRecord& working = data.WorkingSettings;
    const double fajr = working.FajrAngle;
    const double isha = data.IshaAngle;
    SelectOption(optAthanType, working.AthanType);
    SelectOption(optAsrRatio, WholeOrZero(working.AsrShadowFactor));
    SelectOption(optQiblaMethod, working.QiblaMethod);
    angleBlock->ShowAngles(fajr, isha);
    working.FajrAngle = fajr;
    data.IshaAngle = isha;
    angleBlock->chkDayLT->setChecked(working.DstOn == 1);
    SetDstControls();
    chkDayLT_Click();
    chkAlarm->setChecked(working.AlarmOn == 1);
    hsAlarm->setValue(working.AlarmTime);
    chkAlarm_Click();
    sub0690();
}

void TavorinMainForm::SetDstControls() {
    angleBlock->SetDaylightSavingYear();
    const SettingsRecord& working = dataState().WorkingSettings;
    angleBlock->ShowDaylightSavingDays(working.DstBeginDay, working.DstEndDay);
}

void TavorinMainForm::ShowPlaceOnSettings(const PlaceRecord& place) {
    DataState& data = dataState();
    const int16_t language = WorkingLanguage();
    const double longitude = HundredthsToDeg(place.City.Longitude100);
    TimeZonesFromLongitude(longitude);
    lblLocationLat->SetText(QString::fromStdString(FormatLatitudeText(HundredthsToDeg(place.City.Latitude100), language)));
    lblLocationLon->SetText(QString::fromStdString(FormatLongitudeText(longitude, language)));
    const QString zones = QStringLiteral("( %1, %2, ...)").arg(data.TimeZoneLower).arg(data.TimeZoneUpper);
    lblTimeZone->SetText(Text(49, language) + u' ' + (language == kArabicLanguage ? LeftToRightRun(zones) : zones));
    // The captions are the English ones again: no kept English text is needed.
    for (QLabel* label : {static_cast<QLabel*>(lblLocationLat), static_cast<QLabel*>(lblLocationLon),
                          static_cast<QLabel*>(lblTimeZone)})
        label->setProperty(kTagProperty, QVariant());
    lblGMT->setText(Text(67, language));
}

void TavorinMainForm::SetSettingsCaptions(int16_t l) {
    const auto t = [l](int id) { return Text(id, l); };
    cmdDefault->setText(t(66));
    frmCity->setTitle(t(25) + u' ' + t(47));
    cmdChangeCity->setText(t(48) + QStringLiteral("..."));
    frmAthanType->setTitle(t(38));
    optAthanType[1]->setText(t(39));
    optAthanType[2]->setText(t(40));
    optAthanType[3]->setText(t(41));
    frmQiblaMethod->setTitle(t(75) + u' ' + t(74) + u' ' + t(68));
    optQiblaMethod[1]->setText(t(77));
    optQiblaMethod[2]->setText(t(76));
    angleBlock->frmFajrDepr->setTitle(t(42) + u' ' + t(6));
    frmAsrRatio->setTitle(t(43) + u' ' + QString::fromStdString(appState().PrayerNames[3]));
    optAsrRatio[1]->setText(QStringLiteral("1:1 ") + t(44) + u' ' + t(45));
    optAsrRatio[2]->setText(QStringLiteral("2:1 ") + t(44) + u' ' + t(46));
    frmDayLT->setTitle(t(34) + u' ' + t(47));
    angleBlock->lblDayLT->SetText(t(50) + u' ' + t(34));
    angleBlock->lblBeginAt->SetText(t(32));
    angleBlock->lblEndAT->SetText(t(33));
    frmAlarm->setTitle(t(53) + u' ' + t(47));
    lblAlarmActive->SetText(t(51) + u' ' + t(53));
    lblAlarmAt->SetText(t(52));
}

void TavorinMainForm::sub06FB() { angleBlock->ShowFajrAngleText(); }

void TavorinMainForm::sub0690() {
    lblAlarm->SetText(FormatTimeOfDay(dataState().WorkingSettings.AlarmTime / double(kAlarmSteps), TimeFormat::MediumTime));
}

void TavorinMainForm::sub06C6() { angleBlock->ShowBeginDayText(); }

void TavorinMainForm::sub071C() { angleBlock->ShowEndDayText(); }

void TavorinMainForm::sub0602() { angleBlock->EnableDaylightSavingDays(); }

void TavorinMainForm::sub05CD() {
    const bool on = dataState().WorkingSettings.AlarmOn == 1;
    for (QWidget* control : std::initializer_list<QWidget*>{hsAlarm, lblAlarmAt, lblAlarm}) control->setEnabled(on);
}

void TavorinMainForm::SetAngleRanges(int min, int max) { angleBlock->SetAngleRanges(min, max); }

void TavorinMainForm::hsDepr_Change() { angleBlock->FajrAngleMoved(); }

void TavorinMainForm::hsDepr1_Change() { hsDepr_Change(); }

void TavorinMainForm::hsDepr2_Change() { angleBlock->IshaAngleMoved(); }

void TavorinMainForm::hsDepr21_Change() { hsDepr2_Change(); }

void TavorinMainForm::hsBegin_Change() { angleBlock->BeginDayMoved(); }

void TavorinMainForm::hsBegin_Scroll() { hsBegin_Change(); }

void TavorinMainForm::hsEnd_Change() { angleBlock->EndDayMoved(); }

void TavorinMainForm::hsEnd_Scroll() { hsEnd_Change(); }

void TavorinMainForm::hsAlarm_Change() {
    dataState().WorkingSettings.AlarmTime = static_cast<int16_t>(hsAlarm->value());
    sub0690();
}

void TavorinMainForm::hsAlarm_Scroll() { hsAlarm_Change(); }

void TavorinMainForm::chkDayLT_Click() { angleBlock->DaylightSavingToggled(); }

void TavorinMainForm::chkAlarm_Click() {
    dataState().WorkingSettings.AlarmOn = chkAlarm->isChecked() ? 1 : 0;
    sub05CD();
}

void TavorinMainForm::optAthanType_Click(int Index) { dataState().WorkingSettings.AthanType = static_cast<int16_t>(Index); }

void TavorinMainForm::optAsrRatio_Click(int Index) { dataState().WorkingSettings.AsrShadowFactor = Index; }

void TavorinMainForm::optQiblaMethod_Click(int Index) {
    dataState().WorkingSettings.QiblaMethod = static_cast<int16_t>(Index);
}

void TavorinMainForm::lstLanguage_Click() {
    const QList<QListWidgetItem*> selected = lstLanguage->selectedItems();
    if (selected.isEmpty()) return;
    SettingsRecord& working = dataState().WorkingSettings;
    working.Language = static_cast<int16_t>(lstLanguage->row(selected.first()) + 1);
    SetSettingsCaptions(working.Language);
    sub06FB();
    HelpContextID = working.Language * 1000 + 200;
    ChooseProgramLanguage(selected.first()->text());
}

void TavorinMainForm::SettingsHelp_Click() { ShowHelpContext(kSettingsHelpContext); }

void TavorinMainForm::txtTimeZone_Change() {
    if (!txtTimeZone->text().trimmed().isEmpty()) SettingsSet->setEnabled(true);
}

void TavorinMainForm::txtTimeZone_GotFocus() { SavedTimeZoneText = txtTimeZone->text(); }

// The box refuses a wrong key itself (GuardZoneBox), so what it holds is what the user typed, on the way
// to a zone or a zone; Set checks it whole. Only a text no typing could give brings back the text of
// the last focus.
void TavorinMainForm::txtTimeZone_KeyUp() {
    if (ZoneTextWhileTyping(txtTimeZone->text()) == QValidator::Invalid) txtTimeZone->setText(SavedTimeZoneText);
}

void TavorinMainForm::cmdChangeCity_Click() {
    PickerOpening opening;
    opening.justSelect = false;
    opening.progressBox = true;
    if (!OpenPlacePicker(opening)) setEnabled(true);
    if (QString::fromStdString(dataState().LanguageName).toLower() == QLatin1String("arabic")) Translate();
}

// The Arabic coordinate and zone captions, worked out from the English ones, which the labels keep as
// their tag for the readers of the place (a second translation starts again from them).
void TavorinMainForm::Translate() {
    const auto english = [](const QLabel* label) {
        const QVariant tag = label->property(kTagProperty);
        return tag.isValid() && !tag.toString().isEmpty() ? tag.toString() : label->text();
    };
    const int16_t language = WorkingLanguage();
    const auto isWord = [language](const QString& word, const char* english, int textId) {
        const QString w = word.toLower();
        return w == QLatin1String(english) || w == Text(textId, language).toLower();
    };
    const auto coordinate = [&](SkinLabel* label, const QString& prefix, const char* positive, int positiveText,
                                const QString& positiveWord, const QString& negativeWord) {
        const QString caption = english(label);
        const QStringList w = caption.split(u' ');
        if (w.size() < 6) return;
        const QString hemisphere = isWord(w[5], positive, positiveText) ? positiveWord : negativeWord;
        label->setProperty(kTagProperty, caption);
        label->SetText(prefix + w[1] + QStringLiteral(" درجة ") + w[3] + QStringLiteral(" دقيقة ") + hemisphere);
    };
    coordinate(lblLocationLat, QStringLiteral("د.عرض: "), "north", 12, QStringLiteral(" شمال"), QStringLiteral(" جنوب"));
    coordinate(lblLocationLon, QStringLiteral("خ.طول: "), "east", 13, QStringLiteral(" شرق"), QStringLiteral(" غرب"));

    const QString zone = english(lblTimeZone);
    const qsizetype bracket = zone.indexOf(u'(');
    lblTimeZone->setProperty(kTagProperty, zone);
    // The zones keep their left-to-right order and their signs inside the Arabic sentence.
    lblTimeZone->SetText(QStringLiteral("المنطقة الزمنية ") + (bracket >= 0 ? LeftToRightRun(zone.mid(bracket)) : QString()));
}

}  // namespace dunel
