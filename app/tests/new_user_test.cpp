// What a new user meets in the first minutes: a first run that cannot end without a place, no times
// rather than wrong ones, zone boxes that take what is typed, one language for the whole program, and a
// place picker that keeps type-ahead and takes a double click.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTest>
#include <QValidator>

#include <sstream>

#include "app/angle_daylight_block.h"
#include "app/click_label.h"
#include "app/first_run.h"
#include "app/zone_box.h"
#include "app/place_picker.h"
#include "app/program_text.h"
#include "app/tests/program_fixture.h"
#include "app/tests/settings_steps.h"
#include "app/wizard.h"
#include "app/year_failure.h"
#include "platform/movie_control.h"
#include "platform/skin_label.h"

namespace dunel {
namespace {

using testing::CairoSettings;
using testing::ChooseInPicker;
using testing::CityRowOf;
using testing::ProgramTest;
using testing::ReadApplied;
using testing::RowOf;
using testing::WhenPickerShown;

class NewUserTest : public ProgramTest {
protected:
    void UseRealWizard() { appHooks().ShowWizard = ProgramAppHooks().ShowWizard; }

    // A first start with the real wizard, where the user sets a city on the first page.
    frmWizard& FirstRunWithCity(const QString& country, const QString& city) {
        UseRealWizard();
        Start();
        frmWizard* wizard = Forms::Loaded<frmWizard>();
        EXPECT_NE(wizard, nullptr);
        WhenPickerShown([country, city](fCountry& picker) {
            ChooseInPicker(picker, country, city);
            picker.cmdOK->click();
        });
        wizard->cmdSetCity->click();
        return *wizard;
    }

    // A program set up at a northern place, both angles at `angle`, summer time off with the wizard's
    // preset days, and its settings window shown: where the tests tick daylight saving or move the angles.
    TavorinMainForm& SettingsOfSetUpProgram(const char* country, const char* city, int16_t zone, double angle) {
        SettingsRecord settings = CairoSettings();
        settings.CityId = testing::CityIdOf(country, city);
        settings.TimeZone = zone;
        settings.FajrAngle = angle;
        settings.DstOn = 0;
        settings.DstBeginDay = 88;
        settings.DstEndDay = 298;
        PrepareSetUpProgram(settings);
        std::ostringstream isha;
        isha << angle;
        SetRegistry("Isha Dep Angle", isha.str());
        frmMain& main = Start();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        TavorinMainForm& window = Forms::TavorinMainForm();
        window.ShowOwnedBy(&main);
        return window;
    }

    int MenuIndexOf(const frmMain& main, const QString& language) {
        for (int i = 0; i < main.mnuL.size(); ++i)
            if (main.mnuL[i]->text() == language) return i;
        return -1;
    }
};

TEST_F(NewUserTest, AFirstRunHasNoPlaceNoTimesAndNoFinishUntilACityIsChosen) {
    UseRealWizard();
    frmMain& main = Start();
    frmWizard* wizard = Forms::Loaded<frmWizard>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->lblCity->Text(), NoCityChosenText());
    EXPECT_FALSE(wizard->cmdNext->isEnabled());
    EXPECT_TRUE(Forms::TavorinMainForm().lblCity->Text().isEmpty());
    EXPECT_TRUE(main.lblCity->text().isEmpty());

    // The face: one line instead of six midnight times and a countdown to midnight.
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 1)));
    for (QLabel* time : main.lblTime) EXPECT_TRUE(time->text().isEmpty());
    EXPECT_EQ(main.lblNextAthan->text(), "Choose your city in Settings");
    EXPECT_TRUE(main.lblRemaining->text().isEmpty());
    QQuickItem* face = main.Flash->Root();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->property("sNextPrayer").toString(), "Choose your city in Settings");
    EXPECT_TRUE(face->property("sNextRemaining").toString().isEmpty());
    EXPECT_EQ(main.traypic->toolTip(), "Choose your city in Settings");
    // Nothing is announced at midnight from an empty table.
    TickAt(QDateTime(QDate(2026, 3, 11), QTime(0, 0, 0)));
    EXPECT_TRUE(notified.empty());
    // Left running for days and over New Year, it neither commits nor computes a place nobody chose.
    TickAt(QDateTime(QDate(2026, 3, 14), QTime(12, 0, 0)));
    TickAt(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1)));
    TickAt(QDateTime(QDate(2027, 1, 1), QTime(12, 0, 1)));
    EXPECT_FALSE(HasAppliedSettings());
    EXPECT_FALSE(HasGoodYearTable());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(main.lblNextAthan->text(), "Choose your city in Settings");

    // Set City with the picker closed unchosen commits nothing.
    WhenPickerShown([](fCountry& picker) { picker.close(); });
    wizard->cmdSetCity->click();
    EXPECT_FALSE(HasAppliedSettings());
    EXPECT_FALSE(wizard->cmdNext->isEnabled());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;

    // A city chosen: the place shows, Next and later Finish are there, the face shows times.
    WhenPickerShown([](fCountry& picker) {
        ChooseInPicker(picker, "Egypt", "Cairo");
        picker.cmdOK->click();
    });
    wizard->cmdSetCity->click();
    EXPECT_TRUE(HasAppliedSettings());
    EXPECT_TRUE(wizard->lblCity->Text().startsWith("Cairo"));
    EXPECT_TRUE(wizard->cmdNext->isEnabled());
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 2)));
    EXPECT_EQ(main.lblTime[kFajr]->text().left(3), "04:");
    EXPECT_TRUE(main.lblNextAthan->text().startsWith("Zuhr ")) << main.lblNextAthan->text().toStdString();
}

// A new user who chooses a language while the first page waits for a place reads the prompt in that
// language too (it kept the English prompt in a French wizard).
TEST_F(NewUserTest, TheWizardsPromptForAPlaceFollowsALanguageChosenMeanwhile) {
    UseRealWizard();
    frmMain& main = Start();
    frmWizard* wizard = Forms::Loaded<frmWizard>();
    ASSERT_NE(wizard, nullptr);
    const std::string english = wizard->lblCity->Text().toStdString();
    main.mnuL_Click(MenuIndexOf(main, "French"));
    wizard->Form_Activate();
    EXPECT_EQ(wizard->lblCity->Text().toStdString(), NoCityChosenText().toStdString());
    EXPECT_NE(wizard->lblCity->Text().toStdString(), english);
    EXPECT_EQ(wizard->SkinLabel5->Text().toStdString(), "Ville actuelle");
    EXPECT_FALSE(wizard->cmdNext->isEnabled());
}

// North of about 48 degrees 18-degree twilight lasts all night in summer. The band's default goes to both
// angles, so that at 52 N the wizard reaches its angles page with the defaults and finishes a full year.
TEST_F(NewUserTest, APlaceAt52NorthGetsThroughTheWizardOnTheBandsDefaults) {
    frmWizard* wizard = &FirstRunWithCity("Germany", "Berlin");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_TRUE(wizard->lblCity->Text().startsWith("Berlin"));
    ASSERT_TRUE(wizard->cmdNext->isEnabled());
    for (int page = 2; page <= 4; ++page) wizard->cmdNext->click();
    ASSERT_EQ(wizard->WizardStep, 4);
    EXPECT_TRUE(wizard->lblCity2->Text().startsWith("Berlin"));
    EXPECT_EQ(wizard->angleBlock->hsDepr->value(), 12);
    EXPECT_EQ(wizard->angleBlock->hsDepr2->value(), 12);
    EXPECT_EQ(dataState().WorkingSettings.FajrAngle, 12);
    EXPECT_EQ(dataState().IshaAngle, 12);
    EXPECT_FALSE(wizard->lblTime[kIsha]->text().isEmpty());
    const QLabel* problem = wizard->findChild<QLabel*>("lblYearProblem");
    ASSERT_NE(problem, nullptr);
    EXPECT_FALSE(problem->isVisible()) << problem->text().toStdString();

    wizard->cmdNext->click();  // Finish
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    QCoreApplication::processEvents();
    EXPECT_EQ(Forms::Loaded<frmWizard>(), nullptr);
    EXPECT_EQ(engineState().CalcFailed, 0);
    EXPECT_TRUE(HasGoodYearTable());
    const SettingsRecord applied = ReadApplied(ProgramFolder());
    EXPECT_EQ(applied.CityId, testing::CityIdOf("Germany", "Berlin"));
    EXPECT_EQ(applied.FajrAngle, 12);
    EXPECT_EQ(Registry("Isha Dep Angle"), "12");
}

// Beyond about 60.5 degrees even the band's smallest angles leave summer nights without Fajr and Isha: the
// message says so rather than sending the user to the angles, the wizard still shows the chosen place and
// its angles page, and Finish stays refused whatever the angles.
TEST_F(NewUserTest, APlaceAt62NorthIsToldNoAngleGivesAFullYearAndFinishStaysRefused) {
    frmWizard* wizard = &FirstRunWithCity("Sweden", "Sundsvall");
    const std::string noAngle = ProgramText(62, 1) + "\r\n\r\n" + ProgramText(79, 1);
    EXPECT_FALSE(ProgramText(79, 1).empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, noAngle);
    EXPECT_FALSE(HasAppliedSettings());
    EXPECT_TRUE(wizard->lblCity->Text().startsWith("Sundsvall"));
    EXPECT_TRUE(Forms::TavorinMainForm().lblCity->Text().startsWith("Sundsvall"));

    ASSERT_TRUE(wizard->cmdNext->isEnabled());
    for (int page = 2; page <= 4; ++page) wizard->cmdNext->click();
    ASSERT_EQ(wizard->WizardStep, 4);
    EXPECT_TRUE(wizard->lblCity2->Text().startsWith("Sundsvall"));
    const QLabel* problem = wizard->findChild<QLabel*>("lblYearProblem");
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_TRUE(problem->text().contains(ProgramQText(79, 1))) << problem->text().toStdString();

    AngleDaylightBlock& angles = *wizard->angleBlock;
    for (const int degrees : {angles.hsDepr->maximum(), angles.hsDepr->minimum()}) {
        angles.hsDepr->setValue(degrees);
        angles.hsDepr2->setValue(degrees);
        messages.shown.clear();
        wizard->cmdNext->click();  // Finish
        ASSERT_EQ(messages.shown.size(), 1u) << degrees;
        EXPECT_EQ(messages.shown[0].text, noAngle);
        QCoreApplication::processEvents();
        EXPECT_EQ(Forms::Loaded<frmWizard>(), wizard);
        EXPECT_EQ(wizard->WizardStep, 4);
        EXPECT_FALSE(HasAppliedSettings());
        EXPECT_EQ(ReadApplied(ProgramFolder()).Language, 0);
    }
}

// The check-A message of the year computed at the start names the angle whose time failed over the year,
// each in the language's own words, with the largest whole degree that gives a full year (in London without
// daylight saving, 15 for either).
TEST_F(NewUserTest, TheMessageOfAYearWithoutItsTwilightNamesTheAngleToLower) {
    const auto orLess = [](int l) { return " (15\u00b0 " + ProgramText(80, l) + ")"; };
    const auto fajrLine = [&](int l) {
        return ProgramText(65, l) + " " + ProgramText(42, l) + " " + ProgramText(6, l) + orLess(l);
    };
    const auto ishaLine = [&](int l) { return ProgramText(65, l) + " " + ProgramText(78, l) + orLess(l); };
    const struct {
        double fajr;
        const char* isha;
        int16_t language;
        std::string lines;
    } cases[] = {
        {12, "18", 1, ishaLine(1)},
        {12, "18", 2, ishaLine(2)},
        {18, "12", 1, fajrLine(1)},
        {18, "18", 1, fajrLine(1) + "\r\n" + ishaLine(1)},
    };
    EXPECT_EQ(ProgramText(78, 2), "Angle crépusculaire d'Icha");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fajr) + "/" + c.isha + " language " + std::to_string(c.language));
        SettingsRecord london = CairoSettings();
        london.CityId = testing::CityIdOf("United Kingdom", "London");
        london.TimeZone = 0;
        london.FajrAngle = c.fajr;
        london.Language = c.language;
        PrepareSetUpProgram(london);
        SetRegistry("Isha Dep Angle", c.isha);
        Start();
        const auto t = [&](int id) { return ProgramText(id, c.language); };
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, t(62) + "\r\n\r\n" + t(63) + " " + t(49) + "\r\n" + c.lines);
        TearDown();
        SetUp();
        messages.shown.clear();
    }
}

// A place chosen in the wizard whose year fails is the settings window's chosen place while the wizard is
// open, and no place after its Cancel; once the settings window sets a place, its City Information shows it as
// its Prayer Time page does.
TEST_F(NewUserTest, APlaceSetInTheSettingsWindowAfterACancelledWizardShowsOnItsCityPage) {
    // At 62.4 N no angle of the band gives a full year: the wizard commits nothing.
    frmWizard* wizard = &FirstRunWithCity("Sweden", "Sundsvall");
    frmMain& main = Forms::frmMain();
    ASSERT_EQ(messages.shown.size(), 1u);
    ASSERT_FALSE(HasAppliedSettings());
    TavorinMainForm& settings = Forms::TavorinMainForm();
    EXPECT_TRUE(settings.lblCity->Text().startsWith("Sundsvall"));
    wizard->Command3->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(settings.lblCity->Text().isEmpty()) << settings.lblCity->Text().toStdString();

    settings.ShowOwnedBy(&main);
    WhenPickerShown([](fCountry& picker) {
        ChooseInPicker(picker, "Denmark", "Copenhagen");
        picker.cmdOK->click();
    });
    settings.cmdChangeCity_Click();
    QCoreApplication::processEvents();
    settings.txtTimeZone->setText("1");  // a new place empties the zone box
    settings.angleBlock->hsDepr->setValue(10);
    settings.angleBlock->hsDepr2->setValue(10);
    settings.SettingsSet_Click();
    EXPECT_EQ(messages.shown.size(), 1u) << messages.shown.back().text;
    ASSERT_TRUE(HasAppliedSettings());
    const QString place = QString::fromStdString(dataState().AppliedPlaceName);
    EXPECT_TRUE(place.startsWith("Copenhagen"));
    EXPECT_EQ(settings.lblCity->Text(), place);
    EXPECT_EQ(settings.lblCityName->text(), ProgramQText(25, 1) + QStringLiteral(": ") + place);
}

// North of about 54 degrees the band's 12 degrees leave summer nights without Fajr or Isha. A new user who
// takes every default gets both angles at the largest whole degree of the band that gives a full year, is
// told so on the last page and finishes without a message; farther south the default stays, unremarked.
TEST_F(NewUserTest, AFirstRunNorthOf54LowersBothAnglesToAFullYearAndSaysSo) {
    const struct {
        const char* country;
        const char* city;
        int angle;
    } cases[] = {{"Norway", "Oslo", 6}, {"Sweden", "Stockholm", 7}, {"Finland", "Helsinki", 6}, {"Germany", "Berlin", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        frmWizard* wizard = &FirstRunWithCity(c.country, c.city);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        EXPECT_TRUE(HasAppliedSettings());
        ASSERT_TRUE(wizard->cmdNext->isEnabled());
        for (int page = 2; page <= 4; ++page) wizard->cmdNext->click();
        ASSERT_EQ(wizard->WizardStep, 4);
        EXPECT_EQ(wizard->angleBlock->hsDepr->value(), c.angle);
        EXPECT_EQ(wizard->angleBlock->hsDepr2->value(), c.angle);
        const QLabel* note = wizard->findChild<QLabel*>("lblAnglesLowered");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->isVisible(), c.angle < 12);
        EXPECT_FALSE(wizard->lblYearProblem->isVisible()) << wizard->lblYearProblem->text().toStdString();

        wizard->cmdNext->click();  // Finish
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        QCoreApplication::processEvents();
        EXPECT_EQ(Forms::Loaded<frmWizard>(), nullptr);
        EXPECT_EQ(engineState().CalcFailed, 0);
        EXPECT_TRUE(HasGoodYearTable());
        const SettingsRecord applied = ReadApplied(ProgramFolder());
        EXPECT_EQ(applied.CityId, testing::CityIdOf(c.country, c.city));
        EXPECT_EQ(applied.FajrAngle, c.angle);
        EXPECT_EQ(Registry("Isha Dep Angle"), std::to_string(c.angle));
        TearDown();
        SetUp();
    }
}

// Everyone north of 55 degrees whose place has summer time ticks daylight saving on the third page. The
// angles the wizard gave the place then put Isha past midnight in June: the wizard lowers its own angles
// to the largest that computes with the hour, says so, and finishes. Where no angle computes with the hour
// (Oslo, Helsinki), nothing is committed, and the user is told so without advice to decrease an angle.
TEST_F(NewUserTest, AFirstRunThatTicksDaylightSavingGetsAnglesThatComputeWithIt) {
    const struct {
        const char* country;
        const char* city;
        int withoutDaylightSaving;
        int withDaylightSaving;  // 0: none
    } cases[] = {{"United Kingdom", "Edinburgh", 10, 9},
                 {"Denmark", "Copenhagen", 10, 9},
                 {"Sweden", "Stockholm", 7, 6},
                 {"Norway", "Oslo", 6, 0},
                 {"Finland", "Helsinki", 6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        frmWizard* wizard = &FirstRunWithCity(c.country, c.city);
        ASSERT_TRUE(HasAppliedSettings());
        AngleDaylightBlock& block = *wizard->angleBlock;
        ASSERT_EQ(block.hsDepr2->value(), c.withoutDaylightSaving);
        for (int page = 2; page <= 3; ++page) wizard->cmdNext->click();
        block.chkDayLT->click();
        wizard->cmdNext->click();
        ASSERT_EQ(wizard->WizardStep, 4);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
        const bool computes = c.withDaylightSaving > 0;
        const int angle = computes ? c.withDaylightSaving : c.withoutDaylightSaving;
        EXPECT_EQ(block.hsDepr->value(), angle);
        EXPECT_EQ(block.hsDepr2->value(), angle);
        EXPECT_EQ(wizard->lblAnglesLoweredAgain->isVisible(), computes);
        if (computes) {
            EXPECT_EQ(wizard->lblAnglesLoweredAgain->text(), ProgramQText(97, 1));
        }
        EXPECT_EQ(wizard->lblYearProblem->isVisible(), !computes) << wizard->lblYearProblem->text().toStdString();

        wizard->cmdNext->click();  // Finish
        QCoreApplication::processEvents();
        // The year in use is the one Set City committed, or the one Finish commits: never a failed one.
        EXPECT_EQ(engineState().CalcFailed, 0);
        EXPECT_TRUE(HasGoodYearTable());
        const SettingsRecord applied = ReadApplied(ProgramFolder());
        if (computes) {
            EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
            EXPECT_EQ(Forms::Loaded<frmWizard>(), nullptr);
            EXPECT_EQ(applied.DstOn, 1);
            EXPECT_EQ(applied.FajrAngle, angle);
            EXPECT_EQ(Registry("Isha Dep Angle"), std::to_string(angle));
        } else {
            const std::string noAngle =
                ProgramText(62, 1) + "\r\n\r\n" + ProgramText(94, 1) + "\r\n" + ProgramText(95, 1);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, noAngle);
            EXPECT_EQ(wizard->lblYearProblem->text().toStdString(), ProgramText(62, 1) + "\n\n" + ProgramText(94, 1) + "\n" + ProgramText(95, 1));
            EXPECT_EQ(Forms::Loaded<frmWizard>(), wizard);
            EXPECT_EQ(applied.DstOn, 0);
            EXPECT_EQ(applied.FajrAngle, angle);
        }
        TearDown();
        SetUp();
        messages.shown.clear();
    }
}

// Angles the user set stay as they are when daylight saving breaks them: the year's message and the last
// page name the degree instead.
TEST_F(NewUserTest, TheWizardLeavesAnglesTheUserSetAndNamesTheDegree) {
    frmWizard* wizard = &FirstRunWithCity("Denmark", "Copenhagen");
    AngleDaylightBlock& block = *wizard->angleBlock;
    for (int page = 2; page <= 4; ++page) wizard->cmdNext->click();
    block.hsDepr2->setValue(11);  // the user tries a degree and goes back to the one the wizard gave
    block.hsDepr2->setValue(10);
    wizard->cmdPrev->click();
    block.chkDayLT->click();
    wizard->cmdNext->click();
    EXPECT_EQ(block.hsDepr2->value(), 10);
    EXPECT_FALSE(wizard->lblAnglesLoweredAgain->isVisible());
    ASSERT_TRUE(wizard->lblYearProblem->isVisible());
    EXPECT_TRUE(wizard->lblYearProblem->text().endsWith(ProgramQText(65, 1) + u' ' + ProgramQText(78, 1) +
                                                         QString::fromUtf8(" (9\u00b0 ") + ProgramQText(80, 1) + u')'))
        << wizard->lblYearProblem->text().toStdString();
}

// A zone typed on the second page an hour ahead of Copenhagen's pushes Isha past midnight as the summer
// hour does: Next lowers the wizard's own angles to the degree that computes at that zone.
TEST_F(NewUserTest, TheWizardLowersItsOwnAnglesForAZoneTypedOnItsSecondPage) {
    frmWizard* wizard = &FirstRunWithCity("Denmark", "Copenhagen");
    ASSERT_EQ(wizard->angleBlock->hsDepr2->value(), 10);
    wizard->cmdNext->click();
    wizard->txtTimeZone->setText("+2");
    wizard->cmdNext->click();
    EXPECT_EQ(dataState().WorkingSettings.TimeZone, 2);
    EXPECT_EQ(wizard->angleBlock->hsDepr->value(), 8);  // Isha before 23:50 all year on that clock
    EXPECT_EQ(wizard->angleBlock->hsDepr2->value(), 8);
    EXPECT_FALSE(TryWorkingYear().Failed);
    wizard->cmdNext->click();
    EXPECT_TRUE(wizard->lblAnglesLoweredAgain->isVisible());
}

// A program set up for Copenhagen at the angles that compute without the summer hour: ticked in the
// settings window, Set is refused with the degree that computes with it, and that degree then sets.
TEST_F(NewUserTest, DaylightSavingTickedInTheSettingsNamesTheIshaDegreeThatComputes) {
    TavorinMainForm& settings = SettingsOfSetUpProgram("Denmark", "Copenhagen", 1, 10);
    settings.angleBlock->chkDayLT->click();
    settings.SettingsSet_Click();
    const auto t = [](int id) { return ProgramText(id, 1); };
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, t(62) + "\r\n\r\n" + t(63) + " " + t(49) + "\r\n" + t(63) + " " + t(34) + " " +
                                          t(47) + "\r\n" + t(65) + " " + t(78) + " (9\u00b0 " + t(80) + ")");
    EXPECT_EQ(ReadApplied(ProgramFolder()).DstOn, 0);

    // The window shows the settings in use again: daylight saving is ticked anew.
    settings.ShowOwnedBy(&Forms::frmMain());
    settings.angleBlock->chkDayLT->setChecked(true);
    settings.angleBlock->hsDepr2->setValue(9);
    settings.SettingsSet_Click();
    EXPECT_EQ(messages.shown.size(), 1u) << messages.shown.back().text;
    EXPECT_EQ(engineState().CalcFailed, 0);
    EXPECT_EQ(ReadApplied(ProgramFolder()).DstOn, 1);
    EXPECT_EQ(Registry("Isha Dep Angle"), "9");
}

// Helsinki on the zone of its summer clock all year: Isha falls too near midnight at every angle. Whatever
// the angles and daylight saving, the message says that no angle works and points to the zone, never to
// decreasing an angle.
TEST_F(NewUserTest, HelsinkiAtZone3IsNotAdvisedToDecreaseAnAngle) {
    const struct {
        double angle;
        int16_t daylightSaving;
    } cases[] = {{6, 0}, {12, 0}, {6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " daylight saving " + std::to_string(c.daylightSaving));
        TavorinMainForm& settings = SettingsOfSetUpProgram("Finland", "Helsinki", 2, 6);
        settings.angleBlock->hsDepr->setValue(static_cast<int>(c.angle));
        settings.angleBlock->hsDepr2->setValue(static_cast<int>(c.angle));
        settings.angleBlock->chkDayLT->setChecked(c.daylightSaving == 1);
        settings.txtTimeZone->setText("+3");
        settings.SettingsSet_Click();
        const auto t = [](int id) { return ProgramText(id, 1); };
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, t(62) + "\r\n\r\n" + t(94) + "\r\n" + t(96) + "\r\n" + t(63) + " " + t(49));
        EXPECT_EQ(messages.shown[0].text.find(t(65)), std::string::npos);
        EXPECT_EQ(ReadApplied(ProgramFolder()).TimeZone, 2);
        TearDown();
        SetUp();
        messages.shown.clear();
    }
}

// Tromsø, where no angle gives a full year. In polar night the sun reaches neither the horizon nor Asr's
// height, at midsummer not Fajr's and Isha's depression nor the horizon: the preview shows a dash for each
// of those, never the clock time of the engine's "no such time" nor the times of the place before, and the
// times the sun does give as times. A first run and a program set up for Cairo alike.
TEST_F(NewUserTest, TheWizardsPreviewInTheArcticShowsNoClockTimeTheSunDoesNotReach) {
    const struct {
        QDate today;
        bool firstRun;
        std::vector<int> dashes;
        std::vector<int> times;
    } cases[] = {
        {QDate(2026, 12, 10), true, {kSunrise, kAsr, kMaghrib}, {kFajr, kZuhr, kIsha}},
        {QDate(2026, 12, 10), false, {kSunrise, kAsr, kMaghrib}, {kFajr, kZuhr, kIsha}},
        {QDate(2026, 6, 21), false, {kFajr, kSunrise, kMaghrib, kIsha}, {kZuhr, kAsr}},
    };
    const QRegularExpression clockTime(QStringLiteral("^\\d\\d:\\d\\d [AP]M$"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + (c.firstRun ? " first run" : " set up"));
        clock.Set(QDateTime(c.today, QTime(12, 0)));
        frmWizard* wizard = nullptr;
        if (c.firstRun) {
            wizard = &FirstRunWithCity("Norway", QString::fromUtf8("Troms\u00f8"));
        } else {
            PrepareSetUpProgram();
            frmWizard::ShowOwnedBy(&Start());
            wizard = &Forms::frmWizard();
            WhenPickerShown([](fCountry& picker) {
                ChooseInPicker(picker, "Norway", QString::fromUtf8("Troms\u00f8"));
                picker.cmdOK->click();
            });
            wizard->cmdSetCity->click();
        }
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_TRUE(QString::fromStdString(messages.shown.back().text).endsWith(ProgramQText(79, 1)));  // no angle works
        EXPECT_EQ(HasAppliedSettings(), !c.firstRun);
        for (int page = 2; page <= 4; ++page) wizard->cmdNext->click();
        ASSERT_EQ(wizard->WizardStep, 4);
        for (const int event : c.dashes) EXPECT_EQ(wizard->lblTime[event]->text(), QString::fromUtf8("\u2013")) << event;
        for (const int event : c.times)
            EXPECT_TRUE(clockTime.match(wizard->lblTime[event]->text()).hasMatch())
                << event << " " << wizard->lblTime[event]->text().toStdString();
        TearDown();
        SetUp();
    }
}

// A failing Isha angle in London: the message names the largest whole degree that gives a full year with
// the other values as they are, and Set with that degree computes.
TEST_F(NewUserTest, TheMessageOfAFailingIshaAngleNamesTheLargestThatWorks) {
    SettingsRecord london = CairoSettings();
    london.CityId = testing::CityIdOf("United Kingdom", "London");
    london.TimeZone = 0;
    london.FajrAngle = 12;
    london.DstOn = 1;
    london.DstBeginDay = 88;
    london.DstEndDay = 298;
    PrepareSetUpProgram(london);
    SetRegistry("Isha Dep Angle", "12");
    frmMain& main = Start();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    TavorinMainForm& settings = Forms::TavorinMainForm();

    settings.ShowOwnedBy(&main);
    settings.angleBlock->hsDepr2->setValue(18);
    settings.SettingsSet_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString text = QString::fromStdString(messages.shown[0].text);
    const QRegularExpression advice(QRegularExpression::escape(ProgramQText(65, 1) + u' ' + ProgramQText(78, 1)) +
                                    QStringLiteral(" \\((\\d+)\u00b0 ") + QRegularExpression::escape(ProgramQText(80, 1)) +
                                    QStringLiteral("\\)$"));
    const QRegularExpressionMatch found = advice.match(text);
    ASSERT_TRUE(found.hasMatch()) << messages.shown[0].text;
    EXPECT_FALSE(text.contains(ProgramQText(42, 1) + u' ' + ProgramQText(6, 1))) << "Fajr computes as it is";
    const int degrees = found.captured(1).toInt();
    EXPECT_GE(degrees, 12);  // the angle that computed before
    EXPECT_LT(degrees, 18);

    settings.ShowOwnedBy(&main);
    settings.angleBlock->hsDepr2->setValue(degrees);
    settings.SettingsSet_Click();
    EXPECT_EQ(messages.shown.size(), 1u) << messages.shown.back().text;
    EXPECT_EQ(engineState().CalcFailed, 0);
    EXPECT_TRUE(HasGoodYearTable());
    EXPECT_EQ(Registry("Isha Dep Angle"), std::to_string(degrees));
    // The words after the degree in every language of the table.
    for (int language = 1; language <= 5; ++language) EXPECT_FALSE(ProgramText(80, language).empty()) << language;
}

TEST_F(NewUserTest, EveryStartOpensTheWizardUntilSettingsAreApplied) {
    Start();
    ASSERT_EQ(wizardOwners.size(), 1u);
    EXPECT_EQ(Registry("Isha Dep Angle"), "18");  // what marked the first run before

    // The wizard was closed unfinished: the next start asks again, and shows no times.
    RestartProgram();
    wizardOwners.clear();
    frmMain& again = Start();
    EXPECT_EQ(wizardOwners.size(), 1u);
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 1)));
    EXPECT_EQ(again.lblNextAthan->text(), "Choose your city in Settings");

    // Once set up, no wizard.
    RestartProgram();
    wizardOwners.clear();
    PrepareSetUpProgram();
    Start();
    EXPECT_TRUE(wizardOwners.empty());
    EXPECT_TRUE(HasGoodYearTable());
}

TEST_F(NewUserTest, AYearThatFailsShowsNoTimesRatherThanWrongOnes) {
    // A sound record whose year cannot be computed: at 60° N 18-degree twilight lasts all summer night.
    SettingsRecord settings = CairoSettings();
    settings.CityId = testing::CityIdOf("Finland", "Helsinki");
    ASSERT_NE(settings.CityId, 0);
    settings.FajrAngle = 18;
    PrepareSetUpProgram(settings);
    frmMain& main = Start();
    EXPECT_EQ(engineState().CalcFailed, -1);
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 1)));
    EXPECT_FALSE(HasGoodYearTable());
    for (QLabel* time : main.lblTime) EXPECT_TRUE(time->text().isEmpty());
    EXPECT_EQ(main.lblNextAthan->text(), "Choose your city in Settings");
}

TEST_F(NewUserTest, TheWizardFromTheMenuOpensOverTheFace) {
    PrepareSetUpProgram();
    frmMain& main = Start();
    main.move(120, 40);
    frmWizard::ShowOwnedBy(&main);
    QCoreApplication::processEvents();
    const QPoint offset = Forms::frmWizard().frameGeometry().center() - main.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 8) << offset.x() << ", " << offset.y();
}

// The face draws the present time itself, hours and minutes, and a western Qibla as 0 to 360 degrees.
TEST_F(NewUserTest, TheFaceShowsThePresentTimeAndAWesternQiblaFromNorth) {
    PrepareSetUpProgram();
    frmMain& main = Start();
    QQuickItem* face = main.Flash->Root();
    ASSERT_NE(face, nullptr);
    const QString now = face->findChild<QObject*>("presentTime")->property("text").toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d{2}( [AP]M)?$")).match(now).hasMatch()) << now.toStdString();
    main.Flash->SetVariable(QStringLiteral("_root.icompassAngle"), QStringLiteral("-79.9"));
    EXPECT_EQ(face->findChild<QObject*>("qiblaAngle")->property("text").toString(), QString::fromUtf8("280.1°"));
}

// Keystrokes as the user types them into a box that holds "+3.00": all selected first, or emptied.
TEST_F(NewUserTest, TheZoneBoxesTakeASignAndKeepWhatWasTyped) {
    PrepareSetUpProgram();
    Start();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    frmWizard& wizard = Forms::frmWizard();
    const struct {
        bool emptyFirst;
        const char* typed;
        const char* shown;
    } cases[] = {
        {true, "-5", "-5"},     {false, "+5.5", "+5.5"},  {false, "-12.4", "-12.4"}, {false, "5.", "5."},
        {false, "-", "-"},      {false, "+", "+"},        {true, "", ""},            {false, "13", "1"},
        {false, "-12.6", "-12."}, {false, "abc", "+3.00"}, {false, "1e9", "1"},      {false, "--5", "-5"},
        {false, "5,5", "5"},    {false, " 4", " 4"},
    };
    for (QLineEdit* box : {settings.txtTimeZone, wizard.txtTimeZone}) {
        for (const auto& c : cases) {
            box->setText("+3.00");
            settings.txtTimeZone_GotFocus();
            if (c.emptyFirst) box->clear();
            else box->selectAll();
            QTest::keyClicks(box, c.typed);
            EXPECT_EQ(box->text(), c.shown) << box->parent()->objectName().toStdString() << " typed " << c.typed;
        }
        // Pasted at once, a row of digits beyond any whole number of hours is refused as well.
        for (QString pasted : {QStringLiteral("99999999999"), QStringLiteral("-4294967296.5")}) {
            int at = 0;
            EXPECT_EQ(box->validator()->validate(pasted, at), QValidator::Invalid) << pasted.toStdString();
        }
    }

    // Set takes the typed zone, and refuses a sign alone with its message, storing nothing.
    settings.txtTimeZone->selectAll();
    QTest::keyClicks(settings.txtTimeZone, "-");
    settings.SettingsSet_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(ReadApplied(ProgramFolder()).TimeZone, 2);
    settings.txtTimeZone->selectAll();
    QTest::keyClicks(settings.txtTimeZone, "+2.5");
    settings.SettingsSet_Click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(ReadApplied(ProgramFolder()).TimeZone, 2.5);

    // The wizard's Next checks the zone of its second page.
    wizard.WizardStep = 2;
    wizard.txtTimeZone->setText("-");
    wizard.cmdNext_Click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Invalid GMT");
    EXPECT_EQ(wizard.WizardStep, 2);
}

TEST_F(NewUserTest, ALanguageChosenInEitherPlaceIsChosenInBoth) {
    PrepareSetUpProgram();
    frmMain& main = Start();
    TavorinMainForm& settings = Forms::TavorinMainForm();

    main.mnuL_Click(MenuIndexOf(main, "German"));
    EXPECT_EQ(dataState().LanguageName, "German");
    ASSERT_NE(settings.lstLanguage->currentItem(), nullptr);
    EXPECT_EQ(settings.lstLanguage->currentItem()->text(), "German");
    EXPECT_EQ(dataState().WorkingSettings.Language, 3);
    EXPECT_EQ(dataState().AppliedSettings.Language, 3);
    EXPECT_EQ(ReadApplied(ProgramFolder()).Language, 3);
    EXPECT_TRUE(settings.lblCityName->text().startsWith(ProgramQText(25, 3) + QStringLiteral(": ")));
    EXPECT_TRUE(settings.angleBlock->lblDepr->Text().endsWith(ProgramQText(16, 3)));
    EXPECT_TRUE(settings.lblQibla->text().startsWith(ProgramQText(68, 3))) << settings.lblQibla->text().toStdString();
    EXPECT_TRUE(settings.frmCity->title().startsWith(ProgramQText(25, 3)));

    // Before Fajr the next prayer is named as the German list names it.
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(3, 0, 0)));
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(3, 0, 1)));  // the refresh reads the file the one before named
    EXPECT_TRUE(main.lblNextAthan->text().startsWith("Fadschr um ")) << main.lblNextAthan->text().toStdString();

    settings.lstLanguage->setCurrentRow(RowOf(settings.lstLanguage, "French"));
    EXPECT_EQ(dataState().LanguageName, "French");
    EXPECT_TRUE(main.mnuL[MenuIndexOf(main, "French")]->isChecked());
    EXPECT_FALSE(main.mnuL[MenuIndexOf(main, "German")]->isChecked());
    EXPECT_EQ(dataState().WorkingSettings.Language, 2);
    EXPECT_TRUE(settings.frmCity->title().startsWith(ProgramQText(25, 2)));
    EXPECT_TRUE(messages.shown.empty());
}

// All nine tabs in sight in every language, and one window size whichever page is open.
TEST_F(NewUserTest, TheSettingsWindowShowsItsNineTabsAtOnceAndKeepsItsSize) {
    PrepareSetUpProgram();
    frmMain& main = Start();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    for (const char* language : {"English", "Arabic", "French", "German", "Spanish"}) {
        main.mnuL_Click(MenuIndexOf(main, language));
        settings.ShowOwnedBy(&main);
        QCoreApplication::processEvents();
        const QSize size = settings.size();
        QTabBar* tabs = settings.SSTab1->tabBar();
        EXPECT_FALSE(tabs->usesScrollButtons());
        for (int i = 0; i < tabs->count(); ++i) {
            settings.SSTab1->setCurrentIndex(i);
            QCoreApplication::processEvents();
            EXPECT_EQ(settings.size(), size) << language << " page " << i;
            EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << language << " tab " << i;
            EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().boundingRect(tabs->tabText(i).section(u'\n', 0, 0)).width());
        }
        EXPECT_LE(tabs->sizeHint().width(), settings.SSTab1->width()) << language;
        settings.close();
    }
}

// A link without an address shows greyed out; once the address is set it is live again.
TEST_F(NewUserTest, ALinkWithoutAnAddressShowsDisabled) {
    PrepareSetUpProgram();
    Start();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    settings.ShowLinkStates();
    EXPECT_FALSE(settings.emailUsLabel->isEnabled());
    EXPECT_FALSE(settings.AboutHttpLabel->isEnabled());
    EXPECT_FALSE(settings.AboutByLabel->isEnabled());
    SetRegistry("Mail Address", "makers@example.org");
    settings.ShowLinkStates();
    EXPECT_TRUE(settings.emailUsLabel->isEnabled());
    EXPECT_TRUE(settings.ContactUsEmail->isEnabled());
    EXPECT_FALSE(settings.AboutHttpLabel->isEnabled());
}

TEST_F(NewUserTest, ThePickerKeepsTypeAheadInTheCountryListAndTakesADoubleClick) {
    PrepareSetUpProgram();
    Start();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    settings.ShowOwnedBy(&Forms::frmMain());
    settings.cmdChangeCity_Click();
    fCountry* picker = Forms::Loaded<fCountry>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    picker->activateWindow();
    picker->lstcountry->setCurrentRow(0);
    picker->lstcountry->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    QTest::keyClicks(picker->lstcountry, "India");
    EXPECT_TRUE(picker->lstcountry->hasFocus());
    ASSERT_NE(picker->lstcountry->currentItem(), nullptr);
    EXPECT_EQ(picker->lstcountry->currentItem()->text(), "India");

    // Cities of one name and province are told apart.
    QStringList muhammadabad;
    for (int row = 0; row < picker->lstcity->count(); ++row)
        if (picker->lstcity->item(row)->text().startsWith(QString::fromUtf8("Muhammadābād, Uttar Pradesh")))
            muhammadabad << picker->lstcity->item(row)->text();
    ASSERT_EQ(muhammadabad.size(), 3);
    EXPECT_EQ(QSet<QString>(muhammadabad.begin(), muhammadabad.end()).size(), 3);
    EXPECT_EQ(muhammadabad[0].remove(QChar(0x200e)), QString::fromUtf8("Muhammadābād, Uttar Pradesh (25.62° N, 83.76° E)"));

    QListWidgetItem* mumbai = picker->lstcity->item(CityRowOf(picker->lstcity, "Mumbai"));
    picker->lstcity->setCurrentItem(mumbai);
    emit picker->lstcity->itemDoubleClicked(mumbai);  // as the list sends it for a double click
    EXPECT_EQ(Forms::Loaded<fCountry>(), nullptr);
    EXPECT_EQ(dataState().WorkingSettings.CityId, testing::CityIdOf("India", "Mumbai"));
    EXPECT_TRUE(settings.lblCity->Text().startsWith("Mumbai"));
}

}  // namespace
}  // namespace dunel
