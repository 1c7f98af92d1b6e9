/*
 * Checks the Converter's text answers through both the direct interface and the late-bound path,
 * one case table at a time. The tables pin exact dates and fault texts, and where the year range
 * ends. The range test converts dates in bulk and reads each answer text back into day, month and
 * year: a Gregorian answer is checked against the Julian day round trip, and a Hijri answer
 * against the month length from the library's own conversions. Further tests cover the fault
 * wording for each mix of bad parts, and the buffer a successful validation leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "calendar_server/date_texts.h"
#include "calendar_server/hijri_calendar.h"
#include "calendar_server/tests/kelvantor_callers.h"

namespace dunel::kelvantor {
namespace {

using testing::CallConverter;
using testing::CallPath;

// Member names as CallConverter takes them: the late-bound path calls the member by this name, and
// the direct path sends "CalculateHijri" to CalculateHijri and any other name to
// CalculateGregorian.
constexpr const char* kToHijri = "CalculateHijri";
constexpr const char* kToGregorian = "CalculateGregorian";

// Parameterised on CallPath, so every case runs once through the vtable and once through the
// late-bound call, and both must give the same code and text.
class ConverterTable : public ::testing::TestWithParam<CallPath> {};

// Valid cases pin the whole answer text "<weekday> <day> <month> <year> <era>", with B.H. for
// Hijri years before the Hijra (input as negative years). Fault cases pin which parts are named:
// Gregorian year 1 converts but 0 and -3 do not, Hijri year 0 is rejected while -1 and -5 convert,
// and Hijri days 1 to 30 pass in every month while 31 and -1 fail.
TEST_P(ConverterTable, ResultAndFaultTexts) {
    const struct {
        const char* member;
        std::int32_t year, month, day;
        com::HRESULT code;
        const char* text;
    } cases[] = {
        {kToHijri, 2000, 1, 1, com::S_OK, "Saturday 24 Ramadaan 1420 A.H."},
        {kToGregorian, 1420, 9, 1, com::S_OK, "Thursday 9 December 1999 C.E."},
        {kToHijri, 622, 7, 16, com::S_OK, "Friday 1 Muharram 1 A.H."},
        {kToHijri, 1999, 6, 20, com::S_OK, "Sunday 6 Rabi` Al-Awwal 1420 A.H."},
        {kToHijri, 1999, 8, 1, com::S_OK, "Sunday 19 Rabi` Al-Thani 1420 A.H."},
        {kToHijri, 2000, 2, 29, com::S_OK, "Tuesday 23 Dhu Al-Qa`adah 1420 A.H."},
        {kToHijri, 1500, 2, 29, com::S_OK, "Saturday 29 Rajab 905 A.H."},  // a Julian leap day
        {kToHijri, 617, 9, 7, com::S_OK, "Wednesday 1 Muharram 5 B.H."},
        {kToHijri, 1, 1, 1, com::S_OK, "Saturday 17 Jumaada Al-Awwal 641 B.H."},
        {kToGregorian, 1420, 2, 30, com::S_OK, "Tuesday 15 June 1999 C.E."},  // every Hijri month takes day 30
        {kToGregorian, -5, 1, 1, com::S_OK, "Wednesday 7 September 617 C.E."},
        {kToGregorian, -1, 12, 30, com::S_OK, "Thursday 15 July 622 C.E."},

        {kToHijri, 2001, 2, 29, com::E_INVALIDARG, "Invalid Gregorian Day specified"},
        {kToHijri, 1900, 2, 29, com::E_INVALIDARG, "Invalid Gregorian Day specified"},
        {kToHijri, 2001, 4, 31, com::E_INVALIDARG, "Invalid Gregorian Day specified"},
        {kToHijri, 2001, 1, 0, com::E_INVALIDARG, "Invalid Gregorian Day specified"},
        {kToHijri, 0, 13, 40, com::E_INVALIDARG, "Invalid Gregorian Month & Year specified"},  // day not judged
        {kToHijri, 2000, 0, 0, com::E_INVALIDARG, "Invalid Gregorian Month specified"},
        {kToHijri, -3, 1, 1, com::E_INVALIDARG, "Invalid Gregorian Year specified"},
        {kToGregorian, 0, 13, 31, com::E_INVALIDARG, "Invalid Hijri Day, Month & Year specified"},
        {kToGregorian, 1420, 13, 0, com::E_INVALIDARG, "Invalid Hijri Day & Month specified"},
        {kToGregorian, 0, 1, 31, com::E_INVALIDARG, "Invalid Hijri Day & Year specified"},
        {kToGregorian, 0, 0, 1, com::E_INVALIDARG, "Invalid Hijri Month & Year specified"},
        {kToGregorian, 0, 1, 1, com::E_INVALIDARG, "Invalid Hijri Year specified"},
        {kToGregorian, 1420, 1, -1, com::E_INVALIDARG, "Invalid Hijri Day specified"},
        {kToGregorian, 1420, 12, 31, com::E_INVALIDARG, "Invalid Hijri Day specified"},
    };
    // EXPECT rather than ASSERT, so a failing case does not hide the cases after it.
    for (const auto& c : cases) {
        const auto answer = CallConverter(GetParam(), c.member, c.year, c.month, c.day);
        // The failure message repeats the member and its three inputs, because the table row
        // itself is not printed.
        EXPECT_EQ(answer.code, c.code) << c.member << "(" << c.year << ", " << c.month << ", " << c.day << ")";
        EXPECT_EQ(answer.text, c.text) << c.member << "(" << c.year << ", " << c.month << ", " << c.day << ")";
    }
}

// The series behind the conversions hold for 100,000 years either side of the era, as far as the month
// layout goes; beyond, a converted day runs past its month.
TEST_P(ConverterTable, YearsBeyond100000EitherSideAreInvalidYears) {
    // The int32 extremes check that the year test rejects the largest inputs too, and does not let
    // them through as dates.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* member;
        std::int32_t year, month, day;
        const char* fault;  // nullptr: converted
    } cases[] = {
        {kToHijri, 149500, 7, 15, "Invalid Gregorian Year specified"},  // was "Sunday 32 Shawwal 153450 A.H."
        {kToHijri, 100001, 1, 1, "Invalid Gregorian Year specified"},
        {kToHijri, kMax, 12, 31, "Invalid Gregorian Year specified"},
        {kToHijri, 100001, 13, 40, "Invalid Gregorian Month & Year specified"},  // the day is not judged
        {kToGregorian, 100001, 1, 1, "Invalid Hijri Year specified"},
        {kToGregorian, -100001, 12, 30, "Invalid Hijri Year specified"},
        {kToGregorian, kMin, 12, 30, "Invalid Hijri Year specified"},
        {kToGregorian, kMax, 0, 31, "Invalid Hijri Day, Month & Year specified"},
        {kToHijri, 100000, 12, 31, nullptr},
        {kToGregorian, 100000, 12, 30, nullptr},
        {kToGregorian, -100000, 1, 1, nullptr},
        {kToGregorian, -7000, 12, 30, nullptr},
    };
    // Faulted cases must match the fault text exactly; converted cases only need the right era
    // suffix, since the exact far-off date is not pinned.
    for (const auto& c : cases) {
        const auto answer = CallConverter(GetParam(), c.member, c.year, c.month, c.day);
        // The answer text goes into the message as well, so a failure shows what came back and not
        // just the inputs.
        const std::string call = std::string(c.member) + "(" + std::to_string(c.year) + ", " + std::to_string(c.month) +
                                 ", " + std::to_string(c.day) + ") = " + answer.text;
        EXPECT_EQ(answer.code, c.fault ? com::E_INVALIDARG : com::S_OK) << call;
        // c.member is compared by pointer, which holds because every row stores one of the two
        // constants and not a copy of the string.
        if (c.fault) EXPECT_EQ(answer.text, c.fault) << call;
        else EXPECT_NE(answer.text.find(c.member == kToHijri ? " A.H." : " C.E."), std::string::npos) << call;
    }
}

// PrintToStringParamName names each instance after the printed CallPath value.
INSTANTIATE_TEST_SUITE_P(Paths, ConverterTable, ::testing::Values(CallPath::Direct, CallPath::LateBound),
                         ::testing::PrintToStringParamName());

// Zero in every field marks a text that could not be read; a month of 0 means no name matched.
struct TextDate {
    std::int32_t day = 0, month = 0, year = 0;  // a year before the Hijra negative
};

// "<weekday> <day> <month name> <year> <era>", the month looked up by name.
TextDate ReadDateText(const std::string& text, const char* (*monthName)(std::int32_t)) {
    // Splits on single spaces. When the last word is taken, at becomes size+1 and the loop ends;
    // an empty text yields one empty word and so a zero date.
    std::vector<std::string> words;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t space = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, space - at));
        at = space + 1;
    }
    TextDate date;
    // Fewer than five words cannot hold weekday, day, month, year and era.
    if (words.size() < 5) return date;
    std::string name = words[2];
    // Month names may contain spaces, so every word between the day and the year joins the name.
    // For "Sunday 6 Rabi` Al-Awwal 1420 A.H." there are six words: words 2 and 3 make "Rabi`
    // Al-Awwal", and 1420 is the next-to-last word.
    for (std::size_t i = 3; i + 2 < words.size(); ++i) name += " " + words[i];
    for (std::int32_t m = 1; m <= 12; ++m)
        if (name == monthName(m)) date.month = m;
    date.day = std::stoi(words[1]);
    // A B.H. era makes the year negative, matching the Hijri input convention, so "1 Muharram 5
    // B.H." reads back as year -5.
    date.year = std::stoi(words[words.size() - 2]) * (words.back() == "B.H." ? -1 : 1);
    return date;
}

// Julian day at midnight (fraction 0) of the record's date, used to measure month lengths.
double JdOf(const DateRecord& r) { return JulianDay(r.Year, r.Month, r.Day, 0); }

// Every converted date is a day of its month, up to the farthest years the Converter takes.
TEST(ConverterRange, EveryConvertedDayLiesWithinItsMonth) {
    std::vector<std::int32_t> years;
    for (std::int32_t y = -100000; y <= 100000; y += 37) years.push_back(y);
    for (std::int32_t y = 99950; y <= 100000; ++y) years.insert(years.end(), {y, -y});
    for (const std::int32_t year : years) {
        // Hijri year 0 is rejected, and Gregorian years below 1 are as well, so year 0 is skipped
        // and the Hijri-direction check below starts at year 1.
        if (year == 0) continue;
        for (std::int32_t month = 1; month <= 12; ++month) {
            // Day 30 is included because the Converter takes it in every Hijri month, which makes
            // it the case most likely to land past a month's end.
            for (const std::int32_t day : {1, 15, 29, 30}) {
                const auto g = CallConverter(CallPath::Direct, kToGregorian, year, month, day);
                ASSERT_EQ(g.code, com::S_OK) << g.text;
                const TextDate gd = ReadDateText(g.text, GregorianMonthName);
                // A day past its month's end comes back from the day count as another date.
                const DateRecord again = CalendarDate(JulianDay(gd.year, gd.month, gd.day, 0));
                ASSERT_TRUE(gd.month != 0 && again.Day == gd.day && again.Month == gd.month && again.Year == gd.year)
                    << year << "/" << month << "/" << day << ": " << g.text;
            }
            if (year < 1) continue;
            // Gregorian inputs use the first, a middle and the last day of each month;
            // DaysInGregorianMonth gives 29 for February in Julian leap years such as 1500.
            for (const std::int32_t day : {1, 15, DaysInGregorianMonth(month, year)}) {
                const auto h = CallConverter(CallPath::Direct, kToHijri, year, month, day);
                ASSERT_EQ(h.code, com::S_OK) << h.text;
                const TextDate hd = ReadDateText(h.text, HijriMonthName);
                // The month length is the gap in Julian days between the 1st of the next month and
                // the 1st of this one. For month 12, hd.month + 1 is 13, which HijriToGregorian
                // treats as Muharram of the next year.
                const double monthLength = JdOf(HijriToGregorian(hd.year, hd.month + 1, 1)) -
                                           JdOf(HijriToGregorian(hd.year, hd.month, 1));
                ASSERT_TRUE(hd.month != 0 && hd.day >= 1 && hd.day <= monthLength)
                    << year << "/" << month << "/" << day << ": " << h.text << " in a month of " << monthLength;
            }
        }
    }
}

// The buffer is filled first, so a match shows FormatDateFault replaces the contents rather than
// appending. The last argument chooses "Hijri" (true) or "Gregorian" (false), and the parts are
// always listed in the order Day, Month, Year.
TEST(FormatDateFault, EveryCombinationOfBadParts) {
    const struct {
        bool day, month, year;
        const char* tail;
    } cases[] = {
        {true, false, false, " Day specified"},
        {false, true, false, " Month specified"},
        {false, false, true, " Year specified"},
        {true, true, false, " Day & Month specified"},
        {true, false, true, " Day & Year specified"},
        {false, true, true, " Month & Year specified"},
        {true, true, true, " Day, Month & Year specified"},
    };
    for (const auto& c : cases) {
        std::string buffer = "left over";
        FormatDateFault(buffer, c.day, c.month, c.year, true);
        EXPECT_EQ(buffer, std::string("Invalid Hijri") + c.tail);
        FormatDateFault(buffer, c.day, c.month, c.year, false);
        EXPECT_EQ(buffer, std::string("Invalid Gregorian") + c.tail);
    }
}

// A successful validation empties the buffer, and a failure writes the fault text into it; Hijri
// year -5 month 12 day 30 counts as valid.
TEST(Validate, AValidDateLeavesTheBufferEmpty) {
    std::string buffer = "left over";
    EXPECT_TRUE(ValidateHijri(buffer, -5, 12, 30));
    EXPECT_EQ(buffer, "");
    buffer = "left over";
    EXPECT_TRUE(ValidateGregorian(buffer, 2000, 2, 29));
    EXPECT_EQ(buffer, "");
    EXPECT_FALSE(ValidateGregorian(buffer, 2000, 2, 30));
    EXPECT_EQ(buffer, "Invalid Gregorian Day specified");
}

}  // namespace
}  // namespace dunel::kelvantor
