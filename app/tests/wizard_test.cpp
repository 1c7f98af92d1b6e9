// The wizard: its zone check, the preview of today's times with daylight saving, the page buttons, the
// Egypt opening, the place it sets and what Finish commits.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <functional>

#include "app/engine_binding.h"
#include "app/angle_daylight_block.h"
#include "app/place_picker.h"
#include "app/program_text.h"
#include "app/tests/program_fixture.h"
#include "app/tests/settings_steps.h"
#include "app/wizard.h"
#include "engine/year_table.h"
#include "platform/formats.h"
#include "platform/skin_label.h"

namespace dunel {
namespace {

using testing::CairoSettings;
using testing::CairoWithDaylightSaving;
using testing::ChooseInPicker;
using testing::CityIdOf;
using testing::ProgramTest;
using testing::ReadApplied;
using testing::WhenPickerShown;

// Each test gets a program that is already set up, with the wizard open over its main face.
class WizardTest : public ProgramTest {
protected:
    // Prepares the program with the given record (by default Cairo with daylight saving), starts
    // it and shows the wizard owned by the main face. It then returns the loaded wizard from
    // Forms, so callers never build it themselves.
    frmWizard& OpenWizard(const SettingsRecord& settings = CairoWithDaylightSaving()) {
        PrepareSetUpProgram(settings);
        frmMain& main = Start();
        frmWizard::ShowOwnedBy(&main);
        // Clears the messages the start may have shown, so every count of messages in a test
        // covers only that test's own steps.
        messages.shown.clear();
        return Forms::frmWizard();
    }
};

// The zone typed on page 2 is checked only when Next leaves the page. A refused text keeps the
// wizard on page 2, shows one message and leaves the working zone alone.
TEST_F(WizardTest, TheZoneOfThePlaceIsCheckedWhenItsPageIsLeft) {
    frmWizard& w = OpenWizard();
    EXPECT_FALSE(w.cmdPrev->isEnabled());
    w.cmdNext_Click();
    ASSERT_EQ(w.WizardStep, 2);
    SettingsRecord& working = dataState().WorkingSettings;
    const struct {
        const char* text;
        bool ok;
        double zone;
    } cases[] = {{"+2.00", true, 2}, {"-12", true, -12}, {"11", true, 11},  {"12", false, 0},
                 {"-12.5", false, 0}, {"abc", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        messages.shown.clear();
        // Resetting the zone to 7 before each case tells the outcomes apart: a refused text must
        // leave 7, and an accepted one must write its own value.
        working.TimeZone = 7;
        w.txtTimeZone->setText(c.text);
        w.cmdNext_Click();
        if (c.ok) {
            EXPECT_EQ(w.WizardStep, 3) << c.text;
            EXPECT_EQ(working.TimeZone, c.zone) << c.text;
            EXPECT_TRUE(messages.shown.empty());
            // Steps back so the next case is typed on the zone page again.
            w.cmdPrev_Click();
        } else {
            EXPECT_EQ(w.WizardStep, 2) << c.text;
            EXPECT_EQ(working.TimeZone, 7) << c.text;
            ASSERT_EQ(messages.shown.size(), 1u) << c.text;
            EXPECT_EQ(messages.shown[0].text, "Invalid GMT");
            EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
        }
    }
    // Whatever the wizard accepted, the settings window still shows Cairo's zone. Only Finish
    // copies the zone across, as the Finish test shows.
    EXPECT_EQ(Forms::TavorinMainForm().txtTimeZone->text(), "+2.00");  // the settings window's box stays
}

// The preview adds the daylight-saving hour on the days of the period, both ends included, also for a
// period that runs over New Year.
TEST_F(WizardTest, ThePreviewAddsTheHourOnTheDaysOfThePeriod) {
    // Traced with 1-based days of 2026: 30 April is day 120, 1 May is 121, 1 October is 274 and 2
    // October is 275. For the period 300..90, which runs over New Year, 20 January (day 20) is
    // inside and 19 July (day 200) is outside.
    frmWizard& w = OpenWizard();
    const struct {
        QDate today;
        int16_t begin;
        int16_t end;
        bool saving;
    } cases[] = {{QDate(2026, 4, 30), 121, 274, false}, {QDate(2026, 5, 1), 121, 274, true},
                 {QDate(2026, 10, 1), 121, 274, true},  {QDate(2026, 10, 2), 121, 274, false},
                 {QDate(2026, 1, 20), 300, 90, true},   {QDate(2026, 7, 19), 300, 90, false}};
    SettingsRecord& working = dataState().WorkingSettings;
    working.DstOn = 1;
    for (const auto& c : cases) {
        // Pins the clock to noon of the case's date, because the preview always shows the clock's
        // own day.
        clock.Set(QDateTime(c.today, QTime(12, 0)));
        working.DstBeginDay = c.begin;
        working.DstEndDay = c.end;
        w.SetTodayPrayerTimes();
        // Turns the date into a 1-based day of the year: 1 May gives 120 days after 1 January,
        // plus 1, which is 121.
        const int day = QDate(2026, 1, 1).daysTo(c.today) + 1;
        std::array<double, kEventsPerDay> times{};
        // Works out the expected times from the engine for the working inputs. Times come in
        // hours, so adding the saving hour and dividing by 24 gives the fraction of a day that the
        // formatter takes.
        DayEventTimes(engineState(), WorkingYearInputs(dataState()), day, times);
        for (int i = 0; i < kEventsPerDay; ++i)
            EXPECT_EQ(w.lblTime[i]->text(), FormatTimeOfDay((times[i] + (c.saving ? 1 : 0)) / 24, TimeFormat::MediumTime))
                << "day " << day << " event " << i;
        // The preview records which date it showed.
        EXPECT_EQ(appState().TodayTimesDate, c.today);
    }
    // None of the cases, including the wrapped period, makes the computation fail.
    EXPECT_EQ(engineState().CalcFailed, 0);
}

// With daylight saving on, a day whose Isha the hour pushes past 23:50 shows the message and keeps the
// times shown. The message is the year's: four hours east of Cairo's clock, the hour pushes Isha past
// midnight even at the band's smallest angle, so it advises none.
TEST_F(WizardTest, ThePreviewRefusesAnIshaThatTheHourPushesPastMidnight) {
    // Zone 6 with a period of days 1 to 365 puts every day in daylight saving. The day's late
    // event is pushed past the wizard's limit.
    frmWizard& w = OpenWizard();
    SettingsRecord& working = dataState().WorkingSettings;
    working.TimeZone = 6;
    working.DstOn = 1;
    working.DstBeginDay = 1;
    working.DstEndDay = 365;
    // Keeps the label's text from before the refused refresh, to show that the refusal leaves it
    // untouched.
    const QString shown = w.lblTime[5]->text();
    w.SetTodayPrayerTimes();
    ASSERT_EQ(messages.shown.size(), 1u);
    // Builds the expected message from program texts in language 1: text 62, then texts 94 and 95,
    // joined by CRLF line breaks.
    const auto t = [](int id) { return ProgramText(id, 1); };
    EXPECT_EQ(messages.shown[0].text, t(62) + "\r\n\r\n" + t(94) + "\r\n" + t(95));
    EXPECT_EQ(engineState().CalcFailed, -1);
    EXPECT_EQ(w.lblTime[5]->text(), shown);
}

// The begin slider's moves leave the preview as it was, while the end slider's moves refresh it.
TEST_F(WizardTest, TheBeginOfThePeriodLeavesThePreviewAndItsEndRefreshesIt) {
    frmWizard& w = OpenWizard();
    w.angleBlock->chkDayLT->setChecked(true);
    EXPECT_TRUE(w.angleBlock->hsBegin->isEnabled());
    EXPECT_EQ(dataState().WorkingSettings.DstOn, 1);
    w.lblTime[0]->setText("kept");
    // The sliders count from 0, so slider value 40 writes day 41. Day 41 of 2026 is 10 February
    // (31 days of January plus 10).
    w.angleBlock->hsBegin->setValue(40);
    EXPECT_EQ(dataState().WorkingSettings.DstBeginDay, 41);
    EXPECT_EQ(w.angleBlock->lblBegin->Text(), "Tuesday, February 10, 2026");
    EXPECT_EQ(w.lblTime[0]->text(), "kept");
    // Slider value 200 writes day 201, which is 20 July: 181 days through June, plus 20.
    w.angleBlock->hsEnd->setValue(200);
    EXPECT_EQ(dataState().WorkingSettings.DstEndDay, 201);
    EXPECT_EQ(w.angleBlock->lblEnd->Text(), "Monday, July 20, 2026");
    EXPECT_NE(w.lblTime[0]->text(), "kept");

    // The angles and the Asr ratio refresh it too.
    w.lblTime[3]->setText("kept");
    // Asr option 2 writes a shadow factor of 2 and refreshes the time marked "kept".
    w.optAsrRatio[2]->setChecked(true);
    EXPECT_EQ(dataState().WorkingSettings.AsrShadowFactor, 2);
    EXPECT_NE(w.lblTime[3]->text(), "kept");
    // An Isha angle is whole degrees plus quarters times 0.25: 16 + 1 × 0.25 = 16.25. Its label
    // shows the same sum.
    w.angleBlock->hsDepr2->setValue(16);
    w.angleBlock->hsDepr21->setValue(1);
    EXPECT_EQ(dataState().IshaAngle, 16.25);
    EXPECT_EQ(w.angleBlock->lblDepr1->Text(), "16.25 Degrees");
}

// The preview follows the wizard's own angle and period controls: each move shows today's times for the
// working values it wrote. The settings window's controls write the same values but leave the preview.
TEST_F(WizardTest, ThePreviewFollowsTheSharedAngleAndPeriodControls) {
    // Every control move must both write its working value and refresh the whole preview from
    // those values.
    frmWizard& w = OpenWizard();
    AngleDaylightBlock& block = *w.angleBlock;
    const auto expectPreview = [&](const char* moved) {
        const QDate today = clock.Today();
        // Day of the year for whatever date the clock reports, counted from 1 as in the preview.
        const int day = static_cast<int>(QDate(today.year(), 1, 1).daysTo(today)) + 1;
        const SettingsRecord& working = dataState().WorkingSettings;
        std::array<double, kEventsPerDay> times{};
        DayEventTimes(engineState(), WorkingYearInputs(dataState()), day, times);
        // The saving hour applies only when daylight saving is on and the day falls within the
        // period.
        const bool saving = working.DstOn == 1 && IsDaylightSavingDay(day, working.DstBeginDay, working.DstEndDay);
        for (int i = 0; i < kEventsPerDay; ++i)
            EXPECT_EQ(w.lblTime[i]->text(), FormatTimeOfDay((times[i] + (saving ? 1 : 0)) / 24, TimeFormat::MediumTime))
                << moved << " event " << i;
    };
    const struct {
        const char* name;
        std::function<void()> move;
        std::function<bool()> wrote;
    } cases[] = {
        {"Fajr degrees", [&] { block.hsDepr->setValue(block.hsDepr->value() - 1); },
         [&] { return dataState().WorkingSettings.FajrAngle == block.hsDepr->value() + block.hsDepr1->value() * 0.25; }},
        {"Fajr quarters", [&] { block.hsDepr1->setValue((block.hsDepr1->value() + 1) % 4); },
         [&] { return dataState().WorkingSettings.FajrAngle == block.hsDepr->value() + block.hsDepr1->value() * 0.25; }},
        {"Isha degrees", [&] { block.hsDepr2->setValue(block.hsDepr2->value() - 1); },
         [&] { return dataState().IshaAngle == block.hsDepr2->value() + block.hsDepr21->value() * 0.25; }},
        {"Isha quarters", [&] { block.hsDepr21->setValue((block.hsDepr21->value() + 1) % 4); },
         [&] { return dataState().IshaAngle == block.hsDepr2->value() + block.hsDepr21->value() * 0.25; }},
        {"period end", [&] { block.hsEnd->setValue(block.hsBegin->value()); },
         [&] { return dataState().WorkingSettings.DstEndDay == block.hsEnd->value() + 1; }},
    };
    // Ticked first, so the period sliders are enabled (as the begin-of-period test shows) and the
    // saving hour can enter the expected times.
    block.chkDayLT->setChecked(true);
    for (const auto& c : cases) {
        // Marks every time label, so any label a move failed to refresh cannot match the computed
        // time.
        for (QLabel* time : w.lblTime) time->setText("kept");
        c.move();
        EXPECT_TRUE(c.wrote()) << c.name;
        expectPreview(c.name);
    }

    // Moving the settings window's own sliders must leave all of the wizard's labels still marked.
    TavorinMainForm& settings = Forms::TavorinMainForm();
    for (QLabel* time : w.lblTime) time->setText("kept");
    settings.angleBlock->hsDepr->setValue(settings.angleBlock->hsDepr->value() + 1);
    settings.angleBlock->hsDepr2->setValue(settings.angleBlock->hsDepr2->value() + 1);
    for (QLabel* time : w.lblTime) EXPECT_EQ(time->text(), "kept");
}

TEST_F(WizardTest, TheLastPageReadsFinishAndPreviousBringsNextBack) {
    const struct {
        const char* language;
        const char* finish;
        const char* next;
    } cases[] = {{"English", "&Finish", "&Next"}, {"French", "&Terminer", "&Suivant"}, {"Klingon", "&Finish", "&Next"}};
    for (const auto& c : cases) {
        frmWizard& w = OpenWizard();
        // Set after opening, because the caption is chosen when page 4 is reached and not when the
        // wizard is built.
        dataState().LanguageName = c.language;
        w.cmdNext_Click();
        w.cmdNext_Click();
        EXPECT_EQ(w.cmdNext->text(), "&Next");
        w.cmdNext_Click();
        ASSERT_EQ(w.WizardStep, 4);
        EXPECT_EQ(w.cmdNext->text(), QString::fromUtf8(c.finish)) << c.language;
        w.cmdPrev_Click();
        EXPECT_EQ(w.WizardStep, 3);
        EXPECT_EQ(w.cmdNext->text(), QString::fromUtf8(c.next)) << c.language;
        w.cmdPrev_Click();
        w.cmdPrev_Click();
        EXPECT_EQ(w.WizardStep, 1);
        EXPECT_FALSE(w.cmdPrev->isEnabled());
        // Restarts the fixture so the next case opens a freshly prepared program.
        TearDown();
        SetUp();
    }
}

// The place name is put in upper case on the settings window before the wizard is shown, so the
// Egypt check must ignore letter case.
TEST_F(WizardTest, APlaceInEgyptInAnyLetterCaseOpensWithItsPreset) {
    SettingsRecord settings = CairoWithDaylightSaving();
    settings.FajrAngle = 18;
    PrepareSetUpProgram(settings);
    frmMain& main = Start();
    Forms::TavorinMainForm().lblCity->SetText("CAIRO, CAIRO - EGYPT");
    frmWizard::ShowOwnedBy(&main);
    frmWizard& w = Forms::frmWizard();
    // The preset overrides the record's Fajr angle of 18. Its Fajr is 19 + 2 × 0.25 = 19.5 and its
    // Isha is 17 + 3 × 0.25 = 17.75.
    EXPECT_EQ(w.angleBlock->hsDepr->value(), 19);
    EXPECT_EQ(w.angleBlock->hsDepr1->value(), 2);
    EXPECT_EQ(w.angleBlock->hsDepr2->value(), 17);
    EXPECT_EQ(w.angleBlock->hsDepr21->value(), 3);
    EXPECT_EQ(w.txtTimeZone->text(), "+2.00");
    EXPECT_EQ(dataState().WorkingSettings.FajrAngle, 19.5);
    EXPECT_EQ(dataState().IshaAngle, 17.75);
    EXPECT_EQ(w.angleBlock->lblDepr->Text(), "19.5 Degrees");
}

TEST_F(WizardTest, ElsewhereItOpensOnTheSettingsWindowsAnglesZoneAndPeriod) {
    SettingsRecord settings = CairoWithDaylightSaving();
    settings.CityId = CityIdOf("Jordan", "Amman");
    settings.FajrAngle = 16.25;
    settings.DstOn = 1;
    frmWizard& w = OpenWizard(settings);
    const TavorinMainForm& s = Forms::TavorinMainForm();
    // The record's 16.25 splits into 16 degrees and 1 quarter on the sliders.
    EXPECT_EQ(w.angleBlock->hsDepr->value(), 16);
    EXPECT_EQ(w.angleBlock->hsDepr1->value(), 1);
    EXPECT_EQ(w.angleBlock->hsDepr2->value(), 17);
    EXPECT_EQ(w.angleBlock->hsDepr21->value(), 2);
    EXPECT_EQ(w.txtTimeZone->text(), s.txtTimeZone->text());
    EXPECT_TRUE(w.angleBlock->chkDayLT->isChecked());
    EXPECT_EQ(w.angleBlock->lblDeprMin->text(), "10");
    EXPECT_EQ(w.angleBlock->Label6->text(), "20");
    EXPECT_EQ(w.lblCity2->Text(), QString::fromStdString(dataState().AppliedPlaceName));
    EXPECT_EQ(w.lblLocationLat->Text(), s.lblLocationLat->Text());
    // A period already set stays; only a record without one takes the usual 1 May to 1 October.
    EXPECT_EQ(w.angleBlock->hsBegin->value(), 90);
    EXPECT_EQ(w.angleBlock->hsEnd->value(), 299);
    EXPECT_EQ(dataState().WorkingSettings.DstBeginDay, 91);
    // Opening outside Egypt writes nothing: the working settings still equal the applied ones.
    EXPECT_EQ(dataState().WorkingSettings, dataState().AppliedSettings);
    EXPECT_FALSE(w.label5->isVisible());  // the greeting is for a first run
}

TEST_F(WizardTest, ARecordWithoutAPeriodTakesMayToOctober) {
    // A record without a period gets days 121 and 274, shown on the sliders as 120 and 273. Day
    // 121 of 2026 is Friday, 1 May.
    frmWizard& w = OpenWizard(CairoSettings());
    EXPECT_EQ(w.angleBlock->hsBegin->value(), 120);
    EXPECT_EQ(w.angleBlock->hsEnd->value(), 273);
    EXPECT_EQ(dataState().WorkingSettings.DstBeginDay, 121);
    EXPECT_EQ(dataState().WorkingSettings.DstEndDay, 274);
    EXPECT_EQ(w.angleBlock->lblBegin->Text(), "Friday, May 1, 2026");
}

// The wizard and the picker are built on first use: neither a set-up start nor a Set builds them, so the
// working settings and the Isha angle stay as they are (a loaded wizard in Egypt would apply its preset).
// A wizard opened later still takes the angle range and the place the others were given meanwhile.
TEST_F(WizardTest, NeitherAStartNorASetBuildsTheWizardOrThePicker) {
    SettingsRecord settings = CairoWithDaylightSaving();
    // The stored Isha angle is 16.5. Isha is read separately from the applied record, so the test
    // can tell whether anything rewrote it.
    SetRegistry("Isha Dep Angle", "16.5");
    WriteApplied(settings);
    SetRegistry("ADD TO STARTUP", "0");
    Start();
    EXPECT_EQ(Forms::Loaded<frmWizard>(), nullptr);
    EXPECT_EQ(Forms::Loaded<fCountry>(), nullptr);
    EXPECT_EQ(dataState().IshaAngle, 16.5);
    EXPECT_EQ(dataState().WorkingSettings, dataState().AppliedSettings);

    // Cancel unloads it, and what its controls wrote (the Egypt preset's Isha angle) goes with it.
    frmWizard::ShowOwnedBy(&Forms::frmMain());
    // Showing the wizard over Cairo applies the Egypt preset, which writes Isha 17.75 at once.
    EXPECT_EQ(dataState().IshaAngle, 17.75);
    Forms::frmWizard().Command3->click();
    // Lets the unload that follows the Cancel click run before the test checks that nothing is
    // loaded.
    QCoreApplication::processEvents();
    EXPECT_EQ(Forms::Loaded<frmWizard>(), nullptr);
    EXPECT_EQ(dataState().IshaAngle, 16.5);
    TavorinMainForm& s = Forms::TavorinMainForm();
    s.close();
    // Setting from a closed settings window must still leave the wizard and the picker unbuilt. It
    // writes the record's period of days 91 to 300 and the stored Isha angle.
    s.SettingsSet_Click();
    EXPECT_EQ(Forms::Loaded<frmWizard>(), nullptr);
    EXPECT_EQ(Forms::Loaded<fCountry>(), nullptr);
    EXPECT_EQ(dataState().WorkingSettings.DstBeginDay, 91);
    EXPECT_EQ(dataState().WorkingSettings.DstEndDay, 300);
    EXPECT_EQ(dataState().IshaAngle, 16.5);

    frmWizard::ShowOwnedBy(&Forms::frmMain());
    const frmWizard& w = Forms::frmWizard();
    // A wizard built this late must still copy the slider range and the place name from the
    // settings window.
    EXPECT_EQ(w.angleBlock->hsDepr->minimum(), s.angleBlock->hsDepr->minimum());
    EXPECT_EQ(w.angleBlock->hsDepr->maximum(), s.angleBlock->hsDepr->maximum());
    EXPECT_EQ(w.lblCity->Text(), QString::fromStdString(dataState().AppliedPlaceName));
}

// What the user types on the second page is what Finish commits, together with the other pages.
TEST_F(WizardTest, FinishCommitsTheTypedZoneTheAnglesAndThePeriod) {
    frmWizard& w = OpenWizard();
    w.cmdNext_Click();
    // The zone is typed on page 2 and checked when Next leaves the page, then carried through
    // pages 3 and 4 unchanged.
    w.txtTimeZone->setText("+3.00");
    w.cmdNext_Click();
    w.angleBlock->chkDayLT->setChecked(true);
    // Slider value 100 gives day 101 as the period's start.
    w.angleBlock->hsBegin->setValue(100);
    w.cmdNext_Click();
    EXPECT_EQ(w.txtTimeZone->text(), "+3.00");
    w.angleBlock->hsDepr->setValue(17);
    w.angleBlock->hsDepr1->setValue(0);
    w.optAsrRatio[2]->setChecked(true);
    // On page 4, Next acts as Finish. It commits the working values, stores them and updates the
    // settings window's zone box.
    w.cmdNext_Click();  // Finish

    const SettingsRecord applied = dataState().AppliedSettings;
    EXPECT_EQ(engineState().CalcFailed, 0);
    EXPECT_EQ(applied.TimeZone, 3);
    EXPECT_EQ(applied.FajrAngle, 17);
    EXPECT_EQ(applied.AsrShadowFactor, 2);
    EXPECT_EQ(applied.DstOn, 1);
    EXPECT_EQ(applied.DstBeginDay, 101);
    // Reading the stored record back proves the commit reached the program folder and not only
    // memory.
    EXPECT_EQ(ReadApplied(ProgramFolder()), applied);
    EXPECT_EQ(Forms::TavorinMainForm().txtTimeZone->text(), "+3.00");
    QCoreApplication::processEvents();
    // The wizard unloads once the events that follow Finish have run.
    EXPECT_EQ(Forms::Loaded<frmWizard>(), nullptr);
}

// Set City commits the chosen place at once, and the last page then shows its default angles.
TEST_F(WizardTest, SetCityCommitsThePlaceAndBringsItsAngleToTheLastPage) {
    frmWizard& w = OpenWizard();
    WhenPickerShown([](fCountry& picker) {
        // The picker opens modal, so the wizard waits for it to be closed.
        EXPECT_TRUE(picker.isModal());
        ChooseInPicker(picker, "Jordan", "Amman");
        picker.cmdOK->click();
    });
    w.cmdSetCity->click();

    const DataState& data = dataState();
    const int16_t amman = CityIdOf("Jordan", "Amman");
    // Set City applies and stores the place straight away, without waiting for Finish.
    EXPECT_EQ(data.AppliedSettings.CityId, amman);
    EXPECT_EQ(ReadApplied(ProgramFolder()).CityId, amman);
    EXPECT_EQ(w.txtTimeZone->text(), "+2.00");
    EXPECT_EQ(w.lblCity->Text(), QString::fromStdString(data.AppliedPlaceName));
    EXPECT_EQ(w.lblCity2->Text(), QString::fromStdString(data.AppliedPlaceName));
    EXPECT_EQ(Forms::frmMain().lblCity->text(), QString::fromStdString(data.AppliedPlaceName));
    // The band's default replaces only the degrees. Fajr keeps the preset's 2 quarters, giving 18
    // + 2 × 0.25 = 18.5.
    EXPECT_EQ(w.angleBlock->hsDepr->value(), 18);
    EXPECT_EQ(w.angleBlock->hsDepr->value(), Forms::TavorinMainForm().angleBlock->hsDepr->value());
    EXPECT_EQ(data.AppliedSettings.FajrAngle, 18.5);
    // The band's default goes to Isha as well (its quarters kept, as Fajr's are).
    EXPECT_EQ(w.angleBlock->hsDepr2->value(), 18);
    EXPECT_EQ(w.angleBlock->hsDepr2->value(), Forms::TavorinMainForm().angleBlock->hsDepr2->value());
    EXPECT_EQ(data.IshaAngle, 18.5);
    // Isha's new value also goes to the stored Isha setting, written as text.
    EXPECT_EQ(Registry("Isha Dep Angle"), "18.5");

    // A place in Egypt keeps the preset of both angles.
    WhenPickerShown([](fCountry& picker) {
        ChooseInPicker(picker, "Egypt", "Cairo");
        picker.cmdOK->click();
    });
    w.cmdSetCity->click();
    EXPECT_EQ(data.AppliedSettings.CityId, testing::CairoId());
    EXPECT_EQ(data.AppliedSettings.FajrAngle, 19.5);
    EXPECT_EQ(data.IshaAngle, 17.75);
    EXPECT_EQ(w.angleBlock->hsDepr2->value(), 17);
    EXPECT_EQ(w.angleBlock->hsDepr21->value(), 3);
    // Returning to Egypt brings the preset angles back without showing any message.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
}

}  // namespace
}  // namespace dunel
