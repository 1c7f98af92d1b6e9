// The day view: the day it opens on and what it writes for the clock tick, the bounds of the year, the
// return to today half a second after the opening, a daylight-saving day, a day outside the computed
// year, and the Arabic window.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/app_state.h"
#include "app/first_run.h"
#include "app/tests/settings_steps.h"
#include "app/today_display.h"
#include "engine/engine_state.h"
#include "platform/formats.h"
#include "platform/skin_label.h"
#include "tools/day_view.h"
#include "tools/tests/tool_fixture.h"

namespace dunel {
namespace {

using testing::CairoWithDaylightSaving;
using testing::ToolWindowTest;

class DayViewTest : public ToolWindowTest {
protected:
    // The labels and TodayTimes hold the table's row of `day`.
    void ExpectShows(const frmTimes& w, const QDate& day) {
        const EngineState& engine = engineState();
        const int row = QDate(engine.CalcYear, 1, 1).daysTo(day);
        EXPECT_EQ(w.ShownDate, day);
        EXPECT_EQ(appState().TodayTimesDate, day);
        EXPECT_EQ(w.lblDate->Text(), FormatDate(day, DateFormat::LongDate));
        for (int i = 0; i < 6; ++i) {
            const double time = engine.YearTimes[row][i] / 24;
            EXPECT_EQ(w.lblTime[i]->Text(), FormatTimeOfDay(time, TimeFormat::MediumTime)) << i;
            EXPECT_EQ(appState().TodayTimes[i], time) << i;
        }
    }
};

TEST_F(DayViewTest, OpensOnTodayAndTheTimerBringsAnEarlyStepBack) {
    clock.Set(QDateTime(QDate(2026, 3, 10), QTime(16, 5, 30)));
    StartIn("English", 1);
    frmTimes& w = Forms::frmTimes();
    EXPECT_EQ(w.windowTitle(), "Paryer Times");
    EXPECT_EQ(w.lblCity->Text(), QString::fromStdString(dataState().AppliedPlaceName));
    EXPECT_EQ(w.lblCurrTime->Text(), "04:05 PM");
    ExpectShows(w, QDate(2026, 3, 10));
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_TRUE(w.Timer1->isSingleShot());
    EXPECT_EQ(w.Timer1->interval(), 500);
    for (const QLabel* name : w.lblDunelName) EXPECT_FALSE(name->isHidden());

    w.cmdNext->click();
    ExpectShows(w, QDate(2026, 3, 11));
    w.cmdPrev->click();
    w.cmdPrev->click();
    ExpectShows(w, QDate(2026, 3, 9));
    // The clock tick finds another day in TodayTimesDate and reloads today's times.
    TickAt(QDateTime(QDate(2026, 3, 10), QTime(16, 5, 31)));
    EXPECT_EQ(appState().TodayTimesDate, QDate(2026, 3, 10));

    w.cmdNext->click();
    w.cmdNext->click();
    w.Timer1_Timer();  // half a second after the opening
    ExpectShows(w, QDate(2026, 3, 10));
    EXPECT_FALSE(w.Timer1->isActive());
}

TEST_F(DayViewTest, PreviousAndNextStopAtTheEndsOfTheYear) {
    const struct {
        QDate today;
        bool next;
        QDate shown;
    } cases[] = {
        {QDate(2026, 12, 31), true, QDate(2026, 12, 31)},
        {QDate(2026, 1, 1), false, QDate(2026, 1, 1)},
        {QDate(2026, 12, 30), true, QDate(2026, 12, 31)},
        {QDate(2026, 1, 2), false, QDate(2026, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        clock.Set(QDateTime(c.today, QTime(9, 0)));
        StartIn("English", 1);
        frmTimes& w = Forms::frmTimes();
        (c.next ? w.cmdNext : w.cmdPrev)->click();
        (c.next ? w.cmdNext : w.cmdPrev)->click();
        ExpectShows(w, c.shown);
        TearDown();
        SetUp();
    }
}

// The times of a daylight-saving day are shown as the table holds them, an hour later than the day
// before the saving begins.
TEST_F(DayViewTest, ADaylightSavingDayShowsTheHourAdded) {
    SettingsRecord settings = CairoWithDaylightSaving();
    settings.DstOn = 1;
    clock.Set(QDateTime(QDate(2026, 1, 1).addDays(settings.DstBeginDay - 1), QTime(9, 0)));
    StartIn("English", 1, settings);
    frmTimes& w = Forms::frmTimes();
    const QString zuhr = w.lblTime[kZuhr]->Text();
    ExpectShows(w, w.ShownDate);
    w.cmdPrev->click();
    const double day = engineState().YearTimes[settings.DstBeginDay - 1][kZuhr];
    const double before = engineState().YearTimes[settings.DstBeginDay - 2][kZuhr];
    EXPECT_NEAR(day - before, 1.0, 0.02);
    EXPECT_NE(w.lblTime[kZuhr]->Text(), zuhr);
}

TEST_F(DayViewTest, ADayOutsideTheComputedYearKeepsTheTimes) {
    StartIn("English", 1);
    frmTimes& w = Forms::frmTimes();
    const QString fajr = w.lblTime[kFajr]->Text();
    const double fajrTime = appState().TodayTimes[kFajr];
    w.SetTimes(QDate(2027, 1, 5));
    EXPECT_EQ(w.lblTime[kFajr]->Text(), fajr);
    EXPECT_EQ(appState().TodayTimes[kFajr], fajrTime);
    EXPECT_EQ(w.lblDate->Text(), FormatDate(QDate(2027, 1, 5), DateFormat::LongDate));
    EXPECT_EQ(appState().TodayTimesDate, QDate(2027, 1, 5));
}

// Tromsø in December, where no angle gives a full year: the failed year leaves no times worth showing, and
// the view shows none, as the face does, rather than the midnights of rows never computed.
TEST_F(DayViewTest, WithoutAGoodYearItShowsNoTimes) {
    clock.Set(QDateTime(QDate(2026, 12, 10), QTime(12, 0)));
    SettingsRecord tromso = testing::CairoSettings();
    tromso.CityId = testing::CityIdOf("Norway", "Troms\u00f8");
    ASSERT_NE(tromso.CityId, 0);
    tromso.TimeZone = 1;
    tromso.FajrAngle = 12;
    StartIn("English", 1, tromso);
    ASSERT_FALSE(HasGoodYearTable());
    frmTimes& w = Forms::frmTimes();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(w.ShownDate.toString(Qt::ISODate).toStdString());
        for (const SkinLabel* time : w.lblTime) EXPECT_TRUE(time->Text().isEmpty()) << time->Text().toStdString();
        for (const double time : appState().TodayTimes) EXPECT_EQ(time, 0);
        EXPECT_EQ(w.lblDate->Text(), FormatDate(w.ShownDate, DateFormat::LongDate));
        w.cmdPrev->click();
    }
}

// In Arabic the descriptive names are hidden; translating the window keeps the date and the clock time.
TEST_F(DayViewTest, TheArabicWindowHidesTheDescriptiveNamesAndKeepsItsTexts) {
    StartIn("Arabic", 4);
    ASSERT_TRUE(dataState().UseLanguageFile);
    frmTimes& w = Forms::frmTimes();
    for (const QLabel* name : w.lblDunelName) EXPECT_TRUE(name->isHidden());
    const QString date = w.lblDate->Text();
    const QString time = w.lblCurrTime->Text();
    w.Form_Activate();
    EXPECT_EQ(w.lblDate->Text(), date);
    EXPECT_EQ(w.lblCurrTime->Text(), time);
    EXPECT_EQ(w.lblCity->Text(), QString::fromStdString(dataState().AppliedPlaceName));
    EXPECT_EQ(w.lblDunelNameArabic[0]->Text(), "الفجر");
    EXPECT_EQ(w.cmdToday->text(), "اليوم");
    EXPECT_EQ(w.layoutDirection(), Qt::RightToLeft);
}

TEST_F(DayViewTest, TheMenuAndTheFaceOpenItModally) {
    StartIn("English", 1);
    frmMain& main = Forms::frmMain();
    int opened = 0;
    const auto closeWhenUp = [&] {
        QTimer::singleShot(0, [&] {
            frmTimes* w = Forms::Loaded<frmTimes>();
            ASSERT_NE(w, nullptr);
            if (w->isModal() && w->isVisible()) ++opened;
            w->close();
        });
    };
    closeWhenUp();
    main.mnuPrayerTimes_Click();
    closeWhenUp();
    main.Flash_FSCommand("IDC_FS_allTimes", "");
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Forms::Loaded<frmTimes>(), nullptr);
}

}  // namespace
}  // namespace dunel
