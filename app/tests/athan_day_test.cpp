// The whole road of an athan on simulated days: the clock ticks every ten seconds from midnight to
// midnight, the notifier announces, the shipped recordings play on a fake output in the same simulated
// time, and their end closes the pop-up.
#include <functional>

#include "app/tests/athan_fixture.h"
#include "engine/engine_state.h"

namespace dunel {
namespace {

using testing::AthanTest;
using testing::CairoSettings;

class AthanDayTest : public AthanTest {
protected:
    AthanDayTest() { shippedRecordings = true; }

    // Ticks every ten seconds through `day`, the sound keeping pace; `each` runs after every tick.
    void RunDay(const QDate& day, const std::function<void()>& each = {}) {
        frmMain& main = Forms::frmMain();
        clock.Set(day.startOfDay().addSecs(3));
        while (clock.Now().date() == day) {
            outputs.CatchUpWithClock();
            main.tmrUpdate_Timer();
            if (each) each();
            clock.AdvanceMs(10000);
        }
    }

    // Whether `at` lies in the ten seconds after the prayer's time on `day`.
    bool InWindow(const QDate& day, int prayer, const QDateTime& at) const {
        const QDateTime from = TimeOfEvent(day, prayer, 0);
        return from <= at && at < from.addSecs(10).addMSecs(1);
    }

    const QDate day{2026, 3, 11};
};

TEST_F(AthanDayTest, FivePrayersAreAnnouncedAndPlayedOnceEachAtTheirTimes) {
    SettingsRecord settings = CairoSettings();
    settings.AlarmOn = 0;
    frmMain& main = StartProgram(settings);
    int ends = 0;
    QObject::connect(main.AudioPlayer, &AudioPlayer::EndPlay, [&] { ++ends; });
    int popUpsSeen = 0;
    bool wasUp = false;
    RunDay(day, [&] {
        const bool up = Forms::Loaded<frmAzan>() && Forms::Loaded<frmAzan>()->isVisible();
        if (up && !wasUp) ++popUpsSeen;
        wasUp = up;
    });

    ASSERT_EQ(notified, (std::vector<int16_t>{0, 2, 3, 4, 5}));
    ASSERT_EQ(played.size(), 5u);
    for (size_t i = 0; i < notified.size(); ++i) {
        SCOPED_TRACE(notified[i]);
        EXPECT_TRUE(InWindow(day, notified[i], notifiedAt[i])) << notifiedAt[i].toString().toStdString();
        EXPECT_EQ(played[i].file, notified[i] == 0 ? "fagr_athan.mp3" : "athan.mp3");
        EXPECT_EQ(notifiedAt[i].msecsTo(played[i].at), 2000);
    }
    EXPECT_EQ(popUpsSeen, 5);
    EXPECT_EQ(ends, 5);  // each recording played to its end, which put its pop-up away
    EXPECT_FALSE(appState().AthanPlaying);
    EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

// A pop-up without sound stays until its user stops it, and no prayer is announced meanwhile.
TEST_F(AthanDayTest, APopUpWithoutSoundHoldsBackTheLaterPrayersUntilItIsStopped) {
    SettingsRecord settings = CairoSettings();
    settings.AthanType = 2;
    settings.AlarmOn = 0;
    StartProgram(settings);
    const QDateTime stopAt(day, QTime(13, 0));  // after Zuhr, before Asr
    ASSERT_LT(TimeOfEvent(day, kZuhr, 0), stopAt);
    ASSERT_GT(TimeOfEvent(day, kAsr, 0), stopAt);
    bool stopped = false;
    RunDay(day, [&] {
        if (stopped || clock.Now() < stopAt) return;
        stopped = true;
        ASSERT_NE(Forms::Loaded<frmAzan>(), nullptr);
        EXPECT_TRUE(Forms::Loaded<frmAzan>()->isVisible());  // Fajr's, all morning
        Forms::Loaded<frmAzan>()->Flash_FSCommand(QStringLiteral("IDC_FS_Stop"), QString());
    });

    ASSERT_EQ(notified, (std::vector<int16_t>{0, 3}));
    EXPECT_TRUE(InWindow(day, kFajr, notifiedAt[0]));
    EXPECT_TRUE(InWindow(day, kAsr, notifiedAt[1]));
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(appState().AthanPlaying);  // Asr's pop-up is still up
    ASSERT_NE(Forms::Loaded<frmAzan>(), nullptr);
    EXPECT_EQ(Forms::Loaded<frmAzan>()->iCurTime, kAsr);
}

}  // namespace
}  // namespace dunel
