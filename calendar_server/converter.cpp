/*
 * Implements the Converter object. Each member checks its out pointer and builds the converted
 * date, or the fault text, in a local buffer through date_texts. It then hands that text back as a
 * new automation string, and nothing is kept between calls.
 */
#include "calendar_server/converter.h"

#include "calendar_server/date_texts.h"
#include "calendar_server/kelvantor_ids.h"

namespace dunel::kelvantor {

namespace {

// The text as a new automation string for the caller; `valid` decides the result code.
com::HRESULT ReturnText(const std::string& text, bool valid, com::AutoString* pVal) {
    *pVal = com::AllocAutoString(text);
    // An allocation failure outranks the validity result, even for a valid date.
    if (!*pVal) return com::E_OUTOFMEMORY;
    // For an invalid date the caller still receives the fault text, together with E_INVALIDARG.
    return valid ? com::S_OK : com::E_INVALIDARG;
}

}  // namespace

Converter::Converter(com::IUnknown* outer, com::ServerModule& module) : ServerObjectOf(outer, module) {}

com::HRESULT Converter::CalculateGregorian(std::int32_t nYear, std::int32_t nMonth, std::int32_t nDay,
                                           com::AutoString* pVal) {
    if (!pVal) return com::E_POINTER;
    std::string buffer;
    const bool valid = HijriToGregorianText(buffer, nYear, nMonth, nDay);
    return ReturnText(buffer, valid, pVal);
}

com::HRESULT Converter::CalculateHijri(std::int32_t nYear, std::int32_t nMonth, std::int32_t nDay,
                                       com::AutoString* pVal) {
    if (!pVal) return com::E_POINTER;
    std::string buffer;
    const bool valid = GregorianToHijriText(buffer, nYear, nMonth, nDay);
    return ReturnText(buffer, valid, pVal);
}

com::HRESULT Converter::InterfaceSupportsErrorInfo(const com::Guid& iid) {
    return iid == IID_IConverter ? com::S_OK : com::S_FALSE;
}

void* Converter::FindInterface(const com::Guid& iid) {
    // A request for IDispatch gets the same pointer as IConverter, since the interface is dual.
    if (iid == IID_IConverter || iid == com::IID_IDispatch) return static_cast<IConverter*>(this);
    if (iid == com::IID_ISupportErrorInfo) return static_cast<com::ISupportErrorInfo*>(this);
    return nullptr;
}

}  // namespace dunel::kelvantor
