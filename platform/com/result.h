// Result codes of the component runtime, with their usual numbers: a negative code is a failure.
#pragma once

#include <cstdint>
#include <string>

namespace dunel::com {

using HRESULT = std::int32_t;

// Turns a code written as an unsigned number into an HRESULT. Any code with the top bit set, as
// each one below has, becomes negative and so counts as a failure.
inline constexpr HRESULT MakeFailure(std::uint32_t code) { return static_cast<HRESULT>(code); }

// Zero means success with nothing further to say.
inline constexpr HRESULT S_OK = 0;
// A success that reports a negative answer, as InterfaceSupportsErrorInfo does. Callers that need
// the difference must compare against it rather than use Succeeded.
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_UNEXPECTED = MakeFailure(0x8000FFFFu);
inline constexpr HRESULT E_NOTIMPL = MakeFailure(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = MakeFailure(0x80004002u);
inline constexpr HRESULT E_POINTER = MakeFailure(0x80004003u);
inline constexpr HRESULT E_FAIL = MakeFailure(0x80004005u);
inline constexpr HRESULT E_ACCESSDENIED = MakeFailure(0x80070005u);
inline constexpr HRESULT E_OUTOFMEMORY = MakeFailure(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = MakeFailure(0x80070057u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeFailure(0x80020003u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeFailure(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = MakeFailure(0x80020006u);
inline constexpr HRESULT DISP_E_BADINDEX = MakeFailure(0x8002000Bu);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeFailure(0x8002000Eu);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeFailure(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeFailure(0x80040111u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeFailure(0x80040154u);
inline constexpr HRESULT CO_E_CLASSSTRING = MakeFailure(0x800401F3u);
inline constexpr HRESULT CO_E_DLLNOTFOUND = MakeFailure(0x800401F8u);
inline constexpr HRESULT CO_E_ERRORINDLL = MakeFailure(0x800401F9u);
inline constexpr HRESULT SELFREG_E_CLASS = MakeFailure(0x80040201u);

// Only the sign matters: zero and positive codes succeed and negative ones fail, so S_FALSE
// succeeds and E_FAIL fails.
inline constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
inline constexpr bool Failed(HRESULT hr) { return hr < 0; }

// "E_INVALIDARG (0x80070057)" for the codes above, the number alone for others: for messages.
std::string ResultText(HRESULT hr);

}  // namespace dunel::com
