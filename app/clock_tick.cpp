#include "app/main_window.h"

#include <QTimer>
#include <cstdlib>
#include <utility>

#include "app/app_hooks.h"
#include "app/app_state.h"
#include "app/first_run.h"
#include "app/recalculation.h"
#include "app/today_display.h"
#include "app/tray_icon.h"
#include "data/data_state.h"
#include "engine/engine_state.h"
#include "platform/clock_service.h"

namespace dunel {

namespace {

constexpr int16_t kAlarmIndex = 7;

// A program left running commits its settings again when more than a day has passed since the last such
// commit or the start.
void CommitAfterTwoDaysOfRunning(const QDate& today) {
    AppState& app = appState();
    // A program never set up has no settings of the user's to commit, only a place nobody chose.
    if (!HasAppliedSettings()) return;
    if (std::abs(app.LastRefreshDate.daysTo(today)) <= 1) return;
    app.LastRefreshDate = today;
    CallHook(appHooks().SetSettings);
}

// Whether the computer's clock shows `time` (a fraction of a day) on `day`: not in the hour it skips
// when it goes forward.
bool ClockShows(double time, const QDate& day) {
    const QTime wall = QTime::fromMSecsSinceStartOfDay(static_cast<int>(time * 86400000.0));
    const QDateTime moment(day, wall);
    return moment.isValid() && moment.time() == wall;
}

// A time that the clock skipped this night is reached by the first tick after it, which no tick of its
// 10-second window can be. The previous tick came before it (today, or yesterday for a skip over midnight).
bool ReachedOverSkippedTime(double time, const QDateTime& previousTick, const QDateTime& now) {
    const QDate today = now.date();
    if (!previousTick.isValid()) return false;
    double before = 0;
    if (previousTick.date() == today) before = DayFraction(previousTick.time());
    else if (previousTick.date() == today.addDays(-1)) before = -1;
    else return false;
    return before < time && time <= DayFraction(now.time()) && !ClockShows(time, today);
}

}  // namespace

void frmMain::tmrUpdate_Timer() {
    // A timer does not fire again while its handler runs. The notifier and the recalculation wait
    // inside this handler with the event loop running, and the clock must go on meanwhile: the timer
    // starts anew, so its next tick may come while this one waits.
    if (tmrUpdate->isActive()) tmrUpdate->start();
    AppState& app = appState();
    const QDateTime now = Clock().Now();
    const QDate today = now.date();
    // Before the notifier runs: the ticks inside its waits come after this one.
    const QDateTime previousTick = std::exchange(lastTick_, now);

    CommitAfterTwoDaysOfRunning(today);
    if (today.year() != engineState().CalcYear) {
        if (HasAppliedSettings()) RecalculateWithSplash();
        else engineState().CalcYear = static_cast<int16_t>(today.year());
    } else if (today != app.TodayTimesDate) UpdateTodayDisplay();

    const double timeOfDay = DayFraction(now.time());
    const auto reached = [&](double time) {
        return IsReached(time, timeOfDay) || ReachedOverSkippedTime(time, previousTick, now);
    };
    // Without a good table (before the first settings, after a failed computation) its zeros or
    // half-computed rows would announce prayers at wrong times.
    const bool hasTimes = HasGoodYearTable();
    for (int16_t i = 0; i < 6 && hasTimes; ++i) {
        if (!reached(app.TodayTimes[i])) continue;
        // A prayer is announced once a day: a pop-up closed within its 10 seconds does not bring it
        // back on the next tick.
        if (i != kSunrise && !app.AthanPlaying && prayerRaisedOn_[i] != today) {
            prayerRaisedOn_[i] = today;
            appHooks().Notifier(i);
        }
        break;
    }

    const SettingsRecord& applied = dataState().AppliedSettings;
    const double alarm = applied.AlarmTime / double(kAlarmSteps);
    // The alarm rings only when the user switched it on, once a day, and not while it still rings.
    if (applied.AlarmOn == 1 && reached(alarm) && !alarmRunning_ && alarmRaisedOn_ != today) {
        alarmRaisedOn_ = today;
        alarmRunning_ = true;
        appHooks().Notifier(kAlarmIndex);
        alarmRunning_ = false;
    }

    UpdateTodayDisplay();
    RefreshTrayTip();
}

void frmMain::SetClockRunning(bool running) {
    if (running) tmrUpdate->start();
    else tmrUpdate->stop();
}

}  // namespace dunel
