// A try whose year fails leaves the year in use: London, set up, tries Tromsø in the wizard, a failing
// Isha angle in the settings window, and a failing Isha angle at the clock's own commit. The face, the
// tray and the athan go on with London's year, every page shows London, and nothing of the try is stored.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QQuickItem>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <array>
#include <filesystem>
#include <memory>

#include "app/angle_daylight_block.h"
#include "app/engine_binding.h"
#include "app/first_run.h"
#include "app/place_picker.h"
#include "app/program_text.h"
#include "app/program_wiring.h"
#include "app/tests/program_fixture.h"
#include "app/tests/settings_steps.h"
#include "app/wizard.h"
#include "engine/year_table.h"
#include "platform/formats.h"
#include "platform/movie_control.h"
#include "platform/skin_label.h"

namespace dunel {
namespace {

using testing::CairoSettings;
using testing::ChooseInPicker;
using testing::CityIdOf;
using testing::ProgramTest;
using testing::ReadApplied;
using testing::ReadWorking;
using testing::WhenPickerShown;

using YearTimesCopy = std::array<std::array<double, kEventsPerDay>, kMaxDaysPerYear>;

// What the windows showed of the place in use before the try.
struct ShownPlace {
    QString faceCity;
    QString settingsCity;
    QString cityHeading;
    QString latitude;
    QString longitude;
    QString zone;
};

class YearInUseTest : public ProgramTest {
protected:
    // London, set up with 12-degree angles: its year computes.
    void StartLondon() {
        SettingsRecord london = CairoSettings();
        london.CityId = CityIdOf("United Kingdom", "London");
        ASSERT_NE(london.CityId, 0);
        london.TimeZone = 0;
        london.FajrAngle = 12;
        PrepareSetUpProgram(london);
        SetRegistry("Isha Dep Angle", "12");
        Start();
        ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        ASSERT_TRUE(HasGoodYearTable());
        auto copy = std::make_unique<YearTimesCopy>();
        for (int d = 0; d < kMaxDaysPerYear; ++d)
            for (int p = 0; p < kEventsPerDay; ++p) (*copy)[d][p] = engineState().YearTimes[d][p];
        londonYear = std::move(copy);
        london_ = ReadApplied(ProgramFolder());
        const TavorinMainForm& settings = Forms::TavorinMainForm();
        shown = {Forms::frmMain().lblCity->text(), settings.lblCity->Text(),      settings.lblCityName->text(),
                 settings.lblLocationLat->Text(), settings.lblLocationLon->Text(), settings.txtTimeZone->text()};
        ASSERT_TRUE(shown.settingsCity.startsWith("London")) << shown.settingsCity.toStdString();
        notified.clear();
    }

    // London's year is the one in use on `date`: the face and the tray show its times, the next prayer
    // is announced at its time, and every page of the settings window shows London.
    void ExpectLondonGoesOn(const QDate& date) {
        frmMain& main = Forms::frmMain();
        TickAt(QDateTime(date, QTime(12, 0, 1)));
        const int row = static_cast<int>(QDate(date.year(), 1, 1).daysTo(date));
        for (int p = 0; p < kEventsPerDay; ++p) {
            EXPECT_EQ(engineState().YearTimes[row][p], (*londonYear)[row][p]) << p;
            EXPECT_EQ(main.lblTime[p]->text(), FormatTimeOfDay((*londonYear)[row][p] / 24, TimeFormat::MediumTime)) << p;
        }
        EXPECT_NE(main.lblNextAthan->text(), NoTimesLine());
        EXPECT_NE(main.traypic->toolTip(), NoTimesLine());
        if (QQuickItem* face = main.Flash->Root()) {
            EXPECT_NE(face->property("sNextPrayer").toString(), NoTimesLine());
        }
        notified.clear();
        TickAt(TimeOfEvent(date, kAsr, 1000));
        EXPECT_EQ(notified, std::vector<int16_t>{kAsr});

        const TavorinMainForm& settings = Forms::TavorinMainForm();
        EXPECT_EQ(main.lblCity->text(), shown.faceCity);
        EXPECT_EQ(settings.lblCity->Text(), shown.settingsCity);
        EXPECT_EQ(settings.lblCityName->text(), shown.cityHeading);
        EXPECT_EQ(settings.lblLocationLat->Text(), shown.latitude);
        EXPECT_EQ(settings.lblLocationLon->Text(), shown.longitude);
        EXPECT_EQ(settings.txtTimeZone->text(), shown.zone);
        const DataState& data = dataState();
        EXPECT_EQ(data.AppliedSettings, london_);
        EXPECT_EQ(data.WorkingSettings.CityId, london_.CityId);
        EXPECT_EQ(data.WorkingPlaceName, data.AppliedPlaceName);
        EXPECT_EQ(data.WorkingSettings.FajrAngle, 12);
        EXPECT_EQ(data.IshaAngle, 12);
    }

    // Nothing of the try is stored: the next start computes London's year as before.
    void ExpectStoredValuesAreLondons() {
        EXPECT_EQ(ReadApplied(ProgramFolder()), london_);
        EXPECT_NE(ReadWorking(ProgramFolder()).CityId, CityIdOf("Norway", "Tromsø"));
        EXPECT_EQ(Registry("Isha Dep Angle"), "12");
    }

    std::unique_ptr<YearTimesCopy> londonYear;
    SettingsRecord london_;
    ShownPlace shown;
    const QDate day{2026, 3, 10};
};

// Set City of a place whose year fails, Finish refused, then Cancel: London's times and athan never stop.
TEST_F(YearInUseTest, APlaceTriedInTheWizardLeavesLondonsYearGoingAndCancelShowsLondonEverywhere) {
    StartLondon();
    frmWizard::ShowOwnedBy(&Forms::frmMain());
    frmWizard& wizard = Forms::frmWizard();
    WhenPickerShown([](fCountry& picker) {
        ChooseInPicker(picker, "Norway", QString::fromUtf8("Tromsø"));
        picker.cmdOK->click();
    });
    wizard.cmdSetCity->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind(ProgramText(62, 1), 0), 0u) << messages.shown[0].text;
    ASSERT_TRUE(wizard.lblCity->Text().startsWith(QString::fromUtf8("Tromsø")));
    EXPECT_EQ(engineState().CalcFailed, -1);
    EXPECT_TRUE(HasGoodYearTable());
    // The face goes on with London, under London's name, while the wizard shows the place tried.
    TickAt(QDateTime(day, QTime(12, 0, 1)));
    EXPECT_EQ(Forms::frmMain().lblCity->text(), shown.faceCity);
    EXPECT_NE(Forms::frmMain().lblNextAthan->text(), NoTimesLine());

    // The preview is the tried place's day, not London's.
    for (int page = 2; page <= 4; ++page) wizard.cmdNext->click();
    ASSERT_EQ(wizard.WizardStep, 4);
    const YearInputs tromso = WorkingYearInputs(dataState());
    auto table = std::make_unique<YearTable>();
    table->CalcYear = static_cast<int16_t>(day.year());
    ComputeYearTable(*table, tromso, {});
    const int row = static_cast<int>(QDate(day.year(), 1, 1).daysTo(day));
    EXPECT_EQ(wizard.lblTime[kZuhr]->text(), FormatTimeOfDay(table->YearTimes[row][kZuhr] / 24, TimeFormat::MediumTime));

    messages.shown.clear();
    wizard.cmdNext->click();  // Finish, refused
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(Forms::Loaded<frmWizard>(), &wizard);
    wizard.Command3->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Forms::Loaded<frmWizard>(), nullptr);

    ExpectLondonGoesOn(day);
    ExpectStoredValuesAreLondons();
    // The settings window opened after the Cancel shows London on every page.
    TavorinMainForm& settings = Forms::TavorinMainForm();
    settings.ShowOwnedBy(&Forms::frmMain());
    EXPECT_EQ(settings.lblCity->Text(), shown.settingsCity);
    EXPECT_EQ(settings.lblCityName->text(), shown.cityHeading);
    EXPECT_EQ(settings.angleBlock->hsDepr2->value(), 12);
}

// A failing Isha angle Set in the settings window, the window closed: London goes on, the stored angle
// stays London's, and the next start computes London's year without a message.
TEST_F(YearInUseTest, AFailingIshaAngleSetInTheSettingsWindowLeavesLondonsYearNowAndAtTheNextStart) {
    StartLondon();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    settings.ShowOwnedBy(&Forms::frmMain());
    settings.angleBlock->hsDepr2->setValue(18);  // Isha's twilight lasts all night in June
    ASSERT_EQ(dataState().IshaAngle, 18);
    settings.SettingsSet->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(engineState().CalcFailed, -1);
    settings.close();

    ExpectLondonGoesOn(day);
    ExpectStoredValuesAreLondons();
    EXPECT_EQ(settings.angleBlock->hsDepr2->value(), 12);

    RestartProgram();
    messages.shown.clear();
    Start();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_EQ(engineState().CalcFailed, 0);
    EXPECT_TRUE(HasGoodYearTable());
    ExpectLondonGoesOn(day.addDays(1));
}

// The clock commits the settings again after two days; working settings whose year fails (an Isha angle
// moved and not set) leave London's year and the stored values in use.
TEST_F(YearInUseTest, TheClocksOwnCommitOfFailingWorkingSettingsLeavesLondonsYear) {
    appHooks().SetSettings = ProgramAppHooks().SetSettings;
    StartLondon();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    settings.ShowOwnedBy(&Forms::frmMain());
    settings.angleBlock->hsDepr2->setValue(18);
    TickAt(QDateTime(day.addDays(1), QTime(0, 0, 1)));
    ASSERT_TRUE(messages.shown.empty());
    TickAt(QDateTime(day.addDays(2), QTime(0, 0, 1)));  // the commit
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(engineState().CalcFailed, -1);

    ExpectLondonGoesOn(day.addDays(2));
    ExpectStoredValuesAreLondons();
}

// A place file damaged while the program runs: the clock's commit names it and computes nothing, and
// London's year, read before, goes on.
TEST_F(YearInUseTest, APlaceFileDamagedWhileRunningLeavesLondonsYear) {
    appHooks().SetSettings = ProgramAppHooks().SetSettings;
    StartLondon();
    std::filesystem::resize_file(ProgramFile("Dat/C.DAt"), 0);
    TickAt(QDateTime(day.addDays(1), QTime(0, 0, 1)));
    TickAt(QDateTime(day.addDays(2), QTime(0, 0, 1)));  // the commit
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_NE(messages.shown[0].text.find(ProgramFile("Dat/C.DAt").string()), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(engineState().CalcFailed, -1);
    ExpectLondonGoesOn(day.addDays(2));
}

// Without a place in use there is no year to go on with: a first run whose chosen place fails shows the
// line instead of times, and announces nothing.
TEST_F(YearInUseTest, AFirstRunWhosePlaceFailsStillShowsNoTimes) {
    appHooks().ShowWizard = ProgramAppHooks().ShowWizard;
    frmMain& main = Start();
    frmWizard* wizard = Forms::Loaded<frmWizard>();
    ASSERT_NE(wizard, nullptr);
    WhenPickerShown([](fCountry& picker) {
        ChooseInPicker(picker, "Norway", QString::fromUtf8("Tromsø"));
        picker.cmdOK->click();
    });
    wizard->cmdSetCity->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(HasAppliedSettings());
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "after Cancel" : "in the wizard");
        if (cancelled) wizard->Command3->click();
        TickAt(QDateTime(day, QTime(12, 0, 1)));
        EXPECT_FALSE(HasGoodYearTable());
        for (QLabel* time : main.lblTime) EXPECT_TRUE(time->text().isEmpty());
        EXPECT_EQ(main.lblNextAthan->text(), NoTimesLine());
        EXPECT_EQ(main.traypic->toolTip(), NoTimesLine());
        for (int minute = 0; minute < 24 * 60; minute += 5) TickAt(QDateTime(day.addDays(1), QTime(minute / 60, minute % 60)));
        EXPECT_TRUE(notified.empty());
    }
    EXPECT_TRUE(dataState().WorkingPlaceName.empty());
}

}  // namespace
}  // namespace dunel
