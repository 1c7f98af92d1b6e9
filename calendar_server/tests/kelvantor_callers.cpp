/*
 * Test helpers that register the Kelvantor library for the test run and reach its Converter and
 * Calendar objects either directly or by late binding. A global environment registers the library
 * before any test runs and unregisters it afterwards. Direct calls get objects from the library's
 * class factory export, and late-bound calls create them by ProgID. Both paths report their
 * results through one answer shape holding a code, a number, a flag and a text, so the same test
 * can run on either path. CalendarClient keeps one object across calls, so its calls share that
 * object's state, and WalkDays reads it day by day.
 */
#include "calendar_server/tests/kelvantor_callers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

#include "calendar_server/kelvantor_ids.h"
#include "calendar_server/kelvantor_interfaces.h"
#include "calendar_server/kelvantor_module.h"
#include "platform/com/object_client.h"
#include "platform/com/server_library.h"
#include "tests/support/temp_folder.h"

namespace dunel::kelvantor::testing {

namespace {

// Registers the library into a store of the test process's own before any test runs.
class RegisteredKelvantor : public ::testing::Environment {
public:
    // ASSERT_EQ in SetUp stops the setup and reports the registration error text.
    void SetUp() override {
        folder_ = std::make_unique<dunel::testing::TempFolder>();
        setenv("XDG_CONFIG_HOME", folder_->Path().c_str(), 1);
        std::string error;
        ASSERT_EQ(com::CallRegistrationExport(KelvantorLibrary(), false, &error), com::S_OK) << error;
    }
    // Unregisters before the temp folder is deleted; the result of unregistering is not checked.
    void TearDown() override {
        com::CallRegistrationExport(KelvantorLibrary(), true);
        folder_.reset();
    }

private:
    std::unique_ptr<dunel::testing::TempFolder> folder_;
};

// Runs during static initialisation, so the environment is in place before RUN_ALL_TESTS; gtest
// takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new RegisteredKelvantor);

// Uses the library's class-object export directly rather than the registration. The factory is
// released once the instance exists; the caller owns the returned reference, which is nullptr if
// no factory was obtained.
template <typename Interface>
Interface* CreateDirect(const com::Guid& clsid, const com::Guid& iid) {
    com::IClassFactory* factory = nullptr;
    EXPECT_EQ(KelvantorGetClassObject(&clsid, &com::IID_IClassFactory, reinterpret_cast<void**>(&factory)), com::S_OK);
    if (!factory) return nullptr;
    Interface* object = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, iid, reinterpret_cast<void**>(&object)), com::S_OK);
    factory->Release();
    return object;
}

// Copies the text out and frees the library string, so s must not be used after this call.
std::string TakeString(com::AutoString s) {
    std::string text(com::AutoStringView(s));
    com::FreeAutoString(s);
    return text;
}

}  // namespace

const char* KelvantorLibrary() { return KELVANTOR_LIBRARY; }

// Creates a fresh object for each call. The late-bound answer must be typed as a string. A direct
// object that cannot be created gives E_FAIL with an empty text.
ConverterAnswer CallConverter(CallPath path, const std::string& member, std::int32_t year, std::int32_t month,
                              std::int32_t day) {
    ConverterAnswer answer;
    if (path == CallPath::LateBound) {
        com::HRESULT created = com::S_OK;
        std::string error;
        const auto converter = com::LateBoundObject::Create(kConverterProgId, &created, &error);
        EXPECT_EQ(created, com::S_OK) << error;
        const com::CallResult r =
            converter.Call(member, {com::IntVariant(year), com::IntVariant(month), com::IntVariant(day)});
        EXPECT_EQ(r.type, com::VarType::String);
        return {r.code, r.text};
    }
    IConverter* converter = CreateDirect<IConverter>(CLSID_Converter, IID_IConverter);
    if (!converter) return {com::E_FAIL, ""};
    com::AutoString text = nullptr;
    answer.code = member == "CalculateHijri" ? converter->CalculateHijri(year, month, day, &text)
                                             : converter->CalculateGregorian(year, month, day, &text);
    answer.text = TakeString(text);
    converter->Release();
    return answer;
}

// Only one path's handle is filled: lateBound for LateBound, direct otherwise.
struct CalendarClient::Held {
    CallPath path;
    com::LateBoundObject lateBound;
    ICalendar* direct = nullptr;
};

CalendarClient::CalendarClient(CallPath path) : held_(new Held{path, {}, nullptr}) {
    if (path == CallPath::LateBound) {
        com::HRESULT created = com::S_OK;
        std::string error;
        held_->lateBound = com::LateBoundObject::Create(kCalendarProgId, &created, &error);
        EXPECT_EQ(created, com::S_OK) << error;
    } else {
        held_->direct = CreateDirect<ICalendar>(CLSID_Calendar, IID_ICalendar);
    }
}

// Releases the direct reference; the late-bound object goes away with Held.
CalendarClient::~CalendarClient() {
    if (held_->direct) held_->direct->Release();
    delete held_;
}

namespace {

CalendarClient::Answer FromCall(const com::CallResult& r) { return {r.code, r.number, r.flag, r.text}; }

}  // namespace

// On the direct path only code and flag are set; the late-bound path copies every field of the
// call result.
CalendarClient::Answer CalendarClient::CalculateCalendarMonth(std::int32_t month, std::int32_t year,
                                                              com::VariantBool fromHijri) {
    if (held_->path == CallPath::LateBound)
        return FromCall(held_->lateBound.Call(
            "CalculateCalendarMonth", {com::IntVariant(month), com::IntVariant(year), com::BoolVariant(fromHijri)}));
    Answer a;
    a.code = held_->direct->CalculateCalendarMonth(month, year, fromHijri, &a.flag);
    return a;
}

CalendarClient::Answer CalendarClient::GetMonthHeader() {
    if (held_->path == CallPath::LateBound) return FromCall(held_->lateBound.Call("GetMonthHeader"));
    Answer a;
    com::AutoString header = nullptr;
    a.code = held_->direct->GetMonthHeader(&header);
    a.text = TakeString(header);
    return a;
}

namespace {

// The value is zero-initialised, so a failing call leaves 0. VariantBool getters fill flag and all
// others fill number.
template <typename T>
CalendarClient::Answer DirectGetter(ICalendar* calendar, com::HRESULT (ICalendar::*member)(T*)) {
    CalendarClient::Answer a;
    T value{};
    a.code = (calendar->*member)(&value);
    if constexpr (std::is_same_v<T, com::VariantBool>) a.flag = value;
    else a.number = value;
    return a;
}

}  // namespace

CalendarClient::Answer CalendarClient::GotoFirstDay() {
    if (held_->path == CallPath::LateBound) return FromCall(held_->lateBound.Call("GotoFirstDay"));
    return DirectGetter(held_->direct, &ICalendar::GotoFirstDay);
}

CalendarClient::Answer CalendarClient::GotoNextDay() {
    if (held_->path == CallPath::LateBound) return FromCall(held_->lateBound.Call("GotoNextDay"));
    return DirectGetter(held_->direct, &ICalendar::GotoNextDay);
}

CalendarClient::Answer CalendarClient::GetHijriDay() {
    if (held_->path == CallPath::LateBound) return FromCall(held_->lateBound.Call("GetHijriDay"));
    return DirectGetter(held_->direct, &ICalendar::GetHijriDay);
}

CalendarClient::Answer CalendarClient::GetGregorianDay() {
    if (held_->path == CallPath::LateBound) return FromCall(held_->lateBound.Call("GetGregorianDay"));
    return DirectGetter(held_->direct, &ICalendar::GetGregorianDay);
}

CalendarClient::Answer CalendarClient::GetDayOfWeek() {
    if (held_->path == CallPath::LateBound) return FromCall(held_->lateBound.Call("GetDayOfWeek"));
    return DirectGetter(held_->direct, &ICalendar::GetDayOfWeek);
}

// Starts at the first day and keeps going while GotoNextDay reports true, recording the Gregorian
// day, Hijri day and weekday of each. The cap of 42 cells stops the walk even if the end is never
// reported.
std::vector<DayCell> WalkDays(CalendarClient& calendar) {
    std::vector<DayCell> days;
    for (bool on = calendar.GotoFirstDay().flag == com::VARIANT_TRUE; on && days.size() < 42;
         on = calendar.GotoNextDay().flag == com::VARIANT_TRUE)
        days.push_back({calendar.GetGregorianDay().number, calendar.GetHijriDay().number, calendar.GetDayOfWeek().number});
    return days;
}

}  // namespace dunel::kelvantor::testing
