// The program left running for days as a user leaves it: the real clock tick, notifier, pop-up, alarm box
// and playback, on the fake clock with the fake sound outputs and the shipped recordings. Time jumps from
// a little before one event to a little before the next, and passes a second at a time around each event
// and while anything shows or sounds; the main window's timer ticks every second of it, also inside the
// notifier's waits, as the real timer does.
//
// Sydney with the alarm at 05:00: at the end of April Fajr comes inside the alarm's wait, on 1 May 2026 its
// athan still sounding when the alarm ends; on 5 April and 4 October the computer's clock goes back and
// forward an hour. With DUNEL_LONG_RUN=1 the program also runs 400 days.
#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "app/first_run.h"
#include "app/program_wiring.h"
#include "app/tests/athan_fixture.h"
#include "app/tests/settings_steps.h"
#include "app/today_display.h"
#include "engine/engine_state.h"
#include "tests/support/local_zone.h"

namespace dunel {
namespace {

using testing::AthanTest;

// The fake clock of a running program: the main window's timer ticks once a second, also while the
// program waits.
class RunningClock : public FakeClock {
public:
    using FakeClock::FakeClock;

    // A wait passes up to the next tick at a time, and the tick comes in it.
    void WaitOnEventLoop(qint64 ms) override {
        FakeClock::WaitOnEventLoop(std::min(ms, std::max<qint64>(Now().msecsTo(nextTick_), 0)));
        if (onStep) onStep();
        if (Now() >= nextTick_) Tick();
    }
    // The timer starts anew as its handler begins.
    void Tick() {
        nextTick_ = Now().addSecs(1);
        if (onTick) onTick();
    }
    void JumpTo(const QDateTime& moment) {
        Set(moment);
        nextTick_ = moment;
    }
    void ToNextTick() { Set(nextTick_); }
    const QDateTime& NextTick() const { return nextTick_; }

    std::function<void()> onStep;
    std::function<void()> onTick;

private:
    QDateTime nextTick_;
};

constexpr int16_t kAlarm = 7;
const int16_t kAnnounced[] = {kFajr, kZuhr, kAsr, kMaghrib, kIsha, kAlarm};

class AthanLongRunTest : public AthanTest {
protected:
    AthanLongRunTest() { shippedRecordings = true; }

    // Sydney as a user sets it: the zone, the clock's daylight-saving days of 2026, the alarm at 05:00.
    static SettingsRecord SydneySettings() {
        SettingsRecord s = testing::CairoSettings();
        s.CityId = testing::CityIdOf("Australia", "Sydney");
        s.TimeZone = 10;
        s.FajrAngle = 18;
        s.DstOn = 1;
        s.DstBeginDay = static_cast<int16_t>(QDate(2026, 1, 1).daysTo(QDate(2026, 10, 4)) + 1);
        s.DstEndDay = static_cast<int16_t>(QDate(2026, 1, 1).daysTo(QDate(2026, 4, 4)) + 1);
        s.AlarmTime = 60;
        s.AlarmOn = 1;
        return s;
    }

    struct Announcement {
        int16_t index;
        QDateTime at;
        bool inWindow;      // the present time lay in the event's 10-second window
        bool duringAlarm;   // the alarm's box was up
    };

    // Runs the program from the start of `from` to the start of `to`.
    void Run(const QDate& from, const QDate& to) {
        RunningClock running(from.startOfDay());
        running.JumpTo(from.startOfDay());
        frmMain& main = StartProgram(SydneySettings());
        ASSERT_NE(SydneySettings().CityId, 0);
        announced.clear();
        played.clear();
        // The settings are committed again after two days of running, as in the program.
        appHooks().SetSettings = ProgramAppHooks().SetSettings;
        appHooks().Notifier = [this, real = appHooks().Notifier](int16_t index) {
            const double time = index == kAlarm ? dataState().AppliedSettings.AlarmTime / double(kAlarmSteps)
                                                : appState().TodayTimes[index];
            const QDateTime now = Clock().Now();
            const fMessage* box = Forms::Loaded<fMessage>();
            announced.push_back({index, now, IsReached(time, DayFraction(now.time())),
                                 box && box->cmdAlarmClose->isVisible()});
            real(index);
        };
        running.onStep = [this] { outputs.CatchUpWithClock(); };
        running.onTick = [&main] { main.tmrUpdate_Timer(); };
        DropUnloaded();
        windowsAtStart = QApplication::topLevelWidgets().size();

        const QDateTime end = to.startOfDay();
        while (running.Now() < end) {
            if (Quiet()) {
                DropUnloaded();
                const QDateTime next = NextEventAfter(running.Now()).addSecs(-2);
                if (next > running.NextTick()) running.JumpTo(next);
            }
            running.ToNextTick();
            outputs.CatchUpWithClock();
            running.Tick();
        }
        running.onTick = nullptr;
        DropUnloaded();
    }

    bool Quiet() const {
        return !appState().AthanPlaying && !Forms::Loaded<fMessage>() && !Sounding() &&
               !(AlarmOutput() && AlarmOutput()->Running());
    }

    // The next midnight, or the prayer time or alarm time whose 10-second window has not passed by `now`,
    // on the computer's clock.
    static QDateTime NextEventAfter(const QDateTime& now) {
        QDateTime next = now.date().addDays(1).startOfDay();
        const auto consider = [&](const QDate& date, double hours) {
            const QDateTime at(date, QTime::fromMSecsSinceStartOfDay(int(hours * 3600000)));
            if (at.isValid() && at.addSecs(10) > now && at < next) next = at;
        };
        const EngineState& engine = engineState();
        for (const QDate& date : {now.date(), now.date().addDays(1)}) {
            consider(date, dataState().AppliedSettings.AlarmTime * 24.0 / kAlarmSteps);
            if (date.year() != engine.CalcYear || !HasGoodYearTable()) continue;
            for (int event = 0; event < kEventsPerDay; ++event)
                consider(date, engine.YearTimes[QDate(date.year(), 1, 1).daysTo(date)][event]);
        }
        return next;
    }

    static void DropUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Every day from `from` to `to` has each prayer and the alarm once, in its window; each prayer played
    // its recording; nothing is left on screen or sounding.
    void ExpectEveryAnnouncementOnce(const QDate& from, const QDate& to) {
        std::map<std::pair<QDate, int16_t>, int> count;
        int prayers = 0;
        for (const Announcement& a : announced) {
            SCOPED_TRACE(a.at.toString(Qt::ISODate).toStdString() + " " + std::to_string(a.index));
            EXPECT_TRUE(a.inWindow);
            ++count[{a.at.date(), a.index}];
            if (a.index != kAlarm) ++prayers;
        }
        for (QDate day = from; day < to; day = day.addDays(1))
            for (const int16_t index : kAnnounced)
                EXPECT_EQ((count[{day, index}]), 1) << day.toString(Qt::ISODate).toStdString() << " " << index;
        EXPECT_EQ(count.size(), size_t(from.daysTo(to)) * std::size(kAnnounced));

        ASSERT_EQ(played.size(), size_t(prayers));
        size_t p = 0;
        for (const Announcement& a : announced) {
            if (a.index == kAlarm) continue;
            EXPECT_EQ(played[p].file, a.index == kFajr ? "fagr_athan.mp3" : "athan.mp3");
            EXPECT_EQ(a.at.msecsTo(played[p].at), 2000);
            ++p;
        }

        EXPECT_FALSE(appState().AthanPlaying);
        EXPECT_EQ(Forms::Loaded<frmAzan>(), nullptr);
        EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
        EXPECT_FALSE(Sounding());
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsAtStart);
        EXPECT_TRUE(messages.shown.empty());
    }

    int FajrDuringTheAlarm() const {
        return int(std::count_if(announced.begin(), announced.end(),
                                 [](const Announcement& a) { return a.index == kFajr && a.duringAlarm; }));
    }

    testing::LocalZone sydney{"Australia/Sydney"};
    std::vector<Announcement> announced;
    qsizetype windowsAtStart = 0;
};

// Three stretches of a few days: Fajr inside the alarm's wait, whose end used to stop the athan and leave
// it "playing", so that no later prayer was announced and its silent pop-up stayed; and the nights the
// clock goes back and forward.
TEST_F(AthanLongRunTest, AFewDaysWithAnAthanInsideTheAlarmAndBothClockChangesAnnounceEverythingOnce) {
    const struct {
        QDate from;
        QDate to;
        int fajrDuringTheAlarm;
    } stretches[] = {
        // 30 April at 05:04:10 and 1 May at 05:04:49, that athan still sounding when the alarm ends.
        {QDate(2026, 4, 30), QDate(2026, 5, 3), 2},
        {QDate(2026, 4, 4), QDate(2026, 4, 7), 0},   // back on 5 April
        // Forward on 4 October, which brings Fajr inside the alarm's wait again, on the 4th and the 5th.
        {QDate(2026, 10, 3), QDate(2026, 10, 6), 2},
    };
    for (const auto& s : stretches) {
        SCOPED_TRACE(s.from.toString(Qt::ISODate).toStdString());
        Run(s.from, s.to);
        ExpectEveryAnnouncementOnce(s.from, s.to);
        EXPECT_EQ(FajrDuringTheAlarm(), s.fajrDuringTheAlarm);
        TearDown();
        SetUp();
    }
}

// 400 days from 30 April 2026: both changes of the clock and a change of year. About two minutes, so it
// is there only with DUNEL_LONG_RUN set; CI neither runs nor skips it.
class FourHundredDays : public AthanLongRunTest {
    void TestBody() override {
        const QDate from(2026, 4, 30);
        const QDate to = from.addDays(400);
        Run(from, to);
        ExpectEveryAnnouncementOnce(from, to);
        EXPECT_GE(FajrDuringTheAlarm(), 2);
    }
};

[[maybe_unused]] const bool kFourHundredDaysRegistered = [] {
    if (!qEnvironmentVariableIsSet("DUNEL_LONG_RUN")) return false;
    ::testing::RegisterTest("AthanLongRunTest", "FourHundredDays", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> AthanLongRunTest* { return new FourHundredDays; });
    return true;
}();

}  // namespace
}  // namespace dunel
