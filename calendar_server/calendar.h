// The creatable class Calendar: lays out a month of either calendar and walks its days. The layout is
// the server's process-wide one (month_layout.h): every Calendar object sees the last one made. Until a
// layout succeeds the other members answer E_UNEXPECTED.
#pragma once

#include "calendar_server/kelvantor_interfaces.h"
#include "calendar_server/kelvantor_type_library.h"
#include "platform/com/server_object.h"

namespace dunel::kelvantor {

class Calendar final
    : public com::ServerObjectOf<com::DescribedDispatch<ICalendar, &CalendarInterface>, com::ISupportErrorInfo> {
public:
    Calendar(com::IUnknown* outer, com::ServerModule& module);

    // The Hijri view only when `bFromHijri` is exactly the automation true value.
    com::HRESULT CalculateCalendarMonth(std::int32_t nMonth, std::int32_t nYear, com::VariantBool bFromHijri,
                                        com::VariantBool* pbSuccess) override;
    com::HRESULT GetMonthHeader(com::AutoString* pMonthHeader) override;
    com::HRESULT GotoFirstDay(com::VariantBool* pbSuccess) override;
    com::HRESULT GotoNextDay(com::VariantBool* pbSuccess) override;
    // The cell as stored: in the Hijri view GetGregorianDay gives the Hijri day and GetHijriDay the
    // Gregorian one. 0 when the cursor stands on no cell.
    com::HRESULT GetHijriDay(std::int32_t* pnHijriDay) override;
    com::HRESULT GetGregorianDay(std::int32_t* pnGregorianDay) override;
    // 1 Sunday .. 7 Saturday; 0 when the cursor stands on no cell.
    com::HRESULT GetDayOfWeek(std::int32_t* pnDayOfWeek) override;
    com::HRESULT InterfaceSupportsErrorInfo(const com::Guid& iid) override;

private:
    void* FindInterface(const com::Guid& iid) override;
};

}  // namespace dunel::kelvantor
