// Set, Default and the main window's SetAll: the zone check, what a good and a failed computation
// commit and store, the Qibla and athan buttons, and the default choices north and south.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QQuickItem>
#include <QRadioButton>
#include <QScrollBar>
#include <fstream>

#include "app/main_window.h"
#include "app/program_text.h"
#include "app/settings_commit.h"
#include "app/tests/program_fixture.h"
#include "app/tests/settings_steps.h"
#include "app/wizard.h"
#include "data/angle_bands.h"
#include "data/time_zones.h"
#include "engine/engine_state.h"
#include "platform/formats.h"
#include "platform/movie_control.h"
#include "platform/skin_label.h"

namespace dunel {
namespace {

using testing::CairoSettings;
using testing::CityIdOf;
using testing::PlaceOf;
using testing::ProgramTest;
using testing::ReadApplied;
using testing::ReadWorking;

class SettingsCommitTest : public ProgramTest {
protected:
    // Brings the program up from the prepared folder and shows the settings window owned by the
    // main window, so that a successful Set can hide it. The message list is cleared last, so each
    // test counts only the messages its own steps raise.
    TavorinMainForm& StartShown() {
        PrepareSetUpProgram();
        Start();
        TavorinMainForm& settings = Forms::TavorinMainForm();
        settings.ShowOwnedBy(&Forms::frmMain());
        messages.shown.clear();
        return settings;
    }

    // Bytes of a file under the test folder's Dunel directory. The tests compare them before and
    // after a step to show that nothing was written.
    std::vector<unsigned char> FileBytes(const char* relative) const { return folder.Read("Dunel/" + std::string(relative)); }

    // The working place becomes `cityId`, as the picker leaves it.
    void PickPlace(int16_t cityId) {
        // Writes the working city and place directly, without opening the picker. The angles are
        // then reloaded for the new latitude, so the angle controls and Default follow this place
        // rather than the previous one.
        DataState& data = dataState();
        data.WorkingSettings.CityId = cityId;
        data.WorkingPlace = PlaceOf(cityId, &data.WorkingPlaceName);
        Forms::TavorinMainForm().ShowPlaceOnSettings(data.WorkingPlace);
        LoadAnglesForLatitude(data.WorkingPlace.City.Latitude100);
    }
};

TEST_F(SettingsCommitTest, AZoneFromMinus12To12IsStoredAndShownBackWithSignAndTwoDecimals) {
    // Each at a place whose year computes in that zone: a year that fails stores nothing.
    const struct {
        const char* typed;
        const char* country;
        const char* city;
        double zone;
        const char* shown;
    } cases[] = {{"12", "New Zealand", "Auckland", 12, "+12.00"},
                 {"-12", "Samoa", "Apia", -12, "-12.00"},
                 {"5.75", "Nepal", "Kathmandu", 5.75, "+5.75"},
                 {" +3 ", "Egypt", "Cairo", 3, "+3.00"}};
    // Each case runs on a fresh program. The TearDown and SetUp at the end of the body reset the
    // folder, the forms and the messages, since a committed zone would otherwise carry into the
    // next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TavorinMainForm& s = StartShown();
        PickPlace(CityIdOf(c.country, c.city));
        // Set trims and reformats the text: " +3 " is committed as 3 and comes back as "+3.00",
        // while 5.75 keeps its two decimals as "+5.75".
        s.txtTimeZone->setText(c.typed);
        s.SettingsSet_Click();
        // The zone lands both in memory and in the working settings file. The window hides only
        // when the year computed without any message.
        EXPECT_EQ(dataState().WorkingSettings.TimeZone, c.zone);
        EXPECT_EQ(ReadWorking(ProgramFolder()).TimeZone, c.zone);
        EXPECT_EQ(s.txtTimeZone->text(), c.shown);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        EXPECT_FALSE(s.isVisible());
        TearDown();
        SetUp();
    }
}

TEST_F(SettingsCommitTest, AZoneOutOfRangeOrNoNumberShowsTheSuggestedZoneAndChangesNothing) {
    TavorinMainForm& s = StartShown();
    // Cairo is the prepared place, so the refusal names its suggested zone, 2. The applied file's
    // bytes are taken now to show later that no refusal rewrites it.
    const auto applied = FileBytes("Dat/AI.DAT");
    const SettingsRecord working = dataState().WorkingSettings;
    // Values just past either limit, letters, empty text and a lone minus are all refused by Set.
    // Each try must leave the window open, the typed text untouched, the working record equal to
    // the saved copy, no Settings.DAT bytes and the Isha angle still stored as 17.5.
    for (const char* typed : {"12.01", "-12.5", "abc", "", "-"}) {
        messages.shown.clear();
        s.txtTimeZone->setText(typed);
        s.SettingsSet_Click();
        ASSERT_EQ(messages.shown.size(), 1u) << typed;
        EXPECT_EQ(messages.shown[0].text, "Check the Time Zone. Suggested time zone: 2") << typed;
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.txtTimeZone->text(), typed);
        EXPECT_EQ(dataState().WorkingSettings, working);
        EXPECT_EQ(FileBytes("Dat/AI.DAT"), applied);
        EXPECT_TRUE(FileBytes("Dat/Settings.DAT").empty());
        EXPECT_EQ(Registry("Isha Dep Angle"), "17.5");
    }
}

TEST_F(SettingsCommitTest, AGoodSetAppliesWritesBothFilesAndTheIshaAngleAndHides) {
    TavorinMainForm& s = StartShown();
    // Only the whole degrees of the Isha angle change. Its quarter slider keeps 2 from the stored
    // 17.5, so the committed angle is 16 + 2 × 0.25 = 16.5.
    s.angleBlock->hsDepr2->setValue(16);
    s.chkAlarm->setChecked(false);
    // The applied file is removed first, so that reading it back shows Set wrote it anew.
    std::filesystem::remove(ProgramFile("Dat/AI.DAT"));
    s.SettingsSet_Click();

    const DataState& data = dataState();
    EXPECT_EQ(engineState().CalcFailed, 0);
    EXPECT_TRUE(messages.shown.empty());
    // A good Set copies the working record to the applied one and writes it to both AI.DAT and
    // Settings.DAT. It also reformats the zone as "+2.00", refreshes the Qibla caption and the
    // wizard's city label, and hides the window while leaving it enabled.
    EXPECT_EQ(data.AppliedSettings, data.WorkingSettings);
    EXPECT_EQ(data.AppliedSettings.AlarmOn, 0);
    EXPECT_EQ(ReadApplied(ProgramFolder()), data.WorkingSettings);
    EXPECT_EQ(ReadWorking(ProgramFolder()), data.WorkingSettings);
    EXPECT_EQ(Registry("Isha Dep Angle"), "16.5");
    EXPECT_EQ(s.txtTimeZone->text(), "+2.00");
    EXPECT_EQ(s.lblQibla->text(), QString::fromStdString(engineState().QiblaText));
    EXPECT_EQ(Forms::frmWizard().lblCity->Text(), s.lblCity->Text());
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(s.isEnabled());
}

// The path a user takes most: a smaller Fajr angle on the settings window, Set, and the face shows the
// later Fajr of the new year table while the other times stay.
TEST_F(SettingsCommitTest, AFajrAngleChangedAndSetMovesTheFacesFajrTime) {
    TavorinMainForm& s = StartShown();
    frmMain& main = Forms::frmMain();
    const QDate today = clock.Today();
    // Today's row in the year table is the number of days since January 1, so January 1 is row 0
    // and March 10, 2026 is 31 + 28 + 9 = row 68.
    const int row = static_cast<int>(QDate(today.year(), 1, 1).daysTo(today));
    const double fajrBefore = engineState().YearTimes[row][kFajr];
    const QString fajrShown = main.lblTime[kFajr]->text();
    const QString ishaShown = main.lblTime[kIsha]->text();
    ASSERT_FALSE(fajrShown.isEmpty());

    // The new Fajr angle is two degrees less than the one shown. The quarter slider is untouched,
    // so the applied angle is the new degrees plus its quarters × 0.25.
    const int degrees = s.angleBlock->hsDepr->value() - 2;
    s.angleBlock->hsDepr->setValue(degrees);
    ASSERT_EQ(s.angleBlock->hsDepr->value(), degrees);
    s.SettingsSet->click();

    const EngineState& engine = engineState();
    EXPECT_EQ(engine.CalcFailed, 0);
    EXPECT_EQ(dataState().AppliedSettings.FajrAngle, degrees + s.angleBlock->hsDepr1->value() * 0.25);
    // A smaller depression angle is reached later before sunrise, so the hour value in the table
    // grows. The table holds hours, and dividing by 24 gives the day fraction that the time
    // formatter takes.
    EXPECT_GT(engine.YearTimes[row][kFajr], fajrBefore);
    const QString fajrNow = FormatTimeOfDay(engine.YearTimes[row][kFajr] / 24, TimeFormat::MediumTime);
    EXPECT_NE(fajrNow, fajrShown);
    // The face's Fajr label shows the new time, while Isha, whose angle did not change, keeps its
    // text. The all-prayers text on the Flash root also starts with the new Fajr.
    EXPECT_EQ(main.lblTime[kFajr]->text(), fajrNow);
    EXPECT_EQ(main.lblTime[kIsha]->text(), ishaShown);
    const QString all =
        main.Flash->Root()->findChild<QObject*>("allPrayerTimeText")->property("sAllPrayers").toString();
    EXPECT_TRUE(all.startsWith(" Fajr:" + fajrNow)) << all.toStdString();
}

// Only a good computation reaches the applied settings and is stored: after a failed one AI.DAT,
// Settings.DAT and the Isha angle keep the applied values, the window shows them again, and so does
// the next start.
TEST_F(SettingsCommitTest, AFailedComputationAppliesAndStoresNothingOfWhatWasTried) {
    // The applied bytes are taken before anything is tried, so they can be compared after the
    // failure.
    TavorinMainForm& s = StartShown();
    const auto applied = FileBytes("Dat/AI.DAT");
    s.angleBlock->hsDepr2->setValue(16);
    s.chkAlarm->setChecked(false);
    // The working city and Fajr angle are written directly, next to the Isha and alarm edits made
    // on the controls. All four must be discarded by the failed Set.
    dataState().WorkingSettings.CityId = testing::PolarCityId();  // the summer days fail there
    dataState().WorkingSettings.FajrAngle = 18;
    // The window is disabled before Set, so the check below shows that Set enables it again even
    // when the computation fails.
    s.setEnabled(false);
    s.SettingsSet_Click();

    const DataState& data = dataState();
    // CalcFailed is -1 after a failure and 0 after a good computation. Exactly one message
    // appears, and it begins with the named program text.
    EXPECT_EQ(engineState().CalcFailed, -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind(ProgramText(62, 1), 0), 0u);
    // The applied settings stay equal to the prepared Cairo record and both files keep their
    // bytes. The working record, the Isha angle and the alarm box go back to the applied values:
    // city Cairo, Fajr 19.5, alarm on, Isha 17.5.
    EXPECT_EQ(data.AppliedSettings, CairoSettings());
    EXPECT_EQ(FileBytes("Dat/AI.DAT"), applied);
    EXPECT_TRUE(FileBytes("Dat/Settings.DAT").empty());
    EXPECT_EQ(Registry("Isha Dep Angle"), "17.5");
    EXPECT_TRUE(s.isEnabled());
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(data.WorkingSettings.CityId, CairoSettings().CityId);
    EXPECT_EQ(data.WorkingSettings.FajrAngle, 19.5);
    EXPECT_EQ(data.WorkingSettings.AlarmOn, 1);
    EXPECT_EQ(data.IshaAngle, 17.5);
    EXPECT_TRUE(s.chkAlarm->isChecked());

    // A later start: the applied values.
    RestartProgram();
    messages.shown.clear();
    // Starting again from the files shows the failed attempt left nothing behind. The start
    // computes without a message and reads the applied Fajr, Isha and alarm values.
    Start();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_EQ(engineState().CalcFailed, 0);
    EXPECT_EQ(dataState().WorkingSettings.AlarmOn, 1);
    EXPECT_EQ(dataState().WorkingSettings.FajrAngle, 19.5);
    EXPECT_EQ(dataState().IshaAngle, 17.5);
}

TEST_F(SettingsCommitTest, MeccaDisablesTheQiblaButtonAndTheAthanTypeTheAthanButton) {
    TavorinMainForm& s = StartShown();
    const struct {
        int16_t city;
        bool qibla;
    } places[] = {{5183, false}, {CairoSettings().CityId, true}};
    // Both places are committed with zone +3, so the computation succeeds. The Qibla button
    // follows the place, disabled for the first city id and enabled for Cairo, and the city
    // caption is rebuilt from the applied place name.
    for (const auto& p : places) {
        PickPlace(p.city);
        s.txtTimeZone->setText("+3");
        s.SettingsSet_Click();
        EXPECT_EQ(dataState().AppliedSettings.CityId, p.city);
        EXPECT_EQ(s.cmdQibla->isEnabled(), p.qibla) << p.city;
        EXPECT_EQ(s.lblCityName->text(), "City: " + QString::fromStdString(dataState().AppliedPlaceName));
    }
    // With the place now Cairo, each athan type is committed in turn, and only type 3 leaves the
    // athan button enabled.
    for (const int type : {1, 2, 3}) {
        s.optAthanType[type]->setChecked(true);
        s.SettingsSet_Click();
        EXPECT_EQ(s.cmdAthan->isEnabled(), type == 3) << type;
    }
}

TEST_F(SettingsCommitTest, DefaultFillsTheChoicesForThePlaceAndSwapsTheDaylightSavingDaysSouth) {
    const struct {
        const char* country;
        const char* city;
        bool south;
        const char* zone;
        bool computes;  // with the defaults and an Isha angle of 16
    } places[] = {{"Egypt", "Cairo", false, "2", true},
                  {"Australia", "Sydney", true, "10", true},
                  {"Norway", "Oslo", false, "1", false}};
    int16_t first = 0;
    int16_t second = 0;
    // These are the two default daylight-saving days for 2026, earlier one first. North of the
    // equator saving begins on the earlier day; in the south it begins on the later one and ends
    // on the earlier.
    DefaultDstDays(2026, first, second);
    ASSERT_LT(first, second);
    for (const auto& p : places) {
        SCOPED_TRACE(p.city);
        TavorinMainForm& s = StartShown();
        PickPlace(CityIdOf(p.country, p.city));
        DataState& data = dataState();
        SettingsRecord& working = data.WorkingSettings;
        // Every choice that Default resets is first moved away from its default, so each
        // expectation below shows a change. The Isha angle of 16 must survive, because Default
        // leaves it alone.
        working.AthanType = 1;
        working.QiblaMethod = 2;
        working.AlarmOn = 0;
        working.DstOn = 0;
        data.IshaAngle = 16;
        const SettingsRecord before = working;
        s.cmdDefault_Click();

        EXPECT_EQ(working.AthanType, 3);
        EXPECT_EQ(working.QiblaMethod, 1);
        EXPECT_EQ(working.FajrAngle, DefaultFajrAngle(data.CurrentAngleBand));
        EXPECT_EQ(working.AsrShadowFactor, 1);
        EXPECT_EQ(working.AlarmOn, 1);
        EXPECT_EQ(working.AlarmTime, 78);
        EXPECT_EQ(working.DstOn, 1);
        // For Sydney the begin and end days swap; Cairo and Oslo take them in order.
        EXPECT_EQ(working.DstBeginDay, p.south ? second : first);
        EXPECT_EQ(working.DstEndDay, p.south ? first : second);
        EXPECT_EQ(working.CityId, before.CityId);
        EXPECT_EQ(working.Language, before.Language);
        EXPECT_EQ(working.TimeZone, before.TimeZone);
        EXPECT_EQ(data.IshaAngle, 16);
        // Default writes the place's suggested zone bare, as "2" or "10". The begin bar shows the
        // begin day minus one. Alarm step 78 reads 06:30 AM, at five minutes a step from midnight
        // (78 × 5 = 390 minutes).
        EXPECT_EQ(s.txtTimeZone->text(), p.zone);
        EXPECT_TRUE(s.optAthanType[3]->isChecked());
        EXPECT_TRUE(s.angleBlock->chkDayLT->isChecked());
        EXPECT_TRUE(s.angleBlock->hsBegin->isEnabled());
        EXPECT_EQ(s.angleBlock->hsBegin->value(), working.DstBeginDay - 1);
        EXPECT_TRUE(s.chkAlarm->isChecked());
        EXPECT_EQ(s.lblAlarm->Text(), "06:30 AM");
        EXPECT_EQ(s.angleBlock->hsDepr->value(), DefaultFajrAngle(data.CurrentAngleBand));

        // A year that fails leaves the zone in use in the box.
        s.SettingsSet_Click();
        // After Set, a year that computes formats the box as "+2.00" or "+10.00". Oslo fails with
        // these defaults, so its box shows the zone still applied, Cairo's 2, as "+2.00".
        EXPECT_EQ(s.txtTimeZone->text(), QStringLiteral("+%1.00").arg(p.computes ? p.zone : "2"));
        TearDown();
        SetUp();
    }
}

// The place chosen in the wizard is committed with its suggested zone; the main window shows it.
TEST_F(SettingsCommitTest, SetAllCommitsTheNewPlaceWithItsSuggestedZone) {
    StartShown();
    TavorinMainForm& s = Forms::TavorinMainForm();
    const int16_t amman = CityIdOf("Jordan", "Amman");
    PickPlace(amman);
    frmMain& main = Forms::frmMain();
    // SetAll commits the working place from the main window with that place's suggested zone, here
    // 2 for Amman. It writes AI.DAT and updates the main window's city and Qibla labels and the
    // settings window's zone and city.
    main.SetAll();

    const DataState& data = dataState();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(data.AppliedSettings.CityId, amman);
    EXPECT_EQ(data.AppliedSettings.TimeZone, 2);
    EXPECT_EQ(ReadApplied(ProgramFolder()).CityId, amman);
    EXPECT_EQ(data.AppliedPlaceName.rfind("Amman", 0), 0u);
    EXPECT_EQ(main.lblCity->text(), QString::fromStdString(data.AppliedPlaceName));
    EXPECT_EQ(main.lblQibla->text(), QString::fromStdString(engineState().QiblaText));
    EXPECT_EQ(s.txtTimeZone->text(), "+2.00");
    EXPECT_EQ(s.lblCity->Text(), QString::fromStdString(data.AppliedPlaceName));
    EXPECT_TRUE(s.isVisible());  // the settings window stays as it is

    // A suggested zone beyond 12 hours is refused with the same message and nothing is written.
    const auto applied = FileBytes("Dat/AI.DAT");
    // A suggested zone past 12 is refused by SetAll with the same message Set shows, and AI.DAT
    // keeps its bytes.
    dataState().TimeZoneSuggested = 13;
    main.SetAll();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Check the Time Zone. Suggested time zone: 13");
    EXPECT_EQ(FileBytes("Dat/AI.DAT"), applied);
}

// A file that cannot be written does not stop Set, and the user is told.
TEST_F(SettingsCommitTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheRestStillRuns) {
    TavorinMainForm& s = StartShown();
    // A directory placed where Settings.DAT belongs makes its write fail. The test then checks
    // that AI.DAT and the Isha angle are still written, the window still hides, and one message
    // starts with the save-failure text.
    std::filesystem::remove(ProgramFile("Dat/Settings.DAT"));
    std::filesystem::create_directory(ProgramFile("Dat/Settings.DAT"));
    s.angleBlock->hsDepr2->setValue(16);
    s.SettingsSet_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind("The settings could not be saved:", 0), 0u);
    EXPECT_EQ(ReadApplied(ProgramFolder()), dataState().WorkingSettings);
    EXPECT_EQ(Registry("Isha Dep Angle"), "16.5");
    EXPECT_FALSE(s.isVisible());
}

}  // namespace
}  // namespace dunel
