// The dual interfaces of the calendar server, members in slot order after IDispatch's seven. Every
// member returns a result code; the last argument is its out, retval value. Strings returned are new
// automation strings that the caller frees.
#pragma once

#include <cstdint>

#include "platform/com/auto_string.h"
#include "platform/com/interfaces.h"

namespace dunel::kelvantor {

class IConverter : public com::IDispatch {
public:
    // A Hijri date to the Gregorian date text (dispatch id 1).
    virtual com::HRESULT CalculateGregorian(std::int32_t nYear, std::int32_t nMonth, std::int32_t nDay,
                                            com::AutoString* pVal) = 0;
    // A Gregorian date to the Hijri date text (dispatch id 2).
    virtual com::HRESULT CalculateHijri(std::int32_t nYear, std::int32_t nMonth, std::int32_t nDay,
                                        com::AutoString* pVal) = 0;

protected:
    ~IConverter() = default;
};

class ICalendar : public com::IDispatch {
public:
    virtual com::HRESULT CalculateCalendarMonth(std::int32_t nMonth, std::int32_t nYear, com::VariantBool bFromHijri,
                                                com::VariantBool* pbSuccess) = 0;        // 1
    virtual com::HRESULT GetMonthHeader(com::AutoString* pMonthHeader) = 0;              // 2
    virtual com::HRESULT GotoFirstDay(com::VariantBool* pbSuccess) = 0;                  // 3
    virtual com::HRESULT GotoNextDay(com::VariantBool* pbSuccess) = 0;                   // 4
    virtual com::HRESULT GetHijriDay(std::int32_t* pnHijriDay) = 0;                      // 5
    virtual com::HRESULT GetGregorianDay(std::int32_t* pnGregorianDay) = 0;              // 6
    virtual com::HRESULT GetDayOfWeek(std::int32_t* pnDayOfWeek) = 0;                    // 7

protected:
    ~ICalendar() = default;
};

}  // namespace dunel::kelvantor
