// The two ways a test reaches the calendar server: directly on its classes (compiled into the test),
// and the whole client path (the built libKelvantor.so registered into a temporary store, created by
// ProgID, called by member name). Each table of cases runs through both.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/com/variant.h"

namespace dunel::kelvantor::testing {

enum class CallPath { Direct, LateBound };

inline std::ostream& operator<<(std::ostream& out, CallPath path) {
    return out << (path == CallPath::Direct ? "Direct" : "LateBound");
}

// The text and result code of one Converter call, on a new object released after the call.
struct ConverterAnswer {
    com::HRESULT code = com::S_OK;
    std::string text;
};
ConverterAnswer CallConverter(CallPath path, const std::string& member, std::int32_t year, std::int32_t month,
                              std::int32_t day);

// One Calendar object, held for a sequence of calls.
class CalendarClient {
public:
    explicit CalendarClient(CallPath path);
    ~CalendarClient();
    CalendarClient(const CalendarClient&) = delete;
    CalendarClient& operator=(const CalendarClient&) = delete;

    struct Answer {
        com::HRESULT code = com::S_OK;
        std::int32_t number = 0;
        com::VariantBool flag = com::VARIANT_FALSE;
        std::string text;
    };
    Answer CalculateCalendarMonth(std::int32_t month, std::int32_t year, com::VariantBool fromHijri);
    Answer GetMonthHeader();
    Answer GotoFirstDay();
    Answer GotoNextDay();
    Answer GetHijriDay();
    Answer GetGregorianDay();
    Answer GetDayOfWeek();

private:
    struct Held;
    Held* held_;
};

// One laid-out day as the getters read it.
struct DayCell {
    std::int32_t gregorianDay;  // GetGregorianDay: FirstDay
    std::int32_t hijriDay;      // GetHijriDay: SecondDay
    std::int32_t dayOfWeek;
    bool operator==(const DayCell&) const = default;
};

// Every day from GotoFirstDay until GotoNextDay answers false.
std::vector<DayCell> WalkDays(CalendarClient& calendar);

// The built library, registered for the test process's temporary store.
const char* KelvantorLibrary();

}  // namespace dunel::kelvantor::testing
