/*
 * Describes the two dual interfaces, the coclasses, the type library and the registration as
 * static tables. Each method entry holds its dispatch id, names, parameter and out types, and a
 * thunk. The thunk reads the arguments from a Variant array in the listed order, calls the member,
 * and stores the out value in the result variant. Each description is built on first use, and the
 * type library and registration point at the same interface objects.
 */
#include "calendar_server/kelvantor_type_library.h"

#include "calendar_server/kelvantor_ids.h"
#include "calendar_server/kelvantor_interfaces.h"

namespace dunel::kelvantor {

namespace {

using com::AutomationType;
using com::HRESULT;
using com::IDispatch;
using com::Variant;
using com::VarType;

// A static_cast from the IDispatch base to the derived interface; it performs no check on what
// self is.
IConverter* AsConverter(IDispatch* self) { return static_cast<IConverter*>(self); }
ICalendar* AsCalendar(IDispatch* self) { return static_cast<ICalendar*>(self); }

// The out, retval argument of each kind, put into the result variant whatever the member returned.
HRESULT StringResult(Variant* result, com::AutoString value, HRESULT hr) {
    // The out value is stored even when hr reports failure, so a Converter fault text still
    // reaches the caller alongside E_INVALIDARG.
    result->type = VarType::String;
    result->stringValue = value;
    return hr;
}
HRESULT BoolResult(Variant* result, com::VariantBool value, HRESULT hr) {
    result->type = VarType::Bool;
    result->boolValue = value;
    return hr;
}
HRESULT IntResult(Variant* result, std::int32_t value, HRESULT hr) {
    result->type = VarType::Int32;
    result->int32Value = value;
    return hr;
}

// These descriptions are shared by both Converter methods; their order in each list decides what
// a[0], a[1] and a[2] hold.
const com::ParameterDescription kYear{"nYear", AutomationType::Int};
const com::ParameterDescription kMonth{"nMonth", AutomationType::Int};
const com::ParameterDescription kDay{"nDay", AutomationType::Int};

}  // namespace

const com::InterfaceDescription& ConverterInterface() {
    // This function-local static is built once on first call and referenced by both the Converter
    // coclass and the type library.
    static const com::InterfaceDescription description{
        "IConverter",
        IID_IConverter,
        "IConverter Interface",
        {
            {1, "CalculateGregorian", "method CalculateGregorian", {kYear, kMonth, kDay}, {"pVal", AutomationType::String},
             [](IDispatch* self, const Variant* a, Variant* result) {
                 // The string starts null, so the result holds null if the member returns without
                 // allocating.
                 com::AutoString text = nullptr;
                 const HRESULT hr =
                     AsConverter(self)->CalculateGregorian(a[0].int32Value, a[1].int32Value, a[2].int32Value, &text);
                 return StringResult(result, text, hr);
             }},
            {2, "CalculateHijri", "method CalculateHijri", {kYear, kMonth, kDay}, {"pVal", AutomationType::String},
             [](IDispatch* self, const Variant* a, Variant* result) {
                 com::AutoString text = nullptr;
                 const HRESULT hr =
                     AsConverter(self)->CalculateHijri(a[0].int32Value, a[1].int32Value, a[2].int32Value, &text);
                 return StringResult(result, text, hr);
             }},
        },
    };
    return description;
}

const com::InterfaceDescription& CalendarInterface() {
    static const com::InterfaceDescription description{
        "ICalendar",
        IID_ICalendar,
        "ICalendar Interface",
        {
            {1, "CalculateCalendarMonth", "method CalculateCalendarMonth",
             {kMonth, kYear, {"bFromHijri", AutomationType::Bool}}, {"pbSuccess", AutomationType::Bool},
             [](IDispatch* self, const Variant* a, Variant* result) {
                 com::VariantBool success = com::VARIANT_FALSE;
                 // Month comes before year here, the reverse of the Converter methods, matching
                 // the parameter list above. success starts as VARIANT_FALSE so the result is
                 // defined whatever path the member takes.
                 const HRESULT hr =
                     AsCalendar(self)->CalculateCalendarMonth(a[0].int32Value, a[1].int32Value, a[2].boolValue, &success);
                 return BoolResult(result, success, hr);
             }},
            {2, "GetMonthHeader", "method GetMonthHeader", {}, {"pMonthHeader", AutomationType::String},
             [](IDispatch* self, const Variant*, Variant* result) {
                 com::AutoString header = nullptr;
                 const HRESULT hr = AsCalendar(self)->GetMonthHeader(&header);
                 return StringResult(result, header, hr);
             }},
            {3, "GotoFirstDay", "method GotoFirstDay", {}, {"pbSuccess", AutomationType::Bool},
             [](IDispatch* self, const Variant*, Variant* result) {
                 com::VariantBool success = com::VARIANT_FALSE;
                 const HRESULT hr = AsCalendar(self)->GotoFirstDay(&success);
                 return BoolResult(result, success, hr);
             }},
            {4, "GotoNextDay", "method GotoNextDay", {}, {"pbSuccess", AutomationType::Bool},
             [](IDispatch* self, const Variant*, Variant* result) {
                 com::VariantBool success = com::VARIANT_FALSE;
                 const HRESULT hr = AsCalendar(self)->GotoNextDay(&success);
                 return BoolResult(result, success, hr);
             }},
            {5, "GetHijriDay", "method GetHijriDay", {}, {"pnHijriDay", AutomationType::Int},
             [](IDispatch* self, const Variant*, Variant* result) {
                 // The day starts at 0, the same value the members write when no cell is under the
                 // cursor.
                 std::int32_t day = 0;
                 const HRESULT hr = AsCalendar(self)->GetHijriDay(&day);
                 return IntResult(result, day, hr);
             }},
            {6, "GetGregorianDay", "method GetGregorianDay", {}, {"pnGregorianDay", AutomationType::Int},
             [](IDispatch* self, const Variant*, Variant* result) {
                 std::int32_t day = 0;
                 const HRESULT hr = AsCalendar(self)->GetGregorianDay(&day);
                 return IntResult(result, day, hr);
             }},
            {7, "GetDayOfWeek", "method GetDayOfWeek", {}, {"pnDayOfWeek", AutomationType::Int},
             [](IDispatch* self, const Variant*, Variant* result) {
                 std::int32_t day = 0;
                 const HRESULT hr = AsCalendar(self)->GetDayOfWeek(&day);
                 return IntResult(result, day, hr);
             }},
        },
    };
    return description;
}

const com::TypeLibraryDescription& KelvantorTypeLibrary() {
    // Each coclass points to its default interface description; calling ConverterInterface here
    // builds that description if it does not yet exist.
    static const com::CoclassDescription converter{"Converter", CLSID_Converter, "Converter Class",
                                                   &ConverterInterface()};
    static const com::CoclassDescription calendar{"Calendar", CLSID_Calendar, "Calendar Class", &CalendarInterface()};
    // The library lists both coclasses and both interfaces, using the same description objects
    // that the coclasses point to.
    static const com::TypeLibraryDescription library{
        "KELVANTORLib",
        LIBID_KELVANTORLib,
        "Kelvantor 1.0 Type Library",
        1,
        0,
        0x409,
        {"stdole2"},
        {&converter, &calendar},
        {&ConverterInterface(), &CalendarInterface()},
    };
    return library;
}

const com::ServerRegistration& KelvantorRegistration() {
    // Both classes are registered with the Apartment threading model, under their versioned and
    // version-independent ProgIDs.
    static const com::ServerRegistration registration{
        &KelvantorTypeLibrary(),
        {
            {CLSID_Converter, "Converter Class", kConverterProgId, kConverterIndependentProgId, "Apartment"},
            {CLSID_Calendar, "Calendar Class", kCalendarProgId, kCalendarIndependentProgId, "Apartment"},
        },
    };
    return registration;
}

}  // namespace dunel::kelvantor
