// The date converter: its opening state, both calendar switches, the checks of the entry, the input guard
// of the date boxes, the ways of closing, and a calendar server that is missing or refuses a date.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "platform/com/server_library.h"
#include "platform/skin_label.h"
#include "platform/toolkit_calendar.h"
#include "tools/converter_dates.h"
#include "tools/date_converter.h"
#include "tools/tests/tool_fixture.h"

namespace dunel {
namespace {

using testing::ToolWindowTest;

const char* const kInvalidEntry =
    "Please check Day, Month, and Year for valid entry.\r\nValid entry for Day 1-31.\r\nValid entry for Month "
    "1-12.\r\nValid entry for Year >= 1.";

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

QStringList Numbers(int first, int last) {
    QStringList numbers;
    for (int n = first; n <= last; ++n) numbers << QString::number(n);
    return numbers;
}

QStringList Boxes(const frmDateConvert& w) {
    return {w.cboDay->currentText(), w.cboMonth->currentText(), w.cboYear->currentText()};
}

// The items the lists stand on, where each opens.
QStringList ListPlaces(const frmDateConvert& w) {
    return {w.cboDay->itemText(w.cboDay->currentIndex()), w.cboMonth->itemText(w.cboMonth->currentIndex()),
            w.cboYear->itemText(w.cboYear->currentIndex())};
}

class DateConverterTest : public ToolWindowTest {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        std::string error;
        ASSERT_EQ(com::CallRegistrationExport(KELVANTOR_LIBRARY, false, &error), com::S_OK) << error;
    }

    // The program started with its clock and the settings window's timer running, as they run for a user.
    frmDateConvert& Open() {
        frmMain& main = StartIn("English", 1);
        main.tmrUpdate->start();
        Forms::TavorinMainForm().Timer1->start();
        frmDateConvert& w = Forms::frmDateConvert();
        w.Form_Activate();
        return w;
    }
};

TEST_F(DateConverterTest, OpensOnTodayWithAnEmptyResultAndTheClockStopped) {
    frmDateConvert& w = Open();
    EXPECT_EQ(w.windowTitle(), "Date Conversion");
    EXPECT_TRUE(w.choHijri->isChecked());
    EXPECT_EQ(Boxes(w), (QStringList{"10", "3", "2026"}));
    EXPECT_EQ(Items(w.cboDay), Numbers(1, 31));
    EXPECT_EQ(Items(w.cboMonth), Numbers(1, 12));
    EXPECT_EQ(Items(w.cboYear), Numbers(1990, 2050));
    EXPECT_EQ(w.lblResult->text(), "");
    EXPECT_EQ(CalendarSetting(), kGregorianCalendar);
    EXPECT_FALSE(Forms::frmMain().tmrUpdate->isActive());
    EXPECT_FALSE(Forms::TavorinMainForm().Timer1->isActive());
    EXPECT_FALSE(w.HoldsConverter());
    EXPECT_TRUE(messages.shown.empty());

    w.cmdConvert->click();
    EXPECT_EQ(w.lblResult->text(), "Tuesday 20 Ramadaan 1447 A.H.");
    // Coming back to the window (after a message box or another program) leaves the result.
    w.Form_Activate();
    EXPECT_EQ(w.lblResult->text(), "Tuesday 20 Ramadaan 1447 A.H.");
}

TEST_F(DateConverterTest, EachCalendarSwitchFollowsTheInputCalendar) {
    frmDateConvert& w = Open();
    w.choGregorian->setChecked(true);
    EXPECT_EQ(CalendarSetting(), kHijriCalendar);
    EXPECT_EQ(Items(w.cboYear), Numbers(1400, 1450));
    // Today in the server's calendar, which converts back to today (the tabular calendar says the 21st).
    EXPECT_EQ(Boxes(w), (QStringList{"20", "9", "1447"}));
    EXPECT_EQ(ListPlaces(w), Boxes(w));  // the lists open on today, not on their first items
    EXPECT_EQ(w.lblResult->text(), "Tuesday 10 March 2026 C.E.");

    w.choHijri->setChecked(true);
    EXPECT_EQ(CalendarSetting(), kGregorianCalendar);
    EXPECT_EQ(Items(w.cboYear), Numbers(1990, 2050));
    EXPECT_EQ(Boxes(w), (QStringList{"10", "3", "2026"}));
    EXPECT_EQ(ListPlaces(w), Boxes(w));
    EXPECT_EQ(w.lblResult->text(), "Tuesday 20 Ramadaan 1447 A.H.");
    EXPECT_TRUE(messages.shown.empty());
}

// Today in Hijri input is the server's today, so that it converts back to today, also on a day where the
// tabular calendar is a day ahead (there 15 December 2026 is 5 Rajab 1448, which the server converts to
// the 14th).
TEST_F(DateConverterTest, TodayInHijriInputConvertsBackToToday) {
    for (const QDate today : {QDate(2026, 12, 15), QDate(2026, 3, 10), QDate(2027, 5, 16)}) {
        SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
        clock.Set(QDateTime(today, QTime(12, 0)));
        frmDateConvert& w = Open();
        w.choGregorian->setChecked(true);
        EXPECT_EQ(w.lblResult->text().toStdString(), QLocale::c().toString(today, QStringLiteral("dddd d MMMM yyyy")).toStdString() + " C.E.");
        EXPECT_TRUE(messages.shown.empty());
        w.TodaysDate->click();
        EXPECT_EQ(w.lblResult->text().toStdString(), QLocale::c().toString(today, QStringLiteral("dddd d MMMM yyyy")).toStdString() + " C.E.");
        TearDown();
        SetUp();
    }
}

// Both ways of closing put the calendar setting and the clock back; the settings window's timers stay off.
TEST_F(DateConverterTest, ClosingRestoresTheCalendarAndTheClock) {
    for (const bool titleBar : {true, false}) {
        SCOPED_TRACE(titleBar ? "title bar" : "Close button");
        frmDateConvert& w = Open();
        w.choGregorian->setChecked(true);
        ASSERT_EQ(CalendarSetting(), kHijriCalendar);
        if (titleBar) w.close();
        else w.cmdClose->click();
        EXPECT_EQ(Forms::Loaded<frmDateConvert>(), nullptr);
        EXPECT_EQ(CalendarSetting(), kGregorianCalendar);
        EXPECT_TRUE(Forms::frmMain().tmrUpdate->isActive());
        EXPECT_FALSE(Forms::TavorinMainForm().Timer1->isActive());
        TearDown();
        SetUp();
    }
}

// The window is modal over the main window; the hook opens it and the next opening starts afresh.
TEST_F(DateConverterTest, TheMenuOpensItModallyAndItIsUnloadedAtTheClose) {
    StartIn("English", 1);
    SetCalendarSetting(kHijriCalendar);  // a setting found at the opening is the one restored
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        frmDateConvert* w = Forms::Loaded<frmDateConvert>();
        ASSERT_NE(w, nullptr);
        wasModal = w->isModal() && w->isVisible();
        w->choGregorian->setChecked(true);
        w->choHijri->setChecked(true);
        w->close();
    });
    Forms::frmMain().mnuDateConversion_Click();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(Forms::Loaded<frmDateConvert>(), nullptr);
    EXPECT_EQ(CalendarSetting(), kHijriCalendar);
}

TEST_F(DateConverterTest, AnEntryOutOfRangeGivesTheFourLineMessageAndKeepsTheResult) {
    frmDateConvert& w = Open();
    const struct {
        const char* day;
        const char* month;
        const char* year;
    } cases[] = {{"32", "1", "2026"}, {"1", "13", "2026"}, {"1", "1", "0"},
                 {"abc", "1", "2026"}, {"1", "1", "99999"}, {"", "1", "2026"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + "/" + c.month + "/" + c.year);
        messages.shown.clear();
        w.lblResult->setText("kept");
        w.cboDay->setEditText(c.day);
        w.cboMonth->setEditText(c.month);
        w.cboYear->setEditText(c.year);
        w.cmdConvert_Click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kInvalidEntry);
        EXPECT_EQ(messages.shown[0].title, "");
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
        EXPECT_EQ(w.lblResult->text(), "kept");
        EXPECT_TRUE(w.HoldsConverter());
    }
    // Day 31 passes the window's check in both calendars; the server judges the month's length.
    messages.shown.clear();
    w.cboDay->setEditText(" 31 ");
    w.cboMonth->setEditText("2");
    w.cboYear->setEditText("2100");
    w.cmdConvert_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w.lblResult->text(), "Invalid Gregorian Day specified");
    EXPECT_FALSE(w.HoldsConverter());
}

TEST_F(DateConverterTest, AMissingCalendarServerIsReportedAndNothingElseBreaks) {
    com::CallRegistrationExport(KELVANTOR_LIBRARY, true);
    frmDateConvert& w = Open();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_NE(messages.shown[0].text.find("Kelvantor could not be started"), std::string::npos);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(Boxes(w), (QStringList{"10", "3", "2026"}));
    messages.shown.clear();
    w.cmdConvert->click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(w.lblResult->text(), "");
    // Hijri input without the server: today and the typed dates are the toolkit's, Convert says why not.
    messages.shown.clear();
    w.choGregorian->setChecked(true);
    EXPECT_EQ(Boxes(w), (QStringList{"21", "9", "1447"}));
    EXPECT_EQ(messages.shown.size(), 1u);
    w.close();
    EXPECT_TRUE(Forms::frmMain().tmrUpdate->isActive());
}

// The date test of the guard: real dates of the input calendar only, the Hijri ones in the calendar
// server's own arithmetic, which converts them and gives today's Hijri date.
TEST_F(DateConverterTest, TheGuardKeepsOnlyRealDatesOfTheInputCalendar) {
    frmDateConvert& w = Open();
    const struct {
        bool hijri;
        const char* day;
        const char* month;
        const char* year;
        bool kept;
    } cases[] = {
        {false, "29", "2", "2024", true}, {false, "29", "2", "2026", false}, {false, "31", "4", "2026", false},
        {false, "1", "1", "2100", true},
        // The server's months by the moon where the tabular calendar's differ: Muharram 1447 has 29 days
        // and Safar 30; Dhu Al-Hijjah has 30 in 1449 and 29 in 1445 (whose 30th the server would move on
        // to 1 Muharram 1446) and 1448.
        {true, "30", "1", "1447", false}, {true, "30", "2", "1447", true},   {true, "29", "2", "1447", true},
        {true, "1", "13", "1447", false}, {true, "30", "12", "1449", true},  {true, "30", "12", "1445", false},
        {true, "30", "12", "1448", false}, {true, "29", "12", "1448", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + "/" + c.month + "/" + c.year);
        (c.hijri ? w.choGregorian : w.choHijri)->setChecked(true);
        w.cboMonth_GotFocus();
        const QString before = w.cboMonth->currentText();
        w.cboDay->setEditText(c.day);
        w.cboYear->setEditText(c.year);
        w.cboMonth->setEditText(c.month);
        w.cboMonth_KeyUp();
        EXPECT_EQ(w.cboMonth->currentText(), c.kept ? QString(c.month) : before);
    }
}

// The server's texts read back into day, month and year, and nothing else.
TEST(ConverterDates, TheServersTextsAreReadBackAndNothingElse) {
    const struct {
        const char* text;
        bool hijri;
        std::optional<DateParts> date;
    } cases[] = {
        {"Saturday 24 Ramadaan 1420 A.H.", true, DateParts{24, 9, 1420}},
        {"Monday 1 Dhu Al-Qa`adah 1447 A.H.", true, DateParts{1, 11, 1447}},
        {"Friday 3 Rabi` Al-Thani 5 B.H.", true, DateParts{3, 4, -5}},
        {"Thursday 9 December 1999 C.E.", false, DateParts{9, 12, 1999}},
        {"Thursday 9 December 1999 C.E.", true, std::nullopt},
        {"Saturday 24 Ramadaan 1420 A.H.", false, std::nullopt},
        {"Saturday 24 Ramadan 1420 A.H.", true, std::nullopt},
        {"Invalid Hijri Day specified", true, std::nullopt},
        {"Caturday 24 Ramadaan 1420 A.H.", true, std::nullopt},
        {"Saturday x Ramadaan 1420 A.H.", true, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<DateParts> read = c.hijri ? ReadHijriDateText(c.text) : ReadGregorianDateText(c.text);
        ASSERT_EQ(read.has_value(), c.date.has_value()) << c.text;
        if (!read) continue;
        EXPECT_EQ(read->day, c.date->day) << c.text;
        EXPECT_EQ(read->month, c.date->month) << c.text;
        EXPECT_EQ(read->year, c.date->year) << c.text;
    }
}

// Typed keys: a letter is undone on key up; an emptied box stays empty until the next key or until the
// focus leaves it, which both put the last accepted text back.
TEST_F(DateConverterTest, TypedKeysAreGuardedAsTheUserTypesThem) {
    frmDateConvert& w = Open();
    w.show();
    QApplication::setActiveWindow(&w);
    w.cboDay->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.cboDay->hasFocus());
    w.cboDay->lineEdit()->end(false);

    QTest::keyClick(w.cboDay, Qt::Key_A);
    EXPECT_EQ(w.cboDay->currentText(), "10");
    QTest::keyClick(w.cboDay, Qt::Key_Backspace);
    EXPECT_EQ(w.cboDay->currentText(), "1");  // 1 March 2026 is a date: accepted
    QTest::keyClick(w.cboDay, Qt::Key_Backspace);
    EXPECT_EQ(w.cboDay->currentText(), "");
    QTest::keyClick(w.cboDay, Qt::Key_2);  // the last accepted text comes back first
    EXPECT_EQ(w.cboDay->currentText(), "12");

    w.cboMonth->setFocus();
    QCoreApplication::processEvents();
    w.cboMonth->lineEdit()->selectAll();
    QTest::keyClick(w.cboMonth, Qt::Key_Delete);
    EXPECT_EQ(w.cboMonth->currentText(), "");
    w.cboYear->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.cboMonth->currentText(), "3");
}

}  // namespace
}  // namespace dunel
