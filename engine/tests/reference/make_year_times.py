#!/usr/bin/env python3
"""Reference prayer times for whole years, for the engine's year-table test.

The sun's position comes from the NOAA solar formulas (apparent longitude, corrected obliquity,
equation of time), which share nothing with the engine's own solar theory. Each event is found by
iterating on the time of the event itself until it no longer moves. The events are defined as the
program defines them: sunrise and Maghrib at a zenith distance of 90.83 degrees, Fajr and Isha at
90 degrees plus their angles, Asr where a stick's shadow is the noon shadow plus the shadow factor,
and the daylight-saving hour added to whole days (wrapping over New Year when the first day comes
after the last).

Usage: python3 make_year_times.py   (rewrites places.csv and year_times.csv beside this script)
Standard library only.
"""

import calendar
import datetime
import math
import os

# name, year, latitude and longitude in hundredths of a degree (north and east positive), zone hours,
# Fajr angle, Isha angle, Asr shadow factor, daylight saving on, first and last day (1-based).
PLACES = [
    ("Mecca", 2026, 2142, 3983, 3, 18, 18, 1, 0, 0, 0),
    ("Cape Town", 2026, -3387, 1842, 2, 18, 17, 2, 0, 0, 0),
    ("New York", 2026, 4071, -7401, -5, 15, 15, 1, 1, 67, 305),
    ("London", 2026, 5151, -13, 0, 12, 12, 1, 1, 88, 298),
    ("Santiago", 2026, -3345, -7067, -4, 18, 18, 1, 1, 251, 95),
    ("Mecca 2028", 2028, 2142, 3983, 3, 18, 18, 1, 0, 0, 0),
    ("London 2028", 2028, 5151, -13, 0, 12, 12, 1, 1, 87, 303),
    ("New York 2031", 2031, 4071, -7401, -5, 15, 15, 1, 1, 68, 306),
]

SUNRISE_ZENITH = 90.83


def julian_day(year, month, day):
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    jdn = day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045
    return jdn - 0.5  # at 0h UT


def sun(jd):
    """Declination (degrees) and equation of time (minutes) at Julian day jd (UT)."""
    t = (jd - 2451545.0) / 36525.0
    l0 = (280.46646 + t * (36000.76983 + t * 0.0003032)) % 360
    m = 357.52911 + t * (35999.05029 - 0.0001537 * t)
    e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t)
    mr = math.radians(m)
    c = (math.sin(mr) * (1.914602 - t * (0.004817 + 0.000014 * t)) + math.sin(2 * mr) * (0.019993 - 0.000101 * t)
         + math.sin(3 * mr) * 0.000289)
    omega = math.radians(125.04 - 1934.136 * t)
    apparent = math.radians(l0 + c - 0.00569 - 0.00478 * math.sin(omega))
    mean_obliquity = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60
    obliquity = math.radians(mean_obliquity + 0.00256 * math.cos(omega))
    declination = math.degrees(math.asin(math.sin(obliquity) * math.sin(apparent)))
    y = math.tan(obliquity / 2) ** 2
    l0r = math.radians(l0)
    eot = 4 * math.degrees(y * math.sin(2 * l0r) - 2 * e * math.sin(mr) + 4 * e * y * math.sin(mr) * math.cos(2 * l0r)
                           - 0.5 * y * y * math.sin(4 * l0r) - 1.25 * e * e * math.sin(2 * mr))
    return declination, eot


def solve(jd0, zone, lon, first_guess, offset_minutes):
    """Local clock minutes of an event whose hour-angle offset from noon offset_minutes(declination) gives."""
    minutes = first_guess
    for _ in range(50):
        declination, eot = sun(jd0 + (minutes - zone * 60) / 1440)
        offset = offset_minutes(declination)
        if offset is None:
            return None
        new = 720 - 4 * lon - eot + zone * 60 + offset
        if abs(new - minutes) < 1e-7:
            return new
        minutes = new
    return minutes


def hour_angle_minutes(lat, zenith, morning):
    def offset(declination):
        phi, d = math.radians(lat), math.radians(declination)
        cos_h = (math.cos(math.radians(zenith)) - math.sin(phi) * math.sin(d)) / (math.cos(phi) * math.cos(d))
        if abs(cos_h) > 1:
            return None
        h = 4 * math.degrees(math.acos(cos_h))
        return -h if morning else h
    return offset


def day_times(year, day, lat, lon, zone, fajr_angle, isha_angle, asr_factor):
    date = datetime.date(year, 1, 1) + datetime.timedelta(days=day - 1)
    jd0 = julian_day(date.year, date.month, date.day)
    noon = solve(jd0, zone, lon, 720, lambda d: 0.0)
    noon_declination, _ = sun(jd0 + (noon - zone * 60) / 1440)
    asr_zenith = math.degrees(math.atan(math.tan(math.radians(abs(lat - noon_declination))) + asr_factor))
    events = [
        (90 + fajr_angle, True),
        (SUNRISE_ZENITH, True),
        None,
        (asr_zenith, False),
        (SUNRISE_ZENITH, False),
        (90 + isha_angle, False),
    ]
    times = []
    for event in events:
        if event is None:
            times.append(noon)
            continue
        zenith, morning = event
        times.append(solve(jd0, zone, lon, noon, hour_angle_minutes(lat, zenith, morning)))
    return times


def clock_text(minutes):
    seconds = round(minutes * 60, 1)
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    return "%02d:%02d:%04.1f" % (h, m, s)


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, "places.csv"), "w", newline="\n") as out:
        out.write("place,year,latitude100,longitude100,zone,fajr_angle,isha_angle,asr_factor,"
                  "dst_on,dst_begin_day,dst_end_day\n")
        for p in PLACES:
            out.write(",".join(str(v) for v in p) + "\n")
    with open(os.path.join(folder, "year_times.csv"), "w", newline="\n") as out:
        out.write("place,day,fajr,sunrise,zuhr,asr,maghrib,isha\n")
        for name, year, lat100, lon100, zone, fajr, isha, asr, dst_on, begin, end in PLACES:
            days = 366 if calendar.isleap(year) else 365
            for day in range(1, days + 1):
                times = day_times(year, day, lat100 / 100, lon100 / 100, zone, fajr, isha, asr)
                if any(t is None for t in times):
                    raise SystemExit("%s %d day %d: an event does not happen" % (name, year, day))
                saving = dst_on == 1 and ((begin <= end and begin <= day <= end) or
                                          (begin > end and (day <= end or day >= begin)))
                if saving:
                    times = [t + 60 for t in times]
                out.write("%s,%d,%s\n" % (name, day, ",".join(clock_text(t) for t in times)))


if __name__ == "__main__":
    main()
