#include <gtest/gtest.h>

#include <limits>

#include "calendar_server/date_texts.h"
#include "calendar_server/tests/kelvantor_callers.h"

namespace dunel::kelvantor {
namespace {

using testing::CallConverter;
using testing::CallPath;

constexpr const char* kToHijri = "CalculateHijri";
constexpr const char* kToGregorian = "CalculateGregorian";

class ConverterTable : public ::testing::TestWithParam<CallPath> {};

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
    for (const auto& c : cases) {
        const auto answer = CallConverter(GetParam(), c.member, c.year, c.month, c.day);
        EXPECT_EQ(answer.code, c.code) << c.member << "(" << c.year << ", " << c.month << ", " << c.day << ")";
        EXPECT_EQ(answer.text, c.text) << c.member << "(" << c.year << ", " << c.month << ", " << c.day << ")";
    }
}

TEST_P(ConverterTable, YearsFarOutsideTheCalendarStillGiveAText) {
    for (const std::int32_t year : {std::numeric_limits<std::int32_t>::min(), -100000, -7000, 100000,
                                    std::numeric_limits<std::int32_t>::max()}) {
        const auto toGregorian = CallConverter(GetParam(), kToGregorian, year, 12, 30);
        EXPECT_EQ(toGregorian.code, com::S_OK) << year;
        EXPECT_NE(toGregorian.text.find(" C.E."), std::string::npos) << year << ": " << toGregorian.text;
        if (year < 1) continue;
        const auto toHijri = CallConverter(GetParam(), kToHijri, year, 12, 31);
        EXPECT_EQ(toHijri.code, com::S_OK) << year;
        EXPECT_NE(toHijri.text.find(" A.H."), std::string::npos) << year << ": " << toHijri.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ConverterTable, ::testing::Values(CallPath::Direct, CallPath::LateBound),
                         ::testing::PrintToStringParamName());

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
