// A new user from nothing to a working prayer clock: the first start opens the wizard, the user sets a
// real city of the database, the zone, daylight saving and the angles, finishes, and the main window
// shows that city's times; a later start shows them at once.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/place_picker.h"
#include "app/tests/program_fixture.h"
#include "app/tests/settings_steps.h"
#include "app/wizard.h"
#include "platform/formats.h"
#include "platform/skin_label.h"

namespace dunel {
namespace {

using testing::ChooseInPicker;
using testing::CityIdOf;
using testing::ProgramTest;
using testing::ReadApplied;
using testing::WhenPickerShown;

class FirstRunTest : public ProgramTest {};

TEST_F(FirstRunTest, TheWizardTakesANewUserToAWorkingPrayerClock) {
    appHooks().ShowWizard = ProgramAppHooks().ShowWizard;  // the real wizard
    frmMain& main = Start();
    frmWizard* wizard = Forms::Loaded<frmWizard>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(wizard->label5->isVisible());
    EXPECT_EQ(wizard->WizardStep, 1);
    EXPECT_TRUE(wizard->lblTime[0]->text().isEmpty());  // nothing computed yet: no preview
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("Dat/AI.DAT")) && ReadApplied(ProgramFolder()).Language != 0);

    // Page 1: the place, committed at once with its suggested zone.
    WhenPickerShown([](fCountry& picker) {
        ChooseInPicker(picker, "Malaysia", "Kuala Lumpur");
        picker.cmdOK->click();
    });
    wizard->cmdSetCity->click();
    const int16_t kualaLumpur = CityIdOf("Malaysia", "Kuala Lumpur");
    EXPECT_EQ(ReadApplied(ProgramFolder()).CityId, kualaLumpur);
    EXPECT_EQ(wizard->txtTimeZone->text(), "+7.00");
    EXPECT_TRUE(wizard->lblCity->Text().startsWith("Kuala Lumpur"));

    // Page 2: the zone the country keeps; pages 3 and 4 as they stand, with a preview of today.
    wizard->cmdNext_Click();
    wizard->txtTimeZone->setText("+8.00");
    wizard->cmdNext_Click();
    wizard->cmdNext_Click();
    ASSERT_EQ(wizard->WizardStep, 4);
    EXPECT_FALSE(wizard->lblTime[kFajr]->text().isEmpty());
    wizard->cmdNext_Click();  // Finish
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;

    const DataState& data = dataState();
    const SettingsRecord& applied = data.AppliedSettings;
    EXPECT_EQ(engineState().CalcFailed, 0);
    EXPECT_EQ(applied.CityId, kualaLumpur);
    EXPECT_EQ(applied.TimeZone, 8);
    EXPECT_EQ(applied.Language, 1);
    EXPECT_EQ(applied.AthanType, 3);
    EXPECT_EQ(applied.QiblaMethod, 1);
    EXPECT_EQ(applied.AsrShadowFactor, 1);
    EXPECT_EQ(applied.FajrAngle, 18);
    EXPECT_EQ(ReadApplied(ProgramFolder()), applied);
    EXPECT_EQ(Registry("Isha Dep Angle"), "18");

    // The face shows Kuala Lumpur's day: Zuhr near 13:23 at zone +8 in March.
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0, 1)));
    const double zuhr = engineState().YearTimes[68][kZuhr];
    EXPECT_NEAR(zuhr, 13.39, 0.05);
    const QString zuhrText = FormatTimeOfDay(zuhr / 24, TimeFormat::MediumTime);
    EXPECT_EQ(main.lblTime[kZuhr]->text(), zuhrText);
    EXPECT_TRUE(main.lblCity->text().startsWith("Kuala Lumpur"));
    EXPECT_TRUE(main.lblNextAthan->text().startsWith("Zuhr ")) << main.lblNextAthan->text().toStdString();

    // A later start computes at once, without the wizard.
    RestartProgram();
    wizardOwners.clear();
    appHooks().ShowWizard = [this](QWidget* owner) { wizardOwners.push_back(owner); };
    frmMain& again = Start();
    EXPECT_TRUE(wizardOwners.empty());
    EXPECT_EQ(engineState().CalcFailed, 0);
    EXPECT_EQ(engineState().YearTimes[68][kZuhr], zuhr);
    EXPECT_EQ(again.lblTime[kZuhr]->text(), zuhrText);
    EXPECT_TRUE(again.lblCity->text().startsWith("Kuala Lumpur"));
    EXPECT_EQ(Forms::TavorinMainForm().txtTimeZone->text(), "+8.00");
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace dunel
