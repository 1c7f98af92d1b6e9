// The settings window's controls: what they show of the working record, what their handlers write, the
// time-zone box's guard, closing, the Arabic captions and the window's translation.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>

#include "app/engine_binding.h"
#include "app/place_picker.h"
#include "app/program_text.h"
#include "app/tests/program_fixture.h"
#include "app/tests/settings_steps.h"
#include "app/wizard.h"
#include "data/language_pack.h"
#include "platform/forms.h"
#include "platform/ini_file.h"
#include "platform/skin_label.h"

namespace dunel {
namespace {

using testing::CairoSettings;
using testing::ProgramTest;
using testing::ReadWorking;

// Builds the expected angle caption: the number, a space, and program text 16 in the given
// language.
QString Degrees(const char* number, int language = 1) { return QString::fromLatin1(number) + u' ' + ProgramQText(16, language); }

class SettingsWindowTest : public ProgramTest {
protected:
    // Starts the program on the given record, Cairo's by default, and returns the settings window.
    // Tests then edit its controls and the working record directly.
    TavorinMainForm& StartSettings(const SettingsRecord& settings = CairoSettings()) {
        PrepareSetUpProgram(settings);
        Start();
        return Forms::TavorinMainForm();
    }
};

TEST_F(SettingsWindowTest, AnAngleShowsAsWholeDegreesAndQuartersAndComesBackFromThem) {
    TavorinMainForm& s = StartSettings();
    SettingsRecord& working = dataState().WorkingSettings;
    const struct {
        double angle;
        int degrees;
        int quarters;
        const char* text;
    } cases[] = {{18.75, 18, 3, "18.75"}, {19.5, 19, 2, "19.5"}, {12, 12, 0, "12"}, {10.25, 10, 1, "10.25"}};
    // An angle splits into whole degrees on one slider and quarters on the other: 18.75 gives 18
    // and 3, and 10.25 gives 10 and 1. Moving either slider writes degrees + quarters × 0.25 back
    // to the working Fajr angle.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        working.FajrAngle = c.angle;
        s.LoadWorkingSettings();
        EXPECT_EQ(s.angleBlock->hsDepr->value(), c.degrees);
        EXPECT_EQ(s.angleBlock->hsDepr1->value(), c.quarters);
        EXPECT_EQ(s.angleBlock->lblDepr->Text(), Degrees(c.text));
        // (quarters + 1) % 4 always differs from the current quarter, with 3 wrapping to 0, so the
        // slider's handler runs and the angle must change.
        s.angleBlock->hsDepr1->setValue((c.quarters + 1) % 4);
        EXPECT_NE(working.FajrAngle, c.angle);
        s.angleBlock->hsDepr1->setValue(c.quarters);
        EXPECT_EQ(working.FajrAngle, c.angle);
        s.angleBlock->hsDepr->setValue(c.degrees + 1);
        EXPECT_EQ(working.FajrAngle, c.angle + 1);
        s.angleBlock->hsDepr->setValue(c.degrees);
        EXPECT_EQ(working.FajrAngle, c.angle);
        EXPECT_EQ(s.angleBlock->lblDepr->Text(), Degrees(c.text));
    }
}

// LoadWorkingSettings takes the stored Settings.DAT record but keeps the Fajr angle held in memory
// and the separate Isha angle. So 18.75 and 16.25 survive, while the stored 12 is dropped.
TEST_F(SettingsWindowTest, LoadingTheStoredCopyKeepsBothAnglesAndTakesEverythingElse) {
    TavorinMainForm& s = StartSettings();
    SettingsRecord stored = CairoSettings();
    stored.FajrAngle = 12;
    stored.AsrShadowFactor = 2;
    stored.AthanType = 2;
    stored.QiblaMethod = 2;
    stored.Language = 3;
    stored.DstOn = 1;
    stored.DstBeginDay = 100;
    stored.DstEndDay = 280;
    stored.AlarmOn = 0;
    stored.AlarmTime = 100;
    stored.TimeZone = 3;
    ASSERT_TRUE(WriteWorkingSettings(ProgramFolder(), stored));
    DataState& data = dataState();
    data.WorkingSettings.FajrAngle = 18.75;
    data.IshaAngle = 16.25;

    s.LoadWorkingSettings();
    SettingsRecord expected = stored;
    expected.FajrAngle = 18.75;
    EXPECT_EQ(data.WorkingSettings, expected);
    EXPECT_EQ(data.IshaAngle, 16.25);
    EXPECT_EQ(s.angleBlock->hsDepr->value(), 18);
    EXPECT_EQ(s.angleBlock->hsDepr1->value(), 3);
    EXPECT_EQ(s.angleBlock->hsDepr2->value(), 16);
    EXPECT_EQ(s.angleBlock->hsDepr21->value(), 1);
    EXPECT_TRUE(s.optAsrRatio[2]->isChecked());
    EXPECT_TRUE(s.optAthanType[2]->isChecked());
    EXPECT_TRUE(s.optQiblaMethod[2]->isChecked());
    EXPECT_TRUE(s.angleBlock->chkDayLT->isChecked());
    EXPECT_TRUE(s.angleBlock->hsBegin->isEnabled());
    // Day sliders show the day minus one, so stored days 100 and 280 give 99 and 279. Alarm off
    // disables its slider, and step 100 is 500 minutes, 08:20 AM.
    EXPECT_EQ(s.angleBlock->hsBegin->value(), 99);
    EXPECT_EQ(s.angleBlock->hsEnd->value(), 279);
    EXPECT_FALSE(s.chkAlarm->isChecked());
    EXPECT_FALSE(s.hsAlarm->isEnabled());
    EXPECT_EQ(s.hsAlarm->value(), 100);
    EXPECT_EQ(s.lblAlarm->Text(), "08:20 AM");
    EXPECT_TRUE(s.txtTimeZone->isEnabled());
}

// A record that was never set up names no language, athan type, method or Asr ratio: the defaults of
// Default stand in, so that the first commit computes and is announced at the next start.
TEST_F(SettingsWindowTest, ARecordNeverSetUpTakesTheDefaultChoices) {
    // The record is blank apart from city and alarm time. Its unset language, athan type, Qibla
    // method and Asr ratio come back as 1, 3, 1 and 1, the values Default sets, while the alarm
    // time of 40 is kept.
    TavorinMainForm& s = StartSettings();
    SettingsRecord blank;
    blank.CityId = CairoSettings().CityId;
    blank.AlarmTime = 40;
    ASSERT_TRUE(WriteWorkingSettings(ProgramFolder(), blank));
    s.LoadWorkingSettings();
    const SettingsRecord& working = dataState().WorkingSettings;
    EXPECT_EQ(working.Language, 1);
    EXPECT_EQ(working.AthanType, 3);
    EXPECT_EQ(working.QiblaMethod, 1);
    EXPECT_EQ(working.AsrShadowFactor, 1);
    EXPECT_EQ(working.AlarmTime, 40);
    EXPECT_TRUE(s.optAthanType[3]->isChecked());
    EXPECT_TRUE(s.optAsrRatio[1]->isChecked());
}

TEST_F(SettingsWindowTest, AlarmAndDaylightSavingLabels) {
    TavorinMainForm& s = StartSettings();
    SettingsRecord& working = dataState().WorkingSettings;
    // The alarm is switched on so its slider is live. Each step is five minutes from midnight: 78
    // × 5 = 390 minutes is 06:30 AM, and 287 is 11:55 PM.
    s.chkAlarm->setChecked(true);
    const struct {
        int step;
        const char* text;
    } alarms[] = {{0, "12:00 AM"}, {78, "06:30 AM"}, {287, "11:55 PM"}};
    for (const auto& a : alarms) {
        // A different value is set first because the slider's handler runs only on a change; for
        // step 0 the detour goes through 1.
        s.hsAlarm->setValue(a.step == 0 ? 1 : 0);
        s.hsAlarm->setValue(a.step);
        EXPECT_EQ(working.AlarmTime, a.step);
        EXPECT_EQ(s.lblAlarm->Text(), a.text) << a.step;
    }

    const struct {
        QDate today;
        int16_t day;
        int maximum;
        const char* text;
    } days[] = {{QDate(2026, 3, 10), 1, 364, "Thursday, January 1, 2026"},
                {QDate(2026, 3, 10), 365, 364, "Thursday, December 31, 2026"},
                {QDate(2028, 3, 10), 366, 365, "Sunday, December 31, 2028"}};
    // The clock's year sets the day sliders' range: 2026 has 365 days, so the maximum is 364, and
    // the leap year 2028 allows 365. Settings_Form_Load rereads the year before SetDstControls
    // puts the stored day minus one on both bars.
    for (const auto& d : days) {
        clock.Set(QDateTime(d.today, QTime(12, 0)));
        s.Settings_Form_Load();
        working.DstBeginDay = d.day;
        working.DstEndDay = d.day;
        s.SetDstControls();
        EXPECT_EQ(s.angleBlock->hsBegin->maximum(), d.maximum);
        EXPECT_EQ(s.angleBlock->hsEnd->maximum(), d.maximum);
        EXPECT_EQ(s.angleBlock->hsBegin->pageStep(), 30);
        EXPECT_EQ(s.angleBlock->hsBegin->value(), d.day - 1);
        EXPECT_EQ(s.angleBlock->hsEnd->value(), d.day - 1);
        EXPECT_EQ(working.DstBeginDay, d.day);
        // Both date labels are checked after sub06C6 and sub071C have run. Day 1 and day 365 of
        // 2026 and day 366 of 2028 each show their full weekday and date.
        s.sub06C6();
        s.sub071C();
        EXPECT_EQ(s.angleBlock->lblBegin->Text(), d.text);
        EXPECT_EQ(s.angleBlock->lblEnd->Text(), d.text);
    }
    // Moving a bar writes its day and its date.
    s.angleBlock->hsBegin->setValue(31);
    EXPECT_EQ(working.DstBeginDay, 32);
    EXPECT_EQ(s.angleBlock->lblBegin->Text(), "Tuesday, February 1, 2028");
}

// Setting a control from code runs its handler as the user's click or move does, and an unchanged
// value runs nothing.
TEST_F(SettingsWindowTest, ControlsSetFromCodeRunTheirHandlersOnlyOnAChange) {
    TavorinMainForm& s = StartSettings();
    SettingsRecord& working = dataState().WorkingSettings;
    // Each control below starts away from the value being set, so every handler fires. Turning
    // daylight saving on enables its six begin and end controls; turning the alarm off writes 0
    // and disables its slider.
    ASSERT_FALSE(s.angleBlock->chkDayLT->isChecked());
    s.angleBlock->chkDayLT->setChecked(true);
    EXPECT_EQ(working.DstOn, 1);
    for (QWidget* control : std::initializer_list<QWidget*>{s.angleBlock->hsBegin, s.angleBlock->lblBeginAt, s.angleBlock->lblBegin, s.angleBlock->hsEnd, s.angleBlock->lblEndAT, s.angleBlock->lblEnd})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    s.chkAlarm->setChecked(false);
    EXPECT_EQ(working.AlarmOn, 0);
    EXPECT_FALSE(s.hsAlarm->isEnabled());

    // The marker text shows that setting the alarm slider to its own value runs no handler, since
    // the label is not rewritten.
    s.lblAlarm->SetText(QStringLiteral("untouched"));
    s.hsAlarm->setValue(s.hsAlarm->value());
    EXPECT_EQ(s.lblAlarm->Text(), "untouched");
    s.optAthanType[1]->setChecked(true);
    EXPECT_EQ(working.AthanType, 1);
    s.optAsrRatio[2]->setChecked(true);
    EXPECT_EQ(working.AsrShadowFactor, 2);
    s.optQiblaMethod[2]->setChecked(true);
    EXPECT_EQ(working.QiblaMethod, 2);
    // Isha degrees 15 and quarter 1 make 15.25, both in the separate Isha angle and in its
    // caption.
    s.angleBlock->hsDepr2->setValue(15);
    s.angleBlock->hsDepr21->setValue(1);
    EXPECT_EQ(dataState().IshaAngle, 15.25);
    EXPECT_EQ(s.angleBlock->lblDepr1->Text(), Degrees("15.25"));
}

TEST_F(SettingsWindowTest, TheFourthLanguageSetsLanguage4TheCaptionsAndHelpContext4200) {
    TavorinMainForm& s = StartSettings();
    EXPECT_TRUE(s.lstLanguage->selectedItems().isEmpty());  // nothing shows the stored language
    // Row 3 of the language list is language 4, row plus one. Choosing it sets help context 4200
    // and rebuilds the captions from that language's program texts, including the third prayer
    // name in the Asr frame's title.
    s.lstLanguage->setCurrentRow(3);
    EXPECT_EQ(dataState().WorkingSettings.Language, 4);
    EXPECT_EQ(s.HelpContextID, 4200);
    EXPECT_EQ(s.frmAthanType->title(), ProgramQText(38, 4));
    EXPECT_EQ(s.frmCity->title(), ProgramQText(25, 4) + u' ' + ProgramQText(47, 4));
    EXPECT_EQ(s.cmdChangeCity->text(), ProgramQText(48, 4) + "...");
    EXPECT_EQ(s.optAsrRatio[2]->text(), "2:1 " + ProgramQText(44, 4) + u' ' + ProgramQText(46, 4));
    EXPECT_EQ(s.frmAsrRatio->title(), ProgramQText(43, 4) + u' ' + QString::fromStdString(appState().PrayerNames[3]));
    EXPECT_EQ(s.angleBlock->lblDepr->Text(), Degrees("19.5", 4));
}

// A text no typing could give (set from elsewhere) goes back to the box's text at the last focus; what
// is on the way to a zone stays (the typing itself is in new_user_test.cpp).
TEST_F(SettingsWindowTest, TheZoneBoxGoesBackToItsTextAtTheFocusOnlyForATextNoTypingGives) {
    TavorinMainForm& s = StartSettings();
    s.txtTimeZone->setText("+3.00");
    // Getting focus records "+3.00" as the text to go back to. In the table, numbers up to 12.5 on
    // either side stay, as do the partial inputs "", "-" and "+". Values 13 and -12.6, letters and
    // an exponent form all return to "+3.00".
    s.txtTimeZone_GotFocus();
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"12.5", "12.5"}, {"+3", "+3"}, {"-12.4", "-12.4"}, {"13", "+3.00"},  {"-12.6", "+3.00"},
                 {"abc", "+3.00"}, {"", ""},        {"-", "-"},           {"+", "+"},     {"1e9", "+3.00"}};
    for (const auto& c : cases) {
        s.txtTimeZone->setText(c.typed);
        s.txtTimeZone_KeyUp();
        EXPECT_EQ(s.txtTimeZone->text(), c.kept) << c.typed;
    }
    // A text that is not empty enables Set; the moon code reads the box as it stands.
    s.SettingsSet->setEnabled(false);
    // Setting non-empty text from code, without typing, enables Set. The engine hook reads the box
    // untrimmed, spaces included.
    s.txtTimeZone->setText(" 4 ");
    EXPECT_TRUE(s.SettingsSet->isEnabled());
    EXPECT_EQ(ProgramEngineHooks().TimeZoneText(), " 4 ");
}

TEST_F(SettingsWindowTest, ClosingThrowsTheEditsAwayAndShowsTheAppliedSettings) {
    TavorinMainForm& s = StartSettings();
    s.ShowOwnedBy(&Forms::frmMain());
    // Every edit below changes the working record, and closing must discard all of them. The
    // controls then reload from the applied Cairo record: zone "+2.00", Fajr 19 with quarter 2,
    // Isha 17 with Isha angle 17.5, alarm on at step 78.
    s.angleBlock->hsDepr->setValue(12);
    s.angleBlock->hsDepr2->setValue(11);
    s.chkAlarm->setChecked(false);
    s.hsAlarm->setValue(200);
    s.txtTimeZone->setText("5");
    s.close();

    const DataState& data = dataState();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(data.WorkingSettings, data.AppliedSettings);
    EXPECT_EQ(s.txtTimeZone->text(), "+2.00");
    EXPECT_EQ(data.IshaAngle, 17.5);
    EXPECT_EQ(s.angleBlock->hsDepr->value(), 19);
    EXPECT_EQ(s.angleBlock->hsDepr1->value(), 2);
    EXPECT_EQ(s.angleBlock->hsDepr2->value(), 17);
    EXPECT_EQ(s.hsAlarm->value(), 78);
    EXPECT_TRUE(s.chkAlarm->isChecked());
    EXPECT_EQ(s.lblAlarm->Text(), "06:30 AM");
}

// The Arabic captions are made from the English ones, which the labels keep as their tag; a second
// translation starts again from the tag.
TEST_F(SettingsWindowTest, TranslateWritesArabicCaptionsAndKeepsTheEnglishAsTags) {
    TavorinMainForm& s = StartSettings();
    const struct {
        int16_t lat100;
        int16_t lon100;
        int16_t language;
        const char* latitude;
        const char* longitude;
    } cases[] = {
        {2142, 3983, 1, "د.عرض: 21 درجة 25 دقيقة  شمال", "خ.طول: 39 درجة 50 دقيقة  شرق"},
        {-3387, -7065, 1, "د.عرض: 33 درجة 52 دقيقة  جنوب", "خ.طول: 70 درجة 39 دقيقة  غرب"},
        // Captions written in Arabic (working language 4) still give the right hemispheres.
        {3006, 3125, 4, "د.عرض: 30 درجة 4 دقيقة  شمال", "خ.طول: 31 درجة 15 دقيقة  شرق"},
        {-3387, -7065, 4, "د.عرض: 33 درجة 52 دقيقة  جنوب", "خ.طول: 70 درجة 39 دقيقة  غرب"},
    };
    // Coordinates are in hundredths of a degree, and the captions give minutes as the hundredths
    // times 60, rounded. For example, 3983 is 39.83°, 0.83 × 60 = 49.8, shown as 50, and 3006
    // gives 3.6, shown as 4. Negative values turn north into south and east into west.
    for (const auto& c : cases) {
        dataState().WorkingSettings.Language = c.language;
        PlaceRecord place;
        place.City.Latitude100 = c.lat100;
        place.City.Longitude100 = c.lon100;
        s.ShowPlaceOnSettings(place);
        // The English captions are read before translating. Translate stores them as the tag and
        // rebuilds from the tag, so the second pass must give the same Arabic.
        const QString english[3] = {s.lblLocationLat->Text(), s.lblLocationLon->Text(), s.lblTimeZone->Text()};
        for (int twice = 0; twice < 2; ++twice) {
            s.Translate();
            EXPECT_EQ(s.lblLocationLat->Text(), QString::fromUtf8(c.latitude));
            EXPECT_EQ(s.lblLocationLon->Text(), QString::fromUtf8(c.longitude));
            // The zones keep their order in left-to-right marks: "( -5, -4, ...)", not "(... ,4- ,5- (".
            QString zones = english[2].mid(english[2].indexOf(u'('));
            // U+200E is the left-to-right mark. With the marks removed, the translated zone list
            // must equal the English one from its opening parenthesis on.
            zones.remove(QChar(0x200e));
            const QString shown = s.lblTimeZone->Text();
            EXPECT_TRUE(shown.startsWith(QStringLiteral("المنطقة الزمنية \u200e(\u200e"))) << shown.toStdString();
            EXPECT_EQ(QString(shown).remove(QChar(0x200e)), QStringLiteral("المنطقة الزمنية ") + zones);
            EXPECT_EQ(s.lblLocationLat->property(kTagProperty).toString(), english[0]);
            EXPECT_EQ(s.lblLocationLon->property(kTagProperty).toString(), english[1]);
            EXPECT_EQ(s.lblTimeZone->property(kTagProperty).toString(), english[2]);
        }
    }
    // A caption of fewer than six words is left as it is.
    s.lblLocationLat->setProperty(kTagProperty, QVariant());
    s.lblLocationLat->SetText("Latitude: 21");
    s.Translate();
    EXPECT_EQ(s.lblLocationLat->Text(), "Latitude: 21");
}

TEST_F(SettingsWindowTest, ActivationTranslatesTheWindowAndKeepsTheTextsTheProgramComputed) {
    TavorinMainForm& s = StartSettings();
    // Texts the program computes are read before activation and must be unchanged after switching
    // to French. Fixed captions, a tab title and a tool tip take the French file's texts, and the
    // angle scale numbers stay as they are.
    const QString city = s.lblCityName->text();
    const QString direction = s.TavorinMainQiblaDirectionLabel->text();
    const QString prayer = s.lblDunelName[0]->text();
    const QString latitude = s.lblLocationLat->Text();
    dataState().LanguageName = "French";
    s.Form_Activate();
    EXPECT_EQ(s.cmdDefault->text(), QString::fromUtf8("Par défaut"));
    EXPECT_EQ(s.lblNorth->text(), "Nord");
    EXPECT_EQ(s.SSTab1->tabText(3), QString::fromUtf8("Réglages"));
    EXPECT_EQ(s.cmdAthan->toolTip(), QString::fromUtf8("Écouter l'adhan"));
    EXPECT_EQ(s.lblCityName->text(), city);
    EXPECT_EQ(s.TavorinMainQiblaDirectionLabel->text(), direction);
    EXPECT_EQ(s.lblDunelName[0]->text(), prayer);
    EXPECT_EQ(s.angleBlock->lblDeprMin->text(), "10");
    EXPECT_EQ(s.angleBlock->Label6->text(), "20");
    EXPECT_EQ(s.lblLocationLat->Text(), latitude);

    // Switching to Arabic translates the tabs, and the latitude caption is rebuilt in Arabic from
    // its tag, which still holds the English.
    dataState().LanguageName = "Arabic";
    s.Form_Activate();
    EXPECT_EQ(s.SSTab1->tabText(0), QString::fromUtf8("مواقيت الصلاة"));
    EXPECT_TRUE(s.lblLocationLat->Text().startsWith(QString::fromUtf8("د.عرض: ")));
    EXPECT_EQ(s.lblLocationLat->property(kTagProperty).toString(), latitude);
}

// Every caption and tool tip of the three windows is in every shipped language, but for the texts the
// program computes.
TEST(ShippedLanguageFiles, TranslateTheSettingsWindowThePickerAndTheWizardWhole) {
    // The three windows are built on their own, without starting the program, since only their
    // controls and names are needed.
    TavorinMainForm settings;
    fCountry picker;
    frmWizard wizard;
    const QStringList computed = {"lblCityName", "lblDunelName", "lblDunelNameArabic", "TavorinMainQiblaDirectionLabel",
                                  "lblDeprMin", "lblDeprMax", "Label6", "Label7", "lblCity2", "ContactUsPhone"};
    for (const char* language : {"English", "Arabic", "French", "German", "Spanish"}) {
        const auto file = IniFile::Load(std::string(DUNEL_PROGRAM_DIR "/Lang/") + language + ".ini");
        ASSERT_TRUE(file) << language;
        for (QWidget* window : std::initializer_list<QWidget*>{&settings, &picker, &wizard}) {
            const QString section = window->objectName();
            // Each window's section must hold a key with the same name as the section.
            EXPECT_TRUE(file->Value(section, section)) << language << " " << section.toStdString();
            for (QObject* control : FormControls(window)) {
                const ControlKind kind = KindOf(control);
                // Controls with no caption to translate are skipped: untranslated ones, pictures,
                // timers, text and list boxes, scroll bars and other kinds.
                if (IsUntranslatedControl(control) || kind == ControlKind::Picture || kind == ControlKind::Other ||
                    kind == ControlKind::Timer || kind == ControlKind::TextBox || kind == ControlKind::ListBox ||
                    kind == ControlKind::ScrollBar)
                    continue;
                const QString name = control->objectName();
                // The wizard's prayer names are built-in texts; the settings window computes its own.
                const bool builtInText = section == "frmWizard" && (name == "lblDunelName" || name == "lblDunelNameArabic");
                if (computed.contains(name) && !builtInText) continue;
                // The caption is taken first, or the control text when there is none; controls
                // with neither, or with empty text, are skipped.
                const std::optional<QString> caption = Caption(control) ? Caption(control) : ControlText(control);
                if (!caption || caption->isEmpty()) continue;  // no built-in text: nothing to translate
                // Keys are the control name plus its index suffix; tool-tip keys insert TTIP
                // between the two.
                const QString key = name + ControlIndexSuffix(control);
                const auto value = file->Value(section, key);
                EXPECT_TRUE(value && !value->isEmpty()) << language << " [" << section.toStdString() << "] " << key.toStdString();
                if (HasToolTip(control)) {
                    EXPECT_TRUE(file->Value(section, name + "TTIP" + ControlIndexSuffix(control)))
                        << language << " " << name.toStdString() << " tool tip";
                }
            }
        }
        // The tab control's nine titles are the keys SSTab1_0 to SSTab1_8 in the settings window's
        // section of each language file.
        for (int i = 0; i < 9; ++i)
            EXPECT_TRUE(file->Value(u"TavorinMainForm", QStringLiteral("SSTab1_%1").arg(i))) << language << " tab " << i;
    }
}

}  // namespace
}  // namespace dunel
