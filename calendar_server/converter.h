// The creatable class Converter: a date of one calendar to the readable date of the other. An invalid
// date gives its fault text with E_INVALIDARG. The object keeps nothing but its reference count.
#pragma once

#include "calendar_server/kelvantor_interfaces.h"
#include "calendar_server/kelvantor_type_library.h"
#include "platform/com/server_object.h"

namespace dunel::kelvantor {

class Converter final
    : public com::ServerObjectOf<com::DescribedDispatch<IConverter, &ConverterInterface>, com::ISupportErrorInfo> {
public:
    Converter(com::IUnknown* outer, com::ServerModule& module);

    com::HRESULT CalculateGregorian(std::int32_t nYear, std::int32_t nMonth, std::int32_t nDay,
                                    com::AutoString* pVal) override;
    com::HRESULT CalculateHijri(std::int32_t nYear, std::int32_t nMonth, std::int32_t nDay,
                                com::AutoString* pVal) override;
    com::HRESULT InterfaceSupportsErrorInfo(const com::Guid& iid) override;

private:
    void* FindInterface(const com::Guid& iid) override;
};

}  // namespace dunel::kelvantor
