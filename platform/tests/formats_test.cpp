/*
 * Tests the text forms for times of day, dates and numbers, and the calendar-aware helpers for
 * today's date and date text. Times are fractions of a day, as At builds them. Dates follow the
 * calendar setting, which CalendarSettingGuard restores. Numbers follow the default QLocale, which
 * LocaleScope swaps for one test and restores.
 */
#include "platform/formats.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/clock_service.h"
#include "platform/toolkit_calendar.h"

namespace dunel {
namespace {

// The test main pins en_US; a test that needs another locale sets and restores it.
class LocaleScope {
public:
    // The current default is saved before being replaced, and the destructor restores it on every
    // exit from the scope.
    explicit LocaleScope(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// A time as a fraction of a day: At(12, 0, 0) is 43200 / 86400 = 0.5.
double At(int h, int m, int s) { return (h * 3600 + m * 60 + s) / 86400.0; }

// HMS pads nothing ("5:4:9"). LongTime drops only the hour's padding. 1.25 and -0.25 both give
// 6:0:0. 23:59:59.6 rounds up to 0:0:0. 10000000 / 24 = 416666.67 days, whose fraction 0.67 is
// 16:00.
TEST(Formats, TimesOfDay) {
    const struct {
        double value;
        TimeFormat format;
        const char* expected;
    } cases[] = {
        {At(17, 34, 12), TimeFormat::MediumTime, "05:34 PM"},
        {At(0, 5, 0), TimeFormat::MediumTime, "12:05 AM"},
        {At(12, 0, 0), TimeFormat::MediumTime, "12:00 PM"},
        {At(4, 59, 59), TimeFormat::HHMMAmPm, "04:59 AM"},
        {At(17, 34, 12), TimeFormat::LongTime, "5:34:12 PM"},
        {At(5, 4, 9), TimeFormat::HMS, "5:4:9"},
        {1.25, TimeFormat::HMS, "6:0:0"},                 // only the fraction counts
        {-0.25, TimeFormat::HMS, "6:0:0"},
        {At(23, 59, 59) + 0.6 / 86400, TimeFormat::HMS, "0:0:0"},  // rounds to the next second, wraps
        {10000000.0 / 24, TimeFormat::MediumTime, "04:00 PM"},     // the "not reached" mark stays a time
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTimeOfDay(c.value, c.format), QString::fromLatin1(c.expected)) << c.expected;
}

// The zone goes with the brackets around it: Spanish writes "H:mm:ss (t)".
TEST(Formats, LongTimeFollowsTheLocaleWithoutTimeZone) {
    const struct {
        QLocale locale;
        const char* expected;
    } cases[] = {{QLocale(QLocale::German, QLocale::Germany), "17:04:02"},
                 {QLocale(QLocale::Spanish, QLocale::Spain), "17:04:02"},
                 {QLocale(QLocale::French, QLocale::France), "17:04:02"}};
    // Each locale gives a 24-hour time with seconds and nothing added for the zone.
    for (const auto& c : cases) {
        LocaleScope system(c.locale);
        EXPECT_EQ(FormatTimeOfDay(At(17, 4, 2), TimeFormat::LongTime), QString::fromLatin1(c.expected))
            << c.locale.name().toStdString();
    }
}

TEST(Formats, DatesInTheCurrentCalendar) {
    const QDate date(2026, 3, 20);  // 1 Shawwal 1447 in the civil Hijri calendar
    EXPECT_EQ(FormatDate(date, DateFormat::LongDate), QStringLiteral("Friday, March 20, 2026"));
    EXPECT_EQ(FormatDate(date, DateFormat::WeekdayName), QStringLiteral("Friday"));
    EXPECT_EQ(FormatDate(date, DateFormat::MonthNameYear), QStringLiteral("March 2026"));
    EXPECT_EQ(FormatDate(date, DateFormat::DayMonth), QStringLiteral("20 03"));
    // The guard puts the calendar setting back when the test ends. Under Hijri only the day and
    // month numbers change, and the weekday name stays "Friday".
    CalendarSettingGuard restore;
    SetCalendarSetting(kHijriCalendar);
    EXPECT_EQ(FormatDate(date, DateFormat::DayMonth), QStringLiteral("01 10"));
    EXPECT_EQ(FormatDate(date, DateFormat::WeekdayName), QStringLiteral("Friday"));
}

// FormatWhole rounds halves away from zero (2.5 to 3, -2.5 to -3). FormatSignedHundredths always
// writes a sign and two decimals. NumberText writes at most 15 significant digits and drops
// trailing zeros, as in 20037.5083427892. It switches to E notation with two exponent digits for
// very large or small values.
TEST(Formats, Numbers) {
    const struct {
        double value;
        const char* whole;
        const char* signedHundredths;
        const char* text;
    } cases[] = {
        {3, "3", "+3.00", "3"},
        {-11.33, "-11", "-11.33", "-11.33"},
        {2.5, "3", "+2.50", "2.5"},
        {-2.5, "-3", "-2.50", "-2.5"},
        {0, "0", "+0.00", "0"},
        {5.75, "6", "+5.75", "5.75"},
        {0.1 + 0.2, "0", "+0.30", "0.3"},
        {1e20, "100000000000000000000", "+100000000000000000000.00", "1E+20"},
        {0.00001, "0", "+0.00", "1E-05"},
        {20037.508342789244, "20038", "+20037.51", "20037.5083427892"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatWhole(c.value), QString::fromLatin1(c.whole)) << c.text;
        EXPECT_EQ(FormatSignedHundredths(c.value), QString::fromLatin1(c.signedHundredths)) << c.text;
        EXPECT_EQ(NumberText(c.value), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST(Formats, NumbersFollowTheLocaleBothWays) {
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // German writes a comma for the decimal point, and ReadNumber reads it back the same way.
    EXPECT_EQ(FormatSignedHundredths(-3.5), QStringLiteral("-3,50"));
    EXPECT_EQ(NumberText(1.25), QStringLiteral("1,25"));
    // The mantissa is rounded to 15 significant digits before the exponent.
    EXPECT_EQ(NumberText(-123456789012345678.0), QStringLiteral("-1,23456789012346E+17"));
    EXPECT_EQ(ReadNumber(QStringLiteral("1,25")), 1.25);
    // What is written reads back (to the 15 significant digits that are written).
    for (double v : {0.1, -33.86, 20037.5083427892, 1e-7}) EXPECT_DOUBLE_EQ(*ReadNumber(NumberText(v)), v) << v;
}

// Spaces around the number, a sign and leading zeros are accepted, and ',' is read as grouping
// under en_US. Empty or blank text, trailing letters, two points, inf and nan are refused.
// IsNumeric agrees with ReadNumber in every row.
TEST(Formats, NumericTest) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"030", 30}, {" -5 ", -5}, {"+3", 3}, {"2.75", 2.75}, {"1,000", 1000},
        {"", std::nullopt}, {"   ", std::nullopt}, {"abc", std::nullopt}, {"3a", std::nullopt},
        {"1.2.3", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadNumber(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
        EXPECT_EQ(IsNumeric(QString::fromLatin1(c.text)), c.value.has_value()) << c.text;
    }
}

TEST(ToolkitCalendar, TodayAndDateTestFollowTheSetting) {
    // The fake clock fixes today, so TodayParts gives 20 March 2026 and, under Hijri, 1/10/1447.
    FakeClock clock(QDateTime(QDate(2026, 3, 20), QTime(12, 0)));
    CalendarSettingGuard restore;
    SetCalendarSetting(kGregorianCalendar);
    EXPECT_EQ(TodayParts().day, 20);
    EXPECT_EQ(TodayParts().year, 2026);
    SetCalendarSetting(kHijriCalendar);
    const DateParts hijri = TodayParts();
    EXPECT_EQ(hijri.day, 1);
    EXPECT_EQ(hijri.month, 10);
    EXPECT_EQ(hijri.year, 1447);
    SetCalendarSetting(7);  // not a calendar: ignored
    EXPECT_EQ(CalendarSetting(), kHijriCalendar);

    const struct {
        const char* text;
        bool gregorian;
        bool hijri;
    } cases[] = {
        {"29/2/2024", true, true},   // a Gregorian leap day; Safar has 29 days
        {"29/2/2023", false, true},
        {"30/2/1447", false, false}, // Safar never has 30 days
        {"30/1/1447", true, true},   // Muharram has 30 days
        {"30/12/1445", true, true},  // Dhu al-Hijjah 1445 is a leap month of 30 days
        {"30/12/1446", true, false},
        {"31/4/2026", false, false},
        {"1-1-1", true, true},
        {"1 1 2026", true, true},
        {"0/1/2026", false, false},
        {"1/13/2026", false, false},
        {"1/1/0", false, false},
        {"1//2026", false, false},
        {"a/1/2026", false, false},
        {"", false, false},
    };
    // Each text is checked under both settings; the guard above restores the original afterwards.
    for (const auto& c : cases) {
        SetCalendarSetting(kGregorianCalendar);
        EXPECT_EQ(IsDateText(QString::fromLatin1(c.text)), c.gregorian) << c.text;
        SetCalendarSetting(kHijriCalendar);
        EXPECT_EQ(IsDateText(QString::fromLatin1(c.text)), c.hijri) << c.text;
    }
}

}  // namespace
}  // namespace dunel
