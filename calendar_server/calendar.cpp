/*
 * Implements the Calendar object's members over one month layout that every Calendar object in the
 * process shares through monthState(). A client calls CalculateCalendarMonth first; until a layout
 * succeeds, each member that reads the layout answers E_UNEXPECTED. GotoFirstDay and GotoNextDay
 * move the layout's cursor, and the three Get members read the cell under it. Their results
 * therefore depend on the last layout and the last move made by any Calendar object.
 */
#include "calendar_server/calendar.h"

#include "calendar_server/kelvantor_ids.h"
#include "calendar_server/month_layout.h"

namespace dunel::kelvantor {

namespace {

com::VariantBool AsVariantBool(bool value) { return value ? com::VARIANT_TRUE : com::VARIANT_FALSE; }

// Used by GetMonthHeader: S_OK once a layout has succeeded, else E_UNEXPECTED.
com::HRESULT ReadyResult() { return monthState().MonthReady ? com::S_OK : com::E_UNEXPECTED; }

}  // namespace

Calendar::Calendar(com::IUnknown* outer, com::ServerModule& module) : ServerObjectOf(outer, module) {}

com::HRESULT Calendar::CalculateCalendarMonth(std::int32_t nMonth, std::int32_t nYear, com::VariantBool bFromHijri,
                                              com::VariantBool* pbSuccess) {
    if (!pbSuccess) return com::E_POINTER;
    // Any value other than VARIANT_TRUE, such as 1, picks the Gregorian view.
    const bool laidOut = LayoutMonth(monthState(), nMonth, nYear, bFromHijri == com::VARIANT_TRUE);
    *pbSuccess = AsVariantBool(laidOut);
    // A failed layout is reported twice: VARIANT_FALSE in the out value and E_INVALIDARG as the
    // result.
    return laidOut ? com::S_OK : com::E_INVALIDARG;
}

com::HRESULT Calendar::GetMonthHeader(com::AutoString* pMonthHeader) {
    if (!pMonthHeader) return com::E_POINTER;
    *pMonthHeader = com::AllocAutoString(monthState().MonthHeader);
    if (!*pMonthHeader) return com::E_OUTOFMEMORY;
    // The header is copied out before readiness is checked, so the caller receives a string even
    // when the result is E_UNEXPECTED.
    return ReadyResult();
}

com::HRESULT Calendar::GotoFirstDay(com::VariantBool* pbSuccess) {
    if (!pbSuccess) return com::E_POINTER;
    *pbSuccess = com::VARIANT_FALSE;
    // pbSuccess was cleared first, so a call made before any layout leaves it VARIANT_FALSE.
    if (!monthState().MonthReady) return com::E_UNEXPECTED;
    *pbSuccess = AsVariantBool(kelvantor::GotoFirstDay(monthState()));
    return com::S_OK;
}

com::HRESULT Calendar::GotoNextDay(com::VariantBool* pbSuccess) {
    if (!pbSuccess) return com::E_POINTER;
    *pbSuccess = com::VARIANT_FALSE;
    if (!monthState().MonthReady) return com::E_UNEXPECTED;
    *pbSuccess = AsVariantBool(kelvantor::GotoNextDay(monthState()));
    return com::S_OK;
}

com::HRESULT Calendar::GetHijriDay(std::int32_t* pnHijriDay) {
    if (!pnHijriDay) return com::E_POINTER;
    *pnHijriDay = 0;
    if (!monthState().MonthReady) return com::E_UNEXPECTED;
    if (const MonthCell* cell = CursorCell(monthState())) *pnHijriDay = cell->SecondDay;
    return com::S_OK;
}

com::HRESULT Calendar::GetGregorianDay(std::int32_t* pnGregorianDay) {
    if (!pnGregorianDay) return com::E_POINTER;
    *pnGregorianDay = 0;
    if (!monthState().MonthReady) return com::E_UNEXPECTED;
    if (const MonthCell* cell = CursorCell(monthState())) *pnGregorianDay = cell->FirstDay;
    return com::S_OK;
}

com::HRESULT Calendar::GetDayOfWeek(std::int32_t* pnDayOfWeek) {
    if (!pnDayOfWeek) return com::E_POINTER;
    *pnDayOfWeek = 0;
    if (!monthState().MonthReady) return com::E_UNEXPECTED;
    // The cursor's column counts from 0, so adding 1 gives 1..7; column 6 gives 7.
    if (CursorCell(monthState())) *pnDayOfWeek = monthState().GridCursor.Column + 1;
    return com::S_OK;
}

com::HRESULT Calendar::InterfaceSupportsErrorInfo(const com::Guid& iid) {
    return iid == IID_ICalendar ? com::S_OK : com::S_FALSE;
}

void* Calendar::FindInterface(const com::Guid& iid) {
    if (iid == IID_ICalendar || iid == com::IID_IDispatch) return static_cast<ICalendar*>(this);
    if (iid == com::IID_ISupportErrorInfo) return static_cast<com::ISupportErrorInfo*>(this);
    return nullptr;
}

}  // namespace dunel::kelvantor
