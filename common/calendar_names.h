// The English names in the calendar server's date texts: Kelvantor writes its texts with them, and the
// date converter reads the server's texts back by them (header only, so that neither links the other).
#pragma once

namespace dunel::calendar_names {

inline constexpr const char* kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
inline constexpr const char* kGregorianMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
// The apostrophe of four names is the grave accent.
inline constexpr const char* kHijriMonths[12] = {"Muharram",         "Safar",            "Rabi` Al-Awwal", "Rabi` Al-Thani",
                                                 "Jumaada Al-Awwal", "Jumaada Al-Thani", "Rajab",          "Sha`baan",
                                                 "Ramadaan",         "Shawwal",          "Dhu Al-Qa`adah", "Dhu Al-Hijjah"};

}  // namespace dunel::calendar_names
