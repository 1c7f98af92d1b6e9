#include "app/today_display.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "app/app_state.h"
#include "app/first_run.h"
#include "app/main_window.h"
#include "app/program_text.h"
#include "app/settings_window.h"
#include "data/data_state.h"
#include "engine/engine_state.h"
#include "platform/clock_service.h"
#include "platform/formats.h"
#include "platform/skin_label.h"

namespace dunel {

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr double kRaiseWindow = 10.0 / kSecondsPerDay;
constexpr int kTextBuffer = 256;  // the language-file texts of the display are read into 255 characters

double TimeOf(const EngineState& engine, int row, int event) { return engine.YearTimes[row][event] / 24.0; }

QString LongTime(double dayFraction) { return FormatTimeOfDay(dayFraction, TimeFormat::LongTime); }

// No times rather than wrong ones: the six times and the countdown give way to one line.
void ShowNoTimes(frmMain& main, const QDateTime& now) {
    AppState& app = appState();
    for (int p = 0; p < 6; ++p) {
        main.lblTime[p]->clear();
        app.TodayTimes[p] = 0;
    }
    main.lblDate->setText(FormatDate(now.date(), DateFormat::LongDate));
    main.lblCurrTime->setText(LongTime(now.time().msecsSinceStartOfDay() / 1000 / double(kSecondsPerDay)));
    main.lblNextAthan->setText(NoTimesLine());
    main.lblRemaining->clear();
    main.SetFlashVariables();
}

}  // namespace

QString PrayerTimeText(double hours, TimeFormat format) {
    if (!IsClockTime(hours)) return QStringLiteral("\u2013");
    return FormatTimeOfDay(hours / 24, format);
}

double DayFraction(const QTime& moment) { return moment.msecsSinceStartOfDay() / (kSecondsPerDay * 1000.0); }

bool IsReached(double time, double now) { return time <= now && now < time + kRaiseWindow; }

int WholeSecondsOfDay(double dayFraction) {
    if (!std::isfinite(dayFraction)) return 0;
    return static_cast<int>(std::fmod(std::round(std::fabs(dayFraction) * kSecondsPerDay), double(kSecondsPerDay)));
}

void UpdateTodayDisplay() {
    AppState& app = appState();
    const EngineState& engine = engineState();
    frmMain& main = Forms::frmMain();
    const QDateTime now = Clock().Now();
    const QDate today = now.date();

    app.TodayTimesDate = today;
    // The row of today in the table of CalcYear; a date outside that year reads its nearest row rather
    // than memory beyond the table.
    const int lastRow = 364 + (engine.LeapYear == 1 ? 1 : 0);
    const int d = std::clamp(static_cast<int>(QDate(engine.CalcYear, 1, 1).daysTo(today)), 0, lastRow);

    if (!HasGoodYearTable()) {
        ShowNoTimes(main, now);
        return;
    }
    for (int p = 0; p < 6; ++p) {
        main.lblTime[p]->setText(PrayerTimeText(engine.YearTimes[d][p]));
        app.TodayTimes[p] = TimeOf(engine, d, p);
    }
    main.lblDate->setText(FormatDate(today, DateFormat::LongDate));
    const int nowSeconds = now.time().msecsSinceStartOfDay() / 1000;
    main.lblCurrTime->setText(LongTime(nowSeconds / double(kSecondsPerDay)));

    int next = -1;
    for (int k : {0, 2, 3, 4, 5}) {
        if (WholeSecondsOfDay(TimeOf(engine, d, k)) - nowSeconds > 0) {
            next = k;
            break;
        }
    }

    const auto otherText = [&main](const char* key, const QString& fallback = QString()) {
        return main.LanguageTexts().Value(main.sINIPathFile, u"other", QString::fromLatin1(key), fallback, kTextBuffer);
    };
    QString nextText;
    int targetDay = 0;  // 0 today, 1 tomorrow
    int targetSeconds = 0;
    switch (next) {
        case 0:
            nextText = otherText("FajrAt", QStringLiteral("Fajr at ")) + LongTime(TimeOf(engine, d, 0));
            targetDay = 1;
            targetSeconds = WholeSecondsOfDay(TimeOf(engine, d, 0));
            break;
        case 2:
        case 3:
        case 4:
        case 5: {
            static const char* const keys[6] = {"Fajr", "", "Zuhr", "Asr", "Maghrib", "Isha"};
            nextText = otherText(keys[next]) + u' ' + LongTime(TimeOf(engine, d, next));
            targetSeconds = WholeSecondsOfDay(TimeOf(engine, d, next));
            break;
        }
        default: {
            // After Isha: the next day's Fajr; on the last day of the year the table holds no next day.
            const int e = d < lastRow ? d + 1 : d;
            nextText = otherText("Fajr") + u' ' + LongTime(TimeOf(engine, e, 0));
            targetDay = 1;
            targetSeconds = WholeSecondsOfDay(TimeOf(engine, e, 0));
            break;
        }
    }
    main.lblNextAthan->setText(nextText);
    // Counted on the place's clock as it reads, so the hours wrap at 24: before Fajr this is the time
    // left until today's Fajr.
    const float remaining = static_cast<float>(targetDay * kSecondsPerDay + targetSeconds - nowSeconds);
    main.lblRemaining->setText(FormatTimeOfDay(remaining / kSecondsPerDay, TimeFormat::HMS));

    main.SetFlashVariables();
}

void SetPrayerNames(int16_t language) {
    AppState& app = appState();
    const DataState& data = dataState();
    TavorinMainForm& settings = Forms::TavorinMainForm();
    for (int i = 0; i < 6; ++i) {
        app.PrayerNames[i] = ProgramText(6 + i, language);
        settings.ShowPrayerName(i, QString::fromStdString(app.PrayerNames[i]));
    }
    settings.ShowCaption(QStringLiteral("Tavorin Prayer Time Software "));
    settings.ShowCityHeading(ProgramQText(25, language) + QStringLiteral(": ") +
                             QString::fromStdString(data.AppliedPlaceName));
}

}  // namespace dunel
