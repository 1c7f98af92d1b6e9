#include "engine/moon_dates.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/julian_date.h"

namespace dunel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A plain decimal number: optional sign, digits, at most one "." or "," with digits after it. No
// exponent, no thousands separators: a zone never needs them.
bool ParsePlainNumber(const std::string& text, double& value) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    std::string canonical;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) canonical += text[i++];
    bool digits = false, separator = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            canonical += c;
            digits = true;
        } else if ((c == '.' || c == ',') && !separator) {
            canonical += '.';
            separator = true;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    char* stop = nullptr;
    value = std::strtod(canonical.c_str(), &stop);
    return std::isfinite(value);
}

// The dates are stored in 16 bits; a jd far outside the calendar saturates instead of wrapping.
int16_t ToInt16(double x) {
    if (!(x > std::numeric_limits<int16_t>::min())) return std::numeric_limits<int16_t>::min();
    if (x > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(x);
}

// A whole number as plain text; through a double so that no value can overflow an integer type.
std::string WholeText(double x) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", std::floor(x));
    return text;
}

constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

}  // namespace

double MoonTimeZoneHours(const std::string& zoneText) {
    double value = 0;
    if (!ParsePlainNumber(zoneText, value)) return 0;
    return std::floor(value);
}

void JdToLocalDate(MoonDate& date, double jd, const EngineHooks& hooks) {
    const std::string zoneText = hooks.TimeZoneText ? hooks.TimeZoneText() : std::string{};
    JdToLocalDate(date, jd, MoonTimeZoneHours(zoneText));
}

void JdToLocalDate(MoonDate& date, double jd, double zoneHours) {
    const JulianDateParts parts = JulianDayToDate(jd + zoneHours / 24);
    date.MoonDateDay = parts.DayWithFraction;
    date.MoonDateMonth = ToInt16(parts.Month);
    date.MoonDateYear = ToInt16(parts.Year);
}

void PhaseMonthName(MoonDate& date, int16_t month) {
    if (month >= 1 && month <= 12) date.MoonMonthName = kMonthNames[month - 1];
}

std::string MoonDateText(const MoonDate& s) {
    return WholeText(s.MoonDateDay) + " " + s.MoonMonthName + " " + std::to_string(s.MoonDateYear);
}

std::string MoonTimeText(const MoonDate& s) {
    const double hours = (s.MoonDateDay - std::floor(s.MoonDateDay)) * 24;
    return WholeText(hours) + "hrs " + WholeText((hours - std::floor(hours)) * 60) + "min";
}

}  // namespace dunel
