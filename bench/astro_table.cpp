// astro_table: prints the engine's astronomy as CSV, for comparison with independent references.
//
//   astro_table phases <year>
//       The thirteen lunations of the year's moon phase table: month index, then the JDE and the
//       UT date and time (JDE taken as UT, as the program does) of the new moon, first quarter, full
//       moon and last quarter.
//   astro_table eclipses <year>
//       The eclipse candidates of the year's searches: kind (solar, lunar), month index, JDE of
//       greatest eclipse and its UT date and time.
//   astro_table moon <year> <month> <day> <latitude> <longitude> <zone>
//       Moon rise and set on that date in the zone's standard time. Latitude and longitude are
//       decimal degrees, north and east positive; the computation takes them as signed degrees and
//       minutes, as the moon window passes them. Prints "failed" when the moon does not rise or set
//       there or the date does not exist.
//   astro_table qibla <latitude> <longitude>
//       The Qibla bearing in degrees clockwise from north (negative: west of north).
//   astro_table distance <latitude A> <longitude A> <latitude B> <longitude B>
//       The distance in kilometres on the ellipsoid (a = 6378.14 km, f = 1/298.257).
//
// All angles are decimal degrees, north and east positive; zones are hours east of Greenwich.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/angles.h"
#include "engine/distance_terms.h"
#include "engine/eclipse.h"
#include "engine/moon_dates.h"
#include "engine/moon_phase.h"
#include "engine/moon_rise_set.h"
#include "engine/qibla.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: astro_table phases <year>\n"
                 "       astro_table eclipses <year>\n"
                 "       astro_table moon <year> <month> <day> <latitude> <longitude> <zone>\n"
                 "       astro_table qibla <latitude> <longitude>\n"
                 "       astro_table distance <latitude A> <longitude A> <latitude B> <longitude B>\n");
    return 2;
}

// "2000-01-06 18:14:24" of a Julian day taken as UT.
std::string UtText(double jd) {
    dunel::EngineState s;
    dunel::JdToLocalDate(s, jd, 0.0);
    const double day = std::floor(s.MoonDateDay);
    const long seconds = static_cast<long>((s.MoonDateDay - day) * 86400);  // truncated, like the moon tables
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02.0f %02ld:%02ld:%02ld", s.MoonDateYear, s.MoonDateMonth, day,
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Signed degrees and minutes as the moon window passes them: both negative south or west.
void SplitForMoon(double degrees, int16_t& whole, int16_t& minutes) {
    whole = static_cast<int16_t>(std::trunc(degrees));
    minutes = static_cast<int16_t>(std::lround((degrees - whole) * 60));
}

int Phases(int16_t year) {
    std::printf("month_index,new_moon_jde,new_moon_ut,first_quarter_jde,first_quarter_ut,full_moon_jde,full_moon_ut,"
                "last_quarter_jde,last_quarter_ut\n");
    for (int16_t i = 0; i <= 12; ++i) {
        std::printf("%d", i);
        for (dunel::MoonPhase phase : {dunel::MoonPhase::New, dunel::MoonPhase::FirstQuarter, dunel::MoonPhase::Full,
                                       dunel::MoonPhase::LastQuarter}) {
            const double jde = dunel::MoonPhaseJde(year, i, phase);
            std::printf(",%.5f,%s", jde, UtText(jde).c_str());
        }
        std::printf("\n");
    }
    return 0;
}

int Eclipses(int16_t year) {
    std::printf("kind,month_index,jde,ut\n");
    for (dunel::EclipseKind kind : {dunel::EclipseKind::Solar, dunel::EclipseKind::Lunar})
        for (const dunel::EclipseCandidate& c : dunel::EclipseCandidates(year, kind))
            std::printf("%s,%d,%.5f,%s\n", kind == dunel::EclipseKind::Solar ? "solar" : "lunar", c.monthIndex, c.jde,
                        UtText(c.jde).c_str());
    return 0;
}

int Moon(char** argv) {
    int16_t latDeg, latMin, lonDeg, lonMin;
    SplitForMoon(std::atof(argv[3]), latDeg, latMin);
    SplitForMoon(std::atof(argv[4]), lonDeg, lonMin);
    const auto r = dunel::CalcMoonRiseSet(static_cast<int16_t>(std::atoi(argv[0])), static_cast<int16_t>(std::atoi(argv[1])),
                                          static_cast<int16_t>(std::atoi(argv[2])), latDeg, latMin, lonDeg, lonMin,
                                          std::atof(argv[5]));
    std::printf("rise,set\n");
    if (!r) {
        std::printf("failed,failed\n");
        return 1;
    }
    std::printf("%d:%02d,%d:%02d\n", r->RiseHours, r->RiseMinutes, r->SetHours, r->SetMinutes);
    return 0;
}

int Qibla(double latitude, double longitude) {
    const double bearing = dunel::QiblaBearingOf(dunel::DegToRad(latitude), -dunel::DegToRad(longitude));
    std::printf("bearing_degrees\n%.6f\n", dunel::RadToDeg(bearing));
    return 0;
}

int Distance(double latA, double lonA, double latB, double lonB) {
    dunel::EngineState s;
    s.DistanceLatA = latA;
    s.DistanceLonA = lonA;
    s.DistanceLatB = latB;
    s.DistanceLonB = lonB;
    std::printf("distance_km\n%.4f\n", dunel::GeodesicDistanceKm(s));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const char* command = argv[1];
    if (std::strcmp(command, "phases") == 0 && argc == 3) return Phases(static_cast<int16_t>(std::atoi(argv[2])));
    if (std::strcmp(command, "eclipses") == 0 && argc == 3) return Eclipses(static_cast<int16_t>(std::atoi(argv[2])));
    if (std::strcmp(command, "moon") == 0 && argc == 8) return Moon(argv + 2);
    if (std::strcmp(command, "qibla") == 0 && argc == 4) return Qibla(std::atof(argv[2]), std::atof(argv[3]));
    if (std::strcmp(command, "distance") == 0 && argc == 6)
        return Distance(std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]), std::atof(argv[5]));
    return Usage();
}
