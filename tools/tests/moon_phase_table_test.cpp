// The year's moon phase table: the rows of each phase, the Hijri column from the built-in labels and
// from the calendar server, and the eclipse lists of the moon window.
#include <QPushButton>

#include "data/language_pack.h"
#include "tools/moon_phase_table.h"
#include "tools/tests/moon_fixture.h"

namespace dunel {
namespace {

using testing::Lines;
using testing::MoonTest;

// Gives two ways to a filled table: OpenTable goes through the menu hook and reads the window
// while the hook still waits, and FillTable builds a MoonPhaseTable by hand on a loaded window,
// with no modal wait.
class MoonPhaseTableTest : public MoonTest {
protected:
    // The window as the menu command leaves it, read while it is shown.
    struct Shown {
        // The seven boxes' lines in TextBoxes() order; the cases below read indexes 0 and 3 as
        // Hijri columns, 1, 2, 4 and 5 as phase rows, and 6 as the eclipse list.
        std::array<QStringList, 7> boxes;
        bool modal = false;
    };
    Shown OpenTable() {
        Shown shown;
        // A stale line in the eclipse box is what lets the first case show that the command
        // empties it.
        Forms::Moon_Phases().Text7->setPlainText(QStringLiteral("an old eclipse list\n"));
        // The reading lambda is queued so it runs inside the hook's modal loop, filling shown
        // through its reference.
        testing::WhileModal([] { CallHook(appHooks().ShowMoonPhases); }, [&shown] {
            Moon_Phases* window = Forms::Loaded<Moon_Phases>();
            ASSERT_NE(window, nullptr);
            // Read before the hook returns, so a visible window that is not modal gives false.
            shown.modal = window->isModal() && window->isVisible();
            for (int i = 0; i < 7; ++i) shown.boxes[i] = Lines(window->TextBoxes()[i]);
            window->cmdClose->click();
        });
        EXPECT_EQ(Forms::Loaded<Moon_Phases>(), nullptr) << "closing unloads the window";
        return shown;
    }

    // The table of today's year written into a loaded window, as the command does before showing it.
    Moon_Phases& FillTable(int year) {
        // Noon on 1 June, so the clock's year matches the table's year.
        SetToday(year);
        Moon_Phases& window = Forms::Moon_Phases();
        // The labels for the same year are attached before any phase is calculated.
        MoonPhaseTable table(static_cast<int16_t>(year));
        table.HijriMonthLabels = BuildHijriMonthLabels(static_cast<int16_t>(year));
        table.CalcNewMoons();
        table.CalcFirstQuarters();
        table.CalcFullMoons();
        table.CalcLastQuarters();
        table.FillMoonPhaseWindow(window);
        return window;
    }
};

// At zone +3, 2000 gives thirteen rows per phase box, and the same Hijri column appears in boxes 0
// and 3, with Muharram 1421 on its fourth line.
TEST_F(MoonPhaseTableTest, TheYear2000AtZonePlusThreeFillsEveryBoxAndShowsTheWindowModally) {
    SetToday(2000);
    SetZoneText("+3.00");
    const Shown shown = OpenTable();
    EXPECT_TRUE(shown.modal);
    const auto& b = shown.boxes;
    ASSERT_EQ(b[1].size(), 13);
    EXPECT_EQ(b[1].first(), "6 January 2000, 21hrs 14min");
    EXPECT_EQ(b[1].last(), "25 December 2000, 20hrs 22min");
    // Rows are compared whole, so the two spaces after the comma here, against one in box 1, are
    // part of the format.
    EXPECT_EQ(b[2].first(), "14 January 2000,  16hrs 35min");
    EXPECT_EQ(b[4].first(), "21 January 2000,  7hrs 41min");
    EXPECT_EQ(b[5].first(), "28 January 2000,  10hrs 57min");
    for (int box : {2, 4, 5}) EXPECT_EQ(b[box].size(), 13);
    ASSERT_EQ(b[0].size(), 13);
    EXPECT_EQ(b[0].first(), "Shawwal 1420");
    EXPECT_EQ(b[0][3], "Muharram 1421");
    EXPECT_EQ(b[0].last(), "Shawwal  1421") << "the second Shawwal carries its own blank";
    EXPECT_EQ(b[3], b[0]);
    EXPECT_TRUE(b[6].isEmpty()) << "the eclipse list is emptied";
}

// Each year with built-in labels fixes its first Hijri month and whether that column has twelve or
// thirteen lines.
TEST_F(MoonPhaseTableTest, TheBuiltInLabelsStartAndEndWhereTheYearsRowSays) {
    SetZoneText("+0.00");
    const struct {
        int year;
        const char* first;
        int lines;
    } cases[] = {{2001, "Shawwal 1421", 13}, {2004, "Zul Qaada 1424", 13}, {2007, "Zul Hijja 1427", 12},
                 {2010, "Muharram 1431", 13}, {2016, "Rabi'Awal 1437", 13},   {2019, "Jamad Awal 1440", 12},
                 {2020, "Jamad Awal 1441", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        Moon_Phases& window = FillTable(c.year);
        const QStringList hijri = Lines(window.Text1);
        ASSERT_EQ(hijri.size(), c.lines);
        EXPECT_EQ(hijri.first(), c.first);
        EXPECT_EQ(Lines(window.Text4), hijri);
        EXPECT_EQ(Lines(window.Text2).size(), 13) << "always thirteen lunations";
        // Unloaded so the next year writes into a fresh window.
        Forms::Unload<Moon_Phases>();
    }
}

// At zone +0 the first new moon of 2004 falls on 23 December 2003, and 2002 jumps from 8 August to
// 6 October before ending on 2 January 2003.
TEST_F(MoonPhaseTableTest, LunationsFollowTheYearPlusTwelfthsSo2004StartsInDecemberAnd2002SkipsOne) {
    SetZoneText("+0.00");
    // Only the date and comma are compared (18 characters), leaving the time free.
    EXPECT_EQ(Lines(FillTable(2004).Text2).first().left(18), "23 December 2003, ");
    Forms::Unload<Moon_Phases>();
    const QStringList rows2002 = Lines(FillTable(2002).Text2);
    EXPECT_EQ(rows2002[8].left(13), "8 August 2002");
    EXPECT_EQ(rows2002[9].left(14), "6 October 2002") << "the new moon of early September is passed over";
    EXPECT_EQ(rows2002.last().left(14), "2 January 2003");
}

// 2026 has no built-in labels, so the column comes from the registered server: each line has a
// leading space and a year of 1447 or 1448.
TEST_F(MoonPhaseTableTest, AYearOutsideTheLabelsAsksTheRegisteredCalendarServerForEachNewMoon) {
    RegisterKelvantor();
    SetZoneText("+2.00");
    const QStringList hijri = Lines(FillTable(2026).Text1);
    ASSERT_EQ(hijri.size(), 13);
    for (const QString& line : hijri) {
        EXPECT_TRUE(line.startsWith(u' ')) << line.toStdString();
        EXPECT_TRUE(line.endsWith(" 1447") || line.endsWith(" 1448")) << line.toStdString();
    }
    EXPECT_EQ(hijri.first(), " Rajab 1447") << "the server's month of 20 January 2026, two days after the new moon";
    EXPECT_EQ(Lines(Forms::Moon_Phases().Text4), hijri);
    // 2011 has no labels of its own either.
    Forms::Unload<Moon_Phases>();
    // Only the absence of the error text is checked for 2011.
    EXPECT_FALSE(Lines(FillTable(2011).Text1).contains("Error"));
}

// Unregistered, all thirteen Hijri lines are the error text, while the phase rows are still
// written.
TEST_F(MoonPhaseTableTest, WithoutTheCalendarServerEveryHijriLineReadsTheErrorText) {
    SetZoneText("+2.00");
    EXPECT_EQ(Lines(FillTable(2026).Text1), QStringList(13, "Error"));
    EXPECT_EQ(Lines(Forms::Moon_Phases().Text2).size(), 13) << "the rest of the table is unaffected";
    Forms::Unload<Moon_Phases>();

    // With a language file the error text comes from section msg, key 12; 2030 also lacks built-in
    // labels.
    dataState().UseLanguageFile = true;
    dataState().LanguageName = "French";
    const QString french = GetLangString(QStringLiteral("msg"), QStringLiteral("12"), QStringLiteral("Error"));
    EXPECT_EQ(Lines(FillTable(2030).Text1), QStringList(13, french));
}

// A row's text is parsed back to a date and moved two days on, and that day's Hijri month and year
// are returned: 30 December 1999 becomes 1 January 2000, in Ramadaan 1420.
TEST_F(MoonPhaseTableTest, TheHijriMonthIsThatOfTwoDaysAfterTheRowsDate) {
    RegisterKelvantor();
    // CalculateHijri(2000, 1, 1) is "Saturday 24 Ramadaan 1420 A.H.".
    EXPECT_EQ(HijriOfNewMoon("30 December 1999, 5hrs 0min"), " Ramadaan 1420");
    // Empty text, an unknown month name, 31 February and a non-numeric day each give Error.
    for (const char* damaged : {"", "30 Decembre 1999, 5hrs", "31 February 2000, 1hrs 0min", "x December 1999, 1hrs"})
        EXPECT_EQ(HijriOfNewMoon(damaged), "Error") << damaged;
}

// Full English month names give 1 to 12 in any letter case; abbreviations, other spellings, a
// trailing space and empty text give -1.
TEST(MonthOfYear, NamesAnyCaseAndNothingElse) {
    EXPECT_EQ(MonthOfYear("January"), 1);
    EXPECT_EQ(MonthOfYear("sEPTEMBER"), 9);
    EXPECT_EQ(MonthOfYear("december"), 12);
    for (const char* other : {"", "Jan", "Januar", "december "}) EXPECT_EQ(MonthOfYear(other), -1) << other;
}

// The eclipse buttons list the candidates of the clock's year into Text7, three lunar and four
// solar for 2000, and Clear empties the list.
TEST_F(MoonPhaseTableTest, EclipseSearchesListTheCandidatesOfTodaysYearAndClearEmptiesTheList) {
    SetZoneText("+0.00");
    Moon_Phases& window = Forms::Moon_Phases();
    // Set after loading; the 2003 search below shows the year is read at each click.
    SetToday(2000);
    window.Cmdeclipse_moon->click();
    EXPECT_EQ(Lines(window.Text7), QStringList({"21 January 2000  ,  4hrs 45min", "16 July 2000  ,  13hrs 56min",
                                                "9 January 2001  ,  20hrs 21min"}));
    // A later search replaces the list: the four solar lines do not follow the three lunar ones.
    window.Cmdeclipse_sun->click();
    QStringList solar = Lines(window.Text7);
    ASSERT_EQ(solar.size(), 4) << "6 January 2000 (F 160.71 degrees) gets no line";
    const char* days[] = {"5 February 2000", "1 July 2000", "31 July 2000", "25 December 2000"};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(solar[i].startsWith(days[i])) << solar[i].toStdString();

    SetToday(2003);
    window.Cmdeclipse_sun->click();
    EXPECT_EQ(Lines(window.Text7), QStringList({"31 May 2003  ,  4hrs 9min", "23 November 2003  ,  22hrs 50min"}));
    // Clear leaves no text at all, not even a newline.
    window.Cmdclear->click();
    EXPECT_TRUE(window.Text7->toPlainText().isEmpty());
}

}  // namespace
}  // namespace dunel
