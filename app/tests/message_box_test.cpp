// The message box and the recalculation behind it.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/engine_binding.h"
#include "app/recalculation.h"
#include "app/tests/program_fixture.h"
#include "engine/year_table.h"
#include "platform/skin_label.h"

namespace dunel {
namespace {

using testing::ProgramTest;

class MessageBoxTest : public ProgramTest {
protected:
    MessageBoxTest() { skipFolders = {"skin"}; }
};

// The steps trace a bar that never shrinks: 50 draws half, 30 leaves it at half, 100 fills it, and
// 150 stays at full. A NaN after that also leaves it full.
TEST_F(MessageBoxTest, TheProgressBarOnlyGrows) {
    const struct {
        double percent;
        double drawn;
    } steps[] = {{0, 0}, {50, 0.5}, {30, 0.5}, {100, 1}, {150, 1}};
    for (const auto& s : steps) {
        DrawProgress(s.percent);
        EXPECT_DOUBLE_EQ(Forms::fMessage().Shape1->Drawn(), s.drawn) << s.percent;
    }
    DrawProgress(std::nan(""));
    EXPECT_DOUBLE_EQ(Forms::fMessage().Shape1->Drawn(), 1);
}

// Cancel only sets CancelRequested to -1 and keeps the box loaded. Close unloads it, and both
// buttons stop the sound.
TEST_F(MessageBoxTest, CancelKeepsTheBoxCloseUnloadsItAndTheNextLoadStartsUncancelled) {
    fMessage& box = Forms::fMessage();
    EXPECT_EQ(appState().CancelRequested, 0);
    box.CmdCancel->click();
    EXPECT_EQ(appState().CancelRequested, -1);
    EXPECT_EQ(Forms::Loaded<fMessage>(), &box);
    EXPECT_EQ(stopSoundCalls, 1);
    box.cmdAlarmClose->click();
    EXPECT_EQ(appState().CancelRequested, -1);
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
    EXPECT_EQ(stopSoundCalls, 2);  // unloading stops the sound too
    // Loading the box anew through Forms::fMessage() resets CancelRequested to 0.
    Forms::fMessage();
    EXPECT_EQ(appState().CancelRequested, 0);
}

// The labels are set before Form_Activate, so the test can see that translation reaches the
// button, its tooltip and the title but leaves both message lines as they were set.
TEST_F(MessageBoxTest, TheLanguageFileTranslatesTheBoxButKeepsItsMessage) {
    dataState().UseLanguageFile = true;
    dataState().LanguageName = "French";
    fMessage& box = Forms::fMessage();
    box.lblmessage1->SetText("Calculating prayer times for 2026");
    box.lblmessage2->SetText("Please wait...");
    box.Form_Activate();
    EXPECT_EQ(box.CmdCancel->text(), "Annuler");
    EXPECT_EQ(box.CmdCancel->toolTip(), "Annuler l'opération");
    EXPECT_EQ(box.windowTitle(), "Logiciel Tavorin des heures de prière ");
    EXPECT_EQ(box.lblmessage1->Text(), "Calculating prayer times for 2026");
    EXPECT_EQ(box.lblmessage2->Text(), "Please wait...");
}

TEST_F(MessageBoxTest, TheNoticeStaysThreeSecondsInAll) {
    PrepareSetUpProgram();
    Start();
    const struct {
        qint64 computingMs;
        qint64 waitMs;
    } cases[] = {{1000, 2000}, {5000, 0}, {3000, 0}};
    for (const auto& c : cases) {
        // The computation takes its time in its first progress step.
        QTimer::singleShot(0, [&] { clock.AdvanceMs(c.computingMs); });
        const qint64 before = clock.WaitedMs();
        RecalculateWithSplash();
        EXPECT_EQ(clock.WaitedMs() - before, c.waitMs) << c.computingMs;
        EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
        EXPECT_EQ(engineState().CalcFailed, 0);
    }
}

TEST_F(MessageBoxTest, AFailedYearUnloadsTheNoticeAndLeavesTheSettingsWindowDisabled) {
    PrepareSetUpProgram();
    Start();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    // The window is disabled beforehand so the test shows that only a computed year enables it
    // again.
    settings.setEnabled(false);
    dataState().WorkingSettings.FajrAngle = 0.5;
    // Fajr at 0.5 degrees fails check B on day 1. CalcFailed becomes -1, one message is shown and
    // the notice is unloaded.
    RecalculateWithSplash();
    EXPECT_EQ(engineState().CalcFailed, -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The half-degree Fajr is too near sunrise: the message of check B in the working language.
    EXPECT_EQ(messages.shown[0].text,
              YearCheckMessage(YearResult::FailedAt(YearCheck::B, 1), dataState().WorkingSettings.Language, ProgramEngineHooks()));
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
    EXPECT_FALSE(settings.isEnabled());

    // At 19.5 degrees the year computes, and RecalculateWithSplash re-enables the settings window.
    dataState().WorkingSettings.FajrAngle = 19.5;
    RecalculateWithSplash();
    EXPECT_EQ(engineState().CalcFailed, 0);
    EXPECT_TRUE(settings.isEnabled());
}

}  // namespace
}  // namespace dunel
