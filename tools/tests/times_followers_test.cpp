// The windows that show today's times follow a recomputed year and newly applied settings: the face, the
// tray's tip, an open day view and the wizard's preview; and the notice they follow.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <stdexcept>
#include <string>

#include "app/app_state.h"
#include "app/recalculation.h"
#include "app/timetable_export.h"
#include "app/times_notice.h"
#include "app/tray_icon.h"
#include "app/wizard.h"
#include "engine/engine_state.h"
#include "engine/year_table.h"
#include "platform/formats.h"
#include "platform/skin_label.h"
#include "tools/day_view.h"
#include "tools/tests/tool_fixture.h"

namespace dunel {
namespace {

using testing::ToolWindowTest;

class TimesFollowersTest : public ToolWindowTest {
protected:
    QString FajrOf(const QDate& day) const {
        const EngineState& engine = engineState();
        const int row = static_cast<int>(QDate(engine.CalcYear, 1, 1).daysTo(day));
        return FormatTimeOfDay(engine.YearTimes[row][kFajr] / 24, TimeFormat::MediumTime);
    }
};

// The path a user takes most, with a day view open on tomorrow: a Fajr angle changed and Set reaches
// every window that shows a time, without Set naming any of them.
TEST_F(TimesFollowersTest, ASetFajrAngleReachesTheFaceTheTrayAndAnOpenDayView) {
    frmMain& main = StartIn("English", 1);
    const QDate today = clock.Today();
    frmTimes& dayView = Forms::frmTimes();
    dayView.Timer1->stop();
    dayView.cmdNext->click();
    const QString fajrBefore = FajrOf(today.addDays(1));
    ASSERT_EQ(dayView.lblTime[kFajr]->Text(), fajrBefore);

    TavorinMainForm& settings = Forms::TavorinMainForm();
    settings.angleBlock->hsDepr->setValue(settings.angleBlock->hsDepr->value() - 2);
    settings.SettingsSet->click();

    ASSERT_EQ(engineState().CalcFailed, 0);
    EXPECT_NE(FajrOf(today.addDays(1)), fajrBefore);
    EXPECT_EQ(main.lblTime[kFajr]->text(), FajrOf(today));
    EXPECT_EQ(dayView.ShownDate, today.addDays(1));
    EXPECT_EQ(dayView.lblTime[kFajr]->Text(), FajrOf(today.addDays(1)));
    // The clock announces from today's times, not from those of the day the day view shows.
    EXPECT_EQ(appState().TodayTimesDate, today);
    EXPECT_EQ(appState().TodayTimes[kFajr], engineState().YearTimes[today.dayOfYear() - 1][kFajr] / 24);
    const QString tip = CutTrayTip(TrayTipText(dataState().LanguageName, main.Label1->text(), main.lblNextAthan->text(),
                                               main.Label3->text(), main.lblRemaining->text()));
    EXPECT_EQ(main.traypic->toolTip(), tip);
}

// An open wizard's preview follows a recomputed year; after a failed one it stays, the user having been
// told once why.
TEST_F(TimesFollowersTest, TheWizardsPreviewFollowsARecomputedYearButNotAFailedOne) {
    frmMain& main = StartIn("English", 1);
    frmWizard::ShowOwnedBy(&main);
    frmWizard& wizard = Forms::frmWizard();
    ASSERT_TRUE(wizard.isVisible());

    for (QLabel* time : wizard.lblTime) time->setText("kept");
    RecalculateWithSplash();
    ASSERT_EQ(engineState().CalcFailed, 0);
    for (int i = 0; i < kEventsPerDay; ++i) EXPECT_EQ(wizard.lblTime[i]->text(), main.lblTime[i]->text()) << i;

    for (QLabel* time : wizard.lblTime) time->setText("kept");
    dataState().WorkingSettings.CityId = testing::PolarCityId();  // the summer days fail there
    dataState().WorkingSettings.FajrAngle = 18;
    messages.shown.clear();
    RecalculateWithSplash();
    ASSERT_NE(engineState().CalcFailed, 0);
    EXPECT_EQ(messages.shown.size(), 1u);
    for (QLabel* time : wizard.lblTime) EXPECT_EQ(time->text(), "kept");
}

// A time the sun does not reach that day is the engine's "no such time", also with the daylight-saving hour
// added: every display of a single time shows a dash for it, never the clock time the number would make.
TEST_F(TimesFollowersTest, ATimeTheSunDoesNotReachShowsAsADashWhereverTimesAreShown) {
    frmMain& main = StartIn("English", 1);
    const QDate today = clock.Today();
    const int row = static_cast<int>(QDate(engineState().CalcYear, 1, 1).daysTo(today));
    engineState().YearTimes[row][kSunrise] = kNoTime;
    engineState().YearTimes[row][kMaghrib] = kNoTime + 1;
    const QString dash = QString::fromUtf8("\u2013");

    TickAt(QDateTime(today, QTime(12, 0, 1)));
    EXPECT_EQ(main.lblTime[kSunrise]->text(), dash);
    EXPECT_EQ(main.lblTime[kMaghrib]->text(), dash);
    EXPECT_EQ(main.lblTime[kZuhr]->text(), FormatTimeOfDay(engineState().YearTimes[row][kZuhr] / 24, TimeFormat::MediumTime));

    frmTimes& dayView = Forms::frmTimes();
    dayView.Timer1->stop();
    EXPECT_EQ(dayView.lblTime[kSunrise]->Text(), dash);
    EXPECT_EQ(dayView.lblTime[kMaghrib]->Text(), dash);
    EXPECT_EQ(dayView.lblTime[kFajr]->Text(), main.lblTime[kFajr]->text());

    const std::string exported = (folder / "times.txt").string();
    ASSERT_TRUE(ExportTimetableTo(QString::fromStdString(exported), 0));
    QFile file(QString::fromStdString(exported));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(text.count(dash), 2);
}

// Followers run in the order they came; one that throws keeps none of the others from running.
TEST(TimesNotice, FollowersRunInOrderPastOneThatThrows) {
    std::string ran;
    FollowTimesChanged([&] { ran += 'a'; });
    FollowTimesChanged([] { throw std::runtime_error("broken window"); });
    FollowTimesChanged([&] { ran += 'b'; });
    NotifyTimesChanged();
    EXPECT_EQ(ran, "ab");
    ForgetTimesFollowers();
    NotifyTimesChanged();
    EXPECT_EQ(ran, "ab");
}

}  // namespace
}  // namespace dunel
