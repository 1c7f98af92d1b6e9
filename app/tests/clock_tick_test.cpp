// The clock on a fake clock: the 10-second windows of the prayers and of the alarm, a whole day, the
// roll-overs at midnight and at New Year, and the next-prayer text with its countdown.
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include "app/tests/program_fixture.h"
#include "app/today_display.h"
#include "platform/formats.h"
#include "platform/skin_label.h"
#include "tests/support/local_zone.h"

namespace dunel {
namespace {

using testing::CairoSettings;
using testing::ProgramTest;

QString LongTimeOf(double hours) { return FormatTimeOfDay(hours / 24, TimeFormat::LongTime); }

class ClockTickTest : public ProgramTest {
protected:
    // The face is not needed here; the clock runs faster without it.
    ClockTickTest() { skipFolders = {"skin"}; }

    void StartSetUp(const SettingsRecord& settings = CairoSettings()) {
        PrepareSetUpProgram(settings);
        Start();
        notified.clear();
    }

    const QDate day{2026, 3, 10};
};

TEST(TenSecondWindow, HoldsItsStartAndNotItsEnd) {
    const double t = 0.25;  // 06:00
    const double second = 1.0 / 86400;
    EXPECT_FALSE(IsReached(t, t - 0.1 * second));
    EXPECT_TRUE(IsReached(t, t));
    EXPECT_TRUE(IsReached(t, t + 9.9 * second));
    EXPECT_FALSE(IsReached(t, t + 10 * second));
    EXPECT_EQ(WholeSecondsOfDay(0.5 + 0.4 / 86400), 43200);
    EXPECT_EQ(WholeSecondsOfDay(1.25), 21600);
}

TEST_F(ClockTickTest, TheFirstTickOfAPrayersWindowRaisesItOnce) {
    StartSetUp();
    TickAt(day.startOfDay());  // today's row is loaded
    TickAt(TimeOfEvent(day, kFajr, 9900));
    TickAt(TimeOfEvent(day, kFajr, 9950));  // a later tick of the same window
    EXPECT_EQ(notified, std::vector<int16_t>{0});

    notified.clear();
    const QDate next = day.addDays(1);
    TickAt(next.startOfDay());
    TickAt(TimeOfEvent(next, kFajr, 10000, /*roundUp=*/true));  // the window has closed
    TickAt(TimeOfEvent(next, kSunrise, 0, true));
    TickAt(TimeOfEvent(next, kSunrise, 5000));
    EXPECT_TRUE(notified.empty());

    // While an athan pop-up is up no prayer is raised.
    appState().AthanPlaying = true;
    TickAt(TimeOfEvent(next, kZuhr, 1000));
    EXPECT_TRUE(notified.empty());
}

TEST_F(ClockTickTest, ADayRaisesFivePrayersAndTheAlarmOnlyWhenItIsOn) {
    for (const int16_t alarmOn : {1, 0, 2}) {
        SCOPED_TRACE(alarmOn);
        SettingsRecord settings = CairoSettings();
        settings.AlarmOn = alarmOn == 0 ? 0 : 1;
        StartSetUp(settings);
        // No save writes 2 and a file holding it is damaged: only a record in memory can hold it.
        dataState().AppliedSettings.AlarmOn = alarmOn;
        // Every 10 seconds exactly one tick falls into each window; around 06:30 every second.
        for (QDateTime t = day.startOfDay().addSecs(3); t.date() == day; t = t.addSecs(10)) TickAt(t);
        for (QDateTime t(day, QTime(6, 29, 55)); t < QDateTime(day, QTime(6, 30, 15)); t = t.addSecs(1)) TickAt(t);
        std::vector<int16_t> expected = {0, 2, 3, 4, 5};
        if (alarmOn == 1) expected.insert(expected.begin() + 1, 7);  // 06:30, after Fajr
        std::sort(notified.begin(), notified.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(notified, expected);
        TearDown();
        SetUp();
    }
}

TEST_F(ClockTickTest, TheAlarmIsNotRaisedAgainWhileItRuns) {
    StartSetUp();
    TickAt(day.startOfDay());
    int nested = 0;
    appHooks().Notifier = [&](int16_t index) {
        notified.push_back(index);
        // The notifier waits with the event loop running: the clock ticks inside it.
        if (index == 7 && nested++ == 0) TickAt(QDateTime(day, QTime(6, 30, 4)));
    };
    TickAt(QDateTime(day, QTime(6, 30, 1)));
    EXPECT_EQ(notified, std::vector<int16_t>{7});
}

// The clocks go forward from 02:00 to 03:00 and back from 03:00 to 02:00 (Sydney, 2026). The forward
// night has no 02:00 to 03:00: an alarm or a prayer in that hour is announced at the first tick after
// the jump, once, and not by a program that first ticks later. The hour the back night has twice
// announces once, in its first pass.
TEST_F(ClockTickTest, AnEventInTheSkippedHourComesAtTheFirstTickAfterItAndTheRepeatedHourOnce) {
    testing::LocalZone sydney("Australia/Sydney");
    const QDate forward(2026, 10, 4);
    const QDate back(2026, 4, 5);
    const struct {
        const char* what;
        QDate night;
        int16_t alarmStep;  // 5-minute steps; 78 (06:30) is out of the way
        double fajrHours;   // Fajr of that night moved here; 0 keeps the table's
        QTime start;        // the program's start, and its first tick
        int16_t expected;   // -1: nothing
        QTime expectedAt;
    } cases[] = {
        {"alarm 02:30, forward", forward, 30, 0, QTime(1, 59, 50), 7, QTime(3, 0, 0)},
        {"alarm 02:00, forward", forward, 24, 0, QTime(1, 59, 50), 7, QTime(3, 0, 0)},
        {"alarm 02:55, forward", forward, 35, 0, QTime(1, 59, 50), 7, QTime(3, 0, 0)},
        {"alarm 03:00, forward", forward, 36, 0, QTime(1, 59, 50), 7, QTime(3, 0, 0)},
        {"Fajr 02:40, forward", forward, 78, 2 + 40 / 60.0, QTime(1, 59, 50), kFajr, QTime(3, 0, 0)},
        {"alarm 02:30, started after the jump", forward, 30, 0, QTime(3, 10, 0), -1, QTime()},
        {"alarm 02:30, back", back, 30, 0, QTime(1, 59, 50), 7, QTime(2, 30, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QDateTime start(c.night, c.start);
        ASSERT_TRUE(start.isValid());
        clock.Set(start);
        SettingsRecord settings = CairoSettings();
        settings.AlarmTime = c.alarmStep;
        StartSetUp(settings);
        if (c.fajrHours > 0) {
            engineState().YearTimes[QDate(2026, 1, 1).daysTo(c.night)][kFajr] = c.fajrHours;
            UpdateTodayDisplay();
        }
        std::vector<QDateTime> at;
        appHooks().Notifier = [&](int16_t index) {
            notified.push_back(index);
            at.push_back(clock.Now());
        };
        // A tick every five seconds (one in every 10-second window), through either change, to 03:45.
        const QDateTime stop(c.night, QTime(3, 45));
        for (QDateTime t = start; t < stop; t = t.addSecs(5)) TickAt(t);

        if (c.expected < 0) {
            EXPECT_TRUE(notified.empty());
        } else {
            EXPECT_EQ(notified, std::vector<int16_t>{c.expected});
            for (const QDateTime& moment : at) {
                EXPECT_EQ(moment.time(), c.expectedAt);
                // Daylight-saving time: on the back night, the first of the two 02:30s.
                EXPECT_EQ(moment.offsetFromUtc(), 11 * 3600);
            }
        }
        TearDown();
        SetUp();
    }
}

// The notifier waits with the event loop running; the clock must tick on inside it (on the real
// timer, which does not fire again on its own while its handler runs).
TEST_F(ClockTickTest, TheTimerTicksOnWhileTheNotifierWaits) {
    StartSetUp();
    frmMain& main = Forms::frmMain();
    clock.Set(QDateTime(day, QTime(6, 30, 2)));  // inside the alarm's window
    int ticks = 0;
    QObject::connect(main.tmrUpdate, &QTimer::timeout, [&] { ++ticks; });
    int nestedTicks = -1;
    appHooks().Notifier = [&](int16_t index) {
        notified.push_back(index);
        const int before = ticks;
        QEventLoop wait;
        QTimer::singleShot(500, &wait, &QEventLoop::quit);
        wait.exec();
        nestedTicks = ticks - before;
    };
    main.tmrUpdate->setInterval(5);
    main.tmrUpdate->start();
    while (nestedTicks < 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    main.tmrUpdate->stop();
    EXPECT_EQ(notified, std::vector<int16_t>{7});  // the nested ticks did not ring it again
    EXPECT_GT(nestedTicks, 5);
}

TEST_F(ClockTickTest, OneMidnightKeepsTheSettingsTwoCommitThem) {
    StartSetUp();  // started on 10 March
    frmMain& main = Forms::frmMain();
    TickAt(QDateTime(day, QTime(23, 59, 59)));
    const QString before = main.lblTime[kFajr]->text();
    TickAt(QDateTime(day.addDays(1), QTime(0, 0, 1)));
    EXPECT_EQ(setSettingsCalls, 0);
    EXPECT_EQ(appState().TodayTimesDate, day.addDays(1));
    EXPECT_NE(main.lblTime[kFajr]->text(), before);  // the next day's row
    TickAt(QDateTime(day.addDays(1), QTime(23, 59, 59)));
    TickAt(QDateTime(day.addDays(2), QTime(0, 0, 1)));
    EXPECT_EQ(setSettingsCalls, 1);
    EXPECT_EQ(appState().LastRefreshDate, day.addDays(2));
    TickAt(QDateTime(day.addDays(2), QTime(0, 0, 2)));
    EXPECT_EQ(setSettingsCalls, 1);
}

TEST_F(ClockTickTest, NewYearRecomputesBehindTheNotice) {
    clock.Set(QDateTime(QDate(2028, 12, 31), QTime(23, 59, 50)));
    StartSetUp();
    EXPECT_EQ(engineState().CalcYear, 2028);
    EXPECT_EQ(engineState().LeapYear, 1);
    TickAt(QDateTime(QDate(2028, 12, 31), QTime(23, 59, 55)));

    QString notice;
    QTimer::singleShot(0, [&] {
        if (fMessage* box = Forms::Loaded<fMessage>()) notice = box->lblmessage1->Text();
    });
    TickAt(QDateTime(QDate(2029, 1, 1), QTime(0, 0, 1)));
    EXPECT_EQ(notice, "Calculating prayer times for 2029");
    EXPECT_EQ(Forms::Loaded<fMessage>(), nullptr);
    EXPECT_EQ(engineState().CalcYear, 2029);
    EXPECT_EQ(engineState().LeapYear, 0);
    EXPECT_EQ(appState().TodayTimesDate, QDate(2029, 1, 1));
    EXPECT_DOUBLE_EQ(appState().TodayTimes[kFajr], engineState().YearTimes[0][kFajr] / 24);
    EXPECT_TRUE(messages.shown.empty());
}

// "h:m:s" of a whole number of seconds, as the countdown shows it.
QString Countdown(int seconds) {
    return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60).arg(seconds % 60);
}

// A time of the table as "Long Time" shows it: whole seconds of the day, to the nearest second.
int ShownSeconds(double hours) { return static_cast<int>(std::lround(hours * 3600)) % 86400; }

// The present time counts in whole seconds, its milliseconds cut off; the prayer's time is the one
// the display shows, to the nearest second.
TEST_F(ClockTickTest, NextPrayerTextAndCountdown) {
    StartSetUp();
    frmMain& main = Forms::frmMain();
    const EngineState& engine = engineState();
    const int d = QDate(2026, 1, 1).daysTo(day);
    TickAt(QDateTime(day, QTime(1, 0)));  // the language file is known from the second refresh on

    for (const int ms : {0, 1, 499, 500, 999}) {
        SCOPED_TRACE(ms);
        // Between midnight and Fajr: today's Fajr, counted to the same time of the next day.
        TickAt(QDateTime(day, QTime(2, 0, 0, ms)));
        EXPECT_EQ(main.lblNextAthan->text(), "Fajr at " + LongTimeOf(engine.YearTimes[d][kFajr]));
        EXPECT_EQ(main.lblRemaining->text(), Countdown(ShownSeconds(engine.YearTimes[d][kFajr]) - 2 * 3600));

        // After sunrise the next is Zuhr (sunrise is never the next prayer).
        const QDateTime morning(day, QTime(9, 0, 0, ms));
        TickAt(morning);
        EXPECT_EQ(main.lblNextAthan->text(), "Zuhr " + LongTimeOf(engine.YearTimes[d][kZuhr]));
        EXPECT_EQ(main.lblRemaining->text(), Countdown(ShownSeconds(engine.YearTimes[d][kZuhr]) - 9 * 3600));

        // After Isha: the next day's Fajr.
        const QDateTime late(day, QTime(23, 0, 0, ms));
        TickAt(late);
        EXPECT_EQ(main.lblNextAthan->text(), "Fajr " + LongTimeOf(engine.YearTimes[d + 1][kFajr]));
        EXPECT_EQ(main.lblRemaining->text(), Countdown(3600 + ShownSeconds(engine.YearTimes[d + 1][kFajr])));
    }
    // A moment one second short of a prayer still counts one second.
    const int zuhr = ShownSeconds(engine.YearTimes[d][kZuhr]);
    TickAt(QDateTime(day, QTime(0, 0)).addMSecs((zuhr - 1) * 1000LL + 999));
    EXPECT_EQ(main.lblNextAthan->text(), "Zuhr " + LongTimeOf(engine.YearTimes[d][kZuhr]));
    EXPECT_EQ(main.lblRemaining->text(), "0:0:1");
    // The tray icon's tip says the same.
    EXPECT_EQ(main.traypic->toolTip(), "Next prayer: " + main.lblNextAthan->text() + " Time left: " +
                                           main.lblRemaining->text());
}

TEST_F(ClockTickTest, AfterIshaOnTheLastDayOfTheYearItsOwnFajrShows) {
    clock.Set(QDateTime(QDate(2026, 12, 31), QTime(12, 0)));
    StartSetUp();
    frmMain& main = Forms::frmMain();
    TickAt(QDateTime(QDate(2026, 12, 31), QTime(23, 0)));
    TickAt(QDateTime(QDate(2026, 12, 31), QTime(23, 0, 1)));
    EXPECT_EQ(main.lblNextAthan->text(), "Fajr " + LongTimeOf(engineState().YearTimes[364][kFajr]));
}

// 31 December of a leap year is day 366: its own row, not the 365th.
TEST_F(ClockTickTest, TheLastDayOfALeapYearShowsRow366) {
    const QDate last(2028, 12, 31);
    clock.Set(QDateTime(last, QTime(12, 0)));
    StartSetUp();
    frmMain& main = Forms::frmMain();
    const EngineState& engine = engineState();
    ASSERT_EQ(engine.LeapYear, 1);
    ASSERT_NE(LongTimeOf(engine.YearTimes[365][kFajr]), LongTimeOf(engine.YearTimes[364][kFajr]));
    TickAt(QDateTime(last, QTime(1, 0)));  // the language file is known from the second refresh on

    TickAt(QDateTime(last, QTime(2, 0)));
    for (int p = 0; p < kEventsPerDay; ++p) {
        EXPECT_DOUBLE_EQ(appState().TodayTimes[p], engine.YearTimes[365][p] / 24) << p;
        EXPECT_EQ(main.lblTime[p]->text(), FormatTimeOfDay(engine.YearTimes[365][p] / 24, TimeFormat::MediumTime)) << p;
    }
    EXPECT_EQ(main.lblNextAthan->text(), "Fajr at " + LongTimeOf(engine.YearTimes[365][kFajr]));
    TickAt(QDateTime(last, QTime(13, 0)));
    EXPECT_EQ(main.lblNextAthan->text(), "Asr " + LongTimeOf(engine.YearTimes[365][kAsr]));
    // After Isha the table has no next day: that day's own Fajr.
    TickAt(QDateTime(last, QTime(23, 0)));
    EXPECT_EQ(main.lblNextAthan->text(), "Fajr " + LongTimeOf(engine.YearTimes[365][kFajr]));
    EXPECT_EQ(main.lblRemaining->text(), Countdown(3600 + ShownSeconds(engine.YearTimes[365][kFajr])));
}

TEST_F(ClockTickTest, ADateOutsideTheComputedYearReadsNoRowBeyondTheTable) {
    StartSetUp();
    engineState().CalcYear = 1990;  // as after a failed recomputation in another year
    clock.Set(QDateTime(day, QTime(10, 0)));
    UpdateTodayDisplay();
    EXPECT_DOUBLE_EQ(appState().TodayTimes[kFajr], engineState().YearTimes[364][kFajr] / 24);
}

}  // namespace
}  // namespace dunel
