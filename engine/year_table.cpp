#include "engine/year_table.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/angles.h"
#include "engine/qibla.h"

namespace dunel {

namespace {

// 12 / pi written out: radians of right ascension and hour angle to hours.
constexpr double kHoursPerRadian = 3.81971863420549;

// Order in which the events after Zuhr are computed each day, with the default guesses (hours).
constexpr PrayerEvent kEventOrder[] = {kSunrise, kAsr, kMaghrib, kFajr, kIsha};
constexpr double kDefaultGuess[kEventsPerDay] = {4, 6, 0, 15, 18, 20};

// Wraps a clock time once each way, as the table expects (not a full modulo).
double WrapClockTime(double time) {
    if (time < 0) time += 24;
    if (time > 24) time -= 24;
    return time;
}

struct SunPosition {
    double sinLongitude;    // sin lambda
    double rightAscension;  // alpha, hours in [0, 24)
};

// What stays the same for every event of the year at one place.
struct PlaceTerms {
    double longitudeWestHours;
    double sinLatitude;
    double cosLatitude;
};

PlaceTerms PlaceTermsOf(const YearTable& s) {
    return {s.WestLongitudeRad * kHoursPerRadian, std::sin(s.LatitudeRad), std::cos(s.LatitudeRad)};
}

// sin 2M keeps a sine of its own: taken as 2 sin M cos M it changes the last bit of a few times in a
// million (a sunrise of 1990 in the Southern Ocean among them).
SunPosition SunAt(const SunElements& e, double t) {
    const double m = e.MeanMotion * t + e.MeanAnomalyAtEpoch;
    const double lambda = e.PerigeeLongitude + m + e.CentreTerm1 * std::sin(m) + e.CentreTerm2 * std::sin(2 * m);
    const double sinLambda = std::sin(lambda);
    double alpha = ArcTan2(e.CosObliquity * sinLambda, std::cos(lambda)) * kHoursPerRadian;
    if (alpha < 0) alpha += 24;
    return {sinLambda, alpha};
}

double TransitAt(const YearTable& s, const PlaceTerms& place, double timeZone, int day, double& absDiff) {
    const double lw = place.longitudeWestHours;
    const double t = day + (lw + 12) / 24;
    const SunPosition sun = SunAt(s.Sun, t);
    const double declination = ArcSin(s.Sun.SinObliquity * sun.sinLongitude);
    const double time =
        WrapClockTime(sun.rightAscension - s.Sun.SiderealRate * t - s.Sun.SiderealAtEpoch + lw + timeZone);
    absDiff = std::fabs(s.LatitudeRad - declination);
    return time;
}

double AltitudeTimeAt(const YearTable& s, const PlaceTerms& place, double timeZone, int day, double cosZenith,
                      double guess) {
    const double lw = place.longitudeWestHours;
    const double t = day + (lw + guess) / 24;
    const SunPosition sun = SunAt(s.Sun, t);
    const double sinDecl = s.Sun.SinObliquity * sun.sinLongitude;
    const double cosDecl = std::sqrt(1 - sinDecl * sinDecl);
    const double cosH = (cosZenith - place.sinLatitude * sinDecl) / (place.cosLatitude * cosDecl);
    if (std::fabs(cosH) > 1) return kNoTime;
    double hourAngle = ArcCos(cosH) * kHoursPerRadian;
    if (guess < 12) hourAngle = 24 - hourAngle;  // a morning event
    return WrapClockTime(sun.rightAscension + hourAngle - s.Sun.SiderealRate * t - s.Sun.SiderealAtEpoch + lw +
                         timeZone);
}

double GuessAfter(PrayerEvent event, double result) { return result < 24 ? result : kDefaultGuess[event]; }

}  // namespace

// Whole days from 1900 January 0 to January 0 of `year`: the leap days before the year are counted whole.
// Rounding the quarter days instead would start every leap year (and every third year after one) a day
// late, shifting each of its days' times by up to a few minutes.
int32_t EpochDayCount(int16_t year) {
    return static_cast<int32_t>(std::floor((year - 1900) * 365.0 + (year - 1901) / 4.0));
}

void SetLeapFlag(YearTable& s) {
    const int y = s.CalcYear;
    s.LeapYear = ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 1 : 0;
}

void ComputeSunElements(YearTable& s, int16_t year) {
    SunElements& e = s.Sun;
    const double d = EpochDayCount(year);
    const double t = (d - 0.5) / 36525;

    const double obliquity = DmsToDeg(23, 27, 8.26) - 46.845 / 3600 * t;
    e.CosObliquity = std::cos(DegToRad(obliquity));
    e.SinObliquity = std::sin(DegToRad(obliquity));

    const double ecc = 0.01675104 - 0.0000418 * t - 0.000000126 * t * t;

    e.PerigeeLongitude =
        DegToRad(ReduceModulo(DmsToDeg(281, 13, 15.0) + DmsToDeg(1, 43, 9.03) * t + 1.63 / 3600 * t * t, 360));

    const double degreesPerCentury = DmsToDeg(35999, 2, 59.1);
    e.MeanMotion = DegToRad(degreesPerCentury / 36525);
    e.MeanAnomalyAtEpoch = DegToRad(ReduceModulo(
        DmsToDeg(358, 28, 33.0) - 0.54 / 3600 * t * t + ReduceModulo(degreesPerCentury * t, 360), 360));

    const double siderealPerCentury = HmsToHours(2400, 3, 4.542);
    e.SiderealRate = siderealPerCentury / 36525;
    e.SiderealAtEpoch = ReduceModulo(HmsToHours(6, 38, 45.836) + ReduceModulo(siderealPerCentury * t, 24), 24);

    e.CentreTerm1 = (2 - ecc * ecc / 4) * ecc;
    e.CentreTerm2 = 5 * ecc * ecc / 4;
}

double SolarTransit(const YearTable& s, double timeZone, int day, double& absDiff) {
    return TransitAt(s, PlaceTermsOf(s), timeZone, day, absDiff);
}

double SunAltitudeTime(const YearTable& s, double timeZone, int day, double zenith, double guess) {
    return AltitudeTimeAt(s, PlaceTermsOf(s), timeZone, day, std::cos(zenith), guess);
}

bool FajrPassesCheckA(double fajr) { return fajr != kNoTime && fajr >= 0.17; }

bool IshaPassesCheckA(double isha) { return isha != kNoTime && isha <= 23.83; }

bool PassesCheckA(double fajr, double isha) { return FajrPassesCheckA(fajr) && IshaPassesCheckA(isha); }

bool PassesCheckB(double fajr, double sunrise) { return fajr + 0.25 < sunrise; }

bool PassesCheckC(double fajr, double isha) { return fajr >= 0.1 && isha <= 23.99; }

std::optional<YearCheck> FailedDayCheck(const double* times) {
    if (!PassesCheckA(times[kFajr], times[kIsha])) return YearCheck::A;
    if (!PassesCheckB(times[kFajr], times[kSunrise])) return YearCheck::B;
    return std::nullopt;
}

bool IsDaylightSavingDay(int day, int begin, int end) {
    return begin <= end ? day >= begin && day <= end : day >= begin || day <= end;
}

void ApplyDaylightSaving(YearTable& s, const YearInputs& in, int days) {
    if (in.DstOn != 1) return;
    // Rows first..last-1 gain the hour; the bounds keep a damaged settings file inside the table.
    const auto addHour = [&s](int first, int last) {
        first = std::max(first, 0);
        last = std::min(last, kMaxDaysPerYear);
        for (int row = first; row < last; ++row)
            for (double& time : s.YearTimes[row]) time += 1;
    };
    const int begin = in.DstBeginDay;
    const int end = in.DstEndDay;
    if (begin <= end) {
        addHour(begin - 1, end);
    } else {
        addHour(0, end);
        addHour(begin - 1, days);
    }
}

namespace {

// Texts of the year's messages beyond the first ones.
constexpr int kIshaAngleText = 78;    // "Twilight Angle of Isha" as one phrase (French elides "de")
constexpr int kNoAngleWorksText = 79;  // no angle gives a full year at this place
constexpr int kOrLessText = 80;        // "or less", after the degree an angle may be lowered to
constexpr int kNoAngleWithTheseSettingsText = 94;  // no angle gives the times with these settings
constexpr int kIshaAfterMidnightText = 95;         // with daylight saving, Isha after midnight at every angle
constexpr int kNearMidnightText = 96;              // at every angle a time falls too near midnight

}  // namespace

std::string YearCheckMessage(const YearResult& result, int language, const EngineHooks& hooks) {
    const auto text = [&](int id) { return hooks.GetText ? hooks.GetText(id, language) : std::string{}; };
    // The degree the user can lower an angle to, as the bars show whole degrees: " (6° or less)".
    const auto AngleBound = [&](double degrees) {
        if (degrees <= 0) return std::string{};
        return " (" + std::to_string(static_cast<int>(degrees)) + "\u00b0 " + text(kOrLessText) + ")";
    };
    const std::string checkZone = text(63) + " " + text(49);
    if (result.NoAngleWorks) {
        // Lowering an angle cannot help here: the message says why, and points only where help lies.
        const std::string noAngle = text(62) + LineBreak + LineBreak + text(kNoAngleWithTheseSettingsText) + LineBreak;
        switch (result.WhyNoAngleWorks) {
            case NoAngleCause::DaylightSaving: return noAngle + text(kIshaAfterMidnightText);
            case NoAngleCause::NearMidnight: return noAngle + text(kNearMidnightText) + LineBreak + checkZone;
            case NoAngleCause::None:
            case NoAngleCause::TwilightMissing: break;
        }
        return text(62) + LineBreak + LineBreak + text(kNoAngleWorksText);
    }
    const std::string fajr = text(65) + " " + text(42) + " " + text(6) + AngleBound(result.FajrAngleThatWorks);
    const std::string isha = text(65) + " " + text(kIshaAngleText) + AngleBound(result.IshaAngleThatWorks);
    // After checks B and C, an angle is named only with a degree that mends the year.
    const auto mendingLines = [&](bool withFajr) {
        std::string lines;
        if (withFajr && result.FajrFails && result.FajrAngleThatWorks > 0) lines += LineBreak + fajr;
        if (result.IshaFails && result.IshaAngleThatWorks > 0) lines += LineBreak + isha;
        return lines;
    };
    std::string advice;
    switch (result.Check) {
        case YearCheck::A:
            if (!result.IshaFails) advice = fajr;
            else advice = result.FajrFails ? fajr + LineBreak + isha : isha;
            break;
        case YearCheck::B:
            // Fajr too near sunrise wants a larger angle, unless the Fajr of a large one fell before
            // midnight: then a smaller one mends it.
            if (result.FajrFails && result.FajrAngleThatWorks > 0) advice = fajr + mendingLines(false);
            else advice = text(64) + " " + text(42) + " " + text(6) + mendingLines(false);
            break;
        case YearCheck::C: advice = text(63) + " " + text(34) + " " + text(47) + mendingLines(true); break;
    }
    return text(62) + LineBreak + LineBreak + checkZone + LineBreak + advice;
}

namespace {

// The zenith distances and guesses of one series of consecutive days: the guesses of each day are the
// results of the day before, seeded from the day before the first.
class DaySeries {
public:
    DaySeries(const YearTable& s, const YearInputs& in) : s_(s), in_(in), place_(PlaceTermsOf(s)) {
        std::copy(std::begin(kDefaultGuess), std::end(kDefaultGuess), guess_);
        cosZenith_[kFajr] = std::cos(DegToRad(90 + in.FajrAngle));
        cosZenith_[kSunrise] = std::cos(DegToRad(90.83));
        cosZenith_[kMaghrib] = cosZenith_[kSunrise];
        cosZenith_[kIsha] = std::cos(DegToRad(90 + in.IshaAngle));
    }

    void Seed(int day) {
        double absDiff = 0;
        TransitAt(s_, place_, in_.TimeZone, day, absDiff);
        SetAsrZenith(absDiff);
        for (const PrayerEvent event : kEventOrder)
            guess_[event] = GuessAfter(event, EventTime(event, day));
    }

    void Compute(int day, double* row) {
        double absDiff = 0;
        row[kZuhr] = TransitAt(s_, place_, in_.TimeZone, day, absDiff);
        SetAsrZenith(absDiff);
        for (const PrayerEvent event : kEventOrder) {
            const double r = EventTime(event, day);
            row[event] = r;
            guess_[event] = GuessAfter(event, r);
        }
    }

private:
    // Asr's zenith follows the day's declination; the others are fixed for the year.
    void SetAsrZenith(double absDiff) {
        cosZenith_[kAsr] = std::cos(std::atan(std::tan(absDiff) + in_.AsrShadowFactor));
    }

    double EventTime(PrayerEvent event, int day) const {
        return AltitudeTimeAt(s_, place_, in_.TimeZone, day, cosZenith_[event], guess_[event]);
    }

    const YearTable& s_;
    const YearInputs& in_;
    const PlaceTerms place_;
    double guess_[kEventsPerDay];
    double cosZenith_[kEventsPerDay] = {};
};

}  // namespace

YearResult BuildYearTable(YearTable& s, const YearInputs& in, const EngineHooks& hooks, int first, int last) {
    // Seed the guesses from the first day.
    DaySeries series(s, in);
    series.Seed(first);
    for (int d = first; d < last; ++d) {
        if (hooks.DrawProgress) hooks.DrawProgress(last > 1 ? d * 100.0 / (last - 1) : 100.0);
        double* row = s.YearTimes[d];
        series.Compute(d + 1, row);
        if (const auto failed = FailedDayCheck(row)) return YearResult::FailedAt(*failed, d + 1);
    }

    if (in.DstOn == 1) {
        ApplyDaylightSaving(s, in, last);
        for (int d = first; d < last; ++d)
            if (!PassesCheckC(s.YearTimes[d][kFajr], s.YearTimes[d][kIsha])) return YearResult::FailedAt(YearCheck::C, d + 1);
    }
    return {};
}

namespace {

struct TwilightOfYear {
    bool fajrFails = false;  // some check, on some day
    bool ishaFails = false;
    bool missing = false;       // the sun misses the depression of Fajr or Isha on some day
    bool nearMidnight = false;  // check A fails on a time the sun does give
    bool afterDaylightSaving = false;  // check C fails
};

// The Fajr and Isha times of every day of the year, as the table computes them, against every check:
// which of the two fails, and how. A day's daylight-saving hour is the one the table adds.
TwilightOfYear ScanTwilight(const YearTable& s, const YearInputs& in, int days) {
    TwilightOfYear found;
    DaySeries series(s, in);
    series.Seed(0);
    double row[kEventsPerDay];
    for (int day = 1; day <= days; ++day) {
        series.Compute(day, row);
        const double fajr = row[kFajr];
        const double isha = row[kIsha];
        const bool fajrA = FajrPassesCheckA(fajr);
        const bool ishaA = IshaPassesCheckA(isha);
        const bool missing = fajr == kNoTime || isha == kNoTime;
        found.missing = found.missing || missing;
        found.nearMidnight = found.nearMidnight || (!missing && !(fajrA && ishaA));
        found.fajrFails = found.fajrFails || !fajrA || !PassesCheckB(fajr, row[kSunrise]);
        found.ishaFails = found.ishaFails || !ishaA;
        if (in.DstOn != 1) continue;
        const double hour = IsDaylightSavingDay(day, in.DstBeginDay, in.DstEndDay) ? 1 : 0;
        const bool fajrC = PassesCheckC(fajr + hour, 0);
        const bool ishaC = PassesCheckC(1, isha + hour);
        found.afterDaylightSaving = found.afterDaylightSaving || (fajrA && ishaA && !(fajrC && ishaC));
        found.fajrFails = found.fajrFails || !fajrC;
        found.ishaFails = found.ishaFails || !ishaC;
    }
    return found;
}

// A day whose twilight the sun misses, or whose Fajr or Isha falls too near midnight, at the smallest
// angle does so at every larger one (a larger angle moves both times towards midnight): when both angles
// at the smallest still fail such a day, no choice mends the year. Fajr too near sunrise proves nothing,
// since a larger angle moves it away.
NoAngleCause WhyNoAngleWorks(const YearTable& s, YearInputs in, int days) {
    if (in.SmallestAngle <= 0) return NoAngleCause::None;
    in.FajrAngle = in.IshaAngle = in.SmallestAngle;
    const TwilightOfYear smallest = ScanTwilight(s, in, days);
    if (smallest.missing) return NoAngleCause::TwilightMissing;
    if (smallest.nearMidnight) return NoAngleCause::NearMidnight;
    if (smallest.afterDaylightSaving) return NoAngleCause::DaylightSaving;
    return NoAngleCause::None;
}

// A table of its own to try angles in, on the place and sun of `s`: the table tried stays as it is.
std::unique_ptr<YearTable> TrialTable(const YearTable& s) {
    auto trial = std::make_unique<YearTable>();
    trial->CalcYear = s.CalcYear;
    trial->LeapYear = s.LeapYear;
    trial->LatitudeRad = s.LatitudeRad;
    trial->WestLongitudeRad = s.WestLongitudeRad;
    trial->Sun = s.Sun;
    return trial;
}

// The largest whole degree below `angle`'s value in `in`, down to the band's smallest, at which the year
// computes with the rest of `in`; 0 when none does.
double LargestAngleBelow(YearTable& trial, YearInputs in, double YearInputs::*angle, int days) {
    for (double degrees = std::ceil(in.*angle) - 1; degrees >= in.SmallestAngle; --degrees) {
        in.*angle = degrees;
        if (BuildYearTable(trial, in, EngineHooks{}, 0, days)) return degrees;
    }
    return 0;
}

// Fajr's and Isha's checks each read their own angle only, so with both failing, Fajr is sought with Isha
// at the smallest angle and Isha then with that Fajr: lowered together to these, the year computes.
void FindAnglesThatWork(const YearTable& s, const YearInputs& in, int days, YearResult& result) {
    if (in.SmallestAngle <= 0) return;
    const auto trial = TrialTable(s);
    YearInputs tried = in;
    if (result.FajrFails) {
        if (result.IshaFails) tried.IshaAngle = in.SmallestAngle;
        result.FajrAngleThatWorks = LargestAngleBelow(*trial, tried, &YearInputs::FajrAngle, days);
        tried.IshaAngle = in.IshaAngle;
        if (result.FajrAngleThatWorks > 0) tried.FajrAngle = result.FajrAngleThatWorks;
    }
    if (result.IshaFails) result.IshaAngleThatWorks = LargestAngleBelow(*trial, tried, &YearInputs::IshaAngle, days);
}

}  // namespace

int PrepareYearTable(YearTable& s, const YearInputs& in) {
    s.LatitudeRad = DegToRad(in.Latitude100 / 100.0);
    s.WestLongitudeRad = -DegToRad(in.Longitude100 / 100.0);
    SetLeapFlag(s);
    ComputeSunElements(s, s.CalcYear);
    return 365 + s.LeapYear;
}

void DayEventTimes(const YearTable& s, const YearInputs& in, int day, std::array<double, kEventsPerDay>& times) {
    DaySeries series(s, in);
    series.Seed(day - 1);
    series.Compute(day, times.data());
}

std::optional<int> LargestCommonAngle(const YearInputs& inputs, int16_t year, int largest) {
    if (inputs.SmallestAngle <= 0) return std::nullopt;
    auto trial = std::make_unique<YearTable>();
    trial->CalcYear = year;
    const int days = PrepareYearTable(*trial, inputs);
    YearInputs in = inputs;
    const double fajrQuarters = inputs.FajrAngle - std::floor(inputs.FajrAngle);
    const double ishaQuarters = inputs.IshaAngle - std::floor(inputs.IshaAngle);
    for (int degrees = largest; degrees >= in.SmallestAngle; --degrees) {
        in.FajrAngle = degrees + fajrQuarters;
        in.IshaAngle = degrees + ishaQuarters;
        if (BuildYearTable(*trial, in, EngineHooks{}, 0, days)) return degrees;
    }
    return std::nullopt;
}

YearResult ComputeYearTable(YearTable& s, const YearInputs& in, const EngineHooks& hooks) {
    const int days = PrepareYearTable(s, in);
    YearResult result = BuildYearTable(s, in, hooks, 0, days);
    if (result) return result;
    // Only a failed year pays for the scans and the search.
    const TwilightOfYear twilight = ScanTwilight(s, in, days);
    result.FajrFails = twilight.fajrFails;
    result.IshaFails = twilight.ishaFails;
    result.WhyNoAngleWorks = WhyNoAngleWorks(s, in, days);
    result.NoAngleWorks = result.WhyNoAngleWorks != NoAngleCause::None;
    if (!result.NoAngleWorks) FindAnglesThatWork(s, in, days, result);
    return result;
}

YearResult CalculateYear(EngineState& s, const YearInputs& in, const EngineHooks& hooks) {
    const YearResult result = ComputeYearTable(s, in, hooks);
    if (result) CalculateQibla(s, s.LatitudeRad, s.WestLongitudeRad, in.QiblaMethod, in.AppliedLanguage, hooks);
    return result;
}

}  // namespace dunel
